// The signals that ask a program to stop (SIGINT, SIGTERM, SIGHUP; on
// Windows Ctrl+C, Ctrl+Break and a closed console), taken over while a batch
// runs, so that it can stop its runs and clean up instead of dying.
#ifndef TUBRAL_CLI_STOP_SIGNALS_H_
#define TUBRAL_CLI_STOP_SIGNALS_H_

#include <functional>

namespace tubral::cli {

class StopSignals {
 public:
  /// From now until destruction, the first stop signal calls `on_stop`
  /// with its number (2, 15, 1) on a thread of its own; later ones are
  /// ignored. Construct before starting other threads: they inherit the
  /// handling.
  explicit StopSignals(std::function<void(int)> on_stop);
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  struct State;  // the platform's own

 private:
  State* state_;
};

/// The exit status for a stop by signal `number`, as shells report a
/// program that a signal ended: 128 + number.
constexpr int StatusAfterSignal(int number) { return 128 + number; }

}  // namespace tubral::cli

#endif  // TUBRAL_CLI_STOP_SIGNALS_H_
