#include "cli/decimal_mark.h"

#include <QLocale>
#include <QString>

#include "engine/text_encoding.h"

namespace tubral::cli {

std::optional<char> Windows1252CharOf(std::string_view utf8) {
  if (utf8.empty() || utf8.size() > 4) return std::nullopt;
  // Searching the engine's own decoding keeps both directions on one table.
  for (int code = 0; code < 256; ++code) {
    const char byte = static_cast<char>(code);
    if (Windows1252ToUtf8(std::string_view(&byte, 1)) == utf8) return byte;
  }
  return std::nullopt;
}

char SystemDecimalMark() {
  // The window's rule, so that both front ends agree on every locale.
  const QString mark = QLocale::system().decimalPoint();
  if (mark.size() != 1 || mark.front().unicode() >= 0x100) return '.';
  return static_cast<char>(mark.front().unicode());
}

}  // namespace tubral::cli
