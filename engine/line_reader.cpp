#include "engine/line_reader.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tubral {
namespace {

constexpr size_t kPadding = 16;
constexpr uint64_t kReportEvery = 4 * 1024 * 1024;

}  // namespace

const char* FindLineEnd(const char* begin, const char* end) {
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

DxfLineReader::DxfLineReader(InputFile& file, RunReporter* reporter)
    : file_(file), reporter_(reporter), buffer_(kBlockSize + kPadding) {
  Refill(0);
}

void DxfLineReader::Refill(size_t keep) {
  size_t kept = end_ - keep;
  if (keep > 0) std::memmove(buffer_.data(), buffer_.data() + keep, kept);
  size_t capacity = buffer_.size() - kPadding;
  if (capacity - kept < kBlockSize / 2) buffer_.resize(2 * capacity + kPadding);
  pos_ -= keep;
  end_ = kept;
  size_t room = buffer_.size() - kPadding - end_;
  size_t n = file_.Read(buffer_.data() + end_, room);
  if (n == 0) {
    eof_ = true;
  } else {
    end_ += n;
    bytes_read_ += n;
  }
  if (eof_ || bytes_read_ >= next_report_) ReportProgress();
  std::memset(buffer_.data() + end_, 0, kPadding);
}

void DxfLineReader::ReportProgress() {
  if (reporter_ != nullptr) reporter_->ReportProgress(bytes_read_, file_.Size());
  next_report_ = bytes_read_ + kReportEvery;
}

std::string_view DxfLineReader::Next() {
  previous_was_bare_two_ = last_was_bare_two_;
  std::string_view line = TakeLine();
  last_was_bare_two_ = line.size() == 1 && line[0] == '2';
  return line;
}

std::string_view DxfLineReader::TakeLine() {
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
  return TakeLineAtBufferEnd();
}

std::string_view DxfLineReader::TakeLineAtBufferEnd() {
  size_t start = pos_;
  size_t scan = pos_;
  const char* found;
  for (;;) {
    found = FindLineEnd(buffer_.data() + scan, buffer_.data() + end_);
    if (found != buffer_.data() + end_ || eof_) break;
    scan = end_ - start;
    Refill(start);
    start = 0;
  }
  auto line_end = static_cast<size_t>(found - buffer_.data());
  pos_ = line_end;
  if (pos_ < end_ && buffer_[pos_] != kEndOfFile) {
    char terminator = buffer_[pos_++];
    if (terminator == '\r') {
      if (pos_ == end_ && !eof_) {
        Refill(start);
        line_end -= start;
        start = 0;
      }
      if (pos_ < end_ && buffer_[pos_] == '\n') ++pos_;
    }
  }
  // Keep AtEnd exact without reading: find out now whether the file goes on.
  if (pos_ == end_ && !eof_) {
    Refill(start);
    line_end -= start;
    start = 0;
  }
  return {buffer_.data() + start, line_end - start};
}

}  // namespace tubral
