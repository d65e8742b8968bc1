// START: the settings a run gets from the window, what the run shows, and
// the errors that end it.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include "window/file_names.h"
#include "window/test_support.h"
#include "window/up_down.h"

using tubral::RunSettings;

namespace {

// A drawing of `count` circles at (1, 2, 3) on layer 0, ten lines each.
QByteArray circlesDrawing(int count) {
  QByteArray drawing = dxfLines({"  0", "SECTION", "  2", "ENTITIES"});
  const QByteArray circle = dxfLines({"  0", "CIRCLE", "  8", "0", " 10", "1", " 20", "2", " 30", "3"});
  drawing.reserve(drawing.size() + count * circle.size() + 32);
  for (int i = 0; i < count; ++i) drawing += circle;
  return drawing + dxfLines({"  0", "ENDSEC", "  0", "EOF"});
}

// The record of each of those circles, with three places.
QByteArray circleRecord() {
  const QByteArray blanks(19, ' ');
  return blanks.left(8) + "Kreiszentrum " + blanks + "0 " + blanks.left(11) + "1.000 " +
         blanks.left(11) + "2.000 " + blanks.left(7) + "3.000 \r\n";
}

}  // namespace

class StartTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(m_dir.isValid()); }

  void kindFlags_data() {
    QTest::addColumn<QString>("checkBox");
    QTest::addColumn<int>("flag");
    const char* boxes[] = {"CheckBox1", "CheckBox2", "CheckBox4", "CheckBox5",
                           "CheckBox6", "CheckBox7", "CheckBox8", "CheckBox9"};
    for (int i = 0; i < 8; ++i) QTest::newRow(boxes[i]) << boxes[i] << i;
  }

  // Each check box switches its own kind, and only that one.
  void kindFlags() {
    QFETCH(QString, checkBox);
    QFETCH(int, flag);
    FormFixture f;
    f.control<QCheckBox>(qPrintable(checkBox))->setChecked(false);
    const RunSettings s = f.form.runSettings();
    const bool flags[] = {s.lines, s.polylines, s.circles, s.arcs,
                          s.ellipses, s.blocks, s.points, s.texts};
    for (int i = 0; i < 8; ++i) QCOMPARE(flags[i], i != flag);
  }

  void digitsAndDecimalMark() {
    FormFixture f;
    const RunSettings defaults = f.form.runSettings();
    QCOMPARE(defaults.DigitsXY, 3);
    QCOMPARE(defaults.DigitsZ, 3);
    // The tests run under the C locale, whose decimal mark is '.'.
    QCOMPARE(defaults.DecimalMark, '.');
    f.control<UpDown>("UpDown1")->setPosition(0);
    f.control<UpDown>("UpDown2")->setPosition(6);
    const RunSettings changed = f.form.runSettings();
    QCOMPARE(changed.DigitsXY, 0);
    QCOMPARE(changed.DigitsZ, 6);
  }

  // START runs the engine with the window's settings: the memo shows the
  // result list, the output file the records.
  void runFillsMemoAndOutput() {
    const QString drawing = writeFile(m_dir.filePath("plan.dxf"), lineAndCircleDrawing());
    FormFixture f;
    QVERIFY(f.showActive());
    f.dialogs.openAnswer = drawing;
    f.eingabe();
    f.control<QCheckBox>("CheckBox1")->setChecked(false);
    f.control<UpDown>("UpDown1")->setPosition(0);
    f.start();
    QCOMPARE(f.memoLines(), QStringList({"Ergebnis :",
                                         "Zeile 4 gelesen: ENTITIES",
                                         "Zeile 6 gelesen: LINE",
                                         "Zeile 22 gelesen: CIRCLE",
                                         "Zeile 36 gelesen: EOF",
                                         "1 Kreismittelpunkte ausgegeben."}));
    QCOMPARE(readFile(m_dir.filePath("plan.TXT")),
             QByteArray("        Kreiszentrum                WALLS                5 "
                        "               5        0.000 \r\n"));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QVERIFY(f.control<QWidget>("ProgressBar1")->isHidden());
    // Scrolled to the summary at the end, and the scroll bar says so.
    auto* memo = f.control<QAbstractItemView>("Memo1");
    QCoreApplication::processEvents();
    QCOMPARE(memo->currentIndex().row(), 5);
    QVERIFY(memo->verticalScrollBar()->maximum() > 0);
    QCOMPARE(memo->verticalScrollBar()->value(), memo->verticalScrollBar()->maximum());
    // Whole lines, the first on screen as well as the last.
    QCOMPARE(memo->visualRect(memo->indexAt(QPoint(2, 0))).top(), 0);
    QVERIFY(memo->viewport()->rect().contains(memo->visualRect(memo->model()->index(5, 0))));
  }

  void missingFileMessages_data() {
    QTest::addColumn<bool>("withInput");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("message");
    QTest::newRow("no DXF file") << false << "Label3" << "Keine DXF-Datei ausgewählt !";
    QTest::newRow("no output file") << true << "Label4" << "Keine Ausgabedatei ausgewählt !";
  }

  // The run's own messages: in the status label, on fuchsia, the label as
  // wide as the message.
  void missingFileMessages() {
    QFETCH(bool, withInput);
    QFETCH(QString, label);
    QFETCH(QString, message);
    FormFixture f;
    QVERIFY(f.showActive());
    if (withInput) f.state.InFileName = writeFile(m_dir.filePath("in.dxf"), "").toStdString();
    f.start();
    QLabel* status = f.label(qPrintable(label));
    QCOMPARE(status->text(), message);
    QCOMPARE(backgroundOf(*status), QColor(255, 0, 255));
    QVERIFY(status->autoFillBackground());
    QCOMPARE(status->width(), status->sizeHint().width());
    QCOMPARE(f.memoLines(), QStringList{"Ergebnis :"});
    QCOMPARE(f.dialogs.errors, QStringList());
  }

  void errorBox_data() {
    QTest::addColumn<QByteArray>("drawing");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("memoLines");
    QTest::newRow("bad coordinate")
        << dxfLines({"  0", "SECTION", "  2", "ENTITIES", "  0", "POINT", "  8", "0", " 10", "abc",
                     " 20", "1"})
        << "'abc' is not a valid floating point value.\n\nZeile 10 der Zeichnung" << 3;
    // An end of the file is on no line of its own.
    QTest::newRow("cut off after its layer")
        << dxfLines({"  0", "SECTION", "  2", "ENTITIES", "  0", "LINE", "  8", "0"})
        << "Read beyond end of file." << 4;
    QTest::newRow("too large")
        << dxfLines({"  0", "SECTION", "  2", "ENTITIES", "  0", "POINT", "  8", "0", " 10", "1E999"})
        << "Floating point overflow.\n\nZeile 10 der Zeichnung" << 3;
  }

  // An error that ends a run is shown in the error box, a number's error
  // with the line of the drawing it is on; the memo keeps the lines up to
  // the error and the output choice stays.
  void errorBox() {
    QFETCH(QByteArray, drawing);
    QFETCH(QString, text);
    QFETCH(int, memoLines);
    const QString input = writeFile(m_dir.filePath("bad.dxf"), drawing);
    QFile::remove(m_dir.filePath("bad.TXT"));
    FormFixture f;
    QVERIFY(f.showActive());
    f.dialogs.openAnswer = input;
    f.eingabe();
    f.start();
    QCOMPARE(f.dialogs.errors, QStringList{text});
    QCOMPARE(f.memoLines().size(), memoLines);
    QCOMPARE(f.state.OutFileName, enginePath(m_dir.filePath("bad.TXT")));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  void stopDuringARun_data() {
    QTest::addColumn<bool>("byButton");
    QTest::newRow("EXIT") << true;
    QTest::newRow("title bar, Alt+F4") << false;
  }

  // Two Enters 40 ms apart on START: the first starts a run, the second
  // reaches the result list, which has the focus while the run lasts, and
  // never EXIT. The window stays, the run writes every record, and START
  // has the focus again after it.
  void doubleEnterKeepsTheWindow() {
    const int circles = 700000;  // 31 MB: still running 40 ms after it started
    const QString input = writeFile(m_dir.filePath("long.dxf"), circlesDrawing(circles));
    QFile::remove(m_dir.filePath("long.TXT"));
    FormFixture f;
    QVERIFY(f.showActive());
    f.dialogs.openAnswer = input;
    f.eingabe();
    auto* start = f.control<QPushButton>("start");
    QCOMPARE(QApplication::focusWidget(), start);

    bool runningAtSecondEnter = false;
    QWidget* focusAtSecondEnter = nullptr;
    QTimer::singleShot(0, &f.form, [&] {
      QTimer::singleShot(40, &f.form, [&] {
        runningAtSecondEnter = !start->isEnabled();
        focusAtSecondEnter = QApplication::focusWidget();
        QTest::keyClick(f.form.windowHandle(), Qt::Key_Enter);
      });
      // Returns when the run has ended; a program that ends quits first.
      QTest::keyClick(f.form.windowHandle(), Qt::Key_Enter);
      QTimer::singleShot(100, qApp, [] { QCoreApplication::exit(2); });
    });
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 2);

    QVERIFY2(runningAtSecondEnter, "the run ended before the second Enter: make the drawing longer");
    QCOMPARE(focusAtSecondEnter, f.control<QWidget>("Memo1"));
    QVERIFY(f.form.isVisible());
    QCOMPARE(QApplication::focusWidget(), start);
    QCOMPARE(readFile(m_dir.filePath("long.TXT")).size(), circles * circleRecord().size());
    QCOMPARE(f.memoLines().last(), QStringLiteral("%1 Kreismittelpunkte ausgegeben.").arg(circles));
    QCOMPARE(f.dialogs.errors, QStringList());
  }

  // During a run only EXIT and closing the window work: they stop the run at
  // its next progress report, keep the records written so far, and end the
  // program. Clicks on the other controls are lost, not kept for later.
  void stopDuringARun() {
    QFETCH(bool, byButton);
    const int circles = 200000;  // 9 MB, three progress reports
    const QString input = writeFile(m_dir.filePath("long.dxf"), circlesDrawing(circles));
    QFile::remove(m_dir.filePath("long.TXT"));
    FormFixture f;
    QVERIFY(f.showActive());
    f.dialogs.openAnswer = input;
    f.dialogs.saveAnswer = m_dir.filePath("other.TXT");
    f.eingabe();
    const int opened = f.dialogs.openCount;

    QStringList enabledDuringRun;
    // The first progress report: everything but EXIT is disabled, and
    // clicks on them do nothing; the next report gets EXIT or the close.
    const auto duringRun = [&] {
      for (const char* name : {"start", "ende", "eingabe", "ausgabe", "Memo1", "optionen",
                               "CheckBox1", "CheckBox2", "CheckBox4", "CheckBox5", "CheckBox6",
                               "CheckBox7", "CheckBox8", "CheckBox9", "Edit1", "Edit2", "UpDown1",
                               "UpDown2"}) {
        if (f.control<QWidget>(name)->isEnabled()) enabledDuringRun << name;
      }
      for (const char* name : {"eingabe", "ausgabe", "start"}) {
        QTest::mouseClick(f.control<QPushButton>(name), Qt::LeftButton);
      }
      QTest::mouseClick(f.control<QCheckBox>("CheckBox1"), Qt::LeftButton);
      QTimer::singleShot(0, &f.form, [&] {
        if (byButton) {
          QTest::mouseClick(f.control<QPushButton>("ende"), Qt::LeftButton);
        } else {
          f.form.close();
        }
      });
    };
    QTimer::singleShot(0, &f.form, [&] {
      QTimer::singleShot(0, &f.form, duringRun);
      f.start();
    });
    QTimer::singleShot(20000, qApp, [] { QCoreApplication::exit(1); });
    QCOMPARE(QApplication::exec(), 0);

    // The result list too, which holds the focus.
    QCOMPARE(enabledDuringRun, QStringList({"ende", "Memo1"}));
    QCOMPARE(f.dialogs.openCount, opened);
    QCOMPARE(f.dialogs.saveCount, 0);
    QVERIFY(f.control<QCheckBox>("CheckBox1")->isChecked());
    QCOMPARE(f.dialogs.errors, QStringList());
    // Whole records, and not all of them.
    const QByteArray output = readFile(m_dir.filePath("long.TXT"));
    const QByteArray record = circleRecord();
    QVERIFY(output.size() > 0);
    QVERIFY(output.size() < circles * record.size());
    QCOMPARE(output.size() % record.size(), 0);
    QVERIFY(output.startsWith(record) && output.endsWith(record));
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  // A chosen input file that does not exist fails at START.
  void missingInputFile() {
    FormFixture f;
    QVERIFY(f.showActive());
    f.dialogs.openAnswer = m_dir.filePath("nowhere.dxf");
    f.eingabe();
    f.start();
    QCOMPARE(f.dialogs.errors, QStringList{"File not found."});
  }

 private:
  QTemporaryDir m_dir;
};

int main(int argc, char** argv) { return runWindowTest<StartTest>(argc, argv); }

#include "tubral_start_test.moc"
