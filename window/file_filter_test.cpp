/*
 * Table tests for the filter conversion: each row of a _data slot feeds one run of the test of the
 * same name, which compares the Qt name filters built from a window filter, or the entry found for
 * a dialog's selection.
 */
#include "window/file_filter.h"

#include "window/test_support.h"

class FileFilterTest : public QObject {
  Q_OBJECT

 private slots:
  void qtForm_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("drawings") << "*.DXF|*.DXF|All files|*.*"
                              << QStringList{"*.DXF (*.DXF *.dxf)", "All files (*)"};
    QTest::newRow("output") << "*.TXT|*.TXT|*.TBR|*.TBR|All Files|*.*"
                            << QStringList{"*.TXT (*.TXT *.txt)", "*.TBR (*.TBR *.tbr)",
                                              "All Files (*)"};
    // Patterns keep their given order, each followed by its other-case form; the lower-case
    // original is not repeated.
    QTest::newRow("pattern list") << "Zeichnungen|*.dxf;*.dwg"
                                  << QStringList{"Zeichnungen (*.dxf *.DXF *.dwg *.DWG)"};
    QTest::newRow("text without pattern") << "Alles" << QStringList{"Alles (*)"};
    QTest::newRow("empty") << "" << QStringList{};
  }

  void qtForm() {
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(qtNameFilters(filter), expected);
  }

  void entryOfSelection_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("entry");
    QTest::newRow("whole filter") << "*.TBR (*.TBR *.tbr)" << 2;
    // A bare display text matches its pair's text, so "All files" is the third entry.
    QTest::newRow("display text") << "All files" << 3;
    QTest::newRow("first") << "*.TXT" << 1;
    // "*.DXF" is neither a display text nor a whole Qt filter of this filter string, so no entry
    // matches.
    QTest::newRow("unknown") << "*.DXF" << 0;
  }

  void entryOfSelection() {
    QFETCH(QString, selected);
    QFETCH(int, entry);
    QCOMPARE(filterEntry(QStringLiteral("*.TXT|*.TXT|*.TBR|*.TBR|All files|*.*"), selected), entry);
  }
};

int main(int argc, char** argv) { return runWindowTest<FileFilterTest>(argc, argv); }

#include "file_filter_test.moc"
