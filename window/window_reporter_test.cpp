// The engine's reports in the window: the result list reaches the memo
// whole when the run ends, status texts at once, progress after the delay.
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

#include <memory>
#include <string>
#include <utility>

#include "window/result_list.h"
#include "window/test_support.h"
#include "window/window_reporter.h"

using tubral::StatusHighlight;

class ReporterTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    m_parent = std::make_unique<QWidget>();
    m_memo = new ResultListView(m_parent.get());
    m_input = new QLabel(QStringLiteral("  "), m_parent.get());
    m_output = new QLabel(QStringLiteral("  "), m_parent.get());
    m_progress = new QProgressBar(m_parent.get());
    m_progress->setMaximum(1000);
    m_progress->hide();
    ResultLines old;
    old.append("old");
    m_memo->setLines(std::move(old));
  }

  // Many lines with umlauts: the memo shows exactly these lines, and only
  // once the run is over, scrolled to the last.
  void resultListReachesMemoWhole() {
    WindowReporter reporter(*m_memo, *m_input, *m_output, *m_progress);
    QStringList expected;
    reporter.ClearResultList();
    for (int i = 0; i < 2501; ++i) {
      const std::string line = "Zeile " + std::to_string(i) + " gelesen: Bögen";
      reporter.AppendResultLine(line);
      expected << QString::fromStdString(line);
    }
    QCOMPARE(memoLines(), QStringList{"old"});
    reporter.finish();
    QCOMPARE(memoLines(), expected);
    QCOMPARE(m_memo->currentIndex().row(), 2500);
  }

  void clearedList() {
    WindowReporter reporter(*m_memo, *m_input, *m_output, *m_progress);
    reporter.AppendResultLine("dropped");
    reporter.ClearResultList();
    reporter.AppendResultLine("Ergebnis :");
    reporter.finish();
    QCOMPARE(memoLines(), QStringList{"Ergebnis :"});
  }

  void statusTexts() {
    WindowReporter reporter(*m_memo, *m_input, *m_output, *m_progress);
    reporter.SetOutputStatus("Keine Ausgabedatei ausgew\xC3\xA4hlt !", StatusHighlight::kError);
    QCOMPARE(m_output->text(), QStringLiteral("Keine Ausgabedatei ausgewählt !"));
    QCOMPARE(backgroundOf(*m_output), QColor(255, 0, 255));
    QCOMPARE(m_input->text(), QStringLiteral("  "));
    reporter.SetInputStatus("<b>plan</b>", StatusHighlight::kNormal);
    QCOMPARE(m_input->text(), QStringLiteral("<b>plan</b>"));
    QCOMPARE(m_input->textFormat(), Qt::PlainText);
    QCOMPARE(backgroundOf(*m_input), m_input->palette().color(QPalette::Button));
  }

  // The bar stays hidden while the run is young, then shows the share of
  // the bytes read, and goes when the run is over.
  void progressBar() {
    WindowReporter patient(*m_memo, *m_input, *m_output, *m_progress, 3600 * 1000);
    patient.ReportProgress(50, 100);
    QVERIFY(m_progress->isHidden());

    WindowReporter reporter(*m_memo, *m_input, *m_output, *m_progress, 0);
    reporter.ReportProgress(50, 100);
    QVERIFY(!m_progress->isHidden());
    QCOMPARE(m_progress->value(), 500);
    reporter.ReportProgress(3'000'000'000'000, 4'000'000'000'000);
    QCOMPARE(m_progress->value(), 750);
    reporter.ReportProgress(120, 100);  // a file that grew while it was read
    QCOMPARE(m_progress->value(), 1000);
    reporter.ReportProgress(0, 0);
    reporter.finish();
    QVERIFY(m_progress->isHidden());
  }

  // Every report handles the window's events, also before the bar shows; a
  // stop asked for in one of them ends the run at once.
  void stopAtAReport() {
    WindowReporter reporter(*m_memo, *m_input, *m_output, *m_progress, 3600 * 1000);
    bool handled = false;
    QTimer::singleShot(0, m_parent.get(), [&] { handled = true; });
    reporter.ReportProgress(1, 100);
    QVERIFY(handled);
    QTimer::singleShot(0, m_parent.get(), [&] { reporter.requestStop(); });
    QVERIFY_THROWS_EXCEPTION(RunStopped, reporter.ReportProgress(2, 100));
    QVERIFY(m_progress->isHidden());
  }

 private:
  QStringList memoLines() const { return linesOf(*m_memo); }

  std::unique_ptr<QWidget> m_parent;
  ResultListView* m_memo = nullptr;
  QLabel* m_input = nullptr;
  QLabel* m_output = nullptr;
  QProgressBar* m_progress = nullptr;
};

int main(int argc, char** argv) { return runWindowTest<ReporterTest>(argc, argv); }

#include "window_reporter_test.moc"
