#include "engine/testing/temp_files.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tubral::testing {

std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

#ifdef _WIN32
namespace {
std::vector<HANDLE>& HeldFiles() {
  static std::vector<HANDLE> handles;
  return handles;
}

unsigned long ProcessId() { return GetCurrentProcessId(); }
}  // namespace

void HoldForWriting(const std::string& path) {
  HANDLE file = CreateFileW(PathOf(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << "cannot hold " << path;
  HeldFiles().push_back(file);
}

void ReleaseHeldFiles() {
  for (HANDLE file : HeldFiles()) CloseHandle(file);
  HeldFiles().clear();
}
#else
namespace {
unsigned long ProcessId() { return static_cast<unsigned long>(::getpid()); }
}  // namespace

void HoldForWriting(const std::string& path) {
  ADD_FAILURE() << "files cannot be held for writing here: " << path;
}

void ReleaseHeldFiles() {}
#endif

std::string MakeTempDir() {
  static std::atomic<int> counter{0};
  // The start time too: Wine hands out the same few process ids again.
  static const auto start = std::chrono::steady_clock::now().time_since_epoch().count();
  auto dir = std::filesystem::path(::testing::TempDir()) /
             ("tubral-" + std::to_string(ProcessId()) + "-" + std::to_string(start) + "-" +
              std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(out.good()) << "cannot write " << path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(PathOf(path), std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<std::string> DirectoryEntries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(PathOf(dir))) {
    const std::u8string name = entry.path().filename().u8string();
    names.emplace_back(name.begin(), name.end());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tubral::testing
