#include "common/file_names.h"

namespace tubral {
namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "\\/:";
#else
constexpr std::string_view kSeparators = "/";
#endif

}  // namespace

size_t ExtensionStart(std::string_view name) {
  for (size_t i = name.size(); i-- > 0;) {
    if (name[i] == '.') return i;
    if (kSeparators.find(name[i]) != std::string_view::npos) break;
  }
  return std::string_view::npos;
}

std::string ChangeFileExt(std::string_view name, std::string_view extension) {
  std::string changed(name.substr(0, ExtensionStart(name)));
  changed += extension;
  return changed;
}

std::string_view FileNamePart(std::string_view name) {
  size_t separator = name.find_last_of(kSeparators);
  return separator == std::string_view::npos ? name : name.substr(separator + 1);
}

}  // namespace tubral
