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

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "engine/read/block_buffer.h"
#include "engine/read/byte_strings.h"
#include "engine/numbers/decimal_form.h"
#include "engine/files/file_access.h"
#include "engine/read/read_progress.h"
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

/// The kind of value a group code carries in binary form.
enum class BinaryValue { kDouble, kInt16, kInt32, kInt64, kByte, kChunk, kString };

/// The value kind of `code`, by the ranges of the DXF reference.
BinaryValue BinaryValueOf(int code);

/// Turns the groups of a binary drawing into lines. A file that ends inside
/// a group ends after the last complete group. Strings are handed out where
/// they lie in the read buffer, so a long one is held once, in a buffer
/// about its length. Numbers get their text only when their line is read
/// as text: a point's doubles are taken as they are (NextDouble), and the
/// lines a search only looks at come without it (NextToLookAt).
class BinaryDxfReader {
 public:
  /// Reads on from `file`, which must outlive the reader. `after_marker` are
  /// the bytes already read behind the marker (at most one block),
  /// `progress` counts what was read so far and goes on counting, and `eof`
  /// says whether the file has ended. Throws InOutError.
  BinaryDxfReader(InputFile& file, std::string_view after_marker, const ReadProgress& progress,
                  bool eof);

  /// The next line; empty once the groups have ended. The view stays valid
  /// until the next call of Next or ReleaseLongLine. Throws InOutError, or
  /// LongLineError for a string longer than kLongestLine.
  std::string_view Next() {
    textless_ = false;
    if (value_next_) {
      if (kind_ != BinaryValue::kString) return NextValue();
      // The string stays where it lies while the next group is decoded.
      const size_t size = value_size_;
      if (size == kTooLong) [[unlikely]] ThrowLongLine();
      value_next_ = false;
      have_group_ = DecodeGroup(value_start_);
      return {bytes_.data() + held_, size};
    }
    if (!have_group_) return {};
    value_next_ = true;
    return {code_line_, code_size_};
  }

  /// When the next line is the value of a group of doubles and that value
  /// is finite: true, with `value` set, `form` describing nothing (its
  /// places -1) and the line read, without its text ever being made.
  /// Otherwise false, and nothing is read.
  bool NextDouble(double& value, DecimalForm& form) {
    uint64_t bits;
    if (!TakeFiniteDouble(bits)) return false;
    value = std::bit_cast<double>(bits);
    form.places = -1;
    return true;
  }

  /// NextDouble for two doubles in a row, a point's X and Y: when the next
  /// line is a finite double's value and the group behind it holds a finite
  /// double too, reads the three lines at once and sets `first`, `second`
  /// and `code_line`, the second group's code line. Otherwise false, and
  /// nothing is read.
  bool NextDoublePair(double& first, double& second, std::string_view& code_line) {
    unsigned code;
    size_t code_bytes;
    if (!FiniteDoubleNext() || bytes_.end() - pos_ < kLongestNumberGroup ||
        !TabledCodeAt(bytes_.data() + pos_, code, code_bytes)) {
      return false;
    }
    const char* p = bytes_.data() + pos_;
    const CodeEntry& entry = kCodeEntries[code];
    const uint64_t bits = LittleEndian(p + code_bytes, 8);
    if (entry.kind != BinaryValue::kDouble || !std::isfinite(std::bit_cast<double>(bits))) {
      return false;
    }
    first = std::bit_cast<double>(number_);
    second = std::bit_cast<double>(bits);
    code_line = {entry.text, entry.size};
    textless_ = false;
    value_next_ = false;
    pos_ += code_bytes + 8;
    have_group_ = DecodeGroup(pos_);
    return true;
  }

  /// Next for a line that is only looked at: the line of a finite double
  /// comes without its text, as an empty view, since making the text would
  /// cost more than the rest of its reading and most such lines are passed
  /// over. FullLine gives the text to the few that take the number.
  std::string_view NextToLookAt() {
    if (TakeFiniteDouble(textless_double_)) {
      textless_ = true;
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
      // Counted before it is read, so that a line's error has its number.
      ++number;
      const std::string_view line = NextToLookAt();
      if (stop(line, number) || AtEnd()) return FullLine(line);
    }
  }

  /// True when no line is left.
  bool AtEnd() const { return !have_group_; }
  /// Whether the data ended inside a group, once the groups have ended: a
  /// drawing cut short.
  bool EndedInsideGroup() const { return !have_group_ && bytes_.end() > group_start_; }

  /// DxfLineReader::ReleaseLongLine: the buffer goes back to its usual size
  /// unless the group ahead needs more.
  void ReleaseLongLine();

  // What a code below kTabledCodes gives: its code line, its value's kind
  // and the bytes of a fixed-size value (0 for strings and chunks); one
  // entry, so that a group takes one load.
  struct CodeEntry {
    char text[4];
    uint8_t size;
    BinaryValue kind;
    uint8_t value_size;
  };
  // Every code with a kind of its own lies below this; the rest are strings.
  static constexpr int kTabledCodes = 1072;

 private:
  static const std::array<CodeEntry, kTabledCodes> kCodeEntries;

