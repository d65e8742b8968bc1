/*
 * Converts between the program's UTF-8 strings and std::filesystem paths by copying the bytes
 * through std::u8string.
 */
#include "common/utf8_paths.h"

#include <system_error>

namespace tubral {

std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Of(const std::filesystem::path& path) {
  try {
    // A std::system_error from this conversion yields empty text.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
  } catch (const std::system_error&) {
    return std::string();
  }
}

}  // namespace tubral
