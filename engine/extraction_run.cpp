// The run's frame: the file checks, the search for the entities section,
// the scan for entity names, each entity handed to its handler
// (entities/entity_handlers.h), and the summary.
#include <algorithm>
#include <charconv>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "engine/read/line_operations.h"
#include "engine/entities/block_contents.h"
#include "engine/entities/block_section.h"
#include "engine/entities/entity_handlers.h"
#include "engine/entity_kinds.h"
#include "engine/extraction.h"
#include "engine/read/line_reader.h"
#include "engine/entities/mtext.h"
#include "engine/entities/planar_records.h"
#include "engine/entities/polylines.h"
#include "engine/read/end_marker_watch.h"
#include "engine/write/point_file_writer.h"
#include "engine/read/header_value_watch.h"
#include "engine/write/record_writer.h"
#include "engine/read/text_encoding.h"

namespace tubral {
namespace {

using Kind = ExtractionState::Kind;

// Builds the result list's lines in one reused string.
class ResultReport {
 public:
  explicit ResultReport(RunReporter& reporter) : reporter_(reporter) {}

  // "Zeile <n> gelesen: <line>", the line converted to UTF-8 from the
  // drawing's encoding, its escapes decoded.
  void Progress(uint64_t line_number, std::string_view line, DrawingTexts& texts) {
    char text[sizeof "Zeile " + 20 + sizeof " gelesen: " + kShortLine];
    char* p = Put(text, "Zeile ");
    p = std::to_chars(p, p + 20, line_number).ptr;
    p = Put(p, " gelesen: ");
    const auto start = std::string_view(text, static_cast<size_t>(p - text));
    // Nearly every line shown is an entity's name: short ASCII, the same in
    // either encoding, so it is put in place behind the start.
    if (line.size() <= kShortLine && IsAscii(line) &&
        std::memchr(line.data(), '\\', line.size()) == nullptr) {
      std::memcpy(p, line.data(), line.size());
      reporter_.AppendResultLine(std::string_view(text, start.size() + line.size()));
      return;
    }
    text_ = start;
    texts.AppendForDisplay(line, text_);
    reporter_.AppendResultLine(text_);
  }

  // "Warnung: Codepage <name> unbekannt, als ANSI_1252 gelesen.", the name
  // as Windows-1252 reads it.
  void UnknownCodePage(std::string_view name) {
    text_ = "Warnung: Codepage ";
    AppendWindows1252AsUtf8(name, text_);
    text_ += " unbekannt, als ANSI_1252 gelesen.";
    reporter_.AppendResultLine(text_);
  }

  // "<count><text>", shown only for a count above 0.
  void Count(uint64_t count, std::string_view text) {
    if (count == 0) return;
    text_.clear();
    AppendNumber(count);
    text_ += text;
    reporter_.AppendResultLine(text_);
  }

  // "<polylines><text><vertices> Stuetzpunkten ausgegeben.", shown only
  // for polylines above 0.
  void Polylines(uint64_t polylines, std::string_view text, uint64_t vertices) {
    if (polylines == 0) return;
    text_.clear();
    AppendNumber(polylines);
    text_ += text;
    AppendNumber(vertices);
    text_ += " Stuetzpunkten ausgegeben.";
    reporter_.AppendResultLine(text_);
  }

  static constexpr size_t kShortLine = 64;

  // Copies `piece` to p and returns the position behind it.
  template <size_t N>
  static char* Put(char* p, const char (&piece)[N]) {
    std::memcpy(p, piece, N - 1);
    return p + N - 1;
  }

  void AppendNumber(uint64_t n) {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    text_.append(digits, end);
  }

