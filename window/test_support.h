// Helpers for the window's tests: the start of a test program, dialogs that
// answer as the test says, and small files in a temporary folder.
#ifndef TUBRAL_WINDOW_TEST_SUPPORT_H_
#define TUBRAL_WINDOW_TEST_SUPPORT_H_

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QLabel>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <initializer_list>
#include <optional>

#include "engine/extraction.h"
#include "window/dialogs.h"
#include "window/toolkit_settings.h"
#include "window/tubral.h"

// Runs the QTest object T without a display (the offscreen platform) and in
// the C locale, so that numbers are written with ".". Qt's runtime folder
// and what its parts remember (toolkit_settings.h) go into a folder of the
// test's own, removed when it ends: nothing is left in the temporary folder
// or the user's settings.
template <typename T>
int runWindowTest(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("LC_ALL", "C");
  // A dialog left open fails its test in seconds, not minutes.
  if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT")) qputenv("QTEST_FUNCTION_TIMEOUT", "30000");
  const QTemporaryDir own;
  if (!own.isValid()) qFatal("no temporary folder for the test");
  // Only its owner may use it, as Qt wants of a runtime folder.
  qputenv("XDG_RUNTIME_DIR", QFile::encodeName(own.path()));
  keepToolkitSettingsIn(own.filePath(QStringLiteral("settings")));
  QApplication app(argc, argv);
  T test;
  return QTest::qExec(&test, argc, argv);
}

// Dialogs that answer at once, as the test set them, and remember what they
// were shown.
class ResultListView;

class FakeDialogs : public Dialogs {
 public:
  // The name each file dialog confirms with; none cancels it.
  std::optional<QString> openAnswer;
  std::optional<QString> saveAnswer;
  // The filter entry the user switches to in the save dialog; 0 keeps it.
  int saveFilterAnswer = 0;

  // The setup each dialog was last shown with, and how often it was shown.
  FileDialogSetup openShown;
  FileDialogSetup saveShown;
  int openCount = 0;
  int saveCount = 0;
  // The texts of the error boxes, in order.
  QStringList errors;

  bool executeOpen(QWidget* parent, FileDialogSetup& setup) override;
  bool executeSave(QWidget* parent, FileDialogSetup& setup) override;
  void showError(QWidget* parent, const QString& text) override;
};

// A window with its own state and dialogs, as a test works with it.
struct FormFixture {
  explicit FormFixture(const QString& helpFile = QStringLiteral(TUBRAL_HELP_FILE))
      : form(state, dialogs, helpFile) {}

  // Shows the window and waits until it is active (its first activation).
  bool showActive();

  // The control of that name; fails the test when there is none.
  template <typename W>
  W* control(const char* name) {
    W* widget = form.findChild<W*>(QString::fromLatin1(name));
    if (widget == nullptr) QTest::qFail(name, __FILE__, __LINE__);
    return widget;
  }

  QLabel* label(const char* name) { return control<QLabel>(name); }

  // Clicks on DXF, TXT or START; returns when the handler has run.
  void eingabe() { click("eingabe"); }
  void ausgabe() { click("ausgabe"); }
  void start() { click("start"); }
  void click(const char* button);

  // The memo's lines.
  QStringList memoLines();

  tubral::ExtractionState state;
  FakeDialogs dialogs;
  TForm1 form;
};

// The lines a result list shows.
QStringList linesOf(const ResultListView& view);

// What a status label stands for: its text, or the whole text behind one
// shown with its middle left out (a long path).
QString standsFor(const QLabel& label);

// The background colour a status label shows.
QColor backgroundOf(const QWidget& widget);

// DXF lines joined with CR LF, each line ended.
QByteArray dxfLines(std::initializer_list<const char*> lines);

// The worked example of 36 lines: a LINE on layer 0 from (1, 2, 0) to
// (4, 6, 0) and a CIRCLE on layer WALLS at (5, 5, 0) with radius 2.5.
QByteArray lineAndCircleDrawing();

// Writes `bytes` to `path` (creating or emptying it); returns `path`.
QString writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

// Calls `act` once with the next modal widget (a dialog or message box that
// runs its own event loop), other than `except`; polls every 10 ms.
void onNextModal(std::function<void(QWidget*)> act, QWidget* except = nullptr);

#endif  // TUBRAL_WINDOW_TEST_SUPPORT_H_
