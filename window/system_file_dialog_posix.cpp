#include "window/system_file_dialog.h"

// Qt's file dialog asks the desktop (its platform theme) for the desktop's
// own dialog, and shows its own where the desktop has none.
std::optional<bool> runSystemFileDialog(QWidget*, FileDialogSetup&, QFileDialog::AcceptMode) {
  return std::nullopt;
}