 private:
  RunReporter& reporter_;
  std::string text_;
};

// Marks an error with the file it concerns on its way out of `action`.
template <typename Action>
auto Concerning(ErrorFile file, Action action) {
  try {
    return action();
  } catch (RunError& error) {
    if (error.file() == ErrorFile::kNone) error.SetFile(file);
    throw;
  }
}

// The run's files as the reader and the writer see them: every error they
// raise names its file.
class RunInput : public InputFile {
 public:
  explicit RunInput(InputFile& file) : file_(file) {}
  size_t Read(char* buffer, size_t size) override {
    return Concerning(ErrorFile::kInput, [&] { return file_.Read(buffer, size); });
  }
  uint64_t Size() const override { return file_.Size(); }

 private:
  InputFile& file_;
};

class RunOutput : public OutputFile {
 public:
  explicit RunOutput(std::unique_ptr<OutputFile> file) : file_(std::move(file)) {}
  void Write(const char* data, size_t size) override {
    Concerning(ErrorFile::kOutput, [&] { file_->Write(data, size); });
  }
  void Close() override {
    Concerning(ErrorFile::kOutput, [&] { file_->Close(); });
  }

 private:
  std::unique_ptr<OutputFile> file_;
};

// Watches the lines before the ENTITIES section for the drawing's version:
// a line "$ACADVER", a group-code line 1, then the version text. Drawings
// from AC1021 on store their texts as UTF-8.
class VersionWatcher {
 public:
  void See(std::string_view line) {
    switch (step_) {
      case Step::kName:
        if (line == "$ACADVER") step_ = Step::kCode;
        break;
      case Step::kCode:
        step_ = HoldsCode(line, kCode1) ? Step::kValue : Step::kName;
        if (step_ == Step::kName) See(line);
        break;
      case Step::kValue:
        utf8_ = IsUtf8Version(line);
        step_ = Step::kDone;
        break;
      case Step::kDone:
        break;
    }
  }
  bool Utf8() const { return utf8_; }

 private:
  // "AC" and a decimal number of at least 1021.
  static bool IsUtf8Version(std::string_view version) {
    if (version.size() < 3 || version.substr(0, 2) != "AC") return false;
    uint64_t number = 0;
    for (char c : version.substr(2)) {
      if (c < '0' || c > '9') return false;
      number = std::min<uint64_t>(number * 10 + static_cast<uint64_t>(c - '0'), 1u << 20);
    }
    return number >= 1021;
  }

  enum class Step { kName, kCode, kValue, kDone };
  Step step_ = Step::kName;
  bool utf8_ = false;
};

// Watches the lines for the start of the entities section: a group 0 with
// the value SECTION, then a group 2 with the value ENTITIES (either value
// may have blanks after it). Drawings whose group codes stand bare have
// "2" right before the section's name; padded ones have "  2".
class SectionSearch {
 public:
  explicit SectionSearch(std::string_view name = "ENTITIES") : name_(name) {}
  /// Looks at `line`, numbered `number`; true when it names the section.
  bool See(std::string_view line, uint64_t number) {
    switch (step_) {
      case Step::kName:
        if (WithoutTrailingBlanks(line) == name_) return true;
        break;
      case Step::kNameCode:
        if (IsGroupCodeAt(GroupCodeStyle::kPadded, number, line, kCode2)) {
          bare_code_ = line == "2";
          step_ = Step::kName;
          return false;
        }
        break;
      case Step::kSection:
        if (WithoutTrailingBlanks(line) == "SECTION") {
          step_ = Step::kNameCode;
          return false;
        }
        break;
      case Step::kCode0:
        break;
    }
    step_ = IsGroupCodeAt(GroupCodeStyle::kPadded, number, line, kCode0) ? Step::kSection
                                                                        : Step::kCode0;
    return false;
  }
  /// The style of the group codes, judged by the section name's code.
  GroupCodeStyle Style() const {
    return bare_code_ ? GroupCodeStyle::kUnpadded : GroupCodeStyle::kPadded;
  }

 private:
  static std::string_view WithoutTrailingBlanks(std::string_view line) {
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    return line;
  }

