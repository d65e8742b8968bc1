// A full disk, a disk that fills up part way, a failing close and a limit
// on the file size while the output is written: the run must end with the
// I/O error, never with the summary of a successful run, and what reached
// the disk must be the beginning of the output the drawing asks for.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "engine/extraction.h"
#include "engine/test_support.h"
#include "robustness/child_process.h"

namespace tubral::robustness {
namespace {

using testing::MemoryFiles;
using testing::Record;
using testing::RunOutcome;

// Enough circles that the output passes the writer's buffer more than once,
// so that records reach the disk during the run and again at its end.
constexpr int kCircles = 6000;

std::string Drawing() {
  std::string d = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
  for (int i = 1; i <= kCircles; ++i) {
    d += "  0\r\nCIRCLE\r\n  8\r\n0\r\n 10\r\n" + std::to_string(i) + "\r\n 20\r\n" +
         std::to_string(2 * i) + ".5\r\n 40\r\n1\r\n";
  }
  return d + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
}

// The records of Drawing() with three places: no height, so "NIL".
std::string ExpectedOutput() {
  std::string out;
  for (int i = 1; i <= kCircles; ++i) {
    out += Record("Kreiszentrum", "0", std::to_string(i) + ".000",
                  std::to_string(2 * i) + ".500", "NIL");
  }
  return out;
}

bool HasSummary(const std::vector<std::string>& lines) {
  for (const auto& line : lines) {
    if (line.find("ausgegeben.") != std::string::npos ||
        line.find("gefunden !") != std::string::npos) {
      return true;
    }
  }
  return false;
}

struct Ended {
  std::string error;  // ErrorText, empty when the run succeeded
  std::vector<std::string> lines;
  bool out_name_kept = false;
};

Ended RunEngine(const std::string& in, const std::string& out, FileAccess& files) {
  ExtractionState state;
  state.InFileName = in;
  state.OutFileName = out;
  RunOutcome run = testing::RunWith(state, RunSettings{}, files);
  return {run.error, run.lines, !run.out_file_name.empty()};
}

TEST(WriteFailure, FullDiskEndsTheRunWithDiskFull) {
  std::string dir = testing::MakeTempDir();
  testing::WriteFile(dir + "/in.dxf", Drawing());
  Ended ended = RunEngine(dir + "/in.dxf", "/dev/full", SystemFiles());
  EXPECT_EQ(ended.error, "Disk full.");
  EXPECT_FALSE(HasSummary(ended.lines));
  EXPECT_TRUE(ended.out_name_kept);
}

TEST(WriteFailure, WhatReachedTheDiskIsTheStartOfTheOutput) {
  const std::string expected = ExpectedOutput();
  ASSERT_GT(expected.size(), 2 * 256 * 1024u) << "the drawing must pass the buffer twice";
  struct Case {
    const char* name;
    size_t capacity;  // bytes the disk takes
    int close_errno;  // errno of a failing close, 0 for none
    const char* error;
  };
  const Case cases[] = {
      {"full from the start", 0, 0, "Disk full."},
      {"full inside the first block", 1000, 0, "Disk full."},
      {"full inside a later block", 300 * 1024, 0, "Disk full."},
      {"full at the last byte", expected.size() - 1, 0, "Disk full."},
      {"close reports a full disk", expected.size(), ENOSPC, "Disk full."},
      {"close reports a device error", expected.size(), EIO, "I/O error 5."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemoryFiles files(Drawing());
    files.disk_capacity = c.capacity;
    files.close_errno = c.close_errno;
    Ended ended = RunEngine("in.dxf", "out.txt", files);
    EXPECT_EQ(ended.error, c.error);
    EXPECT_FALSE(HasSummary(ended.lines));
    EXPECT_TRUE(ended.out_name_kept);
    EXPECT_EQ(files.written.size(), std::min(c.capacity, expected.size()));
    EXPECT_TRUE(expected.compare(0, files.written.size(), files.written) == 0)
        << "the bytes on the disk are not the start of the output";
  }
}

// A layer name longer than the writer's buffer makes a record that cannot
// be buffered whole; the disk must still get exactly its bytes, in order.
TEST(WriteFailure, ARecordLongerThanTheBufferIsCutOnlyByTheDisk) {
  const std::string layer(300 * 1024, 'L');
  const std::string drawing =
      testing::CrLf({"  0", "SECTION", "  2", "ENTITIES", "  0", "CIRCLE", "  8", layer, " 10", "1", " 20", "2",
                     "  0", "CIRCLE", "  8", "0", " 10", "3", " 20", "4", "  0", "EOF"});
  const std::string expected = Record("Kreiszentrum", layer, "1.000", "2.000", "NIL") +
                               Record("Kreiszentrum", "0", "3.000", "4.000", "NIL");
  for (size_t capacity : {expected.size(), size_t{100000}, expected.size() - 100}) {
    SCOPED_TRACE("disk of " + std::to_string(capacity) + " bytes");
    MemoryFiles files(drawing);
    files.disk_capacity = capacity;
    Ended ended = RunEngine("in.dxf", "out.txt", files);
    bool fits = capacity >= expected.size();
    EXPECT_EQ(ended.error, fits ? "" : "Disk full.");
    EXPECT_EQ(HasSummary(ended.lines), fits);
    EXPECT_EQ(files.written.size(), std::min(capacity, expected.size()));
    EXPECT_TRUE(expected.compare(0, files.written.size(), files.written) == 0)
        << "the bytes on the disk are not the start of the output";
  }
}

// EFBIG has no message of its own: the code is shown.
constexpr uint64_t kFileSizeLimit = 100000;
constexpr const char* kFileTooLarge = "I/O error 27.";

TEST(WriteFailure, FileSizeLimitEndsTheRunWithTheIoError) {
  std::string dir = testing::MakeTempDir();
  testing::WriteFile(dir + "/in.dxf", Drawing());
  std::string report = RunForked(kFileSizeLimit, [&] {
    Ended ended = RunEngine(dir + "/in.dxf", dir + "/out.txt", SystemFiles());
    return ended.error + (HasSummary(ended.lines) ? " with a summary" : "");
  });
  EXPECT_EQ(report, kFileTooLarge);
  std::string written = testing::ReadFile(dir + "/out.txt");
  EXPECT_EQ(written.size(), kFileSizeLimit);
  EXPECT_EQ(written, ExpectedOutput().substr(0, written.size()));
}

#ifdef TUBRAL_EXTRACT_PATH

ProcessResult Extract(const std::string& in, const std::string& out, uint64_t limit = 0) {
  return RunProcess({TUBRAL_EXTRACT_PATH, "--decimal-mark=.", in, out}, limit);
}

TEST(WriteFailure, CommandLineOnAFullDisk) {
  std::string dir = testing::MakeTempDir();
  testing::WriteFile(dir + "/in.dxf", Drawing());
  ProcessResult result = Extract(dir + "/in.dxf", "/dev/full");
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "tubral-extract: /dev/full: Disk full.\n");
  EXPECT_EQ(result.out.rfind("Ergebnis :\n", 0), 0u);
  EXPECT_EQ(result.out.find("ausgegeben."), std::string::npos);
}

TEST(WriteFailure, CommandLineUnderAFileSizeLimit) {
  std::string dir = testing::MakeTempDir();
  testing::WriteFile(dir + "/in.dxf", Drawing());
  ProcessResult result = Extract(dir + "/in.dxf", dir + "/out.txt", kFileSizeLimit);
  EXPECT_EQ(result.term_signal, 0) << "killed instead of reporting the error";
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.err, "tubral-extract: " + dir + "/out.txt: " + kFileTooLarge + "\n");
  EXPECT_EQ(result.out.find("ausgegeben."), std::string::npos);
  std::string written = testing::ReadFile(dir + "/out.txt");
  EXPECT_EQ(written.size(), kFileSizeLimit);
  EXPECT_EQ(written, ExpectedOutput().substr(0, written.size()));
}

#endif  // TUBRAL_EXTRACT_PATH

}  // namespace
}  // namespace tubral::robustness
