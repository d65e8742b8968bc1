#include "robustness/run_check.h"

#include <array>
#include <fstream>
#include <limits>
#include <sstream>
#include <vector>

#include "engine/entity_kinds.h"
#include "engine/errors.h"
#include "engine/testing/captured_run.h"
#include "engine/testing/memory_files.h"

namespace tubral::robustness {
namespace {

using testing::RunEnd;

// What a run did, as far as anyone outside the engine can see.
struct Outcome {
  RunEnd end = RunEnd::kNormal;
  std::string error;  // ErrorText, also of a foreign exception
  std::vector<std::string> lines;
  std::string output;
  bool out_name_kept = false;
  std::array<uint64_t, 8> counters{};  // per label group, see kLabels
};

// The record labels, grouped by the counter that counts them.
struct LabelGroup {
  std::array<std::string_view, 2> labels;
};
constexpr std::array<LabelGroup, 8> kLabels = {{
    {{"Ellipsenmittelpunkt", ""}},
    {{"TEXT", ""}},
    {{"Kreiszentrum", ""}},
    {{"Bogenzentrum", ""}},
    {{"Linienanfang", "Linienende"}},
    {{"Punkt", ""}},
    {{"Blockeinf\xFCgepunkt", ""}},
    {{"Polylinie", ""}},
}};

// The output is read from the disk when the run wrote there; callers that
// run in memory take it from their fake.
Outcome Run(ExtractionState& state, const RunSettings& settings, FileAccess& files) {
  testing::RunOutcome run = testing::RunWith(state, settings, files);
  Outcome outcome;
  outcome.end = run.end;
  outcome.error = run.error;
  outcome.lines = run.lines;
  outcome.output = run.output;
  outcome.out_name_kept = !run.out_file_name.empty();
  using K = ElementKind;
  outcome.counters = {state.Count(K::kEllipses), state.Count(K::kTexts),
                      state.Count(K::kCircles),  state.Count(K::kArcs),
                      state.Count(K::kLines),    state.Count(K::kPoints),
                      state.Count(K::kBlocks),   state.VertexCount};
  return outcome;
}

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// Well-formed UTF-8 sequences (lead byte, count of continuation bytes).
bool IsUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    size_t more;
    if (lead < 0x80) {
      more = 0;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      more = 1;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      more = 2;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      more = 3;
    } else {
      return false;
    }
    if (text.size() - i - 1 < more) return false;
    for (size_t k = 1; k <= more; ++k) {
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    }
    i += more + 1;
  }
  return true;
}

// A summary line; progress lines may end in any text of the drawing.
bool IsSummary(std::string_view line) {
  auto ends_with = [&](std::string_view tail) {
    return line.size() >= tail.size() && line.substr(line.size() - tail.size()) == tail;
  };
  return line.rfind("Zeile ", 0) != 0 &&
         (ends_with(" ausgegeben.") || ends_with(" Keine auswertbaren Elemente gefunden !"));
}

// The counter group of a record line's label, or -1 when the line is not a
// record: at least the five fixed fields and their blanks, with a label
// right-aligned in the first 20.
int LabelGroupOf(std::string_view line) {
  constexpr size_t kFixedPart = 20 + 1 + 20 + 1 + 16 + 1 + 16 + 1 + 12 + 1;
  if (line.size() < kFixedPart || line[20] != ' ') return -1;
  std::string_view field = line.substr(0, 20);
  size_t start = field.find_first_not_of(' ');
  if (start == std::string_view::npos) return -1;
  for (size_t g = 0; g < kLabels.size(); ++g) {
    for (std::string_view label : kLabels[g].labels) {
      if (!label.empty() && label == field.substr(start)) return static_cast<int>(g);
    }
  }
  return -1;
}

// Counts the output's records per counter group; returns the problem with
// the output, if any: every line must be a record ending in CR LF, with no
// other CR or LF in it.
std::string CountRecords(std::string_view output, std::array<uint64_t, 8>& records) {
  records = {};
  while (!output.empty()) {
    size_t end = output.find("\r\n");
    if (end == std::string_view::npos) return "the output ends inside a record";
    std::string_view line = output.substr(0, end);
    if (line.find_first_of("\r\n") != std::string_view::npos) return "a stray line end in a record";
    int group = LabelGroupOf(line);
    if (group < 0) return "an output line is not a record: " + std::string(line);
    ++records[static_cast<size_t>(group)];
    output.remove_prefix(end + 2);
  }
  return "";
}

