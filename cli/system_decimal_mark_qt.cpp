// The user's locale as Qt reads it, so that the command line and the
// window agree on every locale.
#include <QLocale>
#include <QString>

#include "cli/decimal_mark.h"
#include "engine/decimal_mark.h"

namespace tubral::cli {

char SystemDecimalMark() {
  const QString mark = QLocale::system().decimalPoint();
  return DecimalMarkOf(
      std::u16string_view(reinterpret_cast<const char16_t*>(mark.utf16()), mark.size()));
}

}  // namespace tubral::cli
