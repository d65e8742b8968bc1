/*
 * Gives tests real files on disk. MakeTempDir names each folder by process id, the time of its
 * first call and a counter, creates it and registers it with a GoogleTest listener. At each test's
 * end, that listener deletes the folders made since the previous test ended, or prints their paths
 * if the test failed. On Windows, held handles stay open until ReleaseHeldFiles, which must come
 * before the test ends for its folder to be removed.
 */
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
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

namespace tubral::testing {

#ifdef _WIN32
namespace {
std::vector<HANDLE>& HeldFiles() {
  static std::vector<HANDLE> handles;
  return handles;
}

unsigned long ProcessId() { return GetCurrentProcessId(); }
}  // namespace

void HoldForWriting(const std::string& path) {
  // FILE_SHARE_READ alone lets others open the file only for reading, and OPEN_EXISTING fails when
  // the file is not there yet.
  HANDLE file = CreateFileW(PathOf(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // ASSERT_NE returns from this function only, not from the test, and a failed handle is never
  // stored.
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

namespace {

// Removes the folders a test made when it passes (or is skipped); keeps
// them when it fails, and says where they are.
class TempDirCleaner : public ::testing::EmptyTestEventListener {
 public:
  void Add(const std::filesystem::path& dir) {
    std::lock_guard lock(mutex_);
    dirs_.push_back(dir);
  }

 private:
  void OnTestEnd(const ::testing::TestInfo& test) override {
    std::vector<std::filesystem::path> dirs;
    {
      std::lock_guard lock(mutex_);
      // Swapping takes every folder added during this test and leaves the list empty for the next
      // one, so printing and removing run without holding the lock.
      dirs.swap(dirs_);
    }
    if (test.result()->Failed()) {
      for (const auto& dir : dirs) std::printf("Kept for a look: %s\n", dir.string().c_str());
      return;
    }
    std::error_code ignored;  // a file still held open stays behind
    for (const auto& dir : dirs) std::filesystem::remove_all(dir, ignored);
  }

  std::mutex mutex_;
  std::vector<std::filesystem::path> dirs_;
};

TempDirCleaner& Cleaner() {
  // GoogleTest owns and deletes the listeners appended to it.
  static TempDirCleaner* cleaner = [] {
    auto* made = new TempDirCleaner;
    ::testing::UnitTest::GetInstance()->listeners().Append(made);
    return made;
  }();
  return *cleaner;
}

}  // namespace

std::string MakeTempDir() {
  static std::atomic<int> counter{0};
  // The start time too: Wine hands out the same few process ids again.
  static const auto start = std::chrono::steady_clock::now().time_since_epoch().count();
  // Example: process 4242 with start count 9000 gives tubral-4242-9000-0, then tubral-4242-9000-1;
  // the atomic counter keeps concurrent calls apart.
  auto dir = std::filesystem::path(::testing::TempDir()) /
             ("tubral-" + std::to_string(ProcessId()) + "-" + std::to_string(start) + "-" +
              std::to_string(counter++));
  // Clears any leftover of the same name so the folder starts empty.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  Cleaner().Add(dir);
  return dir.string();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  // Binary mode keeps every byte unchanged on each platform, line ends included.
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
    // Copied as UTF-8 bytes, the form PathOf takes, whatever the platform's native encoding.
    const std::u8string name = entry.path().filename().u8string();
    names.emplace_back(name.begin(), name.end());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tubral::testing
