/*
 * Checks the window's file-name helpers against fixed cases: extension replacement, the first
 * dialog folder, conversion to engine paths, the drawing named on the command line and the shown
 * form. Platform branches keep Windows' separators and drive syntax apart from other systems,
 * where a backslash is an ordinary character, and one test writes a real file under a non-ASCII
 * folder and opens it through the engine's files.
 */
#include "window/file_names.h"

#include <QDir>
#include <QTemporaryDir>

#include "engine/files/file_access.h"
#include "window/test_support.h"

class FileNamesTest : public QObject {
  Q_OBJECT

 private slots:
  void changeFileExt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("extension replaced") << "/plans/site.dxf" << "/plans/site.TXT";
    QTest::newRow("dot in a folder only") << "/data.old/plan" << "/data.old/plan.TXT";
    QTest::newRow("last dot counts") << "/plans/site.v2.dxf" << "/plans/site.v2.TXT";
    // A name that starts with a dot counts as all extension, so the whole ".dxf" is replaced.
    QTest::newRow("name is only an extension") << "/plans/.dxf" << "/plans/.TXT";
    QTest::newRow("trailing dot") << "/plans/site." << "/plans/site.TXT";
    QTest::newRow("no folder") << "plan" << "plan.TXT";
    QTest::newRow("empty") << "" << ".TXT";
    QTest::newRow("non-ASCII name") << QStringLiteral("/Pläne/Straße.dxf")
                                    << QStringLiteral("/Pläne/Straße.TXT");
#ifdef Q_OS_WIN
    QTest::newRow("backslash") << "C:\\data.old\\plan" << "C:\\data.old\\plan.TXT";
    // The drive's colon ends the folder part on Windows, so "C:plan" has no extension and gets one
    // appended.
    QTest::newRow("drive") << "C:plan" << "C:plan.TXT";
#else
    // "\" is an ordinary character of a name here.
    QTest::newRow("backslash") << "/x/C:\\data.old\\plan" << "/x/C:\\data.TXT";
#endif
  }

  void changeFileExt() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(::changeFileExt(name, QStringLiteral(".TXT")), expected);
  }

  void firstDialogFolder_data() {
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("expected");
    QTest::newRow("elsewhere") << "/home/anna/plans" << "/home/anna/plans";
    QTest::newRow("the program's folder") << "/opt/TUBRAL" << "/home/anna/Dokumente";
    // The comparison ignores case, so a subfolder of the program's folder spelt in other case
    // still falls back to the documents folder.
    QTest::newRow("in it, other case") << "/opt/tubral/translations" << "/home/anna/Dokumente";
    // Only the folder itself or a path below it after a "/" counts; a longer name that merely
    // shares the prefix does not.
    QTest::newRow("a name that starts like it") << "/opt/TUBRAL2" << "/opt/TUBRAL2";
    QTest::newRow("unknown") << "" << "/home/anna/Dokumente";
  }

  void firstDialogFolder() {
    QFETCH(QString, current);
    QFETCH(QString, expected);
    QCOMPARE(::firstDialogFolder(current, QStringLiteral("/opt/TUBRAL"),
                                 QStringLiteral("/home/anna/Dokumente")),
             expected);
  }

  void enginePathEncoding() {
    const QString name = QStringLiteral("/tmp/Pläne/Straße.dxf");
#ifdef Q_OS_WIN
    // On Windows the expected bytes are spelt out literally, so the check does not rest on Qt's
    // own conversion.
    QCOMPARE(QByteArray::fromStdString(enginePath(name)), QByteArray("/tmp/Pl\xC3\xA4ne/Stra\xC3\x9F" "e.dxf"));
#else
    QCOMPARE(QByteArray::fromStdString(enginePath(name)), QFile::encodeName(name));
#endif
  }

  // The engine's own files open what the window names, umlauts, a
  // character outside Windows-1252 and the platform's separators included.
  void engineOpensTheNamedFile() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("Pläne Ω"));
    QVERIFY(QDir().mkpath(folder));
    // The written content is 8 bytes long, which the size check below expects.
    const QString name = writeFile(folder + QStringLiteral("/Straße.dxf"), "0\r\nEOF\r\n");
    // Both the "/" form and the native-separator form of the path must open the same file.
    for (const QString& given : {name, QDir::toNativeSeparators(name)}) {
      std::unique_ptr<tubral::InputFile> input;
      try {
        // A failed open would leave input empty, so the exception becomes a failure naming the
        // path before Size() is reached.
        input = tubral::SystemFiles().OpenInput(enginePath(given));
      } catch (const std::exception& e) {
        QFAIL(qPrintable(given + QStringLiteral(": ") + QString::fromUtf8(e.what())));
      }
      QCOMPARE(input->Size(), uint64_t(8));
    }
  }

  void drawingFromArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");  // relative to the current folder
    QTest::newRow("a name") << QStringList{"plan.dxf"} << "plan.dxf";
    // The result is cleaned as text, so "sub/../" disappears even though sub does not exist.
    QTest::newRow("a relative path") << QStringList{"sub/../plan.dxf"} << "plan.dxf";
    QTest::newRow("none") << QStringList{} << QString();
    QTest::newRow("two") << QStringList{"a.dxf", "b.dxf"} << QString();
    QTest::newRow("empty") << QStringList{""} << QString();
    QTest::newRow("a folder") << QStringList{"."} << QString();
  }

  void drawingFromArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QCOMPARE(::drawingFromArguments(arguments, dir.path()),
             expected.isEmpty() ? QString() : dir.filePath(expected));
    const QString absolute = dir.filePath(QStringLiteral("Pläne/x.dxf"));
    // An absolute argument ignores the current folder given.
    QCOMPARE(::drawingFromArguments({absolute}, QStringLiteral("/elsewhere")), absolute);
#ifdef Q_OS_WIN
    // As Windows' "Open with" names it.
    QCOMPARE(::drawingFromArguments({QDir::toNativeSeparators(absolute)}, QStringLiteral("C:/")),
             absolute);
#endif
  }

  void shownWithNativeSeparators() {
#ifdef Q_OS_WIN
    QCOMPARE(shownFileName(QStringLiteral("C:/Pläne/Lageplan.dxf")), QStringLiteral("C:\\Pläne\\Lageplan.dxf"));
#else
    // Off Windows the backslash is part of the name and survives unchanged.
    QCOMPARE(shownFileName(QStringLiteral("/Pläne/Lage\\plan.dxf")), QStringLiteral("/Pläne/Lage\\plan.dxf"));
#endif
  }
};

int main(int argc, char** argv) { return runWindowTest<FileNamesTest>(argc, argv); }

#include "file_names_test.moc"
