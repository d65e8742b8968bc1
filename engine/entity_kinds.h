// The kinds of element a run extracts, in one place: the flag of RunSettings
// that chooses each, its name on the command line, the label of its
// records, the summary line that counts them, and the DXF entity names
// that give it. Front ends, the run and the tests take them from here.
#ifndef TUBRAL_ENGINE_ENTITY_KINDS_H_
#define TUBRAL_ENGINE_ENTITY_KINDS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/extraction.h"

namespace tubral {

struct ElementKindInfo {
  ElementKind kind;
  std::string_view option;  // its name in --kinds
  bool RunSettings::*flag;  // the setting that chooses it
  std::string_view label;   // the label of its records (a line's start)
  // The summary line: the count, then this text. Polylines add the
  // vertices: "<n> Polylinien mit insgesamt <v> Stuetzpunkten ausgegeben."
  std::string_view summary;
  int summary_place;        // 0 for the first summary line
};

/// Indexed by ElementKind. Labels are Windows-1252, as the output file
/// holds them; summaries UTF-8, as the result list does.
inline constexpr std::array<ElementKindInfo, kElementKindCount> kElementKinds = {{
    {ElementKind::kLines, "lines", &RunSettings::lines, "Linienanfang",
     " Linienpunkte ausgegeben.", 4},
    {ElementKind::kPolylines, "polylines", &RunSettings::polylines, "Polylinie",
     " Polylinien mit insgesamt ", 7},
    {ElementKind::kCircles, "circles", &RunSettings::circles, "Kreiszentrum",
     " Kreismittelpunkte ausgegeben.", 2},
    {ElementKind::kArcs, "arcs", &RunSettings::arcs, "Bogenzentrum", " Bogenzentren ausgegeben.", 3},
    {ElementKind::kEllipses, "ellipses", &RunSettings::ellipses, "Ellipsenmittelpunkt",
     " Ellipsenmittelpunkte ausgegeben.", 0},
    {ElementKind::kBlocks, "blocks", &RunSettings::blocks, "Blockeinf\xFCgepunkt",
     " Blockeinf\xC3\xBCgepunkte ausgegeben.", 6},
    {ElementKind::kPoints, "points", &RunSettings::points, "Punkt", " Punkte ausgegeben.", 5},
    {ElementKind::kTexts, "texts", &RunSettings::texts, "TEXT", " Texte ausgegeben.", 1},
}};

/// The end of a line, the one kind with a second label.
inline constexpr std::string_view kLineEndLabel = "Linienende";

/// The kind's row of kElementKinds.
constexpr const ElementKindInfo& InfoOf(ElementKind kind) {
  return kElementKinds[static_cast<size_t>(kind)];
}

/// The entity names the scan takes, with the entity kind each sets and the
/// element kind it yields; the row of an entity kind k is k - 1.
struct EntityName {
  std::string_view name;
  ExtractionState::Kind entity;
  ElementKind element;
};
inline constexpr std::array<EntityName, 10> kEntityNames = {{
    {"ELLIPSE", ExtractionState::Kind::kEllipse, ElementKind::kEllipses},
    {"TEXT", ExtractionState::Kind::kText, ElementKind::kTexts},
    {"CIRCLE", ExtractionState::Kind::kCircle, ElementKind::kCircles},
    {"LINE", ExtractionState::Kind::kLine, ElementKind::kLines},
    {"INSERT", ExtractionState::Kind::kInsert, ElementKind::kBlocks},
    {"LWPOLYLINE", ExtractionState::Kind::kLwPolyline, ElementKind::kPolylines},
    {"POLYLINE", ExtractionState::Kind::kPolyline, ElementKind::kPolylines},
    {"POINT", ExtractionState::Kind::kPoint, ElementKind::kPoints},
    {"ARC", ExtractionState::Kind::kArc, ElementKind::kArcs},
    // Only with AppliedSettings::UseMtext (ScanKindOf).
    {"MTEXT", ExtractionState::Kind::kMText, ElementKind::kTexts},
}};

/// The entity kind a line names, or kNone. Called for every line after a
/// code 0, so it looks at the first letter first; the table above is the
/// truth, which EntityKindOfAgrees checks at compile time.
constexpr ExtractionState::Kind EntityKindOf(std::string_view line) {
  using Kind = ExtractionState::Kind;
  if (line.size() < 3 || line.size() > 10) return Kind::kNone;
  auto is = [&](std::string_view name, Kind kind) { return line == name ? kind : Kind::kNone; };
  switch (line[0]) {
    case 'A': return is("ARC", Kind::kArc);
    case 'C': return is("CIRCLE", Kind::kCircle);
    case 'E': return is("ELLIPSE", Kind::kEllipse);
    case 'I': return is("INSERT", Kind::kInsert);
    case 'L': return line.size() == 4 ? is("LINE", Kind::kLine) : is("LWPOLYLINE", Kind::kLwPolyline);
    case 'M': return is("MTEXT", Kind::kMText);
    case 'P': return line.size() == 5 ? is("POINT", Kind::kPoint) : is("POLYLINE", Kind::kPolyline);
    case 'T': return is("TEXT", Kind::kText);
    default: return Kind::kNone;
  }
}

constexpr bool EntityKindOfAgrees() {
  for (const EntityName& entry : kEntityNames) {
    if (EntityKindOf(entry.name) != entry.entity) return false;
  }
  return EntityKindOf("SEQEND") == ExtractionState::Kind::kNone &&
         EntityKindOf("LINES") == ExtractionState::Kind::kNone;
}
static_assert(EntityKindOfAgrees(), "EntityKindOf knows every name of kEntityNames");

/// The element kind an entity kind yields. REQUIRES: kind is not kNone.
inline ElementKind ElementOf(ExtractionState::Kind kind) {
  return kEntityNames[static_cast<size_t>(kind) - 1].element;
}

/// Whether the settings choose the kind that `kind` yields.
inline bool IsWanted(ExtractionState::Kind kind, const RunSettings& settings) {
  return kind != ExtractionState::Kind::kNone && settings.*InfoOf(ElementOf(kind)).flag;
}

/// The entity kind a line names for the scan of a run with `settings`,
/// applied as `applied`: MTEXT is a name only when it is read as a text.
inline ExtractionState::Kind ScanKindOf(std::string_view line, const RunSettings& settings,
                                        const AppliedSettings& applied) {
  const ExtractionState::Kind kind = EntityKindOf(line);
  if (kind == ExtractionState::Kind::kMText && !(applied.UseMtext && settings.texts)) {
    return ExtractionState::Kind::kNone;
  }
  return kind;
}

constexpr bool RowsFollowTheEntityKinds() {
  for (size_t i = 0; i < kEntityNames.size(); ++i) {
    if (static_cast<size_t>(kEntityNames[i].entity) != i + 1) return false;
  }
  for (size_t i = 0; i < kElementKinds.size(); ++i) {
    if (static_cast<size_t>(kElementKinds[i].kind) != i) return false;
  }
  return true;
}
static_assert(RowsFollowTheEntityKinds(), "the tables' rows follow their enums");

}  // namespace tubral

#endif  // TUBRAL_ENGINE_ENTITY_KINDS_H_
