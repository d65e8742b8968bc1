/*
 * Reads the BLOCKS section group by group into BlockDefinitions, keeping of each block only the
 * entities whose records a run could write. Read pairs each code with its value. At a code 0,
 * Finish stores what groups_ gathered since the last one, then Begin picks a role from the new
 * name; other codes go through Take into groups_. A POLYLINE's VERTEX records and an INSERT's
 * ATTRIB records join the entity kept last, as long as no other entity comes between. What is kept
 * is counted through BlockDefinitions::Count, so a section past the memory limit throws midway.
 */
#include "engine/entities/block_section.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/entity_kinds.h"
#include "engine/entities/mtext.h"
#include "engine/read/line_operations.h"
#include "engine/numbers/numbers.h"
#include "engine/read/text_encoding.h"

namespace tubral {
namespace {

using Kind = ExtractionState::Kind;

// Whether the group `code` holds a double.
bool IsDoubleCode(int code) {
  // DXF gives floating-point values in codes 10–59, 110–149, 210–239 and 1010–1059; only these are
  // offered to ReadNumberAsIs, so codes such as 2, 70 or 66 are always read as text.
  return (code >= 10 && code <= 59) || (code >= 110 && code <= 149) ||
         (code >= 210 && code <= 239) || (code >= 1010 && code <= 1059);
}

// A whole number with blanks around it, or -1.
int64_t WholeNumber(std::string_view text) {
  // Only digits count: a sign, a decimal point, a letter or a blank string gives -1. For example,
  // " 12 " gives 12 and "-3" gives -1. The 2^40 bound ends the loop before value can overflow; any
  // digit left after it stops i short of the end, and the result is -1.
  size_t i = text.find_first_not_of(' ');
  int64_t value = 0;
  bool digits = false;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value < (int64_t{1} << 40)) {
    value = value * 10 + (text[i++] - '0');
    digits = true;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  return digits && i == text.size() ? value : -1;
}

// The groups of one entity (or of the BLOCK itself) as far as they matter.
struct Groups {
  // Layer 0 is where an entity without a group 8 lies.
  std::string layer = "0";
  std::string name, text, mtext_pieces, mtext_last;
  // The _seen flags keep the first value of a text group; repeats are ignored.
  bool layer_seen = false, name_seen = false, text_seen = false, mtext_last_seen = false;
  ContentPoint p10, p11;
  bool has10 = false, has11 = false;
  Extrusion direction;
  double elevation = 0;
  bool has38 = false;
  // Both hold -1 when their group is not a plain whole number, and 0 when it is absent.
  int64_t flags = 0, attributes_follow = 0;
  InsertGroups insert;
  std::vector<ContentPoint> vertices;  // a lightweight polyline's
};

class SectionReader {
 public:
  SectionReader(ExtractionState& state, BlockDefinitions& definitions)
      : state_(state), definitions_(definitions) {}

  void Read() {
    for (;;) {
      if (AtEndOfInput(state_)) break;
      const int code = CodeOfLine(ReadLineView(state_));
      // A code with no value line after it ends the read without being taken.
      if (AtEndOfInput(state_)) break;
      if (code == 0) {
        // The code 0 ends the previous record, so its groups are stored before the new name
        // overwrites name_.
        Finish();
        AssignBytes(name_, ReadLineView(state_));
        if (!Begin()) break;
        continue;
      }
      Take(code);
    }
    // The last record is still kept when the input ends without ENDSEC.
    Finish();
    CloseOpen();
  }

 private:
  enum class Role { kNone, kBlock, kEntity, kVertex, kAttribute };

  // Starts what the name read after a code 0 names; false at ENDSEC.
  bool Begin() {
    role_ = Role::kNone;
    // Every record starts from fresh groups, so values never leak from one entity to the next.
    groups_ = Groups{};
    if (name_ == "ENDSEC") return false;
    // VERTEX and ATTRIB leave the open polyline or insert open; without one they take no role, and
    // their groups are read and dropped.
    if (name_ == "VERTEX") {
      if (polyline_ != nullptr) role_ = Role::kVertex;
      return true;
    }
    if (name_ == "ATTRIB") {
      if (insert_trailer_ != nullptr) role_ = Role::kAttribute;
      return true;
    }
    // Any other name closes both, so vertices and attributes never attach across another entity.
    CloseOpen();
    if (name_ == "BLOCK") {
      role_ = Role::kBlock;
      // block_ stays null until StartBlock runs at the next code 0; for a layout block it stays
      // null, so the last branch skips that block's entities.
      block_ = nullptr;
    } else if (name_ == "ENDBLK") {
      // Entities after ENDBLK and before the next BLOCK belong to no block and are skipped.
      block_ = nullptr;
    } else if (block_ != nullptr) {
      kind_ = EntityKindOf(name_);
      if (kind_ == Kind::kMText && !state_.UseMtext) kind_ = Kind::kNone;
      // Inserts are kept even when their own element is not chosen, since their blocks may hold
      // kinds that are.
      if (kind_ != Kind::kNone &&
          (kind_ == Kind::kInsert || state_.ChosenKinds[static_cast<size_t>(ElementOf(kind_))])) {
        role_ = Role::kEntity;
      }
    }
    return true;
  }

