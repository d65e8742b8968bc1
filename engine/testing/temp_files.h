// Real files for tests: a fresh directory per use, and whole-file reading
// and writing that fail the test when the disk does not cooperate.
#ifndef TUBRAL_ENGINE_TESTING_TEMP_FILES_H_
#define TUBRAL_ENGINE_TESTING_TEMP_FILES_H_

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/utf8_paths.h"

namespace tubral::testing {

/// Whether the tests run on Windows, for the cases that only one platform
/// has.
#ifdef _WIN32
inline constexpr bool kOnWindows = true;
#else
inline constexpr bool kOnWindows = false;
#endif

/// The path of a UTF-8 name, as the front ends hold names.
using tubral::PathOf;

/// Keeps `path` open for writing, with others allowed only to read it,
/// until ReleaseHeldFiles(): another program at work on the file, as
/// Windows shows it. Fails the test on other systems.
void HoldForWriting(const std::string& path);
void ReleaseHeldFiles();

/// A fresh directory under the test's temporary directory, removed when the
/// test passes and kept (its name printed) when it fails.
std::string MakeTempDir();

/// Writes `bytes` to `path`, replacing it.
void WriteFile(const std::string& path, std::string_view bytes);

/// The whole content of `path`; fails the test when it cannot be read.
std::string ReadFile(const std::string& path);

/// The names in `dir`, sorted; to check that a run created nothing.
std::vector<std::string> DirectoryEntries(const std::string& dir);

}  // namespace tubral::testing

#endif  // TUBRAL_ENGINE_TESTING_TEMP_FILES_H_
