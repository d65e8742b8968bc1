// Binary DXF read as the lines of the ASCII DXF that holds the same groups.
//
// A binary drawing starts with the 22-byte marker "AutoCAD Binary DXF", CR,
// LF, 0x1A, NUL. Each group then gives two lines: its code right-aligned in
// three characters ("  0", " 10", "1001"), then its value as text. Bytes such
// as CR, LF and 0x1A inside the data are plain data, except that a string's
// CR and LF become blanks: no line of the ASCII form can hold them, and in
// a layer or text they would split an output record.
#ifndef TUBRAL_ENGINE_BINARY_DXF_H_
#define TUBRAL_ENGINE_BINARY_DXF_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

/// The kind of value a group code carries in binary form.
enum class BinaryValue { kDouble, kInt16, kInt32, kInt64, kByte, kChunk, kString };

/// The value kind of `code`, by the ranges of the DXF reference.
BinaryValue BinaryValueOf(int code);

/// Turns the groups of a binary drawing into lines. A file that ends inside
/// a group ends after the last complete group.
class BinaryDxfReader {
 public:
  /// Reads on from `file`, which must outlive the reader. `after_marker` are
  /// the bytes already read behind the marker, `progress` counts what was
  /// read so far and goes on counting, and `eof` says whether the file has
  /// ended. Throws InOutError.
  BinaryDxfReader(InputFile& file, std::string_view after_marker, const ReadProgress& progress,
                  bool eof);

  /// The next line; empty once the groups have ended. The view stays valid
  /// until the next call. Throws InOutError.
  std::string_view Next();

  /// True when no line is left.
  bool AtEnd() const { return !have_group_; }

 private:
  // Decodes the next whole group into code_line_ and value_line_; false when
  // the data ends before one is complete.
  bool DecodeGroup();
  bool ReadCode(int& code);
  bool ReadValue(BinaryValue kind);
  // Makes `count` bytes available from pos_ on; false when the file ends
  // first.
  bool Have(size_t count);
  // Moves the unread bytes to the front and reads one block behind them.
  void Refill();

  InputFile& file_;
  std::vector<char> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
  bool eof_ = false;
  ReadProgress progress_;

  bool wide_codes_ = false;   // every code is two bytes
  bool have_group_ = false;   // code_line_ and value_line_ hold a group
  bool value_next_ = false;   // its code line has been given out
  std::string code_line_, value_line_, shown_;
};

}  // namespace tubral

#endif  // TUBRAL_ENGINE_BINARY_DXF_H_
