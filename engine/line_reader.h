// Splits a drawing into lines, reading it in large blocks.
#ifndef TUBRAL_ENGINE_LINE_READER_H_
#define TUBRAL_ENGINE_LINE_READER_H_

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/file_access.h"
#include "engine/run_reporter.h"

namespace tubral {

/// The first of CR, LF and 0x1A in [begin, end), or `end`. Bytes up to 15
/// past `end` may be loaded, so the buffer must have that much padding.
inline const char* FindLineEnd(const char* begin, const char* end) {
  const char* p = begin;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i sub = _mm_set1_epi8(0x1A);
  while (p < end) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)),
                               _mm_cmpeq_epi8(chunk, sub));
    auto mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
    if (mask != 0) {
      const char* found = p + __builtin_ctz(mask);
      return found < end ? found : end;
    }
    p += 16;
  }
  return end;
#else
  while (p < end && *p != '\r' && *p != '\n' && *p != 0x1A) ++p;
  return p;
#endif
}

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

 private:
  static constexpr char kEndOfFile = 0x1A;

  // Moves the unread bytes from `keep` on to the front, grows the buffer when
  // they fill it, and reads one block behind them; sets eof_ when the file
  // has no more.
  void Refill(size_t keep);
  // Next for a line that ends at or beyond the end of the buffer;
  // `line_end` is where the search in the buffer stopped.
  std::string_view TakeLineAtBufferEnd(size_t line_end);
  void ReportProgress();

  InputFile& file_;
  RunReporter* reporter_;
  std::vector<char> buffer_;  // data, then padding for wide loads
  size_t pos_ = 0;            // first unread byte
  size_t end_ = 0;            // end of the data
  bool eof_ = false;
  uint64_t bytes_read_ = 0;
  uint64_t next_report_ = 0;
};

// Next runs for every line of a drawing, so its usual case is inline.
inline std::string_view DxfLineReader::Next() {
  if (AtEnd()) return {};
  const char* data = buffer_.data();
  const char* found = FindLineEnd(data + pos_, data + end_);
  auto line_end = static_cast<size_t>(found - data);
  // The usual case: the end and the byte behind it lie in the buffer, and
  // more follows, so neither the line feed after a CR nor AtEnd needs a read.
  if (line_end + 2 < end_) {
    size_t start = pos_;
    char terminator = data[line_end];
    pos_ = line_end;
    if (terminator != kEndOfFile) pos_ += terminator == '\r' && data[line_end + 1] == '\n' ? 2 : 1;
    return {data + start, line_end - start};
  }
  return TakeLineAtBufferEnd(line_end);
}

}  // namespace tubral

#endif  // TUBRAL_ENGINE_LINE_READER_H_
