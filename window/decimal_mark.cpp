/*
 * Turns a locale's decimal separator into the one byte the engine formats numbers with.
 */
#include "window/decimal_mark.h"

#include <QLocale>
#include <QString>

char decimalMarkOf(const QLocale& locale) {
  const QString mark = locale.decimalPoint();
  if (mark.size() != 1 || mark.front().unicode() >= 0x100) return '.';
  return static_cast<char>(mark.front().unicode());
}
