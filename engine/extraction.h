// The extraction engine: one pass over a DXF drawing (ASCII or binary) that
// writes the coordinates of the chosen kinds of elements into a fixed-width
// text file.
//
// This is the engine's chief header. A front end (the window, the command
// line) owns exactly one ExtractionState for the life of the program, sets
// InFileName and OutFileName, fills a RunSettings and calls ExtractionRun.
// Everything the run has to say goes to the RunReporter and the output file.
//
// Threads: a run executes entirely on the caller's thread and calls the
// reporter from there. Nothing in the engine is shared or locked; separate
// states may run on separate threads.
//
// ExtractionRun is implemented in extraction_run.cpp; engine/README.md maps
// how a drawing flows from the reader through the scan, the header and the
// handlers to the record writer, and which file holds each step.
#ifndef TUBRAL_ENGINE_EXTRACTION_H_
#define TUBRAL_ENGINE_EXTRACTION_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/numbers/decimal_form.h"
#include "engine/errors.h"
#include "engine/numbers/field_format.h"
#include "engine/files/file_access.h"
#include "engine/run_reporter.h"
#include "engine/write/output_format.h"
#include "engine/text/drawing_texts.h"
#include "engine/entities/layer_filter.h"

namespace tubral {

class DxfLineReader;
class RecordWriter;
struct HeldRecords;
class BlockContents;

/// The eight kinds of element a run extracts, in the order of RunSettings's
/// flags. engine/entity_kinds.h holds what belongs to each: its flag, its
/// label, its summary line and the DXF names that give it.
enum class ElementKind : uint8_t {
  kLines, kPolylines, kCircles, kArcs, kEllipses, kBlocks, kPoints, kTexts
};
inline constexpr size_t kElementKindCount = 8;

/// Which of the drawing's spaces a run writes, by an entity's group 67.
enum class DrawingSpace : uint8_t { kAll, kModel, kPaper };

/// What a run extracts and how it writes numbers. Filled by the front end
/// for every run and passed by const reference; the defaults are the
/// window's defaults.
struct RunSettings {
  bool lines = true;      // "Linien": line start and end points
  bool polylines = true;  // "Polylinien": both polyline forms
  bool circles = true;    // "Kreise": circle centres
  bool arcs = true;       // "Bögen": arc centres
  bool ellipses = true;   // "Ellipsen": ellipse centres
  bool blocks = true;     // "Blöcke": block insertion points
  bool points = true;     // "Punkte": points
  bool texts = true;      // "Texte": text insertion points
  uint8_t DigitsXY = 3;   // decimal places of X and Y, 0..6
  uint8_t DigitsZ = 3;    // decimal places of the height, 0..6
  char DecimalMark = '.'; // the user's decimal mark, read and written
  // Lightweight polylines take their elevation (group code 38) as every
  // vertex's height. Off unless asked for (--elevation, or the window's
  // "Weitere Einstellungen").
  bool elevation = false;
  // Block inserts followed by attributes (ATTRIB) get " TAG=VALUE" for each
  // after the block name. Off unless asked for.
  bool attributes = false;
  // MTEXT is read as a text (label "MTEXT", its plain text as trailer) when
  // texts are chosen. Off unless asked for.
  bool mtext = false;
  // The output's layout (engine/write/output_format.h): the fixed-width
  // file unless asked for; point_file says how the other layouts write.
  OutputFormat format = OutputFormat::kFixed;
  PointFileSettings point_file;
  // The code page the drawing's texts are read in (a number of
  // KnownCodePages, kUtf8CodePage for UTF-8), whatever the drawing
  // declares; 0 reads them as the drawing declares (--input-encoding, the
  // window's "Zeichensatz der Zeichnung").
  unsigned input_code_page = 0;
  // Texts are written as UTF-8 and the fixed columns count characters;
  // otherwise in Windows-1252 (--output-encoding, "Ausgabe in UTF-8").
  bool output_utf8 = false;
  // Every block insert of the entities section also gives the records of
  // its block's entities of the chosen kinds, at world coordinates, nested
  // inserts followed. Off unless asked for.
  bool block_contents = false;
  // Layer patterns in UTF-8 ("MAUER, P*, !HILFS*", layer_filter.h); empty
  // writes every layer.
  std::string layers;
  // Model space only (group 67 not 1), paper space only, or both.
  DrawingSpace space = DrawingSpace::kAll;
};

/// Where a group-code comparison looks. Padded files write codes
/// right-aligned in three characters ("  8", " 10"); unpadded files write
/// them bare ("8", "10").
enum class GroupCodeStyle { kPadded, kUnpadded };

/// The files a front end chose; empty means none chosen. Set by the front
/// end. A run that ends normally, or stops for a missing name, empties
/// OutFileName. Both are paths in the platform's encoding.
struct RunFiles {
  std::string InFileName;
  std::string OutFileName;
};

/// Where the reading of the drawing stands. LineNumber counts every read of
/// the run, including reads at the end of the input; it is the 1-based
/// number of the line read last. engine/read/line_operations.h says what CurLine
/// holds after each read.
struct LineCursor {
  LineCursor() = default;
  // LastRead may point at CurLine: a copy would point into the original.
  LineCursor(const LineCursor&) = delete;
  LineCursor& operator=(const LineCursor&) = delete;