  // A polyline's vertices and an insert's attributes end with any entity
  // but theirs.
  void CloseOpen() {
    polyline_ = nullptr;
    insert_trailer_ = nullptr;
  }

  double Number() {
    // A value the reader already took as a number is used as is; otherwise the text is parsed with
    // the run's decimal mark.
    if (number_ready_) return number_;
    return ParseCoordinate(value_, state_.DecimalMark);
  }

  void KeepText(std::string& target, bool& seen) {
    if (seen) return;
    // The text is copied and turned into its output form once, as it is read.
    AssignBytes(target, value_);
    state_.Texts.ToOutput(target);
    seen = true;
  }

  // Reads the value of the group `code` and takes it when it matters.
  void Take(int code) {
    number_ready_ = false;
    if (IsDoubleCode(code) && ReadNumberAsIs(state_, number_, form_)) {
      number_ready_ = true;
      // value_ is cleared, so Number() is the only way such a value is seen.
      value_ = {};
    } else {
      value_ = ReadLineView(state_);
    }
    // Groups of a record with no role are still read to keep the reader in step, then dropped.
    if (role_ == Role::kNone) return;
    Groups& g = groups_;
    // In a LWPOLYLINE each 10 starts a vertex and the 20 after it sets that vertex's y; a 20
    // before any 10 is dropped, and 30 is ignored because the height comes from 38.
    const bool lw = role_ == Role::kEntity && kind_ == Kind::kLwPolyline;
    switch (code) {
      case 1:
        if (role_ == Role::kEntity && kind_ == Kind::kMText) {
          // MTEXT's text is its code 3 pieces in order, followed by its first code 1; KeepEntity
          // joins them.
          if (!g.mtext_last_seen) AssignBytes(g.mtext_last, value_);
          g.mtext_last_seen = true;
        } else {
          KeepText(g.text, g.text_seen);
        }
        return;
      case 2: KeepText(g.name, g.name_seen); return;
      case 3:
        if (role_ == Role::kEntity && kind_ == Kind::kMText) g.mtext_pieces.append(value_);
        return;
      case 8: KeepText(g.layer, g.layer_seen); return;
      case 10:
        if (lw) {
          g.vertices.push_back({Number(), 0, 0, false});
        } else {
          g.p10.x = Number();
          g.has10 = true;
        }
        return;
      case 20:
        if (lw) {
          if (!g.vertices.empty()) g.vertices.back().y = Number();
        } else {
          g.p10.y = Number();
        }
        return;
      case 30:
        if (lw) return;
        g.p10.z = Number();
        g.p10.has_height = true;
        return;
      case 11: g.p11.x = Number(); g.has11 = true; return;
      case 21: g.p11.y = Number(); return;
      case 31: g.p11.z = Number(); g.p11.has_height = true; return;
      case 38: g.elevation = Number(); g.has38 = true; return;
      // Codes 41, 42 and 43 fill scale[0], scale[1] and scale[2].
      case 41: case 42: case 43: g.insert.scale[code - 41] = Number(); return;
      case 44: g.insert.column_spacing = Number(); return;
      case 45: g.insert.row_spacing = Number(); return;
      case 50: g.insert.rotation = Number(); return;
      case 66: g.attributes_follow = WholeNumber(value_); return;
      case 70: g.flags = WholeNumber(value_); return;
      case 71: g.insert.rows = WholeNumber(value_); return;
      // Codes 210, 220 and 230 fill n[0], n[1] and n[2]; for example, 230 / 10 - 21 = 2.
      case 210: case 220: case 230: g.direction.n[code / 10 - 21] = Number(); return;
      default: return;
    }
  }

  // Keeps what the groups read since the last code 0 describe.
  void Finish() {
    // Runs at every code 0 and once at the end; role_ tells what kind of record the groups belong
    // to.
    switch (role_) {
      case Role::kNone: return;
      case Role::kBlock: return StartBlock();
      case Role::kEntity: return KeepEntity();
      case Role::kVertex: return KeepVertex();
      case Role::kAttribute: return KeepAttribute();
    }
  }

