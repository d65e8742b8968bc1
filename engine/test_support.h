// Everything the test suites share, in one include: the in-memory fakes and
// the captured run (engine/testing/, free of GoogleTest, which the fuzz
// targets link too), temporary files, drawings as lists of lines, expected
// records and progress lines, and runs on a drawing held in a string.
#ifndef TUBRAL_ENGINE_TEST_SUPPORT_H_
#define TUBRAL_ENGINE_TEST_SUPPORT_H_

#include <string_view>

#include "engine/extraction.h"
#include "engine/testing/captured_run.h"
#include "engine/testing/drawing_lines.h"
#include "engine/testing/expected_lines.h"
#include "engine/testing/memory_files.h"
#include "engine/testing/recording_reporter.h"
#include "engine/testing/temp_files.h"

namespace tubral::testing {

/// Writes `drawing` to a temporary input file and runs the engine on it into
/// a temporary output file.
RunOutcome RunOn(std::string_view drawing, const RunSettings& settings = RunSettings{});

}  // namespace tubral::testing

#endif  // TUBRAL_ENGINE_TEST_SUPPORT_H_
