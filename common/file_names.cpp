/*
 * Splits and rebuilds byte paths: finds and replaces a name's extension, takes its last part, and
 * turns "/" into the platform's separator for display and joining. Windows also counts "\" and ":"
 * as separators.
 */
#include "common/file_names.h"

namespace tubral {
namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "\\/:";
constexpr char kNativeSeparator = '\\';
#else
constexpr std::string_view kSeparators = "/";
constexpr char kNativeSeparator = '/';
#endif

}  // namespace

size_t ExtensionStart(std::string_view name) {
  // Scans backward and stops at the first separator, so a dot in a folder name, as in
  // /data.old/plan, never counts as an extension.
  for (size_t i = name.size(); i-- > 0;) {
    if (name[i] == '.') return i;
    if (kSeparators.find(name[i]) != std::string_view::npos) break;
  }
  return std::string_view::npos;
}

std::string ChangeFileExt(std::string_view name, std::string_view extension) {
  // With no extension, substr(0, npos) keeps the whole name, so the new extension is appended.
  std::string changed(name.substr(0, ExtensionStart(name)));
  changed += extension;
  return changed;
}

std::string_view FileNamePart(std::string_view name) {
  size_t separator = name.find_last_of(kSeparators);
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

std::string NativeSeparators(std::string_view name) {
  std::string shown(name);
  for (char& c : shown) {
    if (c == '/') c = kNativeSeparator;
  }
  return shown;
}

std::string InFolder(std::string_view folder, std::string_view name) {
  std::string joined = NativeSeparators(folder);
  // An empty folder gets no separator, so the name stays relative.
  if (!joined.empty() && joined.back() != kNativeSeparator) joined += kNativeSeparator;
  joined += name;
  return joined;
}

}  // namespace tubral
