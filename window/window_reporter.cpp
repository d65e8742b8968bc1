#include "window/window_reporter.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>

#include "window/status_label.h"

namespace {

// Lines inside a group are joined by the Unicode line separator, groups by
// a line feed. The memo's document then holds one block per group instead
// of one per line: a million lines appear in well under a second and a
// fraction of the memory, and the memo's text still reads as one line per
// entry (its plain text turns line separators into line feeds).
constexpr uint64_t kLinesPerBlock = 1000;
constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";  // U+2028 in UTF-8

}  // namespace

WindowReporter::WindowReporter(QPlainTextEdit& memo, QLabel& inputStatus, QLabel& outputStatus,
                               QProgressBar& progress, int progressDelayMs)
    : m_memo(memo),
      m_inputStatus(inputStatus),
      m_outputStatus(outputStatus),
      m_progress(progress),
      m_progressDelayMs(progressDelayMs) {
  m_clock.start();
}

void WindowReporter::ClearResultList() {
  m_lines.clear();
  m_lineCount = 0;
}

void WindowReporter::AppendResultLine(std::string_view line) {
  if (m_lineCount > 0) {
    if (m_lineCount % kLinesPerBlock == 0) {
      m_lines += '\n';
    } else {
      m_lines += kLineSeparator;
    }
  }
  m_lines += line;
  ++m_lineCount;
}

void WindowReporter::SetInputStatus(std::string_view text, tubral::StatusHighlight highlight) {
  setStatusText(m_inputStatus, QString::fromUtf8(text.data(), qsizetype(text.size())));
  setStatusHighlight(m_inputStatus, highlight);
}

void WindowReporter::SetOutputStatus(std::string_view text, tubral::StatusHighlight highlight) {
  setStatusText(m_outputStatus, QString::fromUtf8(text.data(), qsizetype(text.size())));
  setStatusHighlight(m_outputStatus, highlight);
}

void WindowReporter::ReportProgress(uint64_t bytesRead, uint64_t fileSize) {
  if (!m_progress.isHidden() || m_clock.elapsed() >= m_progressDelayMs) {
    const uint64_t whole = fileSize > 0 ? fileSize : 1;
    const uint64_t done = bytesRead < whole ? bytesRead : whole;
    m_progress.setValue(int(done * uint64_t(m_progress.maximum()) / whole));
    m_progress.show();
  }
  // User input too: input that waited would reach the controls once they
  // are enabled again, after the run.
  QCoreApplication::processEvents();
  if (m_stopRequested) throw RunStopped();
}

void WindowReporter::finish() {
  m_progress.hide();
  m_memo.setPlainText(QString::fromUtf8(m_lines.data(), qsizetype(m_lines.size())));
  // The summary at the end is what the user looks for first.
  m_memo.moveCursor(QTextCursor::End);
  m_memo.ensureCursorVisible();
  m_lines.clear();
  m_lines.shrink_to_fit();
}
