// Names are UTF-8 everywhere in the program; std::filesystem takes and gives
// them in the platform's own form (UTF-16 on Windows, where a plain
// std::string would be read in the ANSI code page).
#ifndef TUBRAL_COMMON_UTF8_PATHS_H_
#define TUBRAL_COMMON_UTF8_PATHS_H_

#include <filesystem>
#include <string>

namespace tubral {

/// The path a UTF-8 name stands for.
std::filesystem::path PathOf(const std::string& utf8);

/// The UTF-8 text of `path`; empty when it has none (a Windows name with an
/// unpaired UTF-16 surrogate).
std::string Utf8Of(const std::filesystem::path& path);

}  // namespace tubral

#endif  // TUBRAL_COMMON_UTF8_PATHS_H_
