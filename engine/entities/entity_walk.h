// The reading of one entity's groups: from the line after its name up to
// its end, the next group-code line 0, and never past it. Code lines stand
// at an odd distance from the name line, so a value that looks like a code
// is never taken for one, and the groups may come in any order.
#ifndef TUBRAL_ENGINE_ENTITY_WALK_H_
#define TUBRAL_ENGINE_ENTITY_WALK_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/extraction.h"
#include "engine/entities/entity_group_watch.h"
#include "engine/read/line_operations.h"

namespace tubral {

/// A number group of the entity kept as its text, for a caller that
/// converts it when it needs it (an elevation).
struct KeptNumber {
  bool present = false;
  std::string text;
  uint64_t line = 0;
};

/// Which groups the walk keeps, besides the point that its caller reads.
struct GroupsToKeep {
  bool layer = false;       // 8: LayerName, the first one; 67: InPaperSpace
  bool block_name = false;  // 2: BlockName, the first one
  bool text = false;        // 1: TextValue, the first one
  bool mtext = false;       // 3 and 1: an MTEXT's pieces and its last part
  int number = -1;          // a number group kept as text (38, 30), or -1
};

class EntityWalk {
 public:
  /// For the entity named on line `name_line`, the line read last. The
  /// groups `watch` takes (may be null) go to it.
  EntityWalk(ExtractionState& state, uint64_t name_line, GroupsToKeep keep,
             EntityGroupWatch* watch);

  /// Reads on to the code line of `code` and returns true, with that line
  /// in CurLine (unless `keep_line` is false: then CurLine is left alone,
  /// for a caller that reads on at once) and its value not yet read.
  /// Returns false when the entity or the input ended first; CurLine then
  /// holds the code 0 (or the last line). True at once when the code line
  /// read last is `code`.
  bool ReadTo(int code, bool keep_line = true);

  /// Reads on to the entity's end.
  void ReadToEnd() { ReadTo(-1); }

  /// Reads the point whose code line ReadTo found: its X, one line (the Y
  /// code), its Y, and when the next group is `height`, that height
  /// (HasHeight). Throws ConversionError or OverflowError.
  void ReadPoint(GroupCode height);

  /// Goes on behind a point that the caller read itself, whose last line
  /// was a value.
  void PassPoint();

  /// Whether the entity's code 0 has been read: CurLine holds it.
  bool at_code0() const { return at_code0_; }
  /// Whether a read of the walk went on until the input ended.
  bool reached_input_end() const { return reached_input_end_; }

  bool layer_seen() const { return layer_seen_; }
  bool block_name_seen() const { return block_name_seen_; }
  bool text_seen() const { return text_seen_; }
  /// The kept number group (GroupsToKeep::number).
  const KeptNumber& number() const { return number_; }
  /// An MTEXT's formatted text, taken from the walk: its 3 pieces in
  /// order, then its first 1.
  std::string TakeMtextPieces() {
    mtext_pieces_ += mtext_last_;
    return std::move(mtext_pieces_);
  }

 private:
  static constexpr int kNoCode = -2;

  // Notes the code line `line`; false for the code 0 that ends the entity.
  bool SeeCodeLine(std::string_view line);
  // Whether the value of `code` is kept or watched.
  bool Keeps(int code) const;
  // Takes `line`, numbered `number`, as the value of the code line seen last.
  void TakeValue(std::string_view line, uint64_t number);
  void KeepText(std::string& target, std::string_view line, bool& seen);

  ExtractionState& state_;
  uint64_t name_line_;
  GroupsToKeep keep_;
  EntityGroupWatch* watch_;
  bool value_zero_ = false;  // the value line read last holds 0
  int code_ = kNoCode;  // the code line read last, whose value is next
  bool at_code0_ = false;
  bool reached_input_end_ = false;
  bool layer_seen_ = false, block_name_seen_ = false, text_seen_ = false;
  bool mtext_last_seen_ = false;
  KeptNumber number_;
  std::string mtext_pieces_, mtext_last_;
};

}  // namespace tubral

#endif  // TUBRAL_ENGINE_ENTITY_WALK_H_
