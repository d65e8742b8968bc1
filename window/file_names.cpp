#include "window/file_names.h"

#include <QFile>

#include "common/file_names.h"

// The rule works on bytes: UTF-8 never puts a separator's or a dot's byte
// inside another character, so the text's characters survive the trip.
qsizetype extensionStart(const QString& name) {
  const std::string bytes = name.toStdString();
  const size_t start = tubral::ExtensionStart(bytes);
  if (start == std::string::npos) return -1;
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(start)).size();
}

QString changeFileExt(const QString& name, const QString& extension) {
  return QString::fromStdString(tubral::ChangeFileExt(name.toStdString(), extension.toStdString()));
}

std::string enginePath(const QString& name) { return QFile::encodeName(name).toStdString(); }