  enum class Step { kCode0, kSection, kNameCode, kName };
  std::string_view name_;
  Step step_ = Step::kCode0;
  bool bare_code_ = false;
};

// The search for the entities section of a run that places block
// contents: the BLOCKS section met on the way is read into the run's
// definitions. True when the entities section was found.
template <typename SeeHeader, typename StartTexts>
bool FindEntitiesReadingBlocks(ExtractionState& state, SectionSearch& section,
                               SeeHeader see_header, StartTexts start_texts) {
  SectionSearch blocks("BLOCKS");
  bool blocks_read = false;
  for (;;) {
    bool has_entities = false, at_blocks = false;
    SkipUntil(state, [&](std::string_view line, uint64_t number) {
      see_header(line);
      has_entities = section.See(line, number);
      at_blocks = !has_entities && !blocks_read && blocks.See(line, number);
      return has_entities || at_blocks;
    });
    if (!at_blocks) return has_entities;
    // The header, which tells how texts are stored, comes before.
    start_texts();
    ReadBlocksSection(state, state.Blocks->definitions());
    blocks_read = true;
  }
}

// The summary lines in their order, each only for a count above 0, or the
// line that says nothing was found in the `lines_read` lines.
void AppendSummary(const RunCounters& counters, uint64_t lines_read, ResultReport& result) {
  bool found = false;
  for (size_t place = 0; place < kElementKindCount; ++place) {
    for (const ElementKindInfo& kind : kElementKinds) {
      if (static_cast<size_t>(kind.summary_place) != place) continue;
      const uint64_t count = counters.Count(kind.kind);
      found = found || count > 0;
      if (kind.kind == ElementKind::kPolylines) {
        result.Polylines(count, kind.summary, counters.VertexCount);
      } else {
        result.Count(count, kind.summary);
      }
    }
  }
  if (!found) {
    result.Count(lines_read, " Zeilen aus DXF-Datei gelesen. Keine auswertbaren Elemente gefunden !");
  }
}

// The scan and extraction over an opened input and output.
void ScanEntities(ExtractionState& state, const RunSettings& settings, ResultReport& result) {
  state.LineNumber = 0;
  // The header on the way to the section tells the drawing's version.
  SectionSearch section;
  VersionWatcher version;
  // Older drawings name the code page of their texts.
  HeaderValueWatch code_page("$DWGCODEPAGE", GroupCode{"  3", "3"});
  bool has_entities = false;
  auto see_header = [&](std::string_view line) {
    version.See(line);
    code_page.See(line);
  };
  bool unknown_code_page = false;
  auto start_texts = [&] {
    const unsigned page =
        ChooseCodePage(state.InputCodePage, version.Utf8(), code_page.value(), unknown_code_page);
    state.TextsAreUtf8 = page == kUtf8CodePage;
    state.Texts.Start(page, state.OutputUtf8);
  };
  if (state.UseBlockContents) {
    has_entities = FindEntitiesReadingBlocks(state, section, see_header, start_texts);
  } else {
    SkipUntil(state, [&](std::string_view line, uint64_t number) {
      see_header(line);
      has_entities = section.See(line, number);
      return has_entities;
    });
  }
  state.Style = section.Style();
  start_texts();
  if (unknown_code_page) result.UnknownCodePage(code_page.value());
  result.Progress(state.LineNumber, state.CurLine, state.Texts);
  // Set when an entity's reading ended on the line after a code 0, which
  // the scan takes as if it had read it.
  bool take_current = false;
  // Set when it ended on its code 0: the next line is a name.
  bool after_code0 = false;
  while (has_entities && (take_current || !AtEndOfInput(state))) {
    Kind kind = Kind::kNone;
    if (take_current) {
      take_current = false;
      kind = ScanKindOf(state.CurLine, settings, state);
      if (kind == Kind::kNone && !AtEndOfInput(state)) continue;
    } else {
      EndMarkerWatch end(state);
      SkipToEntityName(
          state, after_code0 || IsGroupCode(state, *state.LastRead, kCode0),
          [&](std::string_view line) {
            kind = ScanKindOf(line, settings, state);
            return kind != Kind::kNone;
          },
          [&](std::string_view line, uint64_t) { end.See(state, line); });
    }
    result.Progress(state.LineNumber, state.CurLine, state.Texts);
    if (kind != Kind::kNone) state.EntityKind = kind;
    if (AtEndOfInput(state)) continue;
    const uint64_t name_line = state.LineNumber;
    const bool wanted = IsWanted(state.EntityKind, settings) ||
                        (state.EntityKind == Kind::kInsert && state.UseBlockContents);
    const EntityEnd entity_end = wanted
                                     ? ExtractEntity(state, name_line)
                                     : PassEntity(state, name_line);
    if (entity_end == EntityEnd::kInputEnded) {
      result.Progress(state.LineNumber, state.CurLine, state.Texts);
    }
    take_current = entity_end == EntityEnd::kNameRead;
    after_code0 = entity_end == EntityEnd::kAtCode0;
  }
  // Every drawing ends with the group 0 EOF: without it the file was cut
  // short, and its last numbers may be cut too. A binary drawing that ends
  // inside a group was cut, wherever that is.
  if (!state.EndMarkerSeen && (has_entities || state.Input->EndedInsideGroup())) {
    throw InOutError(100, "Read beyond end of file");
  }
}

// Points the state's OpenRun at the run's reader, writer, held records and reporter
// for as long as it lives, and back at nothing when it ends, however the
// run ends: nothing in the state is left pointing at what the run freed.
class OpenRunScope {
 public:
  OpenRunScope(OpenRun& open, DxfLineReader& input, RecordWriter& output, HeldRecords& held,
               RunReporter& reporter)
      : open_(open) {
    open_ = OpenRun{&input, &output, &held, &reporter};
  }
  ~OpenRunScope() { open_ = OpenRun{}; }
  OpenRunScope(const OpenRunScope&) = delete;
  OpenRunScope& operator=(const OpenRunScope&) = delete;

