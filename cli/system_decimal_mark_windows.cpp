// The user's locale as Windows reports it (the regional settings), so the
// program needs no Qt on Windows.
#include <windows.h>

#include "cli/system_decimal_mark.h"
#include "engine/numbers/decimal_mark.h"

namespace tubral::cli {

char SystemDecimalMark(char16_t& refused) {
  refused = 0;
  // LOCALE_SDECIMAL holds at most three characters and the NUL.
  wchar_t mark[8] = {};
  int size = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, mark, 8);
  if (size <= 0) return '.';
  bool is_refused = false;
  const char chosen = DecimalMarkOf(
      std::u16string_view(reinterpret_cast<const char16_t*>(mark), static_cast<size_t>(size - 1)),
      &is_refused);
  if (is_refused) refused = static_cast<char16_t>(mark[0]);
  return chosen;
}

}  // namespace tubral::cli
