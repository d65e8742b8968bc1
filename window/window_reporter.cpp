/*
 * Passes the engine's run reports to the window: result lines gather in m_lines until finish hands
 * them to the memo in one piece, status texts go straight to their labels, and each progress
 * report updates the bar, handles pending events and throws RunStopped once requestStop was
 * called.
 */
#include "window/window_reporter.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include <utility>

#include "window/result_list.h"
#include "window/status_label.h"

WindowReporter::WindowReporter(ResultListView& memo, QLabel& inputStatus, QLabel& outputStatus,
                               QProgressBar& progress, int progressDelayMs)
    : m_memo(memo),
      m_inputStatus(inputStatus),
      m_outputStatus(outputStatus),
      m_progress(progress),
      m_progressDelayMs(progressDelayMs) {
  m_clock.start();
}

void WindowReporter::ClearResultList() { m_lines.clear(); }

void WindowReporter::AppendResultLine(std::string_view line) { m_lines.append(line); }

void WindowReporter::SetInputStatus(std::string_view text, tubral::StatusHighlight highlight) {
  setStatusText(m_inputStatus, QString::fromUtf8(text.data(), qsizetype(text.size())));
  setStatusHighlight(m_inputStatus, highlight);
}

void WindowReporter::SetOutputStatus(std::string_view text, tubral::StatusHighlight highlight) {
  setStatusText(m_outputStatus, QString::fromUtf8(text.data(), qsizetype(text.size())));
  setStatusHighlight(m_outputStatus, highlight);
}

void WindowReporter::ReportProgress(uint64_t bytesRead, uint64_t fileSize) {
  // Once shown, the bar keeps updating whatever the clock; the delay counts from construction.
  if (!m_progress.isHidden() || m_clock.elapsed() >= m_progressDelayMs) {
    // A zero size counts as 1, and reads past the end clamp: 120 of 100 with maximum 1000 gives
    // 1000.
    const uint64_t whole = fileSize > 0 ? fileSize : 1;
    const uint64_t done = bytesRead < whole ? bytesRead : whole;
    m_progress.setValue(int(done * uint64_t(m_progress.maximum()) / whole));
    m_progress.show();
  }
  // User input too: input that waited would reach the controls once they
  // are enabled again, after the run.
  QCoreApplication::processEvents();
  // Checked after processEvents, so a stop requested while events are handled ends the run at this
  // same report.
  if (m_stopRequested) throw RunStopped();
}

void WindowReporter::finish() {
  m_progress.hide();
  m_memo.setLines(std::move(m_lines));
  // Leaves the moved-from list empty for reuse.
  m_lines.clear();
  m_memo.showEnd();
}
