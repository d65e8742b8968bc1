/*
 * Helpers shared by the test suites. It creates temporary directories and files, joins lines into
 * drawings, and runs the engine while capturing its reports, its error and the output file it
 * left. It also holds in-memory input and output files that read from and collect into a
 * MemoryFiles. Record builds one expected output line by the same column rules as WriteRecord.
 */
#include "engine/test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tubral::testing {

std::string MakeTempDir() {
  // The process id keeps parallel test processes apart, and the atomic counter gives each call in
  // one process its own directory, even across threads.
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::path(::testing::TempDir()) /
             ("tubral-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Leftovers from an earlier process with the same id are removed, so each directory starts
  // empty.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

void WriteFile(const std::string& path, std::string_view bytes) {
  // Binary mode keeps CR and LF bytes exactly as given, and trunc replaces any earlier content. A
  // failure is reported without stopping the test.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXPECT_TRUE(out.good()) << "cannot write " << path;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::vector<std::string> DirectoryEntries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  // Sorted because directory_iterator yields entries in no set order. Only the names are returned,
  // not full paths.
  std::sort(names.begin(), names.end());
  return names;
}

std::string CrLf(const std::vector<std::string>& lines) { return JoinLines(lines, "\r\n"); }

// Ends every line, the last included. An empty list gives an empty string.
std::string JoinLines(const std::vector<std::string>& lines, std::string_view end) {
  std::string text;
  for (const auto& line : lines) {
    text += line;
    text += end;
  }
  return text;
}

RunOutcome RunOn(std::string_view drawing, const RunSettings& settings) {
  // Each call gets a fresh directory, so runs never see each other's in.dxf or out.txt.
  std::string dir = MakeTempDir();
  ExtractionState state;
  state.InFileName = dir + "/in.dxf";
  state.OutFileName = dir + "/out.txt";
  WriteFile(state.InFileName, drawing);
  return RunWith(state, settings);
}

RunOutcome RunWith(ExtractionState& state, const RunSettings& settings) {
  return RunWith(state, settings, SystemFiles());
}

RunOutcome RunWith(ExtractionState& state, const RunSettings& settings, FileAccess& files) {
  // The path is taken before the run because the run may change OutFileName, and the outcome
  // records the value after the run separately.
  std::string out_path = state.OutFileName;
  RecordingReporter reporter;
  RunOutcome outcome;
  try {
    ExtractionRun(state, settings, reporter, files);
  } catch (const RunError& error) {
    outcome.error = ErrorText(error);
    outcome.error_file = error.file();
    outcome.error_line = error.line();
  } catch (const std::exception& error) {
    outcome.error = ErrorText(error);
  }
  // Reports are copied after the catch, so a run that failed keeps what it reported before its
  // error.
  outcome.lines = reporter.lines;
  outcome.input_status = reporter.input_status;
  outcome.output_status = reporter.output_status;
  outcome.input_highlight = reporter.input_highlight;
  outcome.output_highlight = reporter.output_highlight;
  outcome.progress = reporter.progress;
  outcome.out_file_name = state.OutFileName;
  std::error_code ignored;
  // The error_code form means a missing or unreadable path gives false instead of throwing.
  if (!out_path.empty() && std::filesystem::is_regular_file(out_path, ignored)) {
    outcome.output_exists = true;
    outcome.output = ReadFile(out_path);
  }
  return outcome;
}

namespace {
// Pads on the left to width. A longer text is returned whole, not cut.
std::string Right(std::string_view text, size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out += text;
  return out;
}

class MemoryInput : public InputFile {
 public:
  explicit MemoryInput(const MemoryFiles& files) : files_(files) {}
  size_t Read(char* buffer, size_t size) override {
    // Once offset_ has reached fail_read_after, every further Read throws.
    if (offset_ >= files_.fail_read_after) throw InOutError(files_.read_error);
    uint64_t left = files_.drawing.size() - offset_;
    uint64_t allowed = files_.fail_read_after - offset_;
    // Each Read hands out the least of the room asked for, the piece limit, the bytes left and the
    // bytes before the failure point. At the end of the drawing that is 0.
    size_t n = static_cast<size_t>(std::min<uint64_t>({size, files_.piece, left, allowed}));
    std::copy_n(files_.drawing.data() + offset_, n, buffer);
    offset_ += n;
    return n;
  }
  uint64_t Size() const override { return files_.drawing.size(); }

 private:
  const MemoryFiles& files_;
  uint64_t offset_ = 0;
};

class MemoryOutput : public OutputFile {
 public:
  explicit MemoryOutput(MemoryFiles& files) : files_(files) {}
  void Write(const char* data, size_t size) override {
    if (files_.fail_write) throw InOutError(files_.write_error);
    files_.written.append(data, size);
  }
  void Close() override {
    // Marked closed before the failure check, so a test sees that Close was tried even when it
    // throws.
    files_.output_closed = true;
    if (files_.fail_close) throw InOutError(files_.write_error);
  }

 private:
  MemoryFiles& files_;
};
}  // namespace

std::unique_ptr<InputFile> MemoryFiles::OpenInput(const std::string&) {
  return std::make_unique<MemoryInput>(*this);
}

std::unique_ptr<OutputFile> MemoryFiles::CreateOutput(const std::string&, const InputFile&) {
  output_created = true;
  // Each new output starts empty, and the path is not looked at.
  written.clear();
  return std::make_unique<MemoryOutput>(*this);
}

std::string Record(std::string_view label, std::string_view layer, std::string_view x,
                   std::string_view y, std::string_view z, std::string_view trailer) {
  // Five right-aligned columns of 20, 20, 16, 16 and 12 bytes, each followed by one blank, then
  // the trailer and CR LF. With an empty trailer the line still ends in a blank before CR LF.
  return Right(label, 20) + " " + Right(layer, 20) + " " + Right(x, 16) + " " + Right(y, 16) +
         " " + Right(z, 12) + " " + std::string(trailer) + "\r\n";
}

}  // namespace tubral::testing