std::string CheckOutcome(const Outcome& o) {
  if (o.end == RunEnd::kForeign) return "a foreign exception escaped: " + o.error;
  // The one I/O error files that work can give: a drawing without its end
  // marker was cut short.
  if (o.end == RunEnd::kInOut && o.error != "Read beyond end of file.") {
    return "an I/O error on files that work: " + o.error;
  }
  if (o.lines.empty() || o.lines[0] != "Ergebnis :") return "the result list does not start right";
  for (const auto& line : o.lines) {
    if (!IsUtf8(line)) return "a result line is not UTF-8: " + line;
  }
  bool succeeded = o.end == RunEnd::kNormal;
  if (succeeded != IsSummary(o.lines.back())) {
    return succeeded ? "a successful run without a summary" : "a failed run with a summary";
  }
  if (succeeded == o.out_name_kept) return "OutFileName after the run is wrong";
  // Every count goes up right after its record is written, so they agree
  // also when an error ended the run.
  std::array<uint64_t, 8> records;
  if (std::string problem = CountRecords(o.output, records); !problem.empty()) return problem;
  if (records != o.counters) return "the records per label differ from the counters";
  return "";
}

std::string Compare(const Outcome& a, const Outcome& b) {
  if (a.end != b.end || a.error != b.error) {
    return "the runs end differently: '" + a.error + "', then '" + b.error + "'";
  }
  if (a.lines != b.lines) return "the result lists differ";
  if (a.output != b.output) return "the outputs differ";
  if (a.counters != b.counters) return "the counters differ";
  return "";
}

}  // namespace

RunCase DecodeRunCase(const uint8_t* data, size_t size) {
  const uint8_t defaults[4] = {0xFF, 0x1B, 0x00, 0xFF};
  uint8_t h[4];
  for (size_t i = 0; i < 4; ++i) h[i] = i < size ? data[i] : defaults[i];
  RunCase c;
  RunSettings& s = c.settings;
  for (const ElementKindInfo& kind : kElementKinds) {
    s.*kind.flag = (h[0] >> static_cast<int>(kind.kind)) & 1;
  }
  s.DigitsXY = h[1] & 7;
  s.DigitsZ = (h[1] >> 3) & 7;
  s.elevation = (h[1] & 64) != 0;
  // Odd marks are printable: a mark that ends lines would break records
  // apart, as it should, and prove nothing.
  s.DecimalMark = h[2] < 0x80 ? (h[2] % 2 == 0 ? '.' : ',') : static_cast<char>(' ' + (h[2] - 0x80) % 95);
  c.read_piece = size_t{h[3]} + 1;
  size_t skip = size < 4 ? size : 4;
  c.drawing = std::string_view(reinterpret_cast<const char*>(data) + skip, size - skip);
  return c;
}

std::string EncodeRunHeader(const RunSettings& s, size_t read_piece) {
  std::string h(4, '\0');
  unsigned kinds = 0;
  for (const ElementKindInfo& kind : kElementKinds) {
    kinds |= unsigned{s.*kind.flag} << static_cast<int>(kind.kind);
  }
  h[0] = static_cast<char>(kinds);
  h[1] = static_cast<char>((s.DigitsXY & 7) | (s.DigitsZ & 7) << 3 | s.elevation << 6);
  h[2] = static_cast<char>(s.DecimalMark == '.' ? 0 : s.DecimalMark == ',' ? 1 : 0x80 + (s.DecimalMark - ' '));
  h[3] = static_cast<char>(read_piece - 1);
  return h;
}

std::string CheckRunCase(const RunCase& run_case, const std::string& work_dir) {
  const std::string in_name = work_dir + "/in.dxf";
  const std::string out_name = work_dir + "/out.txt";
  WriteBytes(in_name, run_case.drawing);

  ExtractionState system_state;
  system_state.InFileName = in_name;
  system_state.OutFileName = out_name;
  Outcome from_disk = Run(system_state, run_case.settings, SystemFiles());
  if (std::string problem = CheckOutcome(from_disk); !problem.empty()) return problem;
  if (ReadBytes(in_name) != run_case.drawing) return "the input file was changed";

  // Again on the state the first run left behind, as the window reuses its
  // one state for every run, and reading the drawing in small pieces, so
  // that lines and line ends straddle the reads.
  testing::MemoryFiles files{std::string(run_case.drawing)};
  files.piece = run_case.read_piece;
  system_state.OutFileName = "out.txt";
  Outcome again = Run(system_state, run_case.settings, files);
  again.output = files.written;
  return Compare(from_disk, again);
}

}  // namespace tubral::robustness