  void StartBlock() {
    // The layouts' own blocks hold what the entities section or another
    // layout shows; nothing inserts them.
    const std::string folded = FoldedName(groups_.name);
    // The name is folded to lower case, so a name such as "*Paper_Space0" matches too; block_
    // stays null and the layout's entities are not kept.
    if (folded.starts_with("*model_space") || folded.starts_with("*paper_space")) return;
    block_ = &definitions_.Start(groups_.name);
    block_->base = groups_.p10;
    // flags >= 0 keeps an unreadable 70, which WholeNumber gives as -1 with every bit set, from
    // counting as external.
    block_->external = groups_.flags >= 0 && (groups_.flags & 4) != 0;
  }

  // `p` moved out of the entity's own plane into the block's system; a
  // point without height lies at height 0 there, and gets one.
  ContentPoint InBlock(ContentPoint p) const {
    const Extrusion& direction = groups_.direction;
    // When the direction moves no points, the point is kept as read, has_height included.
    if (!direction.MovesPoints()) return p;
    const Point3 world = direction.ToWorld({p.x, p.y, p.has_height ? p.z : 0});
    return {world.x, world.y, world.z, true};
  }

  void AddPoint(BlockEntity& entity, const ContentPoint& p) {
    block_->points.push_back(p);
    ++entity.point_count;
  }

  uint32_t AddText(std::string text) {
    block_->texts.push_back(std::move(text));
    return static_cast<uint32_t>(block_->texts.size() - 1);
  }

  void KeepEntity() {
    Groups& g = groups_;
    BlockEntity entity;
    entity.kind = kind_;
    // first_point is taken before any point is added; the entity's points are points[first_point,
    // first_point + point_count).
    entity.first_point = static_cast<uint32_t>(block_->points.size());
    switch (kind_) {
      // LINE, ELLIPSE, POINT and MTEXT points are kept as read, while CIRCLE, ARC and TEXT points
      // go through InBlock, since DXF gives the latter in the entity's own plane.
      case Kind::kLine:
        // An entity without a group 10 is dropped before anything is counted or its layer is
        // registered.
        if (!g.has10) return;
        AddPoint(entity, g.p10);
        if (g.has11) AddPoint(entity, g.p11);
        break;
      case Kind::kCircle:
      case Kind::kArc:
        if (!g.has10) return;
        AddPoint(entity, InBlock(g.p10));
        break;
      case Kind::kText:
        if (!g.has10) return;
        AddPoint(entity, InBlock(g.p10));
        entity.text = AddText(g.text);
        break;
      case Kind::kEllipse:
      case Kind::kPoint:
        if (!g.has10) return;
        AddPoint(entity, g.p10);
        break;
      case Kind::kMText: {
        if (!g.has10) return;
        AddPoint(entity, g.p10);
        // The pieces from code 3 come first; for example, pieces "AB" and a last "C" give "ABC"
        // before MtextPlainTextForOutput.
        entity.text = AddText(MtextPlainTextForOutput(g.mtext_pieces + g.mtext_last, state_.Texts));
        break;
      }
      case Kind::kInsert: {
        if (!g.has10) return;
        InsertPlacement& insert = block_->inserts.emplace_back();
        insert.block_name = g.name;
        insert.point = g.p10;
        insert.direction = g.direction;
        insert.groups = g.insert;
        // Group 70 of an INSERT is its column count; an absent (0) or unreadable (-1) one is
        // stored as is.
        insert.columns = g.flags;
        entity.insert = static_cast<uint32_t>(block_->inserts.size() - 1);
        // The insert's text starts as its block name, and ATTRIB records may append to it.
        entity.text = AddText(g.name);
        // Only attributes_follow of exactly 1 opens the trailer, and only when the run uses
        // attributes.
        if (g.attributes_follow == 1 && state_.UseAttributes) {
          insert_trailer_ = &block_->texts.back();
          insert_block_ = block_;
        }
        // The placement is counted here; the name kept as text is counted with the entity below.
        definitions_.Count(*block_, sizeof(InsertPlacement) + 2 * g.name.size());
        break;
      }
      case Kind::kLwPolyline:
        for (ContentPoint p : g.vertices) {
          // A lightweight polyline lies at its elevation; it shows as the
          // height only where elevations are wanted or the plane moves.
          p.z = g.has38 ? g.elevation : 0;
          p.has_height = g.has38 && state_.UseElevation;
          if (g.direction.MovesPoints()) {
            const Point3 world = g.direction.ToWorld({p.x, p.y, p.z});
            p = {world.x, world.y, world.z, true};
          }
          AddPoint(entity, p);
        }
        // A LWPOLYLINE with no vertex keeps nothing.
        if (entity.point_count == 0) return;
        break;
      case Kind::kPolyline: {
        // 3D polylines (8), polygon meshes (16) and polyface meshes (64)
        // have their vertices in the block's system already.
        constexpr int64_t kWorldVertices = 8 | 16 | 64;
        // A flat (2D) polyline's vertices lie in its plane at the POLYLINE's elevation; an
        // unreadable 70 (-1) counts as not flat, so its vertices are kept as read.
        polyline_flat_ = g.flags >= 0 && (g.flags & kWorldVertices) == 0;
        polyline_elevation_ = g.p10.z;
        // Only a given, non-zero elevation is pushed into the vertices; with z 0, vertices without
        // a height keep none unless the direction moves them.
        polyline_elevated_ = polyline_flat_ && g.p10.has_height && g.p10.z != 0;
        polyline_direction_ = g.direction;
        break;
      }
      case Kind::kNone:
        return;
    }
    // The layer is registered only for entities that pass the early returns above.
    entity.layer = definitions_.LayerIndex(g.layer);
    block_->entities.push_back(entity);
    // A POLYLINE has no points yet at this step; each VERTEX counts its own.
    uint64_t bytes = sizeof(BlockEntity) + entity.point_count * sizeof(ContentPoint);
    if (kind_ == Kind::kText || kind_ == Kind::kMText || kind_ == Kind::kInsert) {
      // texts.back() is the text this entity has just added.
      bytes += sizeof(std::string) + block_->texts.back().size();
    }
    definitions_.Count(*block_, bytes);
    if (kind_ == Kind::kPolyline) {
      // Its vertices follow in points with nothing in between, because any other entity closes the
      // polyline first.
      polyline_ = &block_->entities.back();
      polyline_block_ = block_;
    }
  }

