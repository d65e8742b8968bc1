// The signals that ask a program to stop (SIGINT, SIGTERM, SIGHUP; on
// Windows Ctrl+C, Ctrl+Break and a closed console), taken over from the
// program's first moment, so that a batch can stop its runs and clean up
// instead of dying, whenever the signal comes.
#ifndef TUBRAL_CLI_STOP_SIGNALS_H_
#define TUBRAL_CLI_STOP_SIGNALS_H_

#include <atomic>
#include <functional>
#include <mutex>

namespace tubral::cli {

class StopSignals {
 public:
  /// From now until End or destruction, the first stop signal is noted
  /// (signal()) and handed to the listener (Listen); later ones are
  /// ignored. Construct before starting other threads: they inherit the
  /// handling.
  StopSignals();
  ~StopSignals() { End(); }
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  /// The number of the first stop signal (2, 15, 1), 0 while none came.
  int signal() const { return signal_; }

  /// From now on the first stop signal calls `on_stop` with its number, on
  /// a thread of its own; at once, on this thread, when it came already.
  /// An empty function ends the calls: once Listen returns, none is under
  /// way.
  void Listen(std::function<void(int)> on_stop);

  /// Gives the signals back to the system's handling, which acts on any
  /// that comes from now on; returns the number of the stop signal that
  /// came before, 0 for none. Later calls return 0.
  int End();

  /// For the platform's part: notes signal `number` and calls the listener
  /// unless a signal came before.
  void Take(int number);

  struct State;  // the platform's own

 private:
  // The platform's End: no signal is taken once it returns.
  void Finish();

  std::atomic<int> signal_{0};
  std::mutex mutex_;  // guards on_stop_, held while it is called
  std::function<void(int)> on_stop_;
  State* state_;  // null once ended
};

/// The exit status for a stop by signal `number`, as shells report a
/// program that a signal ended: 128 + number.
constexpr int StatusAfterSignal(int number) { return 128 + number; }

/// Does what stop signal `number` does to a program that does not take it
/// over: for a stop that came while it was taken over, once StopSignals is
/// gone. Ends the program, unless it ignores that signal (as nohup has it).
void RaiseAgain(int number);

}  // namespace tubral::cli

#endif  // TUBRAL_CLI_STOP_SIGNALS_H_