  // When the next line is the value of a group of doubles and that value
  // is finite: reads it, with the next group decoded behind it, and gives
  // its bits. Otherwise false, and nothing is read.
  bool TakeFiniteDouble(uint64_t& bits) {
    if (!FiniteDoubleNext()) return false;
    bits = number_;
    value_next_ = false;
    have_group_ = DecodeGroup(pos_);
    return true;
  }
  // Whether the next line is the value of a group of doubles, and that
  // value is finite.
  bool FiniteDoubleNext() const {
    return value_next_ && kind_ == BinaryValue::kDouble &&
           std::isfinite(std::bit_cast<double>(number_));
  }
  // The code of the group at `p`, which lies in the data, and the bytes it
  // takes; false when it lies beyond the table (a one-byte 255 announces
  // a longer code, a two-byte one from 32768 up is negative).
  bool TabledCodeAt(const char* p, unsigned& code, size_t& code_bytes) const {
    code = static_cast<uint8_t>(p[0]);
    code_bytes = 1;
    if (wide_codes_) {
      code |= static_cast<unsigned>(static_cast<uint8_t>(p[1])) << 8;
      code_bytes = 2;
    }
    return code < kTabledCodes && (wide_codes_ || code != 255);
  }
  // Next for the value line of a number or a chunk: its text, with the
  // next group decoded behind it.
  std::string_view NextValue();
  // The line of the double whose bits are `bits`, in value_text_.
  std::string_view DoubleLine(uint64_t bits);
  // Decodes the group at pos_ into the fields below; false when the data
  // ends before it is complete. The bytes from `keep` on stay in the buffer.
  // Runs for every group: the usual case, a tabled code with its number or
  // a short string in the data, is done here.
  bool DecodeGroup(size_t keep) {
    held_ = keep;
    group_start_ = pos_;
    if (bytes_.end() - pos_ >= kLongestNumberGroup) [[likely]] {
      unsigned code;
      size_t code_bytes;
      if (TabledCodeAt(bytes_.data() + pos_, code, code_bytes)) [[likely]] {
        const CodeEntry& entry = kCodeEntries[code];
        TakeEntry(entry);
        pos_ += code_bytes;
        if (const size_t size = entry.value_size; size != 0) {
          number_ = LittleEndian(bytes_.data() + pos_, size);
          pos_ += size;
          return true;
        }
        if (kind_ == BinaryValue::kString && TakeShortString()) return true;
        return ReadValue();
      }
    }
    return DecodeGroupSlowly();
  }
  // DecodeGroup from group_start_ on, for groups that reach past the data
  // or have a code beyond the table.
  bool DecodeGroupSlowly();
  bool ReadCode(int& code);
  bool ReadValue();
  // ReadValue for a string whose end lies within kShortString bytes of
  // pos_, in the data: false, with nothing taken, for any other. Eight
  // bytes at a time, for the zero byte that ends the string and for line
  // ends before it. ZeroBytes marks the first such byte exactly and may
  // mark bytes behind it, so the lowest mark is always a true one.
  bool TakeShortString() {
    const char* from = bytes_.data() + pos_;
    const size_t available = bytes_.end() - pos_;
    bool line_ends = false;
    for (size_t i = 0; i + 8 <= available && i < kShortString; i += 8) {
      uint64_t word = LittleEndian(from + i, 8);
      const uint64_t zeros = ZeroBytes(word);
      const uint64_t ends = ZeroBytes(word ^ (kOnes * '\r')) | ZeroBytes(word ^ (kOnes * '\n'));
      if (zeros == 0) {
        line_ends = line_ends || ends != 0;
        continue;
      }
      line_ends = line_ends || (ends & ((zeros & (0 - zeros)) - 1)) != 0;
      value_start_ = pos_;
      value_size_ = i + static_cast<size_t>(std::countr_zero(zeros)) / 8;
      if (line_ends) [[unlikely]] BlankLineEnds(bytes_.data() + pos_, value_size_);
      pos_ += value_size_ + 1;
      return true;
    }
    return false;
  }
  static constexpr size_t kShortString = 32;
  // The value_size_ of a string longer than kLongestLine, whose bytes are
  // not held.
  static constexpr size_t kTooLong = SIZE_MAX;
  [[noreturn]] static void ThrowLongLine();
  static constexpr size_t kLongestNumberGroup = 3 + 8;

  // The little-endian unsigned number in the `size` bytes (at most 8) at
  // `p`; eight bytes from `p` on may be read.
  static uint64_t LittleEndian(const char* p, size_t size) {
    uint64_t value;
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(&value, p, 8);
    } else {
      value = 0;
      for (size_t i = 8; i-- > 0;) value = (value << 8) | static_cast<uint8_t>(p[i]);
    }
    return size == 8 ? value : value & ((uint64_t{1} << (8 * size)) - 1);
  }
  // Blanks the CRs and LFs of the `size` bytes at `text`, of which eight
  // bytes more than the text (rounded up to eight) may be read.
  static void BlankLineEnds(char* text, size_t size);
  // Sets the code line and the value kind for `code`.
  void SetCode(int code);
  // Sets the code line and the value kind from a tabled code's entry.
  void TakeEntry(const CodeEntry& entry) {
    code_line_ = entry.text;
    code_size_ = entry.size;
    kind_ = entry.kind;
  }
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
