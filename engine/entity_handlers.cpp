// The work of each entity kind; polylines have their own file.
#include "engine/entity_handlers.h"

#include <string>

#include "engine/entity_kinds.h"
#include "engine/errors.h"
#include "engine/line_operations.h"
#include "engine/numbers.h"
#include "engine/planar_records.h"
#include "engine/polylines.h"
#include "engine/record_writer.h"
#include "engine/text_encoding.h"

namespace tubral {
namespace {

using Kind = ExtractionState::Kind;

// SkipToLine that shows the lines to `watch` when there is one.
void SkipToCode(ExtractionState& state, GroupCode code, EntityGroupWatch* watch) {
  if (watch == nullptr) {
    SkipToLine(state, code);
    return;
  }
  SkipToLineSeeing(state, code, [&](std::string_view line, uint64_t number) {
    watch->See(state, line, number);
  });
}

// The string of a TEXT, found from the line after CurLine. Padded files are
// searched for "  1" anywhere in a line, as drawings have always been read;
// unpadded ones for the bare code on a code line.
void ReadTextString(ExtractionState& state, EntityGroupWatch* watch) {
  if (state.Style == GroupCodeStyle::kPadded) {
    auto contains_code = [](std::string_view line) {
      return line.find(kCode1.padded) != std::string_view::npos;
    };
    if (watch == nullptr) {
      SkipUntil(state, contains_code);
    } else {
      SkipUntil(state, [&](std::string_view line, uint64_t number) {
        watch->SeeToEnd(state, line, number);
        return contains_code(line);
      });
    }
  } else if (watch == nullptr) {
    SkipToLine(state, kCode1);
  } else {
    SkipToLineSeeing(state, kCode1, [&](std::string_view line, uint64_t number) {
      watch->SeeToEnd(state, line, number);
    });
  }
  ReadDxfText(state, state.TextValue);
}

// ReadToEntityEnd for a planar entity: each line goes to `watch`, which
// notes the end marker too.
EntityEnd ReadToEntityEnd(ExtractionState& state, EntityGroupWatch& watch) {
  return ReadToEntityEnd(state, [&](std::string_view line, uint64_t number) {
    watch.SeeToEnd(state, line, number);
  });
}

// The ATTRIB entities behind a block insert, whose last line read is the
// group-code line 0 that ended it, up to the SEQEND or the first other
// entity: " TAG=VALUE" for each is appended to `trailer`.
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
    if (AtEndOfInput(state)) return EntityEnd::kInputEnded;
    SkipUntil(state, [&](std::string_view line, uint64_t number) {
      end.See(state, line);
      if (next != nullptr) {
        next->assign(line);
        next = nullptr;
        return false;
      }
      if (IsCodeOfEntity(state, name_line, number, line, kCode2)) next = &tag;
      if (IsCodeOfEntity(state, name_line, number, line, kCode1)) next = &value;
      return IsGroupCodeAt(state.Style, number, line, kCode0);
    });
    if (state.TextsAreUtf8) {
      ConvertUtf8ToWindows1252(tag);
      ConvertUtf8ToWindows1252(value);
    }
    trailer += ' ';
    trailer += tag;
    trailer += '=';
    trailer += value;
    if (!IsGroupCode(state, state.CurLine, kCode0)) return EntityEnd::kInputEnded;
  }
}

// A block insert in a run that wants attributes: its record is written once
// the attributes that follow it, if any, have been read.
EntityEnd ExtractInsertWithAttributes(ExtractionState& state, EntityGroupWatch& watch) {
  EntityEnd end = ReadToEntityEnd(state, watch);
  std::string trailer = state.BlockName;
  auto write = [&] {
    WriteHeldRecord(state, InfoOf(ElementKind::kBlocks).label, trailer);
    ++state.Count(ElementKind::kBlocks);
  };
  if (watch.attributes_follow() && end == EntityEnd::kScanGoesOn &&
      IsGroupCode(state, *state.LastRead, kCode0)) {
    try {
      end = ReadAttributes(state, trailer);
    } catch (RunError&) {
      write();
      throw;
    }
  }
  write();
  return end;
}

