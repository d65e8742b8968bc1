// Splits a drawing into lines, reading it in large blocks.
#ifndef TUBRAL_ENGINE_LINE_READER_H_
#define TUBRAL_ENGINE_LINE_READER_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/read/binary_dxf.h"
#include "engine/read/block_buffer.h"
#include "engine/files/file_access.h"
#include "engine/read/line_end_masks.h"
#include "engine/read/read_progress.h"
#include "engine/run_reporter.h"

namespace tubral {

/// The first of CR, LF and 0x1A in [begin, end), or `end`, found with
/// `masks`. Up to 63 bytes past `end` are loaded, so the buffer must have
/// that much room behind it.
const char* FindLineEnd(const char* begin, const char* end, LineEndMaskFunction masks);

/// A line ends at a carriage return (one line feed right behind it is
/// consumed with it), at a line feed standing alone, at the byte 0x1A, or at
/// the end of the file. The byte 0x1A is never consumed: the input ends
/// there. Lines up to kLongestLine are read whole; the buffer (BlockBuffer)
/// grows with the longest line, so a line costs little more than its length
/// here, and shrinks again once the caller has kept such a line. A binary
/// drawing is handed to a BinaryDxfReader, which gives its lines.
///
/// The line ends of a whole 64-byte window are found at once, and Next
/// hands out one line per bit of that mask.
class DxfLineReader {
 public:
  static constexpr size_t kBlockSize = BlockBuffer::kBlockSize;

  /// Reads `file`, which must outlive the reader. `reporter` (may be null)
  /// gets the bytes read every few MB and once at the end. `masks` finds
  /// the line ends (tests choose one; the default suits the processor).
  DxfLineReader(InputFile& file, RunReporter* reporter,
                LineEndMaskFunction masks = BestLineEndMasks());
  ~DxfLineReader();
  DxfLineReader(const DxfLineReader&) = delete;
  DxfLineReader& operator=(const DxfLineReader&) = delete;

  /// The next line, without its end; empty once the input has ended. The
  /// view stays valid until the next call of Next or ReleaseLongLine.
  /// Throws InOutError, LongLineError for a line longer than kLongestLine
  /// (a string of a binary drawing too), or std::bad_alloc when a line does
  /// not fit in memory.
  std::string_view Next() { return NextLine<false>(); }

  /// Reads lines, at least one, until `stop(line, number)` is true or the
  /// input has ended, and returns the last one (valid as Next's line).
  /// `number` counts the lines read: each is handed to `stop` with its own
  /// number. The same lines as calls of Next, with the reader's place kept
  /// in registers while the lines' ends are at hand.
  /// In a binary drawing, `stop` is shown the lines of NextToLookAt.
  template <typename Stop>
  std::string_view NextUntil(uint64_t& number, Stop stop);

  /// Next for a line that is only looked at: in a binary drawing, the line
  /// of a number may come as an empty view, its text made by FullLine when
  /// it is wanted (BinaryDxfReader::NextToLookAt).
  std::string_view NextToLookAt() { return NextLine<true>(); }

  /// `line`, the line read last, with its text.
  std::string_view FullLine(std::string_view line) {
    return binary_ != nullptr ? binary_->FullLine(line) : line;
  }

  /// When the next line is a number the reader holds as such (a finite
  /// double of a binary drawing): true, with `value` and `form` set
  /// (BinaryDxfReader::NextDouble) and the line read; the line has no text
  /// then. Otherwise false, and nothing is read.
  bool NextDouble(double& value, DecimalForm& form) {
    return binary_ != nullptr && binary_->NextDouble(value, form);
  }

  /// NextDouble for a point's X, Y code and Y in a row
  /// (BinaryDxfReader::NextDoublePair): three lines read at once, or none.
  bool NextDoublePair(double& first, double& second, std::string_view& code_line) {
    return binary_ != nullptr && binary_->NextDoublePair(first, second, code_line);
  }

  /// True when no character is left before the end of the file or before a
  /// byte 0x1A. Never reads, so the last line from Next stays valid.
  bool AtEnd() const {
    if (pos_ != bytes_.end()) [[likely]] return bytes_.data()[pos_] == kEndOfFile;
    return AtEndOfData();
  }

  /// Whether a binary drawing's data ended inside a group, once its groups
  /// have ended: the drawing was cut short.
  bool EndedInsideGroup() const { return binary_ != nullptr && binary_->EndedInsideGroup(); }

  /// Tells the reader that the last line has been copied where needed: a
  /// buffer grown for a long line goes back to its usual size now, before
  /// the caller makes more copies of that line.
  void ReleaseLongLine() {
    if (binary_ != nullptr) {
      binary_->ReleaseLongLine();
    } else if (bytes_.capacity() > BlockBuffer::kUsualCapacity) {
      Shrink();
    }
  }

