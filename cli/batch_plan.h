// What a batch call will do with each drawing, decided before anything is
// touched: run it, skip it for an existing output, or report why not.
#ifndef TUBRAL_CLI_BATCH_PLAN_H_
#define TUBRAL_CLI_BATCH_PLAN_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cli/command_line.h"

namespace tubral::cli {

struct BatchItem {
  enum class Fate { kRun, kSkip, kFailed };
  std::string drawing;  // as the user gave it, or found in a folder so named
  std::string output;   // empty for a folder that could not be read
  Fate fate = Fate::kRun;
  std::string message;  // kSkip, kFailed: the message, "NAME: text"
  uint64_t size = 0;    // the drawing's size now, for the progress line
};

struct BatchPlan {
  std::vector<BatchItem> items;  // in the order of the names
  std::string usage_error;       // not empty: bad usage, nothing to run
};

/// Plans `command` (a batch command line). Bad usage: an --output-dir that
/// is not a folder, or a name that is not a folder and ends in ".txt" or
/// ".tbr" (the OUTPUT of the two-name form). Failed: a folder that cannot
/// be read, a drawing that is not a regular file (File access denied), a
/// second drawing with the same output as an earlier one, a drawing or an
/// output that is standard output or error, an output that is a drawing of
/// this call (I/O error 32), and an output that cannot be looked at.
/// Skipped: an existing output without `overwrite`, and a *.dxf entry of a
/// folder that is not a regular file.
/// Once `stopped()` is true (a stop signal; asked for each name, folder
/// entry and drawing), the plan holds the drawings found so far, not yet
/// judged: the batch that follows runs none of them.
BatchPlan PlanBatch(const CommandLine& command, const std::function<bool()>& stopped);

/// The skip message of `item` with an existing output.
std::string SkipMessage(const BatchItem& item);

}  // namespace tubral::cli

#endif  // TUBRAL_CLI_BATCH_PLAN_H_
