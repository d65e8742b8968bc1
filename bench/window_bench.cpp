// Runs the window once on a drawing, as a user would: DXF picks the drawing,
// the output is the proposed file beside it, START runs, and the result list
// is shown. Prints the time from START until the list is on screen.
//
//   window_bench DRAWING
//
// Prints one line: "RESULT start_to_end_s=... start_to_end_cpu_s=...
// result_lines_shown=...", the second the process's CPU time over the same
// span, which other work on the machine does not lengthen as it does the
// wall time. The
// window draws on Qt's offscreen platform unless QT_QPA_PLATFORM says
// otherwise. The output file (DRAWING with the extension TXT) must not exist.
// Its peak memory is the process's: run it under process_timer.
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTextDocument>

#include <cstdio>
#include <ctime>

#include "engine/extraction.h"
#include "window/dialogs.h"
#include "window/tubral.h"

namespace {

// The open dialog confirms the drawing; nothing else is asked.
class BenchDialogs : public Dialogs {
 public:
  explicit BenchDialogs(QString drawing) : m_drawing(std::move(drawing)) {}
  bool executeOpen(QWidget*, FileDialogSetup& setup) override {
    setup.fileName = m_drawing;
    return true;
  }
  bool executeSave(QWidget*, FileDialogSetup&) override { return false; }
  void showError(QWidget*, const QString& text) override { m_error = text; }
  QString error() const { return m_error; }

 private:
  QString m_drawing;
  QString m_error;
};

// The lines the result list holds, whichever widget shows it.
long long ResultLinesShown(const QWidget& form) {
  const QWidget* memo = form.findChild<QWidget*>(QStringLiteral("Memo1"));
  if (auto* edit = qobject_cast<const QPlainTextEdit*>(memo)) {
    return edit->toPlainText().count(u'\n') + 1;
  }
  if (auto* view = qobject_cast<const QAbstractItemView*>(memo)) {
    return view->model() != nullptr ? view->model()->rowCount() : 0;
  }
  return -1;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: window_bench DRAWING\n");
    return 2;
  }
  const QString drawing = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
  tubral::ExtractionState state;
  BenchDialogs dialogs(drawing);
  TForm1 form(state, dialogs, QString());
  form.show();
  form.activateWindow();
  // The first activation empties the file choice: it has to come first.
  QElapsedTimer waiting;
  waiting.start();
  while (!form.isActiveWindow() && waiting.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  QCoreApplication::processEvents();
  form.eingabeClick();
  if (state.OutFileName.empty()) {
    std::fprintf(stderr, "window_bench: the output file beside the drawing exists\n");
    return 1;
  }

  QElapsedTimer clock;
  clock.start();
  const std::clock_t cpuAtStart = std::clock();
  form.startClick();
  // The list is on screen once the window has painted it.
  form.repaint();
  QCoreApplication::processEvents();
  const double seconds = double(clock.nsecsElapsed()) / 1e9;
  const double cpuSeconds = double(std::clock() - cpuAtStart) / CLOCKS_PER_SEC;
  if (!dialogs.error().isEmpty()) {
    std::fprintf(stderr, "window_bench: %s\n", qPrintable(dialogs.error()));
    return 1;
  }
  std::printf("RESULT start_to_end_s=%.3f start_to_end_cpu_s=%.3f result_lines_shown=%lld\n",
              seconds, cpuSeconds, ResultLinesShown(form));
  return 0;
}
