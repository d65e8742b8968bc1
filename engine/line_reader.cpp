#include "engine/line_reader.h"

#include <cstring>

namespace tubral {
namespace {

constexpr size_t kPadding = 16;
constexpr uint64_t kReportEvery = 4 * 1024 * 1024;

}  // namespace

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

std::string_view DxfLineReader::TakeLineAtBufferEnd(size_t line_end) {
  size_t start = pos_;
  // The line goes on past the buffer: read on until it ends or the file does.
  while (line_end == end_ && !eof_) {
    size_t scanned = end_ - start;
    Refill(start);
    start = 0;
    line_end = static_cast<size_t>(
        FindLineEnd(buffer_.data() + scanned, buffer_.data() + end_) - buffer_.data());
  }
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