  std::string CurLine;
  uint64_t LineNumber = 0;
  // The string that holds the line read last: CurLine, or the target of
  // the last ReadDxfLine (XText, LayerName, ... of the CurrentEntity). A
  // name counts as an entity only right after a group-code line 0, so the
  // scan starts from the line before it.
  const std::string* LastRead = &CurLine;
  // Whether the drawing's end marker (group 0 with the value EOF) has been
  // read after the ENTITIES line: a drawing without it was cut short.
  bool EndMarkerSeen = false;
};

/// How the drawing writes its lines, found by the scan on its way to the
/// ENTITIES section.
struct DrawingStyle {
  GroupCodeStyle Style = GroupCodeStyle::kPadded;
  // The drawing stores its texts as UTF-8 ($ACADVER AC1021 or later, or
  // read so on request); false until the section search has found that.
  bool TextsAreUtf8 = false;
  // How the texts are read and written: the code page the drawing declares
  // ($DWGCODEPAGE) or the one asked for, chosen by the section search.
  DrawingTexts Texts;
};

/// The entity being read: its kind, its texts and its point as read last.
/// LayerName, BlockName and TextValue hold their characters as the output
/// file wants them (DrawingTexts::ToOutput): in Windows-1252, or UTF-8.
struct CurrentEntity {
  enum class Kind {
    kNone, kEllipse, kText, kCircle, kLine, kInsert,
    kLwPolyline, kPolyline, kPoint, kArc, kMText
  };
  Kind EntityKind = Kind::kNone;
  std::string LayerName;
  std::string BlockName;
  std::string TextValue;

  // The point: its coordinates as their texts and their values.
  std::string XText, YText, ZText;
  // Whether the point has a height; without one the record shows "NIL" and
  // ZText and ZValue say nothing.
  bool HasHeight = false;
  double XValue = 0, YValue = 0, ZValue = 0;
  // The decimals those values were read from, when the texts were short
  // ones: the record writer takes the digits from there. A form describes
  // only the double it was read as, so an old one is simply not used.
  DecimalForm XForm, YForm, ZForm;

