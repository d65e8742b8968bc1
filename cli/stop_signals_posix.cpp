// The signals are blocked in every thread and taken by one thread that
// waits for them: no handler runs in the middle of other work.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <thread>

#include "cli/stop_signals.h"

namespace tubral::cli {

struct StopSignals::State {
  sigset_t signals{};
  sigset_t old_mask{};
  std::atomic<bool> ending{false};
  std::thread waiter;
};

StopSignals::StopSignals() : state_(new State) {
  sigemptyset(&state_->signals);
  for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&state_->signals, number);
  pthread_sigmask(SIG_BLOCK, &state_->signals, &state_->old_mask);
  state_->waiter = std::thread([this] {
    for (;;) {
      int number = 0;
      if (sigwait(&state_->signals, &number) != 0) continue;
      if (state_->ending) return;
      Take(number);
    }
  });
}

void StopSignals::Finish() {
  state_->ending = true;
  pthread_kill(state_->waiter.native_handle(), SIGHUP);
  state_->waiter.join();
  // A signal that came after the work was done ends the program now, as it
  // would have without this.
  pthread_sigmask(SIG_SETMASK, &state_->old_mask, nullptr);
  delete state_;
}

void RaiseAgain(int number) { ::raise(number); }

}  // namespace tubral::cli
