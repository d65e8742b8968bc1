/*
 * Shows the file dialogs and the error box for QtDialogs. execute tries the system's own dialog
 * first. When that gives no answer, or there is no display, it falls back to Qt's dialog, set up
 * by configureFileDialog. On confirm it writes the chosen name and filter entry back into the
 * setup, so the next use starts where this one ended. An opened name goes through openedFileName,
 * which adds the default extension only when needed.
 */
#include "window/dialogs.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

#include <optional>

#include "window/file_filter.h"
#include "window/file_names.h"
#include "window/system_file_dialog.h"

void configureFileDialog(QFileDialog& dialog, const FileDialogSetup& setup,
                         QFileDialog::AcceptMode mode, bool widgetDialog) {
  dialog.setOption(QFileDialog::DontUseNativeDialog, widgetDialog);
  // Show only the display texts, as the filter describes them.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(mode);
  dialog.setFileMode(QFileDialog::AnyFile);
  // The open dialog adds the extension itself (openedFileName): Qt's default
  // suffix would also be put on a picked file that exists without one.
  dialog.setDefaultSuffix(mode == QFileDialog::AcceptSave ? setup.defaultExtension : QString());
  const QStringList filters = qtNameFilters(setup.filter);
  dialog.setNameFilters(filters);
  // An index outside 1 to the number of filters leaves Qt's own choice of filter selected.
  if (setup.filterIndex >= 1 && setup.filterIndex <= filters.size()) {
    dialog.selectNameFilter(filters[setup.filterIndex - 1]);
  }
  if (!setup.fileName.isEmpty()) {
    dialog.selectFile(setup.fileName);
  } else if (!setup.folder.isEmpty()) {
    dialog.setDirectory(setup.folder);
  }
}

QString openedFileName(const QString& name, const QString& defaultExtension) {
  // With extension "dxf", a typed "data" naming no file becomes "data.dxf"; "data.txt" or an
  // existing "data" stays unchanged.
  if (defaultExtension.isEmpty() || extensionStart(name) >= 0 || QFileInfo::exists(name)) {
    return name;
  }
  return name + u'.' + defaultExtension;
}

namespace {

// Qt's offscreen platform, on which the tests run, has no dialogs of its
// own to show.
bool withoutDisplay() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }

bool execute(QWidget* parent, FileDialogSetup& setup, QFileDialog::AcceptMode mode) {
  if (!withoutDisplay()) {
    // An empty optional means the system dialog gave no answer, so Qt's dialog is shown instead.
    if (const std::optional<bool> confirmed = runSystemFileDialog(parent, setup, mode)) {
      return *confirmed;
    }
  }
  QFileDialog dialog(parent);
  configureFileDialog(dialog, setup, mode, withoutDisplay());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  const QString chosen = dialog.selectedFiles().first();
  // Only open names are extended here; the save dialog already added its suffix through
  // setDefaultSuffix.
  setup.fileName = mode == QFileDialog::AcceptOpen
                       ? openedFileName(chosen, setup.defaultExtension)
                       : chosen;
  // The filter in use is kept so the next dialog opens with it.
  setup.filterIndex = filterEntry(setup.filter, dialog.selectedNameFilter());
  return true;
}

}  // namespace

bool QtDialogs::executeOpen(QWidget* parent, FileDialogSetup& setup) {
  return execute(parent, setup, QFileDialog::AcceptOpen);
}

bool QtDialogs::executeSave(QWidget* parent, FileDialogSetup& setup) {
  return execute(parent, setup, QFileDialog::AcceptSave);
}

void QtDialogs::showError(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("TUBRAL"), text, QMessageBox::Ok, parent);
  // Plain text, so a path or message containing markup characters is shown as written.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}
