// The user's locale as Windows reports it (the regional settings), so the
// program needs no Qt on Windows.
#include <windows.h>

#include "cli/decimal_mark.h"
#include "engine/decimal_mark.h"

namespace tubral::cli {

char SystemDecimalMark() {
  // LOCALE_SDECIMAL holds at most three characters and the NUL.
  wchar_t mark[8] = {};
  int size = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, mark, 8);
  if (size <= 0) return '.';
  return DecimalMarkOf(
      std::u16string_view(reinterpret_cast<const char16_t*>(mark), static_cast<size_t>(size - 1)));
}

}  // namespace tubral::cli
