// What Qt's own parts remember between runs: its file dialog, shown where
// the desktop has none of its own, records its last folder and history in
// the user's settings (~/.config/QtProject.conf). The program keeps no
// settings, and leaves the user's alone.
#ifndef TUBRAL_WINDOW_TOOLKIT_SETTINGS_H_
#define TUBRAL_WINDOW_TOOLKIT_SETTINGS_H_

#include <QString>

// Has Qt keep what its parts write in `folder`, which the caller removes,
// instead of the user's settings. Call it before anything reads settings.
// The Windows registry it cannot redirect: there the program shows the
// system's own file dialogs (system_file_dialog.h), which write none.
void keepToolkitSettingsIn(const QString& folder);

#endif  // TUBRAL_WINDOW_TOOLKIT_SETTINGS_H_
