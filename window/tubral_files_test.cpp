// The choice of the input and output file: DXF with its output proposal,
// TXT, and a drawing dropped onto the window.
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

#include "window/file_names.h"
#include "window/test_support.h"

namespace {

const QColor kFuchsia(255, 0, 255);

}  // namespace

class FilesTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(m_dir.isValid());
    m_drawing = writeFile(m_dir.filePath("site.dxf"), lineAndCircleDrawing());
    m_proposal = m_dir.filePath("site.TXT");
    QFile::remove(m_proposal);
  }

  // The first activation sets up both dialogs; DXF opens its dialog with
  // them, and TXT the proposal with the save filters.
  void dialogsAfterFirstActivation() {
    FormFixture f;
    f.eingabe();
    QCOMPARE(f.dialogs.openShown.filter, QStringLiteral("*.DXF|*.DXF"));
    QVERIFY(f.showActive());
    f.dialogs.openAnswer = m_drawing;
    f.eingabe();
    QCOMPARE(f.dialogs.openShown.filter, QStringLiteral("*.DXF|*.DXF|All files|*.*"));
    QCOMPARE(f.dialogs.openShown.filterIndex, 1);
    QCOMPARE(f.dialogs.openShown.defaultExtension, QStringLiteral("DXF"));
    f.ausgabe();
    QCOMPARE(f.dialogs.saveShown.filter, QStringLiteral("*.TXT|*.TXT|*.TBR|*.TBR|All files|*.*"));
    QCOMPARE(f.dialogs.saveShown.defaultExtension, QStringLiteral("TXT"));
    QCOMPARE(f.dialogs.saveShown.fileName, m_proposal);
  }

  // No file of the proposed name: it becomes the output at once, and START
  // runs.
  void proposalTaken() {
    FormFixture f;
    QVERIFY(f.showActive());
    f.dialogs.openAnswer = m_drawing;
    f.eingabe();
    QCOMPARE(standsFor(*f.label("Label3")), QDir::toNativeSeparators(m_drawing));
    QCOMPARE(standsFor(*f.label("Label4")), QDir::toNativeSeparators(m_proposal));
    QCOMPARE(f.state.InFileName, enginePath(m_drawing));
    QCOMPARE(f.state.OutFileName, enginePath(m_proposal));
    f.start();
    QVERIFY(QFile::exists(m_proposal));
    QCOMPARE(f.memoLines().last(), QStringLiteral("2 Linienpunkte ausgegeben."));
  }

  // A file of the proposed name exists: no output until TXT chooses one.
  void proposalExists() {
    writeFile(m_proposal, "keep");
    FormFixture f;
    QVERIFY(f.showActive());
    f.dialogs.openAnswer = m_drawing;
    f.eingabe();
    QCOMPARE(f.label("Label4")->text(), QString());
    QCOMPARE(f.state.OutFileName, std::string());
    f.start();
    QCOMPARE(f.label("Label4")->text(), QStringLiteral("Keine Ausgabedatei ausgewählt !"));
    QCOMPARE(readFile(m_proposal), QByteArray("keep"));

    f.dialogs.saveAnswer = m_proposal;
    f.ausgabe();
    QCOMPARE(f.dialogs.saveShown.fileName, m_proposal);
    QCOMPARE(f.state.OutFileName, enginePath(m_proposal));
    f.start();
    QCOMPARE(readFile(m_proposal).left(32), QByteArray("        Linienanfang            "));
  }

  // Only the last "." after the last "/" starts an extension.
  void proposalForDottedFolder() {
    FormFixture f;
    QVERIFY(f.showActive());
    f.dialogs.openAnswer = m_dir.filePath("data.old/plan");
    f.eingabe();
    QCOMPARE(standsFor(*f.label("Label4")),
             QDir::toNativeSeparators(m_dir.filePath("data.old/plan.TXT")));
  }

  // Cancelling DXF still drops the output choice, but keeps the input.
  void cancelledDxf() {
    FormFixture f;
    QVERIFY(f.showActive());
    f.start();  // no input yet: Label3 turns fuchsia
    QCOMPARE(backgroundOf(*f.label("Label3")), kFuchsia);
    f.dialogs.openAnswer = m_drawing;
    f.eingabe();
    f.start();
    QVERIFY(f.memoLines().size() > 1);

    f.dialogs.openAnswer.reset();
    f.eingabe();
    QCOMPARE(f.memoLines(), QStringList{"Ergebnis :"});
    QCOMPARE(standsFor(*f.label("Label3")), QDir::toNativeSeparators(m_drawing));
    QCOMPARE(f.state.InFileName, enginePath(m_drawing));
    QCOMPARE(f.label("Label4")->text(), QString());
    QCOMPARE(f.state.OutFileName, std::string());
    QVERIFY(backgroundOf(*f.label("Label3")) != kFuchsia);
  }

  // After a run the output status still shows the name, but the next START
  // needs a new choice.
  void outputChosenForOneRun() {
    FormFixture f;
    QVERIFY(f.showActive());
    f.dialogs.openAnswer = m_drawing;
    f.eingabe();
    f.start();
    QCOMPARE(standsFor(*f.label("Label4")), QDir::toNativeSeparators(m_proposal));
    QCOMPARE(f.state.OutFileName, std::string());
    f.start();
    QCOMPARE(f.label("Label4")->text(), QStringLiteral("Keine Ausgabedatei ausgewählt !"));
    QCOMPARE(backgroundOf(*f.label("Label4")), kFuchsia);
  }

  // The output status stays fuchsia through DXF, until TXT is used, even
  // when TXT is cancelled.
  void outputHighlightKeptUntilTxt() {
    FormFixture f;
    QVERIFY(f.showActive());
    f.dialogs.openAnswer = m_drawing;
    f.eingabe();
    f.start();
    f.start();
    QCOMPARE(backgroundOf(*f.label("Label4")), kFuchsia);
    QFile::remove(m_proposal);
    f.eingabe();
    QCOMPARE(standsFor(*f.label("Label4")), QDir::toNativeSeparators(m_proposal));
    QCOMPARE(backgroundOf(*f.label("Label4")), kFuchsia);
    f.ausgabe();
    QCOMPARE(backgroundOf(*f.label("Label4")),
             f.label("Label4")->palette().color(QPalette::Button));
    QCOMPARE(standsFor(*f.label("Label4")), QDir::toNativeSeparators(m_proposal));
  }

  // TXT opens with the name and the filter entry of its last use; a
  // cancel changes nothing.
  void txtRemembersItsChoice() {
    FormFixture f;
    QVERIFY(f.showActive());
    const QString chosen = m_dir.filePath("out.TBR");
    f.dialogs.saveAnswer = chosen;
    f.dialogs.saveFilterAnswer = 2;
    f.ausgabe();
    QCOMPARE(standsFor(*f.label("Label4")), QDir::toNativeSeparators(chosen));
    QCOMPARE(f.state.OutFileName, enginePath(chosen));

    f.dialogs.saveAnswer.reset();
    f.ausgabe();
    QCOMPARE(f.dialogs.saveShown.fileName, chosen);
    QCOMPARE(f.dialogs.saveShown.filterIndex, 2);
    QCOMPARE(f.state.OutFileName, enginePath(chosen));
  }

  // The input file chosen as the output too: the run refuses it before the
  // input is touched.
  void inputAsOutput() {
    FormFixture f;
    QVERIFY(f.showActive());
    f.dialogs.openAnswer = m_drawing;
    f.eingabe();
    f.dialogs.saveAnswer = m_drawing;
    f.ausgabe();
    f.start();
    QCOMPARE(f.dialogs.errors, QStringList{"I/O error 32."});
    QCOMPARE(readFile(m_drawing), lineAndCircleDrawing());
  }

  // A name with umlauts reaches the engine in the encoding its files open
  // (UTF-8 on Windows) and is shown as typed.
  void umlautsInNames() {
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("Pläne")));
    const QString drawing =
        writeFile(m_dir.filePath(QStringLiteral("Pläne/Straße.dxf")), lineAndCircleDrawing());
    FormFixture f;
    QVERIFY(f.showActive());
    f.dialogs.openAnswer = drawing;
    f.eingabe();
    QCOMPARE(standsFor(*f.label("Label3")), QDir::toNativeSeparators(drawing));
    QCOMPARE(f.state.InFileName, enginePath(drawing));
    f.start();
    QCOMPARE(f.dialogs.errors, QStringList());
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("Pläne/Straße.TXT"))));
  }

  // A long path is shown with its middle left out and its file name whole,
  // and in full as the tooltip: the window needs no scroll bars for it. The
  // engine gets the whole name. (The elision itself: status_label_test.)
  void longPathElided() {
    FormFixture f;
    QVERIFY(f.showActive());
    const QString folder = m_dir.filePath(QString(30, u'a') + u'/' + QString(40, u'b'));
    QVERIFY(QDir().mkpath(folder));
    const QString drawing = writeFile(folder + "/Lageplan Nord.dxf", lineAndCircleDrawing());
    f.dialogs.openAnswer = drawing;
    f.eingabe();
    QCOMPARE(f.state.InFileName, enginePath(drawing));
    const QString shown[] = {drawing, folder + "/Lageplan Nord.TXT"};
    const char* labels[] = {"Label3", "Label4"};
    for (int i = 0; i < 2; ++i) {
      QLabel* label = f.label(labels[i]);
      QVERIFY2(label->text().contains(u'\u2026'), qPrintable(label->text()));
      QVERIFY(label->text().endsWith(QFileInfo(shown[i]).fileName()));
      QCOMPARE(label->toolTip(), QDir::toNativeSeparators(shown[i]));
      // As far as the memo's right edge.
      QVERIFY(label->geometry().right() < 608);
    }
    QCOMPARE(f.control<QWidget>("clientArea")->minimumWidth(), 632);
    QVERIFY(!f.control<QScrollArea>("scrollArea")->horizontalScrollBar()->isVisible());
    f.dialogs.openAnswer = m_drawing;
    f.eingabe();
    QCOMPARE(standsFor(*f.label("Label3")), QDir::toNativeSeparators(m_drawing));
  }

  // A drawing dropped onto the window is taken as if DXF had chosen it.
  void droppedDrawing() {
    FormFixture f;
    QVERIFY(f.showActive());
    f.dialogs.openAnswer = m_drawing;
    f.eingabe();
    f.start();
    const QString other = writeFile(m_dir.filePath("other.dxf"), lineAndCircleDrawing());
    QFile::remove(m_dir.filePath("other.TXT"));

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(other)});
    QVERIFY(drop(f.form, data));
    QCOMPARE(f.memoLines(), QStringList{"Ergebnis :"});
    QCOMPARE(standsFor(*f.label("Label3")), QDir::toNativeSeparators(other));
    QCOMPARE(standsFor(*f.label("Label4")), QDir::toNativeSeparators(m_dir.filePath("other.TXT")));
    QCOMPARE(f.state.OutFileName, enginePath(m_dir.filePath("other.TXT")));
    f.dialogs.openAnswer.reset();
    f.eingabe();
    QCOMPARE(f.dialogs.openShown.fileName, other);
  }

  // A point file's format gives the proposal its extension: at once for
  // the drawing chosen, and for one dropped later; the run writes it.
  void proposalTakesTheFormatsExtension() {
    FormFixture f;
    QVERIFY(f.showActive());
    f.dialogs.openAnswer = m_drawing;
    f.eingabe();
    QCOMPARE(f.state.OutFileName, enginePath(m_proposal));
    const auto choose = [&f](int format) {
      onNextModal([format](QWidget* modal) {
        modal->findChild<QComboBox*>("FormatComboBox")->setCurrentIndex(format);
        modal->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      });
      f.click("optionen");
    };
    choose(4);  // Leica GSI-16
    QCOMPARE(f.state.OutFileName, enginePath(m_dir.filePath("site.GSI")));
    QCOMPARE(standsFor(*f.label("Label4")), QDir::toNativeSeparators(m_dir.filePath("site.GSI")));
    f.ausgabe();
    QCOMPARE(f.dialogs.saveShown.filter, QStringLiteral("*.GSI|*.GSI|All files|*.*"));
    QCOMPARE(f.dialogs.saveShown.defaultExtension, QStringLiteral("GSI"));
    choose(1);  // CSV
    const QString other = writeFile(m_dir.filePath("other.dxf"), lineAndCircleDrawing());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(other)});
    QVERIFY(drop(f.form, data));
    QCOMPARE(f.state.OutFileName, enginePath(m_dir.filePath("other.CSV")));
    f.start();
    QCOMPARE(QString::fromLatin1(readFile(m_dir.filePath("other.CSV")).left(23)),
             QStringLiteral("kind,layer,x,y,z,name\r\n"));
    choose(0);
    QCOMPARE(f.state.OutFileName, enginePath(m_dir.filePath("other.TXT")));
  }

  // The ending ".dxf" counts in any case.
  void dropsInAnyCase() {
    for (const char* name : {"PLAN.DXF", "Plan.Dxf"}) {
      FormFixture f;
      QVERIFY(f.showActive());
      const QString drawing = writeFile(m_dir.filePath(name), lineAndCircleDrawing());
      QMimeData data;
      data.setUrls({QUrl::fromLocalFile(drawing)});
      QVERIFY(drop(f.form, data));
      QCOMPARE(standsFor(*f.label("Label3")), QDir::toNativeSeparators(drawing));
    }
  }

  // A drawing named on the command line is taken as a dropped one, once the
  // first activation has emptied the choice; an existing TXT is not taken
  // unasked.
  void drawingOnCommandLine_data() {
    QTest::addColumn<bool>("txtExists");
    QTest::newRow("new TXT") << false;
    QTest::newRow("TXT exists") << true;
  }

  void drawingOnCommandLine() {
    QFETCH(bool, txtExists);
    if (txtExists) writeFile(m_proposal, "keep");
    FormFixture f;
    f.form.openDrawing(m_drawing);
    QVERIFY(f.showActive());
    QCOMPARE(standsFor(*f.label("Label3")), QDir::toNativeSeparators(m_drawing));
    QCOMPARE(f.state.InFileName, enginePath(m_drawing));
    QCOMPARE(standsFor(*f.label("Label4")),
             txtExists ? QString() : QDir::toNativeSeparators(m_proposal));
    QCOMPARE(f.state.OutFileName, txtExists ? std::string() : enginePath(m_proposal));
    f.start();
    QCOMPARE(f.dialogs.errors, QStringList());
    if (txtExists) {
      QCOMPARE(readFile(m_proposal), QByteArray("keep"));
    } else {
      QCOMPARE(readFile(m_proposal).left(32), QByteArray("        Linienanfang            "));
    }
    f.dialogs.openAnswer.reset();
    f.eingabe();
    QCOMPARE(f.dialogs.openShown.fileName, m_drawing);
  }

  void refusedDrops_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile("/a.dxf"),
                                              QUrl::fromLocalFile("/b.dxf")};
    QTest::newRow("not a local file") << QList<QUrl>{QUrl("https://example.org/plan.dxf")};
    QTest::newRow("a folder") << QList<QUrl>{QUrl::fromLocalFile(QDir::tempPath())};
    QDir(m_dir.path()).mkdir(QStringLiteral("folder.dxf"));
    QTest::newRow("a folder named .dxf")
        << QList<QUrl>{QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("folder.dxf")))};
    QTest::newRow("a text file") << QList<QUrl>{QUrl::fromLocalFile("/plan.txt")};
    QTest::newRow(".dxf inside the name") << QList<QUrl>{QUrl::fromLocalFile("/plan.dxf.bak")};
    QTest::newRow("no name but the ending") << QList<QUrl>{QUrl::fromLocalFile("/plans/dxf")};
  }

  void refusedDrops() {
    QFETCH(QList<QUrl>, urls);
    FormFixture f;
    QVERIFY(f.showActive());
    QMimeData data;
    data.setUrls(urls);
    QVERIFY(!drop(f.form, data));
    QCOMPARE(f.state.InFileName, std::string());
  }

 private:
  // Drags `data` onto `target` and drops it there when the window takes it;
  // returns whether it took it.
  static bool drop(QWidget& target, const QMimeData& data) {
    const QPoint at(300, 300);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &dropped);
    return dropped.isAccepted();
  }

  QTemporaryDir m_dir;
  QString m_drawing;
  QString m_proposal;
};

int main(int argc, char** argv) { return runWindowTest<FilesTest>(argc, argv); }

#include "tubral_files_test.moc"
