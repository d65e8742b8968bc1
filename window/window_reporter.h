// The engine's reports during START, shown in the window.
//
// A run may log a million lines, so the result list is collected compactly
// and given to the memo in one piece when the run ends; the status texts go to their
// labels at once; and once the run has taken longer than the progress
// delay, the bytes read drive the progress bar. At every progress report the
// window handles its events, so that the user can stop the run; the window
// disables what must not be used meanwhile.
#ifndef TUBRAL_WINDOW_WINDOW_REPORTER_H_
#define TUBRAL_WINDOW_WINDOW_REPORTER_H_

#include <QElapsedTimer>

#include <cstdint>
#include <string_view>

#include "engine/run_reporter.h"
#include "window/result_lines.h"

class QLabel;
class QProgressBar;
class ResultListView;

// Thrown from ReportProgress to end a run the user stopped; the engine
// closes the files as after an error. No error of the run's own.
struct RunStopped {};

class WindowReporter : public tubral::RunReporter {
 public:
  WindowReporter(ResultListView& memo, QLabel& inputStatus, QLabel& outputStatus,
                 QProgressBar& progress, int progressDelayMs = 500);

  void ClearResultList() override;
  void AppendResultLine(std::string_view line) override;
  void SetInputStatus(std::string_view text, tubral::StatusHighlight highlight) override;
  void SetOutputStatus(std::string_view text, tubral::StatusHighlight highlight) override;
  // Shows the progress (after the delay), handles the window's pending
  // events, and then throws RunStopped if a stop has been requested.
  void ReportProgress(uint64_t bytesRead, uint64_t fileSize) override;

  // Ends the run at its next progress report.
  void requestStop() { m_stopRequested = true; }

  // Puts the collected result list into the memo, in place of what it
  // showed, scrolled to its end, and hides the progress bar. Call once when
  // the run is over, also when it ended with an error.
  void finish();

 private:
  ResultListView& m_memo;
  QLabel& m_inputStatus;
  QLabel& m_outputStatus;
  QProgressBar& m_progress;
  int m_progressDelayMs;
  QElapsedTimer m_clock;
  ResultLines m_lines;
  bool m_stopRequested = false;
};

#endif  // TUBRAL_WINDOW_WINDOW_REPORTER_H_
