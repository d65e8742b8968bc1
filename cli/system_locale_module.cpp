// The loadable module that asks Qt for the user's decimal mark, read the
// way the window reads it (QLocale::system()). tubral-extract loads it only
// when no --decimal-mark is given: loading Qt Core and what it needs takes
// longer than many a run.
#include <QLocale>
#include <QString>

#include "cli/system_locale_module.h"

extern "C" __attribute__((visibility("default"))) int TubralSystemDecimalPoint(char16_t* out,
                                                                               int room) {
  const QString mark = QLocale::system().decimalPoint();
  int size = static_cast<int>(mark.size());
  for (int i = 0; i < size && i < room; ++i) out[i] = static_cast<char16_t>(mark.utf16()[i]);
  return size;
}
