// The line-level operations the extraction is written in. They read the
// drawing through state.Input, count every read in state.LineNumber, and
// compare whole lines exactly and case-sensitively, except group codes,
// which may be padded in any way.
//
// What CurLine holds after each operation (LastRead always points at the
// string that holds the line read last, whose number is LineNumber):
//   ReadDxfLine(CurLine), the searches (SkipUntil, SkipToEntityName): the
//     line read last, where the search stopped, or the last line of the
//     input;
//   ReadDxfLine(other): unchanged; the line is in the target;
//   ReadPointXY: the Y group code line (the Y value is in YText, or YText
//     is empty when the reader handed the number over as it is);
//   ReadLineView, ReadLineToLookAt: unchanged; the view holds the line
//     until the next read, and the caller keeps it with KeepLine when it
//     must.
#ifndef TUBRAL_ENGINE_LINE_OPERATIONS_H_
#define TUBRAL_ENGINE_LINE_OPERATIONS_H_

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/read/byte_strings.h"
#include "engine/read/cpu_features.h"
#include "engine/extraction.h"
#include "engine/read/line_reader.h"

namespace tubral {

/// A group code as padded files write it ("  8", " 10") and bare ("8",
/// "10"). Codes and values alternate, so a code stands at every other line;
/// there it may have any number of blanks before and after it.
struct GroupCode {
  std::string_view padded;
  std::string_view bare;
};

inline constexpr GroupCode kCode0{"  0", "0"};
inline constexpr GroupCode kCode1{"  1", "1"};
inline constexpr GroupCode kCode2{"  2", "2"};
inline constexpr GroupCode kCode10{" 10", "10"};
inline constexpr GroupCode kCode30{" 30", "30"};
inline constexpr GroupCode kCode31{" 31", "31"};

/// Whether `line` is `code`, a group code of at most four bytes: compared
/// in place with two fixed-size loads (the first two bytes and the last
/// two), since it runs for nearly every line of a drawing.
inline bool IsShortText(std::string_view line, std::string_view code) {
  const size_t n = code.size();
  if (line.size() != n) return false;
  if (n < 2) return n == 0 || line[0] == code[0];
  if (n > 4) return line == code;
  uint16_t line_first, code_first, line_last, code_last;
  std::memcpy(&line_first, line.data(), 2);
  std::memcpy(&code_first, code.data(), 2);
  std::memcpy(&line_last, line.data() + n - 2, 2);
  std::memcpy(&code_last, code.data() + n - 2, 2);
  return ((line_first ^ code_first) | (line_last ^ code_last)) == 0;
}

/// The group code that `line`, a line at a code's place, holds: a whole
/// number with any blanks before and after it; -1 for any other text.
inline int CodeOfLine(std::string_view line) {
  const size_t n = line.size();
  // Nearly every code line of a drawing is right-aligned in three.
  if (n == 3 && line[2] >= '0' && line[2] <= '9') {
    const int last = line[2] - '0';
    const bool tens = line[1] >= '0' && line[1] <= '9';
    if (line[0] == ' ') {
      if (line[1] == ' ') return last;
      if (tens) return (line[1] - '0') * 10 + last;
    } else if (tens && line[0] >= '1' && line[0] <= '9') {
      return (line[0] - '0') * 100 + (line[1] - '0') * 10 + last;
    }
  }
  size_t i = 0;
  while (i < n && line[i] == ' ') ++i;
  int code = 0;
  const size_t first_digit = i;
  while (i < n && line[i] >= '0' && line[i] <= '9' && i - first_digit < 6) {
    code = code * 10 + (line[i++] - '0');
  }
  if (i == first_digit) return -1;
  while (i < n && line[i] == ' ') ++i;
  return i == n ? code : -1;
}

/// HoldsCode for a line that is not the code as padded files write it:
/// `bare` with any blanks before and after it.
bool HoldsCodeWithBlanks(std::string_view line, std::string_view bare);

/// Whether `line`, a line at a code's place, holds `code` however it is
/// padded. Inline up to the rare forms, since it runs for many lines.
TUBRAL_ALWAYS_INLINE bool HoldsCode(std::string_view line, GroupCode code) {
  const size_t n = line.size(), m = code.bare.size();
  if (n == m) return IsShortText(line, code.bare);
  if (n < m) return false;
  if (IsShortText(line, code.padded)) return true;
  // Without blanks at its ends it is another text; right-aligned in three
  // characters as usual, it is another code.
  if (line[n - 1] != ' ' && (line[0] != ' ' || n == 3)) return false;
  return HoldsCodeWithBlanks(line, code.bare);
}

/// Whether `line`, the line numbered `number`, is the group code `code` in
/// the style `style`. A code stands at an odd line, with any padding; in a
/// padded file its usual padded text counts on any line too, so that a
/// drawing whose lines lost their pairing somewhere still reads.
inline bool IsGroupCodeAt(GroupCodeStyle style, uint64_t number, std::string_view line,
                          GroupCode code) {
  if (style == GroupCodeStyle::kPadded && IsShortText(line, code.padded)) return true;
  return (number & 1) != 0 && HoldsCode(line, code);
}

/// Whether `line`, numbered `number`, stands at a code's place of the
/// entity named on line `name_line`: at an odd distance from it, so that a
/// value with a code's text is never taken for a code.
inline bool IsCodePlaceOfEntity(uint64_t name_line, uint64_t number) {
  return ((number - name_line) & 1) == 1;
}

/// IsGroupCodeAt for `line`, the line numbered state.LineNumber, in the
/// file's style.
inline bool IsGroupCode(const ExtractionState& state, std::string_view line, GroupCode code) {
  return IsGroupCodeAt(state.Style, state.LineNumber, line, code);
}

/// Reads the next line into `target` (CurLine or another string of the
/// state) and adds 1 to LineNumber; at the end of the input the line is
/// empty and still counted.
void ReadDxfLine(ExtractionState& state, std::string& target);

/// True when no character is left before the end of the file or a 0x1A.
inline bool AtEndOfInput(const ExtractionState& state) { return state.Input->AtEnd(); }

/// Reads the next line and counts it, without storing it: the view is
/// valid until the next read. For searches that look at many lines.
inline std::string_view ReadLineView(ExtractionState& state) {
  ++state.LineNumber;
  return state.Input->Next();
}

/// When the next line is a number the reader holds as such (a binary
/// drawing's double, DxfLineReader::NextDouble): reads and counts it, sets
/// `value` and `form` and returns true. Otherwise reads nothing and returns
/// false.
inline bool ReadNumberAsIs(ExtractionState& state, double& value, DecimalForm& form) {
  if (!state.Input->NextDouble(value, form)) return false;
  ++state.LineNumber;
  return true;
}

/// ReadNumberAsIs for a point's X, its Y code and its Y: when the reader
/// holds the three lines as such (a binary drawing's finite doubles, with a
/// code of doubles between), reads and counts them, sets XValue, YValue,
/// forms that describe nothing, and `code_line`, and returns true.
/// Otherwise reads nothing and returns false.
inline bool ReadPointAsIs(ExtractionState& state, std::string_view& code_line) {
  if (!state.Input->NextDoublePair(state.XValue, state.YValue, code_line)) return false;
  state.XForm.places = -1;
  state.YForm.places = -1;
  state.LineNumber += 3;
  return true;
}

/// ReadLineView for a line that is only looked at: in a binary drawing, the
/// line of a number comes as an empty text, which FullLine makes whole.
inline std::string_view ReadLineToLookAt(ExtractionState& state) {
  ++state.LineNumber;
  return state.Input->NextToLookAt();
}

/// `line`, the line read last (by a search, ReadLineView or
/// ReadLineToLookAt), with its text, which a binary drawing's number has
/// only when asked.
inline std::string_view FullLine(ExtractionState& state, std::string_view line) {
  return state.Input->FullLine(line);
}

/// Copies `line`, the view last read, into `target`; a line long enough to
/// have grown the reader's buffer lets the reader shrink it again, so a
/// line kept costs about twice its length, not more.
inline void KeepLine(ExtractionState& state, std::string& target, std::string_view line) {
  AssignBytes(target, line);
  state.LastRead = &target;
  if (line.size() > DxfLineReader::kBlockSize) state.Input->ReleaseLongLine();
}

/// Reads lines, at least one, until `stop(line)` is true or the input has
/// ended, and leaves the last one in CurLine. The lines passed over are
/// only looked at, never copied; in a binary drawing, a number's line is
/// shown to `stop` as an empty text, which FullLine makes whole. A `stop` that takes a second argument gets
/// the line's number there: LineNumber is brought up to date at the end.
template <typename Predicate>
void SkipUntil(ExtractionState& state, Predicate stop) {
  std::string_view line = state.Input->NextUntil(
      state.LineNumber, [&stop](std::string_view text, uint64_t number) {
        if constexpr (std::is_invocable_v<Predicate&, std::string_view, uint64_t>) {
          return stop(text, number);
        } else {
          return stop(text);
        }
      });
  KeepLine(state, state.CurLine, line);
}

/// Reads lines, at least one, until one that `is_name` accepts follows a
/// group-code line 0, or the input has ended, and leaves the last one in
/// CurLine: the search for an entity's name, which elsewhere may stand as
/// a value (a HATCH's pattern LINE, a layer POINT). `after_code0` says
/// whether the line read last was a code 0. Every line not taken as a name
/// is shown to `see(line, number)` first.
template <typename IsName, typename See>
void SkipToEntityName(ExtractionState& state, bool after_code0, IsName is_name, See see) {
  const GroupCodeStyle style = state.Style;
  SkipUntil(state, [&](std::string_view line, uint64_t number) {
    if (after_code0 && is_name(line)) return true;
    see(line, number);
    after_code0 = IsGroupCodeAt(style, number, line, kCode0);
    return false;
  });
}

/// SkipToEntityName from the line read last, LastRead.
template <typename IsName, typename See>
void SkipToEntityName(ExtractionState& state, IsName is_name, See see) {
  SkipToEntityName(state, IsGroupCode(state, *state.LastRead, kCode0), is_name, see);
}

/// Reads the next line as a coordinate into `value` and `form`: a number
/// the reader holds as such is taken as it is (`text` is emptied), any
/// other line is read into `text` and
/// converted by ParseCoordinate. Throws ConversionError or OverflowError.
void ReadCoordinate(ExtractionState& state, std::string& text, double& value, DecimalForm& form);

/// Reads the X value line into XText and XValue, passes over one line (the
/// Y group code) into CurLine, and reads the Y value line into YText and
/// YValue. Throws ConversionError or OverflowError.
void ReadPointXY(ExtractionState& state);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_LINE_OPERATIONS_H_
