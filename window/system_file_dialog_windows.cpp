#include "window/system_file_dialog.h"

#include <QDir>
#include <QWidget>

#include <string>
#include <vector>

#include <windows.h>
#include <commdlg.h>

#include "window/dialogs.h"

namespace {

// The filter as the common dialog takes it: the same pairs, each part
// ended by a NUL, and one more NUL at the end.
std::wstring dialogFilter(const QString& filter) {
  std::wstring parts = filter.toStdWString();
  for (wchar_t& c : parts) {
    if (c == L'|') c = L'\0';
  }
  parts.push_back(L'\0');
  return parts;  // c_str() adds the final NUL
}

}  // namespace

std::optional<bool> runSystemFileDialog(QWidget* parent, FileDialogSetup& setup,
                                        QFileDialog::AcceptMode mode) {
  const bool save = mode == QFileDialog::AcceptSave;
  const std::wstring filter = dialogFilter(setup.filter);
  const std::wstring folder = QDir::toNativeSeparators(setup.folder).toStdWString();
  const std::wstring extension = setup.defaultExtension.toStdWString();
  // Room for the longest path the dialog can give back.
  std::vector<wchar_t> name(32768, L'\0');
  const std::wstring initial = QDir::toNativeSeparators(setup.fileName).toStdWString();
  if (initial.size() < name.size()) initial.copy(name.data(), initial.size());

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = parent != nullptr ? reinterpret_cast<HWND>(parent->window()->winId()) : nullptr;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = DWORD(setup.filterIndex);
  dialog.lpstrFile = name.data();
  dialog.nMaxFile = DWORD(name.size());
  dialog.lpstrInitialDir = initial.empty() && !folder.empty() ? folder.c_str() : nullptr;
  // No hook and no template: Windows shows its current dialog. The open
  // dialog takes a typed name of a file that does not exist; it adds the
  // default extension itself (openedFileName), only where no file is meant
  // as named.
  dialog.Flags = OFN_EXPLORER | OFN_ENABLESIZING | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                 OFN_PATHMUSTEXIST | (save ? OFN_OVERWRITEPROMPT : 0);
  dialog.lpstrDefExt = save && !extension.empty() ? extension.c_str() : nullptr;
  const BOOL confirmed = save ? GetSaveFileNameW(&dialog) : GetOpenFileNameW(&dialog);
  if (!confirmed) return false;
  const QString chosen = QDir::fromNativeSeparators(QString::fromWCharArray(name.data()));
  setup.fileName = save ? chosen : openedFileName(chosen, setup.defaultExtension);
  setup.filterIndex = int(dialog.nFilterIndex);
  return true;
}
