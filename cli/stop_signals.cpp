/*
 * Only the first stop signal is stored, by compare-exchange, and the listener is called under
 * mutex_, so a Listen that replaces it waits for any call under way.
 */
#include "cli/stop_signals.h"

namespace tubral::cli {

int StopSignals::End() {
  if (state_ == nullptr) return 0;
  Finish();
  state_ = nullptr;
  return signal_.exchange(0);
}

void StopSignals::Listen(std::function<void(int)> on_stop) {
  std::lock_guard lock(mutex_);
  on_stop_ = std::move(on_stop);
  if (on_stop_ && signal_ != 0) on_stop_(signal_);
}

void StopSignals::Take(int number) {
  std::lock_guard lock(mutex_);
  int none = 0;
  if (!signal_.compare_exchange_strong(none, number)) return;
  if (on_stop_) on_stop_(number);
}

}  // namespace tubral::cli
