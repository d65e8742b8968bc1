// Binary DXF read as the lines of the ASCII DXF that holds the same groups.
//
// A binary drawing starts with the 22-byte marker "AutoCAD Binary DXF", CR,
// LF, 0x1A, NUL. Each group then gives two lines: its code right-aligned in
// three characters ("  0", " 10", "1001"), then its value as text. Bytes such
// as CR, LF and 0x1A inside the data are plain data, except that a string's
// CR and LF become blanks: no line of the ASCII form can hold them, and in
// a layer or text they would split an output record.
//
// Codes take one byte (with 255 and two more bytes for codes above 254, as
// R12 wrote them) or two bytes throughout: the width is the one under which
// the first group reads as the start of a drawing.
#ifndef TUBRAL_ENGINE_BINARY_DXF_H_
#define TUBRAL_ENGINE_BINARY_DXF_H_

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/block_buffer.h"
#include "engine/decimal_form.h"
#include "engine/file_access.h"
#include "engine/read_progress.h"
#include "engine/run_reporter.h"

namespace tubral {

inline constexpr std::string_view kBinaryDxfMarker{"AutoCAD Binary DXF\r\n\x1A\0", 22};

/// Whether a file that begins with `start` may be a binary drawing: `start`
/// is the marker or the first part of it (or begins with it).
bool MayBeBinaryDxf(std::string_view start);

/// Whether a file that begins with `start` is a binary drawing.
inline bool IsBinaryDxf(std::string_view start) {
  return start.substr(0, kBinaryDxfMarker.size()) == kBinaryDxfMarker;
}

/// Writes the line a double of a binary drawing gives: the shortest text
/// that reads back as `value`, as std::to_chars writes it, "nan" for any
/// NaN. `out` has room for 48 bytes; returns the end.
char* WriteDoubleText(double value, char* out);

/// The kind of value a group code carries in binary form.
enum class BinaryValue { kDouble, kInt16, kInt32, kInt64, kByte, kChunk, kString };

/// The value kind of `code`, by the ranges of the DXF reference.
BinaryValue BinaryValueOf(int code);

/// Turns the groups of a binary drawing into lines. A file that ends inside
/// a group ends after the last complete group. Strings are handed out where
/// they lie in the read buffer, so a long one is held once, in a buffer
/// about its length; numbers get their text only when their line is read.
class BinaryDxfReader {
 public:
  /// Reads on from `file`, which must outlive the reader. `after_marker` are
  /// the bytes already read behind the marker (at most one block),
  /// `progress` counts what was read so far and goes on counting, and `eof`
  /// says whether the file has ended. Throws InOutError.
  BinaryDxfReader(InputFile& file, std::string_view after_marker, const ReadProgress& progress,
                  bool eof);

  /// The next line; empty once the groups have ended. The view stays valid
  /// until the next call of Next or ReleaseLongLine. Throws InOutError.
  std::string_view Next() {
    textless_ = false;
    if (value_next_) return NextValue();
    if (!have_group_) return {};
    value_next_ = true;
    return {code_line_, code_size_};
  }

  /// When the next line is the value of a group of doubles and that value
  /// is finite: true, with `value` set, `form` describing nothing (its
  /// places -1) and the line read, without its text ever being made. Otherwise false, and nothing is read.
  bool NextDouble(double& value, DecimalForm& form) {
    if (!value_next_ || kind_ != BinaryValue::kDouble) return false;
    const double number = std::bit_cast<double>(number_);
    if (!std::isfinite(number)) return false;
    value = number;
    form.places = -1;
    value_next_ = false;
    have_group_ = DecodeGroup(pos_);
    return true;
  }

  /// Next for a line that is only looked at: the line of a finite double
  /// comes without its text, as an empty view, since making the text would
  /// cost more than the rest of its reading and most such lines are passed
  /// over. FullLine gives the text to the few that take the number.
  std::string_view NextToLookAt() {
    if (value_next_ && kind_ == BinaryValue::kDouble &&
        std::isfinite(std::bit_cast<double>(number_))) {
      textless_double_ = number_;
      textless_ = true;
      value_next_ = false;
      have_group_ = DecodeGroup(pos_);
      return {};
    }
    return Next();
  }

  /// The line last read, `line`, with its text: made now when NextToLookAt
  /// gave it without.
  std::string_view FullLine(std::string_view line) {
    return textless_ ? DoubleLine(textless_double_) : line;
  }

  /// DxfLineReader::NextUntil for a binary drawing, whose `stop` is shown
  /// the lines of NextToLookAt. The line returned has its text.
  template <typename Stop>
  std::string_view NextUntil(uint64_t& number, Stop stop) {
    for (;;) {
      const std::string_view line = NextToLookAt();
      if (stop(line, ++number) || AtEnd()) return FullLine(line);
    }
  }

  /// True when no line is left.
  bool AtEnd() const { return !have_group_; }

  /// DxfLineReader::ReleaseLongLine: the buffer goes back to its usual size
  /// unless the group ahead needs more.
  void ReleaseLongLine();

 private:
  // Next for a value line: its text, with the next group decoded behind it.
  std::string_view NextValue();
  // The line of the double whose bits are `bits`, in value_text_.
  std::string_view DoubleLine(uint64_t bits);
  // Decodes the group at pos_ into the fields below; false when the data
  // ends before it is complete. The bytes from `keep` on stay in the buffer.
  bool DecodeGroup(size_t keep);
  // The slow parts of DecodeGroup, for groups that reach past the data.
  bool ReadCode(int& code);
  bool ReadValue();
  // ReadValue for a string whose end lies within kShortString bytes of
  // pos_, in the data: false, with nothing taken, for any other.
  bool TakeShortString();
  static constexpr size_t kShortString = 32;
  // Sets the code line and the value kind for `code`.
  void SetCode(int code);
  // Makes `count` bytes available from pos_ on; false when the file ends
  // first.
  bool Have(size_t count) {
    return bytes_.end() - pos_ >= count || ReadMore(count);
  }
  bool ReadMore(size_t count);
  // Whether the first group reads as a drawing's start with codes of the
  // width `wide`: code 0 with "SECTION", or a 999 comment and then code 0.
  bool StartsPlausibly(bool wide);

  BlockBuffer bytes_;
  size_t pos_ = 0;          // first byte behind the group decoded
  size_t held_ = 0;         // bytes from here on must stay in the buffer
  size_t group_start_ = 0;  // where the group decoded begins
  bool wide_codes_ = false;   // every code is two bytes
  bool have_group_ = false;   // the fields below hold a group
  bool value_next_ = false;   // its code line has been given out

  // The group decoded: its code line, its kind, and its value as bytes in
  // the buffer (strings, chunks) or as the number's bits.
  BinaryValue kind_ = BinaryValue::kString;
  size_t value_start_ = 0, value_size_ = 0;
  uint64_t number_ = 0;
  const char* code_line_ = nullptr;  // code_size_ bytes, in a table or code_text_
  uint8_t code_size_ = 0;
  char code_text_[8] = {};
  // The text of the last number or chunk handed out.
  char value_text_[2 * 255 + 1] = {};
  // The double of the line last read when NextToLookAt gave it without its
  // text.
  uint64_t textless_double_ = 0;
  bool textless_ = false;
};

}  // namespace tubral

#endif  // TUBRAL_ENGINE_BINARY_DXF_H_