// The planar kinds' work on held records; the polylines' is in polylines.cpp.
EntityEnd ExtractHeldEntity(ExtractionState& state, EntityGroupWatch& watch) {
  const ElementKind element = ElementOf(state.EntityKind);
  std::string_view trailer;
  switch (state.EntityKind) {
    case Kind::kLwPolyline:
      ExtractLwPolyline(state, watch);
      return ReadToEntityEnd(state, watch);
    case Kind::kText:
      ReadTextString(state, &watch);
      trailer = state.TextValue;
      break;
    case Kind::kInsert:
      if (state.UseAttributes) return ExtractInsertWithAttributes(state, watch);
      trailer = state.BlockName;
      break;
    default:
      break;
  }
  WriteHeldRecord(state, InfoOf(element).label, trailer);
  ++state.Count(element);
  return ReadToEntityEnd(state, watch);
}

// The elevation of a lightweight polyline as the height of its plane, for
// vertices whose records show no height; null when it has none.
const double* PlaneHeight(ExtractionState& state, const LwElevation& elevation, double& value) {
  if (!elevation.present) return nullptr;
  try {
    value = ParseCoordinate(elevation.text, state.DecimalMark);
  } catch (RunError& error) {
    error.SetLine(elevation.line);
    throw;
  }
  return &value;
}

}  // namespace

void ReadCommonHeader(ExtractionState& state, EntityGroupWatch* watch, LwElevation& elevation) {
  SkipToCode(state, kCode8, watch);
  ReadDxfText(state, state.LayerName);
  if (state.EntityKind == Kind::kInsert) {
    SkipToCode(state, kCode2, watch);
    ReadDxfText(state, state.BlockName);
  }
  if (state.EntityKind == Kind::kPolyline) return;
  if (state.EntityKind == Kind::kLwPolyline && (state.UseElevation || watch != nullptr)) {
    ReadLwPolylineStart(state, watch, elevation);
  } else {
    SkipToCode(state, kCode10, watch);
    ReadPointXY(state);
    ReadHeight(state);
  }
  if (watch != nullptr && state.LastRead == &state.CurLine) {
    watch->See(state, state.CurLine, state.LineNumber);
  }
}

bool IsPlanarKind(Kind kind) {
  return kind == Kind::kCircle || kind == Kind::kArc || kind == Kind::kText ||
         kind == Kind::kInsert || kind == Kind::kLwPolyline || kind == Kind::kPolyline;
}

EntityEnd ExtractPlanarEntity(ExtractionState& state, uint64_t name_line) {
  EntityGroupWatch watch(state, name_line);
  LwElevation elevation;
  if (state.EntityKind == Kind::kPolyline) {
    // Its direction is known before its first vertex: nothing to hold.
    ReadCommonHeader(state, &watch, elevation);
    ExtractPolyline(state, watch);
    return EntityEnd::kScanGoesOn;
  }
  HoldRecords(state);
  EntityEnd end = EntityEnd::kScanGoesOn;
  try {
    ReadCommonHeader(state, &watch, elevation);
    end = ExtractHeldEntity(state, watch);
  } catch (RunError& error) {
    // What was read before an error stays in the output, as for any entity.
    if (error.file() != ErrorFile::kOutput) {
      try {
        FinishHeldRecords(state, watch.direction());
      } catch (...) {
      }
    }
    throw;
  }
  double plane_z = 0;
  const double* z = watch.direction().KeepsPoints() ? nullptr
                                                    : PlaneHeight(state, elevation, plane_z);
  FinishHeldRecords(state, watch.direction(), z);
  return end;
}

void ExtractLine(ExtractionState& state) {
  WriteRecord(state, InfoOf(ElementKind::kLines).label, "");
  ++state.Count(ElementKind::kLines);
  // Without a start height the line after the start's Y value may already
  // be the end's X group code.
  if (!IsGroupCode(state, state.CurLine, kCode11)) SkipToLine(state, kCode11);
  ReadPointXY(state);
  ReadHeight(state, kCode31);
  WriteRecord(state, kLineEndLabel, "");
  ++state.Count(ElementKind::kLines);
}

void ExtractEntity(ExtractionState& state) {
  switch (state.EntityKind) {
    case Kind::kEllipse:
    case Kind::kPoint: {
      const ElementKind element = ElementOf(state.EntityKind);
      WriteRecord(state, InfoOf(element).label, "");
      ++state.Count(element);
      break;
    }
    case Kind::kLine:
      ExtractLine(state);
      break;
    default:
      // The planar kinds go through ExtractPlanarEntity.
      break;
  }
}

}  // namespace tubral
