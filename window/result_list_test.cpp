// The result list: its lines kept byte for byte, and the view's scrolling,
// keys, copying and accessibility on many lines.
#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QScrollBar>

#include <string>
#include <utility>
#include <vector>

#include "window/result_list.h"
#include "window/test_support.h"

namespace {

// `count` lines "Zeile <i> gelesen: LINE".
ResultLines numberedLines(int count) {
  ResultLines lines;
  for (int i = 0; i < count; ++i) lines.append("Zeile " + std::to_string(i) + " gelesen: LINE");
  return lines;
}

}  // namespace

class ResultListTest : public QObject {
  Q_OBJECT

 private slots:
  // Lines of every length, an empty one, one longer than a block and
  // enough to fill several blocks come back as they went in.
  void linesKeptWhole() {
    std::vector<std::string> expected;
    for (int i = 0; i < 120000; ++i) expected.push_back(std::string(size_t(i % 53), char('a' + i % 26)));
    expected.insert(expected.begin() + 70000, std::string(3 << 20, 'x'));
    expected.push_back("Bögen \xE2\x80\xA8 \r\n");
    expected.push_back("");
    ResultLines lines;
    for (const std::string& line : expected) lines.append(line);
    QCOMPARE(lines.size(), expected.size());
    for (size_t row = 0; row < expected.size(); ++row) {
      if (lines[row] != expected[row]) QFAIL(qPrintable(QStringLiteral("row %1").arg(row)));
    }
    // Backwards and by leaps, as a view scrolled up or dragged reads them.
    for (size_t row = expected.size(); row-- > 0;) {
      if (lines[row] != expected[row]) QFAIL(qPrintable(QStringLiteral("row %1 back").arg(row)));
    }
    for (size_t row = 0; row < expected.size(); row += 1 + row % 37) {
      if (lines[row] != expected[row]) QFAIL(qPrintable(QStringLiteral("row %1 leap").arg(row)));
    }
    QCOMPARE(lines.longestRow(), size_t(70000));
    lines.clear();
    QVERIFY(lines.empty());
    lines.append("Ergebnis :");
    QCOMPARE(lines[0], std::string("Ergebnis :"));
  }

  // A line of the progress form is kept as its number and name; anything
  // that would not come back byte for byte from them is kept as it is.
  void progressLinesKeptExactly() {
    std::vector<std::string> expected = {
        "Zeile 0 gelesen: LINE", "Zeile 1 gelesen: LINE", "Zeile 127 gelesen: ARC",
        "Zeile 128 gelesen: ARC", "Zeile 18446744073709551615 gelesen: POINT",
        "Zeile 18446744073709551616 gelesen: POINT", "Zeile 007 gelesen: LINE",
        "Zeile -5 gelesen: LINE", "Zeile +5 gelesen: LINE", "Zeile  5 gelesen: LINE",
        "Zeile 5 gelesen:LINE", "Zeile 5 gelesen: ", "Zeile 5 gelesen:  LINE ",
        "Zeile 5 gelesen: B\xC3\xB6gen \r", "Zeile 5", "Zeile ", "zeile 5 gelesen: LINE",
        "Zeile 5 gelesen: " + std::string(300, 'N'), std::string("\x01\x05", 2),
        std::string("\0", 1), ""};
    // More names than the table holds: the later ones stay in their lines.
    for (int i = 0; i < 300; ++i) expected.push_back("Zeile 9 gelesen: NAME" + std::to_string(i));
    ResultLines lines;
    for (const std::string& line : expected) lines.append(line);
    QCOMPARE(lines.size(), expected.size());
    for (size_t row = 0; row < expected.size(); ++row) {
      QCOMPARE(QByteArray::fromStdString(lines[row]), QByteArray::fromStdString(expected[row]));
    }
  }

  // The thumb stands for the place in the whole list: at the top when the
  // first line shows, at the bottom at the end, and half way down it shows
  // the middle of the list.
  void scrollBarFollowsTheList() {
    ResultListView view;
    view.resize(481, 73);
    view.setLines(numberedLines(100000));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QScrollBar* bar = view.verticalScrollBar();
    view.showEnd();
    QCOMPARE(bar->value(), bar->maximum());
    // Whole lines on screen: the first begins at the top, the last ends on
    // screen.
    QCOMPARE(view.visualRect(view.indexAt(QPoint(2, 0))).top(), 0);
    QVERIFY(view.viewport()->rect().contains(view.visualRect(view.lines().index(99999))));
    view.scrollToTop();
    QCOMPARE(bar->value(), 0);
    QCOMPARE(view.indexAt(QPoint(2, 2)).row(), 0);
    bar->setValue(bar->maximum() / 2);
    QVERIFY(qAbs(view.indexAt(QPoint(2, 2)).row() - 50000) < 10);
    // The thumb's share of the groove is the share of the lines on screen.
    QVERIFY(bar->pageStep() < view.viewport()->height() + 1);
  }

  // Arrows, End and Home move the current line; Shift extends the
  // selection; Ctrl+C copies the selected lines in their order.
  void keysAndCopying() {
    ResultListView view;
    view.resize(481, 73);
    view.setLines(numberedLines(1000));
    view.show();
    view.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    QTest::keyClick(&view, Qt::Key_End);
    QCOMPARE(view.currentIndex().row(), 999);
    QTest::keyClick(&view, Qt::Key_Home);
    QTest::keyClick(&view, Qt::Key_Down);
    QTest::keyClick(&view, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(view.currentIndex().row(), 2);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("Zeile 1 gelesen: LINE\nZeile 2 gelesen: LINE"));
    // A line picked with Ctrl before the others still comes in its place.
    view.selectionModel()->select(view.lines().index(0), QItemSelectionModel::Select);
    QCOMPARE(view.selectedText(),
             QStringLiteral("Zeile 0 gelesen: LINE\nZeile 1 gelesen: LINE\nZeile 2 gelesen: LINE"));
    QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);
    const QStringList copied = QGuiApplication::clipboard()->text().split(u'\n');
    QCOMPARE(copied.size(), 1000);
    QCOMPARE(copied.last(), QStringLiteral("Zeile 999 gelesen: LINE"));
  }

  // A line wider than the list can be scrolled to its end.
  void wideLineReachable() {
    ResultListView view;
    view.resize(481, 73);
    ResultLines lines = numberedLines(3);
    const std::string wide = "Zeile 3 gelesen: " + std::string(200, 'W') + "END";
    lines.append(wide);
    view.setLines(std::move(lines));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const int needed = view.fontMetrics().horizontalAdvance(QString::fromStdString(wide));
    QVERIFY(view.visualRect(view.lines().index(3)).width() >= needed);
    QVERIFY(view.horizontalScrollBar()->maximum() + view.viewport()->width() >= needed);
  }

  // A screen reader reads the list by its name and each line as it stands.
  void accessibility() {
    ResultListView view;
    view.setAccessibleName(QStringLiteral("Ergebnis"));
    view.setLines(numberedLines(5));
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&view);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Ergebnis"));
    QCOMPARE(list->childCount(), 5);
    QCOMPARE(list->child(3)->text(QAccessible::Name), QStringLiteral("Zeile 3 gelesen: LINE"));
  }
};

int main(int argc, char** argv) { return runWindowTest<ResultListTest>(argc, argv); }

#include "result_list_test.moc"
