// The work of each entity kind; polylines and MTEXT have their own files.
#include "engine/entities/entity_handlers.h"

#include "engine/read/end_marker_watch.h"
#include "engine/entities/entity_group_watch.h"
#include <string>

#include "engine/entities/block_contents.h"
#include "engine/entities/record_filter.h"
#include "engine/entity_kinds.h"
#include "engine/errors.h"
#include "engine/read/line_operations.h"
#include "engine/entities/mtext.h"
#include "engine/entities/planar_records.h"
#include "engine/entities/polylines.h"
#include "engine/write/record_writer.h"
#include "engine/read/text_encoding.h"

namespace tubral {
namespace {

using Kind = ExtractionState::Kind;

std::string_view NameOf(Kind kind) { return kEntityNames[static_cast<size_t>(kind) - 1].name; }

// Writes the record of `element` with `trailer` and counts it.
void WriteCounted(ExtractionState& state, ElementKind element, std::string_view trailer) {
  WriteRecord(state, InfoOf(element).label, trailer);
  ++state.Count(element);
}

// Keeps the attribute apart as the `AttributeCount`th of the insert's.
void KeepAttribute(CurrentEntity& entity, const std::string& tag, const std::string& value) {
  if (entity.AttributeCount == entity.Attributes.size()) entity.Attributes.emplace_back();
  CurrentEntity::Attribute& kept = entity.Attributes[entity.AttributeCount++];
  kept.tag = tag;
  kept.value = value;
}

// The ATTRIB entities behind a block insert, whose last line read is the
// group-code line 0 that ended it, up to the SEQEND or the first other
// entity: " TAG=VALUE" for each is appended to `trailer`, and each is kept
// apart when the run lists them.
EntityEnd ReadAttributes(ExtractionState& state, std::string& trailer) {
  EndMarkerWatch end(state);
  std::string tag, value;
  for (;;) {
    if (AtEndOfInput(state)) return EntityEnd::kScanGoesOn;
    ReadDxfLine(state, state.CurLine);
    end.See(state, state.CurLine);
    if (state.CurLine == "SEQEND") {
      return AtEndOfInput(state) ? EntityEnd::kInputEnded : EntityEnd::kScanGoesOn;
    }
    if (state.CurLine != "ATTRIB") return EntityEnd::kNameRead;
    const uint64_t name_line = state.LineNumber;
    tag.clear();
    value.clear();
    std::string* next = nullptr;  // the text the next line is
    bool at_code0 = false;
    if (AtEndOfInput(state)) return EntityEnd::kInputEnded;
    SkipUntil(state, [&](std::string_view line, uint64_t number) {
      end.See(state, line);
      if (!IsCodePlaceOfEntity(name_line, number)) {
        if (next != nullptr) next->assign(line);
        next = nullptr;
        return false;
      }
      const int code = CodeOfLine(line);
      next = code == 2 ? &tag : code == 1 ? &value : nullptr;
      at_code0 = code == 0;
      return at_code0;
    });
    state.Texts.ToOutput(tag);
    state.Texts.ToOutput(value);
    if (state.ListAttributes) KeepAttribute(state, tag, value);
    trailer += ' ';
    trailer += tag;
    trailer += '=';
    trailer += value;
    if (!at_code0) return EntityEnd::kInputEnded;
  }
}

// ELLIPSE and POINT: the centre or position. A layer that follows the
// point is looked for before the record is written.
EntityEnd ExtractCentre(ExtractionState& state, uint64_t name_line) {
  EntityWalk walk(state, name_line, {.layer = true}, nullptr);
  if (!walk.ReadTo(10)) {
    ReportMissingPoint(state, name_line, NameOf(state.EntityKind));
    return EndOfWalk(walk);
  }
  walk.ReadPoint(kCode30);
  EntityEnd end = EndOfWalk(walk);
  if (!walk.layer_seen()) {
    walk.ReadToEnd();
    end = EndOfWalk(walk);
  }
  if (WritesEntity(state)) WriteCounted(state, ElementOf(state.EntityKind), "");
  return end;
}

// LINE: the start point (10, 20, 30) and the end point (11, 21, 31), each
// with its own height.
EntityEnd ExtractLine(ExtractionState& state, uint64_t name_line) {
  EntityWalk walk(state, name_line, {.layer = true}, nullptr);
  if (!walk.ReadTo(10)) {
    ReportMissingPoint(state, name_line, "LINE");
    return EndOfWalk(walk);
  }
  walk.ReadPoint(kCode30);
  // The layer and the space as known at the start point decide for both.
  const bool writes = WritesEntity(state);
  if (writes) WriteCounted(state, ElementKind::kLines, "");
  if (!walk.ReadTo(11)) {
    ReportMissingPoint(state, name_line, "LINE");
    return EndOfWalk(walk);
  }
  walk.ReadPoint(kCode31);
  if (!writes) return EndOfWalk(walk);
  WriteRecord(state, kLineEndLabel, "");
  ++state.Count(ElementKind::kLines);
  return EndOfWalk(walk);
}

// CIRCLE, ARC, TEXT and INSERT: one record in the entity's plane, written
// once the entity has been read to its end, since its direction, a text's
// string or a block's name may follow the point.
EntityEnd ExtractPlanarRecord(ExtractionState& state, uint64_t name_line) {
  const Kind kind = state.EntityKind;
  const ElementKind element = ElementOf(kind);
  const bool places_contents = kind == Kind::kInsert && state.UseBlockContents;
  EntityGroupWatch watch(places_contents);
  EntityWalk walk(state, name_line,
                  {.layer = true, .block_name = kind == Kind::kInsert, .text = kind == Kind::kText},
                  &watch);
  if (!walk.ReadTo(10)) {
    ReportMissingPoint(state, name_line, NameOf(kind));
    return EndOfWalk(walk);
  }
  walk.ReadPoint(kCode30);
  // The point in the insert's plane, before its record moves it.
  const ContentPoint point{state.XValue, state.YValue, state.HasHeight ? state.ZValue : 0,
                           state.HasHeight};
  std::string with_attributes;
  bool attributes_read = false;
  state.AttributeCount = 0;
  auto write = [&] {
    if (!WritesEntity(state)) return;
    // With contents placed, an insert is read also when its own record
    // is not chosen.
    if (places_contents && !state.ChosenKinds[static_cast<size_t>(ElementKind::kBlocks)]) return;
    const std::string_view trailer = attributes_read      ? std::string_view(with_attributes)
                                     : kind == Kind::kText   ? std::string_view(state.TextValue)
                                     : kind == Kind::kInsert ? std::string_view(state.BlockName)
                                                             : std::string_view("");
    WritePlanarRecord(state, InfoOf(element).label, trailer, watch.direction());
    ++state.Count(element);
  };
  EntityEnd end = EntityEnd::kScanGoesOn;
  try {
    walk.ReadToEnd();
    end = EndOfWalk(walk);
    if (kind == Kind::kInsert && (state.UseAttributes || state.ListAttributes) &&
        watch.attributes_follow() && walk.at_code0()) {
      with_attributes = state.BlockName;
      // Listed only, they stay out of the trailer.
      attributes_read = state.UseAttributes;
      end = ReadAttributes(state, with_attributes);
    }
  } catch (RunError& error) {
    // What was read before an error stays in the output, as for any entity.
    if (error.file() != ErrorFile::kOutput) write();
    throw;
  }
  write();
  if (places_contents && SpacePasses(state, state.InPaperSpace)) {
    InsertPlacement insert;
    insert.block_name = state.BlockName;
    insert.point = point;
    insert.direction = watch.direction();
    insert.groups = watch.insert();
    insert.columns = watch.flags();
    state.Blocks->Place(state, insert, state.LayerName, name_line);
  }
  return end;
}

}  // namespace

void ReportMissingPoint(ExtractionState& state, uint64_t name_line, std::string_view name) {
  if (AtEndOfInput(state)) return;
  std::string line = "Zeile " + std::to_string(name_line) + ": ";
  line += name;
  line += " ohne Punkt \xC3\xBC" "bergangen.";
  state.Reporter->AppendResultLine(line);
}

EntityEnd PassEntity(ExtractionState& state, uint64_t name_line) {
  // A classic polyline's own point is no vertex: its vertices follow as
  // entities of their own, which the scan passes over.
  if (state.EntityKind == Kind::kPolyline) return EntityEnd::kScanGoesOn;
  EntityWalk walk(state, name_line, {}, nullptr);
  if (walk.ReadTo(10)) walk.ReadPoint(kCode30);
  return walk.at_code0() ? EntityEnd::kAtCode0 : EntityEnd::kScanGoesOn;
}

EntityEnd ExtractEntity(ExtractionState& state, uint64_t name_line) {
  switch (state.EntityKind) {
    case Kind::kEllipse:
    case Kind::kPoint:
      return ExtractCentre(state, name_line);
    case Kind::kLine:
      return ExtractLine(state, name_line);
    case Kind::kCircle:
    case Kind::kArc:
    case Kind::kText:
    case Kind::kInsert:
      return ExtractPlanarRecord(state, name_line);
    case Kind::kLwPolyline:
      return ExtractLwPolyline(state, name_line);
    case Kind::kPolyline:
      return ExtractPolyline(state, name_line);
    case Kind::kMText:
      return ExtractMtext(state, name_line);
    case Kind::kNone:
      break;
  }
  return EntityEnd::kScanGoesOn;
}

void WritePlanarRecord(ExtractionState& state, std::string_view label, std::string_view trailer,
                       const Extrusion& direction) {
  if (direction.MovesPoints()) {
    MovePointToWorld(state, direction);
    state.HasHeight = true;
  }
  WriteRecord(state, label, trailer);
}

}  // namespace tubral
