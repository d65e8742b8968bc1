/*
 * Decides whether the last name in a path is a Windows device name with something appended.
 * IsDisguisedDeviceName cuts the path after its last "/", "\" or ":", keeps the part before the
 * first dot, and trims trailing blanks. Only when a dot or blanks were found does it ask IsDevice
 * about the rest, which compares with ASCII letters upper-cased.
 */
#include "engine/files/device_names.h"

#include <array>

namespace tubral {
namespace {

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool EqualsUpper(std::string_view text, std::string_view upper) {
  if (text.size() != upper.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (Upper(text[i]) != upper[i]) return false;
  }
  return true;
}

bool IsDevice(std::string_view base) {
  for (std::string_view name : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (EqualsUpper(base, name)) return true;
  }
  // "COM" or "LPT" alone falls out here; "com10" gives the suffix "10", which matches neither one
  // digit nor a superscript.
  if (base.size() < 4) return false;
  const std::string_view stem = base.substr(0, 3);
  if (!EqualsUpper(stem, "COM") && !EqualsUpper(stem, "LPT")) return false;
  const std::string_view digit = base.substr(3);
  // "\xC2\xB9" and so on: the superscripts one, two and three in UTF-8.
  return (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') || digit == "\xC2\xB9" ||
         digit == "\xC2\xB2" || digit == "\xC2\xB3";
}

}  // namespace

bool IsDisguisedDeviceName(std::string_view path) {
  const size_t separator = path.find_last_of("/\\:");
  const std::string_view name = separator == std::string_view::npos ? path : path.substr(separator + 1);
  // The first dot counts: "COM1.tar.gz" gives the base "COM1", and "aux." the base "aux" with an
  // extension.
  const size_t dot = name.find('.');
  std::string_view base = name.substr(0, dot);
  const bool extended = dot != std::string_view::npos;
  size_t end = base.size();
  while (end > 0 && base[end - 1] == ' ') --end;
  // "con .txt" gives the base "con ", trimmed to "con".
  const bool blanks = end != base.size();
  base = base.substr(0, end);
  return (extended || blanks) && IsDevice(base);
}

}  // namespace tubral
