// The system's own file dialog, where the program drives it itself: on
// Windows its common file dialog, so that no Qt dialog records its last
// folder and history in the registry (the program keeps no settings). On
// Linux the desktop's dialog comes through Qt's file dialog instead.
#ifndef TUBRAL_WINDOW_SYSTEM_FILE_DIALOG_H_
#define TUBRAL_WINDOW_SYSTEM_FILE_DIALOG_H_

#include <QFileDialog>

#include <optional>

struct FileDialogSetup;
class QWidget;

// Shows the system's dialog for `setup` as Dialogs::executeOpen or
// executeSave describe it (AcceptOpen or AcceptSave) and returns whether
// the user confirmed; nothing where the system has no such dialog.
std::optional<bool> runSystemFileDialog(QWidget* parent, FileDialogSetup& setup,
                                        QFileDialog::AcceptMode mode);

#endif  // TUBRAL_WINDOW_SYSTEM_FILE_DIALOG_H_
