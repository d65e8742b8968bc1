// A drawing that another program writes while the run reads it: cut short,
// grown or overwritten between two reads. The run reads what it finds, as
// if the file had been that long from the start; it never crashes or makes
// up data. A real file that changed ends the run with the sharing
// violation once it is read, since its records may mix two drawings.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/errors.h"
#include "engine/extraction.h"
#include "engine/test_support.h"

namespace tubral::robustness {
namespace {

using testing::CrLf;
using testing::MemoryFiles;
using testing::Record;
using testing::RecordingReporter;
using testing::RunOutcome;

struct Seen {
  std::string error;  // ErrorText, empty when the run succeeded
  std::vector<std::string> lines;
  std::string output;

  bool operator==(const Seen&) const = default;
};

Seen RunIn(MemoryFiles& files) {
  ExtractionState state;
  state.InFileName = "in.dxf";
  state.OutFileName = "out.txt";
  RunOutcome run = testing::RunWith(state, RunSettings{}, files);
  return {run.error, run.lines, files.written};
}

// The run on a file that holds `drawing` and never changes.
Seen RunOnStill(const std::string& drawing) {
  MemoryFiles files;
  files.drawing = drawing;
  return RunIn(files);
}

// One entity of most kinds, so that a cut falls into every kind of line.
const std::string kDrawing = CrLf({
    "  0", "SECTION", "  2", "ENTITIES",
    "  0", "CIRCLE", "  8", "0", " 10", "1.5", " 20", "2.5", " 30", "3.5",
    "  0", "LINE", "  8", "L", " 10", "0", " 20", "0", " 11", "4", " 21", "5",
    "  0", "TEXT", "  8", "T", " 10", "6", " 20", "7", "  1", "Text",
    "  0", "LWPOLYLINE", "  8", "W", " 10", "0", " 20", "0", " 10", "1", " 20", "1",
    "  0", "POLYLINE", "  8", "P", "  0", "VERTEX", " 10", "8", " 20", "9", "  0", "SEQEND",
    "  0", "ENDSEC", "  0", "EOF"});
constexpr size_t kPiece = 16;

// The bytes handed out by the first `reads` reads.
size_t Delivered(int reads, size_t size) { return std::min(size, reads * kPiece); }

TEST(ChangingInput, ACutFileReadsAsTheLongerOfWhatWasReadAndWhatIsLeft) {
  const size_t n = kDrawing.size();
  const int last_read = static_cast<int>(n / kPiece) + 1;
  for (size_t cut : {size_t{0}, size_t{7}, n / 3, n / 2, n - 1}) {
    for (int at = 0; at <= last_read + 1; ++at) {
      SCOPED_TRACE("cut to " + std::to_string(cut) + " bytes before read " + std::to_string(at));
      MemoryFiles files;
      files.drawing = kDrawing;
      files.piece = kPiece;
      files.before_read = [&](int reads, std::string& drawing) {
        if (reads == at) drawing.resize(std::min(cut, drawing.size()));
      };
      // Reading goes on from where it was, like a file offset: past a cut
      // it finds the end at once; before it, the rest up to the cut.
      size_t seen = std::max(Delivered(at, n), cut);
      EXPECT_EQ(RunIn(files), RunOnStill(kDrawing.substr(0, seen)));
    }
  }
}

TEST(ChangingInput, AFileThatGrowsIsReadToItsNewEnd) {
  const size_t n = kDrawing.size();
  for (size_t start : {size_t{0}, size_t{5}, n / 4, n / 2 + 3, n - 2}) {
    // The read that finds the end of the first `start` bytes.
    const int end_read = static_cast<int>((start + kPiece - 1) / kPiece);
    for (int at = 0; at <= end_read + 1; ++at) {
      SCOPED_TRACE("grown from " + std::to_string(start) + " bytes before read " +
                   std::to_string(at));
      MemoryFiles files;
      files.drawing = kDrawing.substr(0, start);
      files.piece = kPiece;
      files.before_read = [&](int reads, std::string& drawing) {
        if (reads == at) drawing = kDrawing;
      };
      // Once a read has found the end, the run is over with what it has.
      std::string seen = at <= end_read ? kDrawing : kDrawing.substr(0, start);
      EXPECT_EQ(RunIn(files), RunOnStill(seen));
    }
  }
}

// Real files: the first read is held to `first_read` bytes, then `change`
// runs on the file itself, as another program would change it.
class ChangedOnDisk : public FileAccess {
 public:
  ChangedOnDisk(size_t first_read, std::function<void()> change)
      : first_read_(first_read), change_(std::move(change)) {}

  std::unique_ptr<InputFile> OpenInput(const std::string& path) override {
    return std::make_unique<Input>(SystemFiles().OpenInput(path), *this);
  }
  std::unique_ptr<OutputFile> CreateOutput(const std::string& path,
                                           const InputFile& input) override {
    return SystemFiles().CreateOutput(path, *static_cast<const Input&>(input).file);
  }

