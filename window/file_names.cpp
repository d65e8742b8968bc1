#include "window/file_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

std::string enginePath(const QString& name) {
#ifdef Q_OS_WIN
  // Not the ANSI code page of QFile::encodeName: it lacks most characters,
  // and the engine reads its bytes as UTF-8.
  return name.toStdString();
#else
  return QFile::encodeName(name).toStdString();
#endif
}

QString shownFileName(const QString& name) { return QDir::toNativeSeparators(name); }

QString drawingFromArguments(const QStringList& arguments, const QString& currentDir) {
  if (arguments.size() != 1 || arguments.first().isEmpty()) return {};
  const QFileInfo drawing(QDir(currentDir), arguments.first());
  if (drawing.isDir()) return {};
  return QDir::cleanPath(drawing.absoluteFilePath());
}

QString firstDialogFolder(const QString& currentDir, const QString& programDir,
                          const QString& documents) {
  const QString current = QDir::cleanPath(currentDir);
  const QString program = QDir::cleanPath(programDir);
  // Case aside, as Windows compares names; on Linux two folders that
  // differ only in case are no real case here.
  const bool inProgram = !program.isEmpty() &&
                         (current.compare(program, Qt::CaseInsensitive) == 0 ||
                          current.startsWith(program + u'/', Qt::CaseInsensitive));
  return current.isEmpty() || inProgram ? documents : currentDir;
}
