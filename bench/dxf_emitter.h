// Writes DXF text: group-code and value lines with CR LF ends, through a
// large buffer.
#ifndef TUBRAL_BENCH_DXF_EMITTER_H_
#define TUBRAL_BENCH_DXF_EMITTER_H_

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

namespace tubral::bench {

/// How group codes are written: right-aligned in three characters
/// ("  0", " 10", "100"), as most CAD programs do, or bare ("0", "10").
enum class CodeStyle { kPadded, kUnpadded };

class DxfEmitter {
 public:
  DxfEmitter(std::FILE* out, CodeStyle style);
  DxfEmitter(const DxfEmitter&) = delete;
  DxfEmitter& operator=(const DxfEmitter&) = delete;

  /// One line as it stands, then CR LF.
  void Line(std::string_view text);
  /// A group-code line and its value line.
  void Pair(int code, std::string_view value);
  void Integer(int code, int64_t value);
  /// A decimal value given in units of 10^-decimals: (3456789123, 3) is
  /// "3456789.123". With `trim`, trailing zeros go, but one decimal stays
  /// ("5.0"), the way many CAD programs write their numbers.
  void Decimal(int code, int64_t units, int decimals, bool trim = false);

  /// Raw bytes without a line end (for inputs that are not line-shaped).
  void Bytes(std::string_view bytes);

  uint64_t bytes_written() const { return flushed_ + used_; }
  /// The size the same text would have with padded group codes. Sizing a
  /// drawing by it makes the padded and the unpadded file of one seed hold
  /// the same entities.
  uint64_t padded_size() const { return bytes_written() + padding_left_out_; }
  /// Writes out the buffer; false when the file reported an error.
  bool Finish();

 private:
  void Code(int code);
  void Append(const char* data, size_t size);
  void Flush();

  std::FILE* out_;
  CodeStyle style_;
  std::vector<char> buffer_;
  size_t used_ = 0;
  uint64_t flushed_ = 0;
  uint64_t padding_left_out_ = 0;
  bool failed_ = false;
};

}  // namespace tubral::bench

#endif  // TUBRAL_BENCH_DXF_EMITTER_H_
