/*
 * Reads one entity's groups and keeps those its caller asked for. ReadTo walks the input with a
 * callback that tells code lines from value lines by where they stand relative to the name line.
 * Each code line's number waits in code_ until its value line comes; TakeValue then stores the
 * value in the shared ExtractionState, in the walk's own fields, or in the watch. ReadPoint reads
 * a point right after ReadTo found its code line. Once the code 0 has been seen, every later
 * ReadTo returns false at once.
 */
#include "engine/entities/entity_walk.h"

#include "engine/read/byte_strings.h"

namespace tubral {

EntityWalk::EntityWalk(ExtractionState& state, uint64_t name_line, GroupsToKeep keep,
                       EntityGroupWatch* watch)
    : state_(state), name_line_(name_line), keep_(keep), watch_(watch) {
  // An entity without a layer lies on layer 0, as CAD programs place it.
  if (keep_.layer) {
    // The state is shared across entities, so without this reset the previous entity's layer and
    // paper-space flag would carry over.
    state_.LayerName.assign(1, '0');
    state_.InPaperSpace = false;
  }
  if (keep_.block_name) state_.BlockName.clear();
  if (keep_.text) state_.TextValue.clear();
}

bool EntityWalk::Keeps(int code) const {
  switch (code) {
    // The seen flags make the first group win: a second 8 or 2 is skipped.
    case 8: return keep_.layer && !layer_seen_;
    case 2: return keep_.block_name && !block_name_seen_;
    case 1: return (keep_.text && !text_seen_) || (keep_.mtext && !mtext_last_seen_);
    case 3: return keep_.mtext;
    default:
      return (code == keep_.number && !number_.present) ||
             (watch_ != nullptr && watch_->Takes(code)) || (code == 67 && keep_.layer);
  }
}

bool EntityWalk::SeeCodeLine(std::string_view line) {
  const int code = CodeOfLine(line);
  if (code == 0) {
    at_code0_ = true;
    code_ = kNoCode;
    return false;
  }
  code_ = code;
  return true;
}

void EntityWalk::KeepText(std::string& target, std::string_view line, bool& seen) {
  AssignBytes(target, line);
  state_.Texts.ToOutput(target);
  seen = true;
}

void EntityWalk::TakeValue(std::string_view line, uint64_t number) {
  const int code = code_;
  // Cleared first so that each code line yields at most one taken value.
  code_ = kNoCode;
  if (!Keeps(code)) return;
  switch (code) {
    case 8:
      KeepText(state_.LayerName, line, layer_seen_);
      return;
    case 2:
      KeepText(state_.BlockName, line, block_name_seen_);
      return;
    case 1:
      if (keep_.text) {
        KeepText(state_.TextValue, line, text_seen_);
      } else {
        AssignBytes(mtext_last_, line);
        mtext_last_seen_ = true;
      }
      return;
    case 3:
      mtext_pieces_.append(line);
      return;
    case 67:
      // 1 puts the entity in paper space; blanks around it as for a code.
      state_.InPaperSpace = CodeOfLine(line) == 1;
      return;
    default:
      break;
  }
  if (code == keep_.number && !number_.present) {
    AssignBytes(number_.text, FullLine(state_, line));
    number_.line = number;
    number_.present = true;
  } else {
    // Reached only for a code that the watch took in Keeps, so watch_ is not null here.
    watch_->Take(state_, code, line, number);
  }
}

bool EntityWalk::ReadTo(int code, bool keep_line) {
  if (at_code0_) return false;
  // E.g. ReadPoint noted the code line after a point; its value is still unread.
  if (code_ == code) return true;
  if (AtEndOfInput(state_)) return false;
  bool found = false;
  auto see = [&](std::string_view line, uint64_t number) {
    if (!IsCodePlaceOfEntity(name_line_, number)) {
      if (code_ != kNoCode) TakeValue(line, number);
      // Only a value 0 before a code line EOF can be the end marker here,
      // in a drawing whose pairs were shifted: the walk stops at a code 0.
      value_zero_ = line.size() - 1 < 4 && (line.back() == '0' || line.back() == ' ') &&
                    HoldsCode(line, kCode0);
      return false;
    }
    // A code 0 stops NextUntil with that line as the last one read; found stays false.
    if (!SeeCodeLine(line)) return true;
    if (code_ < 0 && value_zero_ && line == "EOF") state_.EndMarkerSeen = true;
    found = code_ == code;
    // Forgetting the code makes the callback pass over its value line.
    if (!found && !Keeps(code_)) code_ = kNoCode;
    return found;
  };
  const std::string_view last = state_.Input->NextUntil(state_.LineNumber, see);
  if (!found || keep_line) KeepLine(state_, state_.CurLine, last);
  reached_input_end_ = AtEndOfInput(state_);
  return found;
}

void EntityWalk::PassPoint() { code_ = kNoCode; }

void EntityWalk::ReadPoint(GroupCode height) {
  code_ = kNoCode;
  ReadPointXY(state_);
  state_.HasHeight = false;
  // The point's lines were read outside the callback that sets this flag.
  value_zero_ = false;
  if (AtEndOfInput(state_)) return;
  ReadDxfLine(state_, state_.CurLine);
  if (!IsCodePlaceOfEntity(name_line_, state_.LineNumber)) return;
  if (HoldsCode(state_.CurLine, height)) {
    state_.HasHeight = true;
    ReadCoordinate(state_, state_.ZText, state_.ZValue, state_.ZForm);
    return;
  }
  // Noting the line lets the next ReadTo return at once on it, or stop if it is the code 0.
  SeeCodeLine(state_.CurLine);
}

}  // namespace tubral
