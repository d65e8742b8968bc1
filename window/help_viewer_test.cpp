/*
 * Tests how the help window finds its file and shows it: the lookup beside the program and in
 * share/tubral/ is checked against files laid out in a temporary folder, and a real help page is
 * shown to check the font of its column example.
 */
#include "window/help_viewer.h"

#include <QDir>
#include <QFontDatabase>
#include <QTextCursor>
#include <QTextDocument>
#include <QTemporaryDir>

#include "window/test_support.h"

class HelpViewerTest : public QObject {
  Q_OBJECT

 private slots:
  // Where a relative help name is looked for: beside the program first,
  // then in its share/tubral/; a help in neither is named beside it.
  void locateHelpFile_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("expected");
    QTest::newRow("beside the program") << QStringList{"tubral.html"} << "tubral.html";
    QTest::newRow("in share/tubral") << QStringList{"share/tubral/tubral.html"}
                                     << "share/tubral/tubral.html";
    QTest::newRow("in both") << QStringList{"tubral.html", "share/tubral/tubral.html"}
                             << "tubral.html";
    QTest::newRow("in neither") << QStringList{} << "tubral.html";
    // A folder with the help's name does not count as the file, and no share copy exists, so the
    // name beside the program comes back.
    QTest::newRow("a folder of that name") << QStringList{"tubral.html/"} << "tubral.html";
  }

  void locateHelpFile() {
    QFETCH(QStringList, present);
    QFETCH(QString, expected);
    QTemporaryDir program;
    QVERIFY(program.isValid());
    const QDir dir(program.path());
    for (const QString& name : present) {
      // A trailing "/" marks a folder to create; other names get their parent folders made before
      // the file is written.
      if (name.endsWith(u'/')) {
        QVERIFY(dir.mkpath(name));
      } else {
        QVERIFY(dir.mkpath(QFileInfo(name).path()));
        writeFile(dir.filePath(name), "<p>Hilfe</p>");
      }
    }
    QCOMPARE(::locateHelpFile(QStringLiteral("tubral.html"), program.path()),
             dir.filePath(expected));
  }

  // The column example is drawn in the system's fixed font, whatever fonts
  // are installed.
  void exampleInFixedFont() {
    HelpViewer viewer(QStringLiteral(TUBRAL_HELP_FILE));
    viewer.showContext(1);
    const QTextCursor example = viewer.document()->find(QStringLiteral("100.000"));
    QVERIFY(!example.isNull());
    QTextCursor inside(example);
    // One character into the match the cursor reads the format of the example text itself, not of
    // what precedes it.
    inside.setPosition(example.selectionStart() + 1);
    QCOMPARE(inside.charFormat().fontFamilies().toStringList().value(0),
             QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    viewer.close();
  }

  void absoluteNameTakenAsItIs() {
    // A path under the root is absolute on every platform, so it comes back as given.
    const QString absolute = QDir::rootPath() + QStringLiteral("nowhere/tubral.html");
    QCOMPARE(::locateHelpFile(absolute, QStringLiteral("/elsewhere")), absolute);
  }
};

int main(int argc, char** argv) { return runWindowTest<HelpViewerTest>(argc, argv); }

#include "help_viewer_test.moc"