 private:
  struct Input : InputFile {
    Input(std::unique_ptr<InputFile> f, ChangedOnDisk& o) : file(std::move(f)), owner(o) {}
    size_t Read(char* buffer, size_t size) override {
      if (owner.changed_) return file->Read(buffer, size);
      size_t n = file->Read(buffer, std::min(size, owner.first_read_));
      owner.changed_ = true;
      owner.change_();
      return n;
    }
    uint64_t Size() const override { return file->Size(); }
    bool ChangedSinceOpened() const override { return file->ChangedSinceOpened(); }
    std::unique_ptr<InputFile> file;
    ChangedOnDisk& owner;
  };

  size_t first_read_;
  std::function<void()> change_;
  bool changed_ = false;
};

std::string Circles(int from, int to) {
  std::string d;
  for (int i = from; i <= to; ++i) {
    d += CrLf({"  0", "CIRCLE", "  8", "0", " 10", std::to_string(i), " 20", "0", " 30", "1"});
  }
  return d;
}

std::string CircleRecords(int from, int to) {
  std::string out;
  for (int i = from; i <= to; ++i) {
    out += Record("Kreiszentrum", "0", std::to_string(i) + ".000", "0.000", "1.000");
  }
  return out;
}

TEST(ChangingInput, RealFileChangedWhileTheRunReadsItIsAnError) {
  const std::string head = CrLf({"  0", "SECTION", "  2", "ENTITIES"});
  const std::string tail = CrLf({"  0", "ENDSEC", "  0", "EOF"});
  const std::string first = head + Circles(1, 20);
  const std::string rest = Circles(21, 30) + tail;
  std::string dir = testing::MakeTempDir();
  const std::string in = dir + "/in.dxf";
  const std::string out = dir + "/out.txt";
  const auto overwrite = [&](const std::string& content) {
    std::ofstream(in, std::ios::binary | std::ios::trunc) << content;
  };

  struct Case {
    const char* name;
    std::string content;           // the file when the run starts
    std::function<void()> change;  // what happens to it after the first read
    std::string output;            // the records the run wrote
    bool unchanged = false;        // the opened file's bytes stayed as they were
  };
  const Case cases[] = {
      {"cut to nothing", first + rest, [&] { ASSERT_EQ(::truncate(in.c_str(), 0), 0); },
       CircleRecords(1, 20)},
      {"grown by ten circles", first,
       [&] { std::ofstream(in, std::ios::binary | std::ios::app) << rest; },
       CircleRecords(1, 30)},
      // As cp writes it: emptied and written anew, here to the same size,
      // so that only the file's times tell. The run goes on in the new
      // drawing where it was in the old one.
      {"overwritten in place", first + rest,
       [&] { overwrite(first + Circles(71, 80) + tail); },
       CircleRecords(1, 20) + CircleRecords(71, 80)},
      // A new file renamed over the old name leaves the opened one alone.
      {"replaced by a renamed file", first + rest,
       [&] {
         testing::WriteFile(dir + "/new.dxf", head + Circles(71, 80) + tail);
         ASSERT_EQ(::rename((dir + "/new.dxf").c_str(), in.c_str()), 0);
       },
       CircleRecords(1, 30), true},
      // Where the run meets a number that the change made bad, the change
      // is named, not the number.
      {"overwritten with a bad number where the run goes on", first + rest,
       [&] {
         overwrite(first + CrLf({"  0", "CIRCLE", "  8", "0", " 10", "abc", " 20", "0"}) + tail);
       },
       CircleRecords(1, 20)},
      // So is a cut that leaves the drawing without its end.
      {"cut inside a circle", first + rest,
       [&] { ASSERT_EQ(::truncate(in.c_str(), static_cast<off_t>(first.size() + 30)), 0); },
       CircleRecords(1, 20)},
      // New permissions change no byte.
      {"made read-only", first + rest, [&] { ASSERT_EQ(::chmod(in.c_str(), 0444), 0); },
       CircleRecords(1, 30), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing::WriteFile(in, c.content);
    ChangedOnDisk files(first.size(), c.change);
    ExtractionState state;
    state.InFileName = in;
    state.OutFileName = out;
    RecordingReporter reporter;
    std::string error;
    try {
      ExtractionRun(state, RunSettings{}, reporter, files);
    } catch (const RunError& e) {
      error = ErrorText(e);
      EXPECT_EQ(e.file(), ErrorFile::kInput);
    }
    EXPECT_EQ(testing::ReadFile(out), c.output);
    ASSERT_FALSE(reporter.lines.empty());
    if (c.unchanged) {
      EXPECT_EQ(error, "");
      EXPECT_EQ(reporter.lines.back(), "30 Kreismittelpunkte ausgegeben.");
    } else {
      // Ended as by any error: no summary, and the output still chosen.
      EXPECT_EQ(error, "I/O error 32.");
      EXPECT_EQ(reporter.lines.back().rfind("Zeile ", 0), 0u);
      EXPECT_EQ(state.OutFileName, out);
    }
  }
}

}  // namespace
}  // namespace tubral::robustness