 private:
  OpenRun& open_;
};

// The run between its start and its end, with the errors of ExtractionRun
// except that an allocation failure is still std::bad_alloc.
void Run(ExtractionState& state, const RunSettings& settings, RunReporter& reporter,
         FileAccess& files) {
  reporter.ClearResultList();
  reporter.AppendResultLine("Ergebnis :");
  state.Counts = {};
  state.VertexCount = 0;
  state.DecimalMark = settings.DecimalMark;
  state.CoordinateFormat = FieldFormat::ForCoordinates(settings.DigitsXY, settings.DecimalMark);
  state.HeightFormat = FieldFormat::ForHeight(settings.DigitsZ, settings.DecimalMark);
  state.UseElevation = settings.elevation;
  state.UseAttributes = settings.attributes;
  state.UseMtext = settings.mtext;
  state.Format = settings.format;
  state.ListAttributes = NeedsAttributeList(settings.format, settings.point_file);
  state.AttributeCount = 0;
  state.UseBlockContents = settings.block_contents;
  for (const ElementKindInfo& kind : kElementKinds) {
    state.ChosenKinds[static_cast<size_t>(kind.kind)] = settings.*kind.flag;
  }
  // Layer names are held in Windows-1252, so the patterns are too.
  std::string layers;
  AppendUtf8AsWindows1252(settings.layers, layers);
  state.Layers = LayerFilter(layers);
  state.Space = settings.space;
  state.FilterRecords = !state.Layers.PassesAll() || state.Space != DrawingSpace::kAll;
  state.TextsAreUtf8 = false;
  // The front ends refuse such settings; a run never writes a file they
  // would make wrong.
  if (std::string error = PointFileSettingsError(settings.format, settings.point_file,
                                                 settings.DigitsXY, settings.DigitsZ,
                                                 settings.DecimalMark);
      !error.empty()) {
    throw PointFileError(std::move(error));
  }
  state.InputCodePage = settings.input_code_page;
  state.OutputUtf8 = settings.output_utf8;
  state.TextsAreUtf8 = false;
  state.Texts.Start(kDefaultCodePage, state.OutputUtf8);
  if (state.InFileName.empty()) {
    reporter.SetInputStatus("Keine DXF-Datei ausgew\xC3\xA4hlt !", StatusHighlight::kError);
    state.OutFileName.clear();
    return;
  }
  std::unique_ptr<InputFile> input =
      Concerning(ErrorFile::kInput, [&] { return files.OpenInput(state.InFileName); });
  if (state.OutFileName.empty()) {
    reporter.SetOutputStatus("Keine Ausgabedatei ausgew\xC3\xA4hlt !", StatusHighlight::kError);
    return;
  }
  auto output = std::make_unique<RunOutput>(Concerning(
      ErrorFile::kOutput, [&] { return files.CreateOutput(state.OutFileName, *input); }));
  RunInput run_input(*input);
  DxfLineReader reader(run_input, &reporter);
  RecordWriter writer(std::move(output));
  // A point file's layout, when one is chosen: its records go through it.
  std::unique_ptr<PointFileWriter> point_file;
  if (state.Format != OutputFormat::kFixed) {
    point_file = std::make_unique<PointFileWriter>(state.Format, settings.point_file, state);
    writer.SetFormat(point_file.get());
  }
  writer.CountCodePoints(state.OutputUtf8);
  HeldRecords held;
  BlockContents blocks;
  const OpenRunScope open(state, reader, writer, held, reporter);
  state.Blocks = &blocks;
  state.LastRead = &state.CurLine;
  state.EndMarkerSeen = false;
  ResultReport result(reporter);
  // A drawing that another program changed while the run read it may have
  // mixed two versions into the records; an error it ran into is then
  // most likely of that making, and is reported as the change.
  auto throw_if_changed = [&] {
    Concerning(ErrorFile::kInput, [&] {
      if (input->ChangedSinceOpened()) throw InOutError(32);
    });
  };
  try {
    try {
      if (point_file) point_file->Begin(writer);
      ScanEntities(state, settings, result);
      throw_if_changed();
    } catch (ConversionError& error) {
      throw_if_changed();
      // A number's error is on the line just read (the value's own line)
      // unless it names its line itself.
      error.ShowTextIn(state.Texts);
      error.SetFile(ErrorFile::kInput);
      if (error.line() == 0) error.SetLine(state.LineNumber);
      throw;
    } catch (OverflowError& error) {
      throw_if_changed();
      error.SetFile(ErrorFile::kInput);
      if (error.line() == 0) error.SetLine(state.LineNumber);
      throw;
    } catch (LongLineError& error) {
      // Counted before it is read: the line is the one refused.
      throw_if_changed();
      error.SetFile(ErrorFile::kInput);
      error.SetLine(state.LineNumber);
      throw;
    } catch (InOutError& error) {
      if (error.code() == 100) throw_if_changed();
      if (error.file() == ErrorFile::kNone) error.SetFile(ErrorFile::kInput);
      throw;
    }
  } catch (...) {
    // Keep what was written: the records before the error belong on disk.
    // The error that ended the run is the one reported.
    try {
      writer.Close();
    } catch (...) {
    }
    throw;
  }
  // Close before the summary: a last write that fails must not follow a
  // report of success.
  writer.Close();
  if (point_file) {
    // Stake-out programs refuse or overwrite points that share a number.
    if (std::string line = DuplicateNumbersLine(point_file->numbers()); !line.empty()) {
      reporter.AppendResultLine(line);
    }
  }
  AppendSummary(state, state.LineNumber, result);
  state.OutFileName.clear();
}

}  // namespace

void ExtractionRun(ExtractionState& state, const RunSettings& settings, RunReporter& reporter) {
  ExtractionRun(state, settings, reporter, SystemFiles());
}

void ExtractionRun(ExtractionState& state, const RunSettings& settings, RunReporter& reporter,
                   FileAccess& files) {
  try {
    Run(state, settings, reporter, files);
  } catch (const std::bad_alloc&) {
    // By now the files are closed and what the run allocated is freed.
    throw OutOfMemoryError();
  }
}

}  // namespace tubral
