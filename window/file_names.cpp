#include "window/file_names.h"

#include <QFile>
#include <QStringView>

namespace {

#ifdef Q_OS_WIN
constexpr QStringView kSeparators = u"\\:";
#else
constexpr QStringView kSeparators = u"/";
#endif

}  // namespace

qsizetype extensionStart(const QString& name) {
  for (qsizetype i = name.size() - 1; i >= 0; --i) {
    if (name[i] == u'.') return i;
    if (kSeparators.contains(name[i])) break;
  }
  return -1;
}

QString changeFileExt(const QString& name, const QString& extension) {
  const qsizetype start = extensionStart(name);
  return (start < 0 ? name : name.left(start)) + extension;
}

std::string enginePath(const QString& name) { return QFile::encodeName(name).toStdString(); }
