// The operating system's files as two runs at the same time see them: each
// keeps its files from the other.
#include <gtest/gtest.h>

#include <future>
#include <string>
#include <thread>

#include "engine/errors.h"
#include "engine/extraction.h"
#include "engine/test_support.h"

namespace tubral::testing {
namespace {

std::string Circles(int count) {
  std::string drawing = CrLf({"  0", "SECTION", "  2", "ENTITIES"});
  for (int i = 0; i < count; ++i) {
    drawing += CrLf({"  0", "CIRCLE", "  8", "0", " 10", std::to_string(i), " 20", "1", " 30", "2"});
  }
  return drawing + CrLf({"  0", "ENDSEC", "  0", "EOF"});
}

// Stops the run when it has read the whole input, with most of its records
// on disk and both files still open: it tells `ready` and waits on `go`.
class PausingReporter : public RecordingReporter {
 public:
  PausingReporter(std::promise<void>& ready, std::shared_future<void> go)
      : ready_(ready), go_(std::move(go)) {}
  void ReportProgress(uint64_t bytes_read, uint64_t file_size) override {
    if (file_size == 0 || bytes_read < file_size || told_) return;
    told_ = true;
    ready_.set_value();
    go_.wait();
  }

 private:
  std::promise<void>& ready_;
  std::shared_future<void> go_;
  bool told_ = false;
};

// A run in a thread of its own, held at the end of its input until
// Finish(). The files' locks and sharing modes hold between the open files,
// not between processes, so a thread is another run as much as a process.
class RunningRun {
 public:
  RunningRun(const std::string& in, const std::string& out) {
    std::future<void> ready = ready_.get_future();
    thread_ = std::thread([this, in, out, go = go_.get_future().share()] {
      ExtractionState state;
      state.InFileName = in;
      state.OutFileName = out;
      PausingReporter reporter(ready_, go);
      try {
        ExtractionRun(state, RunSettings{}, reporter);
        ended_ = 0;
      } catch (...) {
        ended_ = 1;
      }
    });
    paused_ = ready.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  }
  ~RunningRun() {
    if (thread_.joinable()) Finish();
  }

  bool paused() const { return paused_; }

  // Lets the run go on; 0 when it succeeded.
  int Finish() {
    go_.set_value();
    thread_.join();
    return ended_;
  }

 private:
  std::promise<void> ready_, go_;
  std::thread thread_;
  int ended_ = -1;
  bool paused_ = false;
};

TEST(SystemFilesTest, ARunKeepsItsFilesFromAnotherRun) {
  const std::string dir = MakeTempDir();
  const std::string in = dir + "/in.dxf", out = dir + "/out.txt", other = dir + "/other.dxf";
  const std::string drawing = Circles(20000);
  WriteFile(in, drawing);
  WriteFile(other, Circles(1));
  RunningRun first(in, out);
  ASSERT_TRUE(first.paused());
  const std::string written = ReadFile(out);
  ASSERT_GT(written.size(), 1000000u);

  struct Case {
    const char* name;
    std::string in, out;
    ErrorFile file;
  };
  const Case cases[] = {
      {"the same output", other, out, ErrorFile::kOutput},
      {"its input as output", other, in, ErrorFile::kOutput},
      {"its output as input", out, dir + "/third.txt", ErrorFile::kInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExtractionState state;
    state.InFileName = c.in;
    state.OutFileName = c.out;
    RunOutcome second = RunWith(state, RunSettings{});
    EXPECT_EQ(second.error, "I/O error 32.");
    EXPECT_EQ(second.error_file, c.file);
    EXPECT_EQ(second.lines, std::vector<std::string>{"Ergebnis :"});
  }
  EXPECT_EQ(ReadFile(out), written);
  EXPECT_EQ(ReadFile(in), drawing);
  EXPECT_EQ(first.Finish(), 0);

  // Once the first run is over, its files are free again, and it wrote
  // what it would have written alone.
  const RunOutcome alone = RunOn(drawing);
  EXPECT_EQ(ReadFile(out), alone.output);
  ExtractionState state;
  state.InFileName = other;
  state.OutFileName = out;
  EXPECT_EQ(RunWith(state, RunSettings{}).error, "");
}

// Readers share: two runs may read one drawing at once.
TEST(SystemFilesTest, TwoRunsReadOneDrawing) {
  const std::string dir = MakeTempDir();
  const std::string in = dir + "/in.dxf";
  WriteFile(in, Circles(20000));
  RunningRun first(in, dir + "/first.txt");
  ASSERT_TRUE(first.paused());
  ExtractionState state;
  state.InFileName = in;
  state.OutFileName = dir + "/second.txt";
  RunOutcome second = RunWith(state, RunSettings{});
  EXPECT_EQ(second.error, "");
  EXPECT_EQ(second.lines.back(), "20000 Kreismittelpunkte ausgegeben.");
  EXPECT_EQ(first.Finish(), 0);
  EXPECT_EQ(ReadFile(dir + "/first.txt"), second.output);
}

// Devices are not locked: two runs may write to the null device at once.
TEST(SystemFilesTest, DevicesAreShared) {
  const std::string dir = MakeTempDir();
  WriteFile(dir + "/in.dxf", Circles(20000));
  const std::string null_device = kOnWindows ? "NUL" : "/dev/null";
  RunningRun first(dir + "/in.dxf", null_device);
  ASSERT_TRUE(first.paused());
  ExtractionState state;
  state.InFileName = dir + "/in.dxf";
  state.OutFileName = null_device;
  EXPECT_EQ(RunWith(state, RunSettings{}).error, "");
  EXPECT_EQ(first.Finish(), 0);
}

}  // namespace
}  // namespace tubral::testing
