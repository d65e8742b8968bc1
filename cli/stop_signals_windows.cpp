// Console control events arrive on a thread that the system starts for
// them. After a closed console, the system ends the process once the
// handler returns, so the handler waits until the program has cleaned up.
#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "cli/stop_signals.h"

namespace tubral::cli {

// One StopSignals at a time: the state outlives every handler call.
struct StopSignals::State {
  std::mutex mutex;
  std::condition_variable ended;
  StopSignals* owner = nullptr;  // null once the program's work is over
};

namespace {

StopSignals::State& Shared() {
  static StopSignals::State state;
  return state;
}

// The signal number a control event stands for, 0 for none.
int SignalOf(DWORD event) {
  switch (event) {
    case CTRL_C_EVENT:
      return 2;  // SIGINT
    case CTRL_BREAK_EVENT:
      return 15;  // SIGTERM
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      return 1;  // SIGHUP
    default:
      return 0;
  }
}

BOOL WINAPI OnControl(DWORD event) {
  const int number = SignalOf(event);
  if (number == 0) return FALSE;
  StopSignals::State& state = Shared();
  std::unique_lock lock(state.mutex);
  if (state.owner == nullptr) return FALSE;
  state.owner->Take(number);
  // The system allows a few seconds before it ends the process.
  if (number == 1)
    state.ended.wait_for(lock, std::chrono::seconds(4), [&] { return state.owner == nullptr; });
  return TRUE;
}

}  // namespace

StopSignals::StopSignals() : state_(&Shared()) {
  {
    std::lock_guard lock(state_->mutex);
    state_->owner = this;
  }
  SetConsoleCtrlHandler(OnControl, TRUE);
}

void StopSignals::Finish() {
  SetConsoleCtrlHandler(OnControl, FALSE);
  {
    std::lock_guard lock(state_->mutex);
    state_->owner = nullptr;
  }
  state_->ended.notify_all();
}

// As the system's own handler ends a program at Ctrl+C.
void RaiseAgain(int) { ExitProcess(STATUS_CONTROL_C_EXIT); }

}  // namespace tubral::cli
