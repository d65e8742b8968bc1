#include "cli/system_decimal_mark.h"

#include "engine/read/text_encoding.h"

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

}  // namespace tubral::cli
