#include "engine/write/record_writer.h"

#include <algorithm>
#include <cstring>

#include "engine/read/byte_strings.h"
#include "engine/read/cpu_features.h"
#include "engine/numbers/fixed_format.h"
#include "engine/numbers/scaled_field.h"

namespace tubral {

RecordWriter::RecordWriter(std::unique_ptr<OutputFile> file)
    : file_(std::move(file)), buffer_(kBufferSize) {}

void RecordWriter::Append(std::string_view bytes) {
  if (bytes.size() > buffer_.size() - used_ && !MakeRoom(bytes.size())) {
    file_->Write(bytes.data(), bytes.size());
    return;
  }
  std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

void RecordWriter::AppendRightAligned(std::string_view text, size_t width) {
  static constexpr char kBlanks[] = "                    ";  // 20
  for (size_t fill = text.size() < width ? width - text.size() : 0; fill > 0;) {
    size_t n = fill < 20 ? fill : 20;
    Append(std::string_view(kBlanks, n));
    fill -= n;
  }
  Append(text);
}


void RecordWriter::Flush() {
  if (used_ == 0) return;
  size_t n = used_;
  used_ = 0;  // a failed write is not retried
  file_->Write(buffer_.data(), n);
}

bool RecordWriter::MakeRoom(size_t size) {
  if (!holding_) {
    Flush();
    if (buffer_.size() > kBufferSize) {
      // Grown for a large held entity: back to the usual size.
      buffer_.resize(kBufferSize);
      buffer_.shrink_to_fit();
    }
    return size <= buffer_.size();
  }
  if (held_from_ > 0) {
    const size_t before = held_from_;
    const size_t held = used_ - held_from_;
    used_ = held_from_ = 0;  // a failed write is not retried
    file_->Write(buffer_.data(), before);
    std::memmove(buffer_.data(), buffer_.data() + before, held);
    used_ = held;
  }
  if (size > buffer_.size() - used_) buffer_.resize(std::max(2 * buffer_.size(), used_ + size));
  return true;
}

void RecordWriter::Close() {
  holding_ = false;
  Flush();
  file_->Close();
}

std::string_view RecordWriter::BuildPrefix(std::string_view label, std::string_view layer) {
  bool same_label = label.size() == prefix_label_.size() &&
                    (label.data() == prefix_label_data_ || SameBytes(label, prefix_label_));
  if (!same_label || !SameBytes(layer, prefix_layer_) || prefix_.empty()) {
    prefix_label_data_ = label.data();
    AssignBytes(prefix_label_, label);
    AssignBytes(prefix_layer_, layer);
    // The labels are the program's own texts in Windows-1252.
    if (count_code_points_ && !IsAscii(label)) {
      prefix_utf8_label_ = Windows1252ToUtf8(label);
      label = prefix_utf8_label_;
    }
    // Built in place: this runs for nearly every entity, as the layer
    // changes from one to the next.
    const size_t label_width = TextWidth(label, count_code_points_);
    const size_t layer_width = TextWidth(layer, count_code_points_);
    size_t label_blanks = label_width < 20 ? 20 - label_width : 0;
    size_t layer_blanks = layer_width < 20 ? 20 - layer_width : 0;
    size_t size = label_blanks + label.size() + 1 + layer_blanks + layer.size() + 1;
    prefix_.resize(size);
    char* p = prefix_.data();
    std::memset(p, ' ', size);
    CopyBytes(p + label_blanks, label.data(), label.size());
    CopyBytes(p + label_blanks + label.size() + 1 + layer_blanks, layer.data(), layer.size());
  }
  return prefix_;
}

namespace {

constexpr size_t kCoordinateWidth = 16;
constexpr size_t kHeightWidth = 12;
// A formatted field and its blank, with room for the formatter's wide stores.
constexpr size_t kFieldRoom = kMaxFormattedSize + 1 + 8;

// The label and layer columns into the record. They take 42 bytes, or a
// few more with a long layer name: from 32 to 48 bytes two fixed-size
// copies, overlapping, take exactly the prefix's bytes.
void CopyPrefix(char* p, std::string_view prefix) {
  const size_t n = prefix.size();
  if (n < 32 || n > 48) {
    std::memcpy(p, prefix.data(), n);
    return;
  }
  std::memcpy(p, prefix.data(), 32);
  std::memcpy(p + n - 16, prefix.data() + n - 16, 16);
}


uint64_t BitsOf(double value) {
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Replaces `text` with the text of `field`, taken from its words: loading
// the text from the field just stored would straddle the two stores, which
// the processor cannot forward and must wait for.
void AssignFieldText(std::string& text, const ScaledField& field) {
  const size_t n = field.size;
  text.resize(n);
  char* to = text.data();
  if (n > 8) {
    // The text's last eight bytes are `second`; the ones before, in `first`.
    const uint64_t head = field.first >> (8 * (16 - n));
    std::memcpy(to, &head, 8);
    std::memcpy(to + n - 8, &field.second, 8);
  } else {
    char tail[8];
    const uint64_t word = field.second >> (8 * (8 - n));
    std::memcpy(tail, &word, 8);
    CopySmall(to, tail, n);
  }
}

// Writes `field`, the quick route's, at p with the blank behind it and puts
// its text into `text`; returns the position behind the blank.
char* PutScaledField(const ScaledField& field, std::string& text, char* p) {
  StoreField(field, p);
  AssignFieldText(text, field);
  p[kCoordinateWidth] = ' ';
  return p + kCoordinateWidth + 1;
}

// PutCoordinate for a value whose text cannot be copied: formatted anew.
// Never inlined, so that the copy, PutCoordinate's usual case, does not pay
// for the registers this needs.
TUBRAL_NOINLINE char* PutFormattedCoordinate(double value, const DecimalForm& form,
                                               const FieldFormat& format, std::string& text,
                                               char* p) {
  constexpr size_t width = kCoordinateWidth;
  size_t n = FormatFixedInField(value, form, format.precision, format.places, format.mark, width,
                                p);
  size_t written = n > width ? n : width;
  AssignBytes(text, std::string_view(p + written - n, n));
  p[written] = ' ';
  return p + written + 1;
}

// Formats `value` into the field at p, stores its text in `text` and
// returns the position behind the field and its blank. A coordinate read
// with the record's places is usually copied as it was read: that case is
// done here. Always inlined: it runs for nearly every coordinate, and its
// callers are few.
TUBRAL_ALWAYS_INLINE char* PutCoordinate(double value, const DecimalForm& form,
                                                  const FieldFormat& format, std::string& text,
                                                  char* p) {
  constexpr size_t width = kCoordinateWidth;
  if (format.precision >= 15 && format.places <= 6 && form.size <= width &&
      FormTextHasPlaces(form, BitsOf(value), format.places, format.mark)) {
    size_t n = form.size;
    std::memcpy(p, "                ", width);
    CopySmall(p + width - n, form.text, n);
    // The text is taken from the form, where it already stands.
    AssignBytes(text, std::string_view(form.text, n));
    p[width] = ' ';
    return p + width + 1;
  }
  return PutFormattedCoordinate(value, form, format, text, p);
}

// The X and Y columns with their blanks, for a point with a value that
// came as a double only (a binary drawing's): such a value takes the quick
// route, X and Y side by side so that their work overlaps; a value it
// refuses, or one read as text, goes through PutCoordinate. Never inlined,
// so that the points read as text do not pay for the registers this needs.
TUBRAL_NOINLINE char* PutPointOfDoubles(CurrentEntity& entity, const FieldFormat& format,
                                          char* p) {
  const int precision = format.precision, places = format.places;
  const char mark = format.mark;
  const ScaledField x = entity.XForm.places < 0
                            ? ScaleToField16(entity.XValue, precision, places, mark)
                            : ScaledField{};
  const ScaledField y = entity.YForm.places < 0
                            ? ScaleToField16(entity.YValue, precision, places, mark)
                            : ScaledField{};
  p = x.size != 0 ? PutScaledField(x, entity.XText, p)
                  : PutCoordinate(entity.XValue, entity.XForm, format, entity.XText, p);
  return y.size != 0 ? PutScaledField(y, entity.YText, p)
                     : PutCoordinate(entity.YValue, entity.YForm, format, entity.YText, p);
}

// The X and Y columns with their blanks.
char* PutPoint(CurrentEntity& entity, const FieldFormat& format, char* p) {
  if (entity.XForm.places < 0 || entity.YForm.places < 0)
    return PutPointOfDoubles(entity, format, p);
  p = PutCoordinate(entity.XValue, entity.XForm, format, entity.XText, p);
  return PutCoordinate(entity.YValue, entity.YForm, format, entity.YText, p);
}

// The height column: "NIL", the height text as it stands when it was
// formatted from ZValue already (the later vertices of a polyline), or
// ZValue formatted anew into ZText.
char* PutHeight(CurrentEntity& entity, const FieldFormat& format,
                RecordWriter::FormattedHeight& last, char* p) {
  size_t n;
  const std::string& z = entity.ZText;
  uint64_t bits = BitsOf(entity.ZValue);
  if (!entity.HasHeight) {
    n = 3;
    std::memcpy(p, "         NIL", kHeightWidth);
  } else if (bits == last.value_bits && last.places == format.places &&
             last.decimal_mark == format.mark && SameBytes(z, last.text)) {
    n = z.size();
    for (size_t i = 0; i < kHeightWidth; i += 4) std::memcpy(p + i, "    ", 4);
    CopyBytes(p + (n < kHeightWidth ? kHeightWidth - n : 0), z.data(), n);
  } else {
    n = FormatFixedInField(entity.ZValue, entity.ZForm, format.precision, format.places,
                           format.mark, kHeightWidth, p);
    size_t written = n > kHeightWidth ? n : kHeightWidth;
    AssignBytes(entity.ZText, std::string_view(p + written - n, n));
    last.value_bits = bits;
    last.places = format.places;
    last.decimal_mark = format.mark;
    AssignBytes(last.text, entity.ZText);
  }
  size_t written = n > kHeightWidth ? n : kHeightWidth;
  p[written] = ' ';
  return p + written + 1;
}

// Formats `value` into `target` as `format` says, for a record larger than
// the buffer.
void FormatInto(double value, const FieldFormat& format, std::string& target) {
  char text[kMaxFormattedSize];
  size_t n = FormatFixed(value, format.precision, format.places, format.mark, text);
  AssignBytes(target, std::string_view(text, n));
}

}  // namespace

void WriteRecord(RecordWriter& out, CurrentEntity& entity, const AppliedSettings& settings,
                 std::string_view label, std::string_view trailer) {
  if (RecordFormat* format = out.format()) [[unlikely]] {
    format->Write(out, entity, label, trailer);
    return;
  }
  std::string_view prefix = out.Prefix(label, entity.LayerName);
  size_t room = prefix.size() + 2 * kFieldRoom +
                std::max(entity.ZText.size(), size_t{kMaxFormattedSize}) + 1 + 8 +
                trailer.size() + 2;
  if (char* start = out.Reserve(room)) {
    // The usual record: assembled in place.
    char* p = start;
    CopyPrefix(p, prefix);
    p += prefix.size();
    p = PutPoint(entity, settings.CoordinateFormat, p);
    p = PutHeight(entity, settings.HeightFormat, out.last_height(), p);
    CopyBytes(p, trailer.data(), trailer.size());
    std::memcpy(p + trailer.size(), "\r\n", 2);
    out.Commit(static_cast<size_t>(p - start) + trailer.size() + 2);
    return;
  }
  // A record larger than the buffer: piece by piece.
  FormatInto(entity.XValue, settings.CoordinateFormat, entity.XText);
  FormatInto(entity.YValue, settings.CoordinateFormat, entity.YText);
  if (entity.HasHeight) FormatInto(entity.ZValue, settings.HeightFormat, entity.ZText);
  out.Append(prefix);
  const std::string_view fields[3] = {entity.XText, entity.YText,
                                      entity.HasHeight ? std::string_view(entity.ZText) : "NIL"};
  constexpr size_t kWidths[3] = {kCoordinateWidth, kCoordinateWidth, kHeightWidth};
  for (int i = 0; i < 3; ++i) {
    out.AppendRightAligned(fields[i], kWidths[i]);
    out.Append(" ");
  }
  out.Append(trailer);
  out.Append("\r\n");
}

}  // namespace tubral
