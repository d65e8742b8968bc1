/*
 * Hands the locale's decimal separator, as UTF-16, to the engine's rule that yields the mark as
 * one byte.
 */
#include "window/locale_decimal_mark.h"

#include <QLocale>
#include <QString>

#include "engine/numbers/decimal_mark.h"

char decimalMarkOf(const QLocale& locale) {
  const QString mark = locale.decimalPoint();
  return tubral::DecimalMarkOf(
      std::u16string_view(reinterpret_cast<const char16_t*>(mark.utf16()), mark.size()));
}
