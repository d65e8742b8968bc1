/*
 * Decides which byte may serve as the decimal mark. DecimalMarkOf passes a one-character UTF-16
 * separator through IsUsableDecimalMark and falls back to the point.
 */
#include "engine/numbers/decimal_mark.h"

namespace tubral {

bool IsUsableDecimalMark(char mark) {
  const auto byte = static_cast<unsigned char>(mark);
  if (byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F ||
      byte == 0x90 || byte == 0x9D) {
    return false;
  }
  if (byte >= '0' && byte <= '9') return false;
  return byte != '+' && byte != '-' && byte != 'e' && byte != 'E' && byte != ' ' && byte != 0xA0;
}

char DecimalMarkOf(std::u16string_view separator, bool* refused) {
  if (refused != nullptr) *refused = false;
  // Empty separators, longer ones and characters above 0xFF give '.' without setting refused.
  if (separator.size() != 1 || separator.front() >= 0x100) return '.';
  const char16_t code = separator.front();
  const auto mark = static_cast<char>(code);
  // U+0080 to U+009F are control characters, whatever their bytes are in
  // the code page.
  if ((code >= 0x80 && code <= 0x9F) || !IsUsableDecimalMark(mark)) {
    if (refused != nullptr) *refused = true;
    return '.';
  }
  return mark;
}

}  // namespace tubral