  void KeepVertex() {
    const Groups& g = groups_;
    // A vertex without a group 10, or one after the polyline was closed, is dropped.
    if (!g.has10 || polyline_ == nullptr) return;
    ContentPoint p = g.p10;
    // For example, a flat polyline at elevation 3 gives a vertex (1, 2) the point (1, 2, 3) with a
    // height.
    if (polyline_elevated_) {
      p.z = polyline_elevation_;
      p.has_height = true;
    }
    if (polyline_flat_ && polyline_direction_.MovesPoints()) {
      const Point3 world = polyline_direction_.ToWorld({p.x, p.y, p.has_height ? p.z : 0});
      p = {world.x, world.y, world.z, true};
    }
    polyline_block_->points.push_back(p);
    ++polyline_->point_count;
    definitions_.Count(*polyline_block_, sizeof(ContentPoint));
  }

  void KeepAttribute() {
    if (insert_trailer_ == nullptr) return;
    std::string& trailer = *insert_trailer_;
    const size_t before = trailer.size();
    // For example, the trailer "SYM" with an ATTRIB of tag TAG and value X becomes "SYM TAG=X";
    // only the growth is counted.
    trailer += ' ';
    trailer += groups_.name;
    trailer += '=';
    trailer += groups_.text;
    definitions_.Count(*insert_block_, trailer.size() - before);
  }

  ExtractionState& state_;
  BlockDefinitions& definitions_;
  std::string name_;              // the name after the last code 0
  std::string_view value_;        // the value just read, as text
  double number_ = 0;             // or as the number the reader held
  DecimalForm form_;
  // True while number_, not value_, holds the value just read.
  bool number_ready_ = false;
  Role role_ = Role::kNone;
  Kind kind_ = Kind::kNone;
  Groups groups_;
  BlockDefinition* block_ = nullptr;  // the block being read, when kept
  // The polyline whose vertices follow, and how they lie.
  BlockEntity* polyline_ = nullptr;
  BlockDefinition* polyline_block_ = nullptr;
  bool polyline_flat_ = false, polyline_elevated_ = false;
  double polyline_elevation_ = 0;
  Extrusion polyline_direction_;
  // The trailer of the insert whose attributes follow.
  std::string* insert_trailer_ = nullptr;
  BlockDefinition* insert_block_ = nullptr;
};

}  // namespace

// Reads groups from the current position to ENDSEC or the end of input, adding the blocks to
// `definitions`.
void ReadBlocksSection(ExtractionState& state, BlockDefinitions& definitions) {
  SectionReader(state, definitions).Read();
}

}  // namespace tubral
