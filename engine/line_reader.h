// Splits a drawing into lines, reading it in large blocks.
#ifndef TUBRAL_ENGINE_LINE_READER_H_
#define TUBRAL_ENGINE_LINE_READER_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/file_access.h"
#include "engine/run_reporter.h"

namespace tubral {

/// A line ends at a carriage return (one line feed right behind it is
/// consumed with it), at a line feed standing alone, at the byte 0x1A, or at
/// the end of the file. The byte 0x1A is never consumed: the input ends
/// there. Lines of any length are read whole; memory grows only with the
/// longest line.
class DxfLineReader {
 public:
  static constexpr size_t kBlockSize = 256 * 1024;

  /// Reads `file`, which must outlive the reader. `reporter` (may be null)
  /// gets the bytes read every few MB and once at the end.
  DxfLineReader(InputFile& file, RunReporter* reporter);

  /// The next line, without its end; empty once the input has ended. The
  /// view stays valid until the next call of Next. Throws InOutError.
  std::string_view Next();

  /// True when no character is left before the end of the file or before a
  /// byte 0x1A. Never reads, so the last line from Next stays valid.
  bool AtEnd() const { return pos_ == end_ ? eof_ : buffer_[pos_] == kEndOfFile; }

  /// True when the line Next returned before the last one was exactly "2".
  /// The file's group-code style is judged by it.
  bool PreviousLineWasBareTwo() const { return previous_was_bare_two_; }

 private:
  static constexpr char kEndOfFile = 0x1A;

  // Moves the unread bytes from `keep` on to the front, grows the buffer when
  // they fill it, and reads one block behind them; sets eof_ when the file
  // has no more.
  void Refill(size_t keep);
  // The next line: in the buffer as it stands, or across its end.
  std::string_view TakeLine();
  std::string_view TakeLineAtBufferEnd();
  void ReportProgress();

  InputFile& file_;
  RunReporter* reporter_;
  std::vector<char> buffer_;  // data, then padding for wide loads
  size_t pos_ = 0;            // first unread byte
  size_t end_ = 0;            // end of the data
  bool eof_ = false;
  bool previous_was_bare_two_ = false;
  bool last_was_bare_two_ = false;
  uint64_t bytes_read_ = 0;
  uint64_t next_report_ = 0;
};

/// The first of CR, LF and 0x1A in [begin, end), or `end`. Bytes up to 15
/// past `end` may be loaded, so the buffer must have that much padding.
const char* FindLineEnd(const char* begin, const char* end);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_LINE_READER_H_
