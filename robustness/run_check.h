// One whole extraction run on arbitrary bytes, checked for everything that
// must hold whatever the drawing holds. Shared by the fuzz target and by the
// tests that replay its corpus and the inputs it once failed on.
#ifndef TUBRAL_ROBUSTNESS_RUN_CHECK_H_
#define TUBRAL_ROBUSTNESS_RUN_CHECK_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/extraction.h"

namespace tubral::robustness {

/// A run case taken from raw bytes. The first four bytes choose the
/// settings; the rest is the drawing:
///   byte 0: the eight kind flags, bit 0 lines .. bit 7 texts (RunSettings
///           order);
///   byte 1: bits 0-2 DigitsXY, bits 3-5 DigitsZ (7 checks the cap at 6),
///           bit 6 the elevation setting;
///   byte 2: below 0x80 the decimal mark "." (even) or "," (odd); from 0x80
///           on, the printable ASCII character ' ' + (byte - 0x80) % 95;
///   byte 3: the largest piece the in-memory input hands out per read, less 1.
/// Missing header bytes count as 0xFF, 0x1B (three places each), 0 and 0xFF.
struct RunCase {
  RunSettings settings;
  size_t read_piece = 256;
  std::string_view drawing;
};
RunCase DecodeRunCase(const uint8_t* data, size_t size);

/// The header bytes that select `settings` and `read_piece`, for seeds.
std::string EncodeRunHeader(const RunSettings& settings, size_t read_piece);

/// Runs the case twice: from real files in `work_dir` through SystemFiles
/// on a fresh state, then on the state that run left behind, in memory, the
/// drawing read in pieces of `read_piece` bytes. Returns what went wrong, or
/// "" when nothing did: only the engine's three errors may end a run, both
/// runs must agree byte for byte, the result list must be UTF-8 and end in a
/// summary exactly when the run succeeded, every output line must be a
/// record, the records per label must match the run's counters, and the
/// input file must be left untouched.
std::string CheckRunCase(const RunCase& run_case, const std::string& work_dir);

}  // namespace tubral::robustness

#endif  // TUBRAL_ROBUSTNESS_RUN_CHECK_H_
