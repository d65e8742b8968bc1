/*
 * Collects output bytes in a fixed-size buffer and sends them to the OutputFile in large pieces,
 * and lays out each record as five right-aligned columns and a trailer. WriteRecord first writes
 * the formatted coordinates back into the state's texts. It then builds the record in place
 * through Reserve and Commit, or falls back to Append and AppendRightAligned when the record is
 * larger than the whole buffer.
 */
#include "engine/record_writer.h"

#include <algorithm>
#include <cstring>

#include "engine/byte_strings.h"
#include "engine/numbers.h"

namespace tubral {

RecordWriter::RecordWriter(std::unique_ptr<OutputFile> file)
    : file_(std::move(file)), buffer_(kBufferSize) {}

void RecordWriter::Append(std::string_view bytes) {
  // Bytes that don't fit in the free room flush the buffer first. A piece at least as large as the
  // whole buffer then bypasses it and goes straight to the file.
  if (bytes.size() > buffer_.size() - used_) {
    Flush();
    if (bytes.size() >= buffer_.size()) {
      file_->Write(bytes.data(), bytes.size());
      return;
    }
  }
  std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void RecordWriter::AppendRightAligned(std::string_view text, size_t width) {
  // Blanks go out in pieces of at most 20. Width 50 and a 5-byte text give 45 blanks, written as
  // 20, 20 and 5. A text at or over the width gets no blanks and is not cut.
  static constexpr char kBlanks[] = "                    ";  // 20
  for (size_t fill = text.size() < width ? width - text.size() : 0; fill > 0;) {
    size_t n = fill < 20 ? fill : 20;
    Append(std::string_view(kBlanks, n));
    fill -= n;
  }
  Append(text);
}

// Returns where the next size bytes can be written, flushing first if they don't fit. It returns
// null when size exceeds the whole buffer, which leaves the buffer flushed and empty.
char* RecordWriter::Reserve(size_t size) {
  if (size > buffer_.size() - used_) {
    Flush();
    if (size > buffer_.size()) return nullptr;
  }
  return buffer_.data() + used_;
}

void RecordWriter::Flush() {
  if (used_ == 0) return;
  size_t n = used_;
  // Zeroing before the write means bytes whose Write threw are dropped, so a later Flush or Close
  // won't send them.
  used_ = 0;  // a failed write is not retried
  file_->Write(buffer_.data(), n);
}

void RecordWriter::Close() {
  Flush();
  file_->Close();
}

void WriteRecord(ExtractionState& state, std::string_view label, std::string_view trailer) {
  auto format = [&state](double value, int precision, int places, std::string& target) {
    char text[kMaxFormattedSize];
    size_t n = FormatFixed(value, precision, places, state.DecimalMark, text);
    AssignBytes(target, std::string_view(text, n));
  };
  format(state.XValue, 25 - state.DigitsXY, state.DigitsXY, state.XText);
  format(state.YValue, 25 - state.DigitsXY, state.DigitsXY, state.YText);
  // The height is rebuilt from ZValue whenever its text is anything but exactly NIL. A NIL text
  // goes out unchanged.
  if (state.ZText != "NIL") format(state.ZValue, 15 - state.DigitsZ, state.DigitsZ, state.ZText);
  RecordWriter& out = *state.Output;
  const std::string_view fields[5] = {label, state.LayerName, state.XText, state.YText,
                                      state.ZText};
  constexpr size_t kWidths[5] = {20, 20, 16, 16, 12};
  // Each field takes its column width, or its own size when longer, plus one blank, and the 2 is
  // for CR LF. A 12-byte label with short other fields and no trailer needs 20+20+16+16+12+5+2 =
  // 91 bytes.
  size_t total = trailer.size() + 2;
  for (int i = 0; i < 5; ++i) total += std::max(fields[i].size(), kWidths[i]) + 1;
  if (char* p = out.Reserve(total)) {
    // The usual record: assembled in place.
    for (int i = 0; i < 5; ++i) {
      size_t fill = fields[i].size() < kWidths[i] ? kWidths[i] - fields[i].size() : 0;
      std::memset(p, ' ', fill);
      std::memcpy(p + fill, fields[i].data(), fields[i].size());
      p += fill + fields[i].size();
      *p++ = ' ';
    }
    std::memcpy(p, trailer.data(), trailer.size());
    std::memcpy(p + trailer.size(), "\r\n", 2);
    out.Commit(total);
    return;
  }
  // A record larger than the buffer: piece by piece.
  for (int i = 0; i < 5; ++i) {
    out.AppendRightAligned(fields[i], kWidths[i]);
    out.Append(" ");
  }
  out.Append(trailer);
  out.Append("\r\n");
}

}  // namespace tubral
