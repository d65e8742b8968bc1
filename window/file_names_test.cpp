#include "window/file_names.h"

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
    QTest::newRow("name is only an extension") << "/plans/.dxf" << "/plans/.TXT";
    QTest::newRow("trailing dot") << "/plans/site." << "/plans/site.TXT";
    QTest::newRow("no folder") << "plan" << "plan.TXT";
    QTest::newRow("empty") << "" << ".TXT";
    QTest::newRow("non-ASCII name") << QStringLiteral("/Pläne/Straße.dxf")
                                    << QStringLiteral("/Pläne/Straße.TXT");
#ifdef Q_OS_WIN
    QTest::newRow("backslash") << "C:\\data.old\\plan" << "C:\\data.old\\plan.TXT";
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

  void enginePathIsLocal8Bit() {
    const QString name = QStringLiteral("/tmp/Pläne/Straße.dxf");
    QCOMPARE(QByteArray::fromStdString(enginePath(name)), QFile::encodeName(name));
  }
};

int main(int argc, char** argv) { return runWindowTest<FileNamesTest>(argc, argv); }

#include "file_names_test.moc"