  // A block insert's attributes, when the run keeps them apart
  // (AppliedSettings::ListAttributes): the first AttributeCount entries,
  // reused from one insert to the next. Windows-1252 like the texts above.
  struct Attribute {
    std::string tag, value;
  };
  std::vector<Attribute> Attributes;
  size_t AttributeCount = 0;
  // Whether the entity's group 67 puts it in paper space.
  bool InPaperSpace = false;
};

/// The run's settings as the reading, the handlers and the record writer
/// apply them, copied from RunSettings when the run starts: nothing past
/// the scan's choice of kinds reads RunSettings.
struct AppliedSettings {
  char DecimalMark = '.';  // read; the formats write it
  // X and Y (RunSettings::DigitsXY), the height (RunSettings::DigitsZ).
  FieldFormat CoordinateFormat = FieldFormat::ForCoordinates(0, '.');
  FieldFormat HeightFormat = FieldFormat::ForHeight(0, '.');
  bool UseElevation = false;   // RunSettings::elevation
  bool UseAttributes = false;  // RunSettings::attributes
  bool UseMtext = false;       // RunSettings::mtext
  OutputFormat Format = OutputFormat::kFixed;  // RunSettings::format
  // Inserts keep their attributes apart (CurrentEntity::Attributes) for
  // point numbers, codes or attribute columns, with or without
  // UseAttributes.
  bool ListAttributes = false;
  unsigned InputCodePage = 0;  // RunSettings::input_code_page
  bool OutputUtf8 = false;     // RunSettings::output_utf8
  // RunSettings::block_contents, with the kinds chosen, by ElementKind.
  bool UseBlockContents = false;
  std::array<bool, kElementKindCount> ChosenKinds{};
  // RunSettings::layers, RunSettings::space; FilterRecords when either
  // lets less than all pass.
  LayerFilter Layers;
  DrawingSpace Space = DrawingSpace::kAll;
  bool FilterRecords = false;
};

/// Records written per element kind in the run, indexed by ElementKind
/// (Count). The polylines' count counts polylines of both forms and is the
/// running number of the current one; VertexCount counts their vertex
/// records.
struct RunCounters {
  std::array<uint64_t, kElementKindCount> Counts{};
  uint64_t VertexCount = 0;
  uint64_t& Count(ElementKind kind) { return Counts[static_cast<size_t>(kind)]; }
  uint64_t Count(ElementKind kind) const { return Counts[static_cast<size_t>(kind)]; }
};

/// What a run has open: the reader of the input drawing, the writer of the
/// output file, the records held back (planar_records.h) and the caller's
/// reporter, for the notes that entities give on the way. The run owns the
/// first three and points these at them only while it lasts; null between
/// runs.
struct OpenRun {
  DxfLineReader* Input = nullptr;
  RecordWriter* Output = nullptr;
  HeldRecords* Held = nullptr;
  RunReporter* Reporter = nullptr;
  // The block definitions and what placing them noted (block_contents.h).
  BlockContents* Blocks = nullptr;
};

/// The single record of engine state, made of the parts above so that a
/// function that needs one part can take just that. Created empty, it keeps
/// between runs the file names, the texts and values of the last entity and
/// the counters of the last run.
struct ExtractionState : RunFiles,
                         LineCursor,
                         DrawingStyle,
                         CurrentEntity,
                         AppliedSettings,
                         RunCounters,
                         OpenRun {
  ExtractionState() = default;
  ExtractionState(const ExtractionState&) = delete;
  ExtractionState& operator=(const ExtractionState&) = delete;
};

/// Performs one extraction run over state.InFileName into state.OutFileName.
///
/// Reports through `reporter` only: the result list ("Ergebnis :", a progress
/// line per entity found, the summary), the two status messages for missing
/// file names, and progress of the bytes read.
///
/// Throws ConversionError, OverflowError, InOutError or OutOfMemoryError
/// (engine/errors.h), or PointFileError (engine/write/point_file_writer.h)
/// for a record a point file cannot hold or settings it cannot take; the
/// run then stops where the error happened. Any
/// allocation that fails becomes OutOfMemoryError; any other exception from
/// the reporter ends the run the same way and is passed on unchanged. Both files are closed by then, the records written before the
/// error are in the output file, the summary is not appended and
/// OutFileName keeps its value. The input file is never written; an output
/// that is the input file itself (by identity) is refused with InOutError
/// 32 before anything is created or emptied. A drawing that another program
/// changed while the run read it ends the run with InOutError 32 when the
/// input is all read, since the records may mix its old and new content.
///
/// Places above 6 (settings.DigitsXY, settings.DigitsZ) are taken as 6.
void ExtractionRun(ExtractionState& state, const RunSettings& settings,
                   RunReporter& reporter);

/// The same run with files opened through `files`: the seam that lets tests
/// make reading, writing or closing fail.
void ExtractionRun(ExtractionState& state, const RunSettings& settings,
                   RunReporter& reporter, FileAccess& files);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_EXTRACTION_H_