 private:
  static constexpr char kEndOfFile = 0x1A;
  static constexpr size_t kWindow = 64;

  // Next, or NextToLookAt when kToLookAt. A binary drawing has no lines in
  // bytes_, so it always reaches the end, where binary_ takes over.
  template <bool kToLookAt>
  std::string_view NextLine();
  // BlockBuffer::Refill, with the reader's place moved along.
  void Refill(size_t keep);
  void Shrink();
  // Next for a line whose end lies near or beyond the end of the data.
  std::string_view TakeLineAtBufferEnd();
  // AtEnd once the data is used up, as it always is in a binary drawing.
  bool AtEndOfData() const { return binary_ != nullptr ? binary_->AtEnd() : bytes_.eof(); }
  // Hands the file over to binary_ when it begins with the binary marker.
  void StartBinaryIfMarked();

  InputFile& file_;
  LineEndMaskFunction masks_;
  BlockBuffer bytes_;
  size_t pos_ = 0;            // first unread byte
  // Line ends not yet handed out in the window that ends at window_end_:
  // bit i stands for the byte at window_end_ - 64 + i.
  uint64_t mask_ = 0;
  size_t window_end_ = 0;
  bool after_cr_ = false;     // the byte before window_end_ is a CR
  std::unique_ptr<BinaryDxfReader> binary_;  // set for a binary drawing
};

// Next runs for every line of a drawing, so its usual case is inline.
template <bool kToLookAt>
inline std::string_view DxfLineReader::NextLine() {
  for (;;) {
    if (mask_ != 0) {
      const char* data = bytes_.data();
      size_t at = window_end_ - kWindow + static_cast<size_t>(std::countr_zero(mask_));
      // The usual case: the end and the byte behind it lie in the data, and
      // more follows, so neither the line feed after a CR nor AtEnd needs a
      // read.
      if (at + 2 >= bytes_.end()) break;
      size_t start = pos_;
      char terminator = data[at];
      if (terminator == kEndOfFile) [[unlikely]] {
        // The input ends here: the byte stays unread and its bit set, so
        // every later call ends here too, with an empty line.
        pos_ = at;
        return {data + start, at - start};
      }
      mask_ &= mask_ - 1;
      pos_ = at + (terminator == '\r' && data[at + 1] == '\n' ? 2 : 1);
      return {data + start, at - start};
    }
    if (window_end_ >= bytes_.end()) break;
    mask_ = masks_(bytes_.data() + window_end_, &after_cr_);
    window_end_ += kWindow;
  }
  if (binary_ != nullptr) return kToLookAt ? binary_->NextToLookAt() : binary_->Next();
  return TakeLineAtBufferEnd();
}

template <typename Stop>
std::string_view DxfLineReader::NextUntil(uint64_t& number, Stop stop) {
  // A binary drawing has no lines here: its reader takes the whole search.
  if (binary_ != nullptr) [[unlikely]] return binary_->NextUntil(number, stop);
  uint64_t n = number;
  for (;;) {
    // The lines whose ends the window has found, as Next takes them: its
    // usual case once more, on locals (one helper for both, taking the
    // place by reference, cost the whole run 1.5 to 3 % more instructions).
    // A change to one is a change to the other.
    const char* data = bytes_.data();
    const size_t end = bytes_.end(), window_end = window_end_;
    size_t pos = pos_;
    uint64_t mask = mask_;
    while (mask != 0) {
      const size_t at = window_end - kWindow + static_cast<size_t>(std::countr_zero(mask));
      if (at + 2 >= end || data[at] == kEndOfFile) break;
      mask &= mask - 1;
      const std::string_view line(data + pos, at - pos);
      pos = at + (data[at] == '\r' && data[at + 1] == '\n' ? 2 : 1);
      ++n;
      if (stop(line, n) || data[pos] == kEndOfFile) {
        pos_ = pos;
        mask_ = mask;
        number = n;
        return line;
      }
    }
    pos_ = pos;
    mask_ = mask;
    if (mask == 0 && window_end < end) {
      mask_ = masks_(bytes_.data() + window_end_, &after_cr_);
      window_end_ += kWindow;
      continue;
    }
    // Near the end of the data or at a 0x1A: one line by Next, counted
    // before it is read.
    number = ++n;
    const std::string_view line = Next();
    if (stop(line, n) || AtEnd()) return line;
  }
}

}  // namespace tubral

#endif  // TUBRAL_ENGINE_LINE_READER_H_
