// The real dialogs: how the file dialogs are set up and what they give
// back, and the error box. Modal dialogs are answered by timers.
#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>

#include "window/dialogs.h"
#include "window/test_support.h"
#include "window/toolkit_settings.h"

namespace {

FileDialogSetup saveSetup(const QString& fileName) {
  return {QStringLiteral("*.TXT|*.TXT|*.TBR|*.TBR|All files|*.*"), 1, QStringLiteral("TXT"),
          fileName, {}};
}

// The files the dialog lists in `folder`, sorted.
QStringList listedFiles(QFileDialog& dialog, const QString& folder) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (model == nullptr) return {};
  const QModelIndex root = model->index(folder);
  QStringList names;
  for (int row = 0; row < model->rowCount(root); ++row) {
    const QModelIndex index = model->index(row, 0, root);
    if (model->flags(index) & Qt::ItemIsEnabled) names << index.data().toString();
  }
  names.sort();
  return names;
}

// Confirms the next file dialog with `name` typed into its name field (not
// selectFile(), which leaves a field with the focus alone).
void confirmFileDialog(const QString& name) {
  onNextModal([name](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog != nullptr);
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(field != nullptr);
    field->setText(name);
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog keeps its override protected
  });
}

// Confirms the next file dialog with the name it opened with, answers the
// question that follows with `button` after checking that it names `file`,
// and cancels the dialog when the answer left it open.
void answerQuestion(QMessageBox::StandardButton button, const QString& file) {
  onNextModal([button, file](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    QVERIFY(dialog != nullptr);
    onNextModal(
        [button, file](QWidget* question) {
          auto* box = qobject_cast<QMessageBox*>(question);
          QVERIFY(box != nullptr);
          QVERIFY2(box->text().contains(file), qPrintable(box->text()));
          box->button(button)->click();
        },
        dialog);
    static_cast<QDialog*>(dialog)->accept();  // asks, and returns once answered
    if (dialog->isVisible()) dialog->reject();
  });
}

}  // namespace

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QVERIFY(m_dir.isValid()); }

  void setUp_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("open") << int(QFileDialog::AcceptOpen) << 1 << "";
    QTest::newRow("save, second entry") << int(QFileDialog::AcceptSave) << 2 << "TXT";
  }

  void setUp() {
    QFETCH(int, mode);
    QFETCH(int, filterIndex);
    QFETCH(QString, suffix);
    FileDialogSetup setup = saveSetup(m_dir.filePath("site.TXT"));
    setup.filterIndex = filterIndex;
    QFileDialog dialog;
    configureFileDialog(dialog, setup, QFileDialog::AcceptMode(mode));
    QCOMPARE(int(dialog.acceptMode()), mode);
    QCOMPARE(dialog.fileMode(), QFileDialog::AnyFile);
    QVERIFY(dialog.testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(dialog.defaultSuffix(), suffix);
    QCOMPARE(dialog.nameFilters(),
             QStringList({"*.TXT (*.TXT *.txt)", "*.TBR (*.TBR *.tbr)", "All files (*)"}));
    // Only the display texts are shown.
    const QStringList texts = {"*.TXT", "*.TBR", "All files"};
    QCOMPARE(dialog.selectedNameFilter(), texts[filterIndex - 1]);
    QCOMPARE(dialog.directory().absolutePath(), QDir(m_dir.path()).absolutePath());
  }

  // With no file named, the dialog opens in the setup's folder; it is the
  // desktop's own unless Qt's widget dialog is asked for.
  void opensInFolder() {
    QTemporaryDir folder;
    FileDialogSetup setup = saveSetup({});
    setup.folder = folder.path();
    QFileDialog dialog;
    configureFileDialog(dialog, setup, QFileDialog::AcceptOpen, false);
    QVERIFY(!dialog.testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(dialog.directory().absolutePath(), QDir(folder.path()).absolutePath());
  }

  // "*.DXF" lists plan.dxf as well as PLAN2.DXF, and no other file; "All
  // files" lists every file, with or without an extension.
  void patternsIgnoreCase() {
    QTemporaryDir folder;
    for (const char* name : {"plan.dxf", "PLAN2.DXF", "notes.txt", "README"}) {
      writeFile(folder.filePath(name), "");
    }
    QFileDialog dialog;
    configureFileDialog(dialog, {QStringLiteral("*.DXF|*.DXF|All files|*.*"), 1,
                                 QStringLiteral("DXF"), folder.filePath("x"), {}},
                        QFileDialog::AcceptOpen);
    dialog.show();
    QTRY_COMPARE(listedFiles(dialog, folder.path()), QStringList({"PLAN2.DXF", "plan.dxf"}));
    dialog.selectNameFilter(dialog.nameFilters()[1]);
    QTRY_COMPARE(listedFiles(dialog, folder.path()),
                 QStringList({"PLAN2.DXF", "README", "notes.txt", "plan.dxf"}));
  }

  void openedFileName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no extension, no such file") << "plan" << "plan.DXF";
    QTest::newRow("existing file without extension") << "existing" << "existing";
    QTest::newRow("with an extension") << "plan.dwg" << "plan.dwg";
    QTest::newRow("dot in a folder") << "data.old/plan" << "data.old/plan.DXF";
  }

  // The open dialog adds the default extension only where no file is meant
  // as named.
  void openedFileName() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    writeFile(m_dir.filePath("existing"), "");
    QCOMPARE(::openedFileName(m_dir.filePath(typed), QStringLiteral("DXF")),
             m_dir.filePath(expected));
  }

  // The save dialog adds TXT to a typed name, and takes it at once when no
  // such file exists.
  void saveAddsExtension() {
    FileDialogSetup setup = saveSetup({});
    confirmFileDialog(m_dir.filePath("result"));
    QtDialogs dialogs;
    QVERIFY(dialogs.executeSave(nullptr, setup));
    QCOMPARE(setup.fileName, m_dir.filePath("result.TXT"));
    QCOMPARE(setup.filterIndex, 1);
  }

  void saveAsksBeforeExistingFile_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("taken");
    QTest::newRow("yes") << int(QMessageBox::Yes) << true;
    QTest::newRow("no") << int(QMessageBox::No) << false;
  }

  // The question comes for the name with the extension added.
  void saveAsksBeforeExistingFile() {
    QFETCH(int, answer);
    QFETCH(bool, taken);
    writeFile(m_dir.filePath("old.TXT"), "keep");
    FileDialogSetup setup = saveSetup(m_dir.filePath("old"));
    answerQuestion(QMessageBox::StandardButton(answer), QStringLiteral("old.TXT"));
    QtDialogs dialogs;
    QCOMPARE(dialogs.executeSave(nullptr, setup), taken);
    QCOMPARE(setup.fileName, taken ? m_dir.filePath("old.TXT") : m_dir.filePath("old"));
  }

  void openAcceptsMissingFile() {
    FileDialogSetup setup{QStringLiteral("*.DXF|*.DXF|All files|*.*"), 1, QStringLiteral("DXF"),
                          {}, {}};
    confirmFileDialog(m_dir.filePath("nowhere.dxf"));
    QtDialogs dialogs;
    QVERIFY(dialogs.executeOpen(nullptr, setup));
    QCOMPARE(setup.fileName, m_dir.filePath("nowhere.dxf"));
  }

  // The error box: stop icon, caption "TUBRAL", the text as plain text, OK.
  void errorBox() {
    QString title, text;
    Qt::TextFormat format = Qt::AutoText;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    onNextModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      QVERIFY(box != nullptr);
      title = box->windowTitle();
      text = box->text();
      format = box->textFormat();
      icon = box->icon();
      buttons = int(box->buttons().size());
      box->button(QMessageBox::Ok)->click();
    });
    QtDialogs dialogs;
    dialogs.showError(nullptr, QStringLiteral("'<b>1</b>' is not a valid floating point value."));
    QCOMPARE(title, QStringLiteral("TUBRAL"));
    QCOMPARE(text, QStringLiteral("'<b>1</b>' is not a valid floating point value."));
    QCOMPARE(format, Qt::PlainText);
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons, 1);
  }

  // What Qt's file dialog remembers (its last folder, its history) lands in
  // the folder the program gives it, which it removes, and not in the
  // user's settings. Last: the folder goes when the test object does.
  void dialogKeepsNothingInTheUsersSettings() {
#ifdef Q_OS_WIN
    QSKIP("Qt keeps these settings in the registry; the window shows Windows' own dialogs");
#endif
    keepToolkitSettingsIn(m_settings.path());
    FileDialogSetup setup = saveSetup({});
    confirmFileDialog(m_dir.filePath("result"));
    QVERIFY(QtDialogs().executeSave(nullptr, setup));
    const QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
    QVERIFY2(qt.fileName().startsWith(m_settings.path() + u'/'), qPrintable(qt.fileName()));
    QVERIFY(qt.childGroups().contains(QStringLiteral("FileDialog")));
  }

 private:
  QTemporaryDir m_dir;
  QTemporaryDir m_settings;
};

int main(int argc, char** argv) { return runWindowTest<DialogsTest>(argc, argv); }

#include "dialogs_test.moc"
