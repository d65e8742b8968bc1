#include "window/toolkit_settings.h"

#include <QSettings>

void keepToolkitSettingsIn(const QString& folder) {
  // Qt's file dialog opens its settings in the native format, which is a
  // file everywhere but on Windows.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}
