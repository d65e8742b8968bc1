/*
 * Implements the test helpers. FakeDialogs count each call, keep the setup they were shown, and
 * confirm with the preset name or cancel when there is none. FormFixture finds controls by name.
 * The file helpers write, read and build CR LF DXF text. onNextModal polls for a modal widget and
 * acts on it once.
 */
#include "window/test_support.h"

#include <QFile>
#include <QPushButton>
#include <QTimer>

#include "window/result_list.h"

bool FakeDialogs::executeOpen(QWidget*, FileDialogSetup& setup) {
  ++openCount;
  // Copied before the answer is written in, so the test sees the setup as the dialog received it.
  openShown = setup;
  if (!openAnswer) return false;
  setup.fileName = *openAnswer;
  return true;
}

bool FakeDialogs::executeSave(QWidget*, FileDialogSetup& setup) {
  ++saveCount;
  saveShown = setup;
  if (!saveAnswer) return false;
  setup.fileName = *saveAnswer;
  // A filter answer of 0 or less leaves the filter entry that the caller set.
  if (saveFilterAnswer > 0) setup.filterIndex = saveFilterAnswer;
  return true;
}

void FakeDialogs::showError(QWidget*, const QString& text) { errors << text; }

bool FormFixture::showActive() {
  form.show();
  form.activateWindow();
  return QTest::qWaitForWindowActive(&form);
}

void FormFixture::click(const char* button) { control<QPushButton>(button)->click(); }

QStringList FormFixture::memoLines() { return linesOf(*control<ResultListView>("Memo1")); }

QStringList linesOf(const ResultListView& view) {
  QStringList lines;
  for (int row = 0; row < view.lines().rowCount(); ++row) lines << view.lines().lineText(row);
  return lines;
}

QString standsFor(const QLabel& label) {
  return label.accessibleName().isEmpty() ? label.text() : label.accessibleName();
}

QColor backgroundOf(const QWidget& widget) {
  return widget.palette().color(widget.backgroundRole());
}

QByteArray dxfLines(std::initializer_list<const char*> lines) {
  QByteArray bytes;
  for (const char* line : lines) bytes += QByteArray(line) + "\r\n";
  return bytes;
}

QByteArray lineAndCircleDrawing() {
  return dxfLines({"  0", "SECTION", "  2", "ENTITIES",
                   "  0", "LINE", "  8", "0", " 10", "1", " 20", "2", " 30", "0",
                   " 11", "4", " 21", "6", " 31", "0",
                   "  0", "CIRCLE", "  8", "WALLS", " 10", "5", " 20", "5", " 30", "0",
                   " 40", "2.5",
                   "  0", "ENDSEC", "  0", "EOF"});
}

QString writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A short write counts as a failure too; qFatal ends the test program rather than let a test run
  // on with a missing file.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
    qFatal("cannot write %s", qPrintable(path));
  }
  return path;
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void onNextModal(std::function<void(QWidget*)> act, QWidget* except) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act, except] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == except) return;
    // Stopped before act runs, so the timer fires only once even if act runs an event loop;
    // deleteLater frees it after this slot returns.
    timer->stop();
    timer->deleteLater();
    act(modal);
  });
  timer->start();
}
