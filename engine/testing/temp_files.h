// Real files for tests: a fresh directory per use, and whole-file reading
// and writing that fail the test when the disk does not cooperate.
#ifndef TUBRAL_ENGINE_TESTING_TEMP_FILES_H_
#define TUBRAL_ENGINE_TESTING_TEMP_FILES_H_

#include <string>
#include <string_view>
#include <vector>

namespace tubral::testing {

/// A fresh directory under the test's temporary directory.
std::string MakeTempDir();

/// Writes `bytes` to `path`, replacing it.
void WriteFile(const std::string& path, std::string_view bytes);

/// The whole content of `path`; fails the test when it cannot be read.
std::string ReadFile(const std::string& path);

/// The names in `dir`, sorted; to check that a run created nothing.
std::vector<std::string> DirectoryEntries(const std::string& dir);

}  // namespace tubral::testing

#endif  // TUBRAL_ENGINE_TESTING_TEMP_FILES_H_
