#include "engine/test_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tubral::testing {

std::string MakeTempDir() {
  static std::atomic<int> counter{0};
  auto dir = std::filesystem::path(::testing::TempDir()) /
             ("tubral-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir.string();
}

void WriteFile(const std::string& path, std::string_view bytes) {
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

std::string CrLf(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text += line + "\r\n";
  return text;
}

RunOutcome RunOn(std::string_view drawing, const RunSettings& settings) {
  std::string dir = MakeTempDir();
  ExtractionState state;
  state.InFileName = dir + "/in.dxf";
  state.OutFileName = dir + "/out.txt";
  WriteFile(state.InFileName, drawing);
  RecordingReporter reporter;
  RunOutcome outcome;
  try {
    ExtractionRun(state, settings, reporter);
  } catch (const std::exception& error) {
    outcome.error = ErrorText(error);
  }
  outcome.lines = reporter.lines;
  outcome.output = ReadFile(dir + "/out.txt");
  return outcome;
}

namespace {
std::string Right(std::string_view text, size_t width) {
  std::string out;
  if (text.size() < width) out.assign(width - text.size(), ' ');
  out += text;
  return out;
}
}  // namespace

std::string Record(std::string_view label, std::string_view layer, std::string_view x,
                   std::string_view y, std::string_view z, std::string_view trailer) {
  return Right(label, 20) + " " + Right(layer, 20) + " " + Right(x, 16) + " " + Right(y, 16) +
         " " + Right(z, 12) + " " + std::string(trailer) + "\r\n";
}

}  // namespace tubral::testing
