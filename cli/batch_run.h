// Batch mode: the planned drawings converted on several threads, each one a
// whole run with its own state, and their result lists printed whole and in
// order as the runs get to them.
#ifndef TUBRAL_CLI_BATCH_RUN_H_
#define TUBRAL_CLI_BATCH_RUN_H_

#include "cli/batch_plan.h"
#include "cli/stop_signals.h"
#include "engine/extraction.h"
#include "engine/files/file_access.h"

namespace tubral::cli {

struct BatchSettings {
  RunSettings run;  // the decimal mark included
  unsigned jobs = 1;
  bool quiet = false;      // no result lists
  bool overwrite = false;  // an output made since the plan is replaced too
  bool progress = false;   // the progress line on stderr
};

/// Converts the drawings of `plan`. Each result list follows its header line
/// "==> DRAWING <==" on stdout, a blank line before every header but the
/// first; each message goes to stderr at its drawing's turn. Returns the
/// exit status: 0 when every drawing's run ended normally and every list
/// reached stdout, else 1. A stop signal that `stops` takes, or took
/// already, ends the runs where they are and the batch with its report
/// ("stopped by SIGTERM: ...") and the status StatusAfterSignal.
int RunBatch(const BatchPlan& plan, const BatchSettings& settings, StopSignals& stops);

/// The same batch with its files reached through `files`: the seam that
/// lets tests make creating, renaming or removing a temporary file fail.
int RunBatch(const BatchPlan& plan, const BatchSettings& settings, StopSignals& stops,
             BatchFileAccess& files);

}  // namespace tubral::cli

#endif  // TUBRAL_CLI_BATCH_RUN_H_
