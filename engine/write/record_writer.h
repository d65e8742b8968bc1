// The output file: one fixed-width record per extracted point.
//
// A record is, with nothing else between the pieces:
//   label right-aligned in 20, " ", layer right-aligned in 20, " ",
//   X right-aligned in 16, " ", Y right-aligned in 16, " ",
//   height right-aligned in 12, " ", the trailer as it stands, CR LF.
// Texts longer than their field are written whole and push the rest right.
// Bytes are written as they stand (Windows-1252, or UTF-8 on request, when
// the widths count characters: TextWidth).
#ifndef TUBRAL_ENGINE_RECORD_WRITER_H_
#define TUBRAL_ENGINE_RECORD_WRITER_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/read/byte_strings.h"
#include "engine/extraction.h"
#include "engine/files/file_access.h"
#include "engine/read/text_encoding.h"

namespace tubral {

class RecordWriter;

/// A layout other than the fixed one (output_format.h): writes each record
/// its own way into the writer.
class RecordFormat {
 public:
  virtual ~RecordFormat() = default;
  /// Writes one record of `entity` with `label` and `trailer`. Throws
  /// InOutError, or a RunError of the layout's own.
  virtual void Write(RecordWriter& out, CurrentEntity& entity, std::string_view label,
                     std::string_view trailer) = 0;
};
/// The width `text` takes in a column: its bytes, or its characters when
/// `utf8` (UTF-8 output). Quick for ASCII.
inline size_t TextWidth(std::string_view text, bool utf8) {
  return utf8 && !IsAscii(text) ? CountCodePoints(text) : text.size();
}

/// Buffers writes to an output file in large blocks.
class RecordWriter {
 public:
  static constexpr size_t kBufferSize = 256 * 1024;

  explicit RecordWriter(std::unique_ptr<OutputFile> file);

  /// Appends bytes; writes the buffer out when it is full. Throws InOutError.
  void Append(std::string_view bytes);
  /// Appends `text` right-aligned in a field of `width` bytes.
  void AppendRightAligned(std::string_view text, size_t width);
  /// Room for `size` more bytes in the buffer, writing it out first when
  /// needed; null when `size` exceeds the buffer. Commit what was used.
  char* Reserve(size_t size) {
    if (size > buffer_.size() - used_) [[unlikely]] {
      if (!MakeRoom(size)) return nullptr;
    }
    return buffer_.data() + used_;
  }
  void Commit(size_t size) { used_ += size; }
  /// Writes out the buffer. Throws InOutError.
  void Flush();

  /// Keeps the records appended from now on in memory, however many, until
  /// Release or DropHeld: an entity's records that may yet have to be
  /// written otherwise, once the entity has been read to its end.
  void Hold() {
    held_from_ = used_;
    holding_ = true;
    held_tally_ = tally_;
  }
  /// The bytes of the held records.
  size_t held_size() const { return holding_ ? used_ - held_from_ : 0; }
  /// Lets the held records go out with the others.
  void Release() { holding_ = false; }
  /// Forgets the held records, which are written anew, and stops holding.
  void DropHeld() {
    used_ = held_from_;
    holding_ = false;
    tally_ = held_tally_;
  }

  /// The layout the records are written in; null for the fixed one.
  void SetFormat(RecordFormat* format) { format_ = format; }
  RecordFormat* format() const { return format_; }
  /// The running numbers a layout gives its records: the records written
  /// and the point numbers the counter handed out. Dropped held records
  /// give theirs back, as they are written anew.
  struct Tally {
    uint64_t records = 0;
    uint64_t counted = 0;
  };
  Tally& tally() { return tally_; }
  /// Whether the label and layer columns count characters (UTF-8 code
  /// points) rather than bytes, and labels (the program's Windows-1252
  /// texts) are written in UTF-8: for an output in UTF-8.
  void CountCodePoints(bool on) {
    count_code_points_ = on;
    prefix_.clear();
  }
  /// The label and layer columns with their blanks ("label" right-aligned
  /// in 20, " ", layer right-aligned in 20, " "), built again only when
  /// either differs from the last call's, as the vertices of one polyline
  /// share them. The view is valid until the next call.
  std::string_view Prefix(std::string_view label, std::string_view layer) {
    // Labels are the callers' fixed texts, so the same one usually comes
    // at the same address; this check runs for every record.
    if (label.data() == prefix_label_data_ && label.size() == prefix_label_.size() &&
        SameBytes(layer, prefix_layer_) && !prefix_.empty()) {
      return prefix_;
    }
    return BuildPrefix(label, layer);
  }

  /// The last height text formatted, with what it was formatted from: a
  /// record whose height is still that text and value needs no formatting.
  struct FormattedHeight {
    uint64_t value_bits = 0;
    int places = -1;
    char decimal_mark = 0;
    std::string text;
  };
  FormattedHeight& last_height() { return last_height_; }
  /// Flushes and closes the file; throws InOutError when either fails. The
  /// writer is unusable afterwards.
  void Close();

 private:
  // Prefix when the label or layer differs from the last call's.
  std::string_view BuildPrefix(std::string_view label, std::string_view layer);

  // Room for `size` more bytes: writes out the buffer, or while holding
  // only what stands before the held records, growing the buffer when they
  // fill it. False when `size` exceeds an empty buffer of the usual size.
  bool MakeRoom(size_t size);

  std::unique_ptr<OutputFile> file_;
  std::vector<char> buffer_;
  size_t used_ = 0;
  bool holding_ = false;
  size_t held_from_ = 0;  // where the held records start in buffer_
  std::string prefix_, prefix_label_, prefix_layer_;
  const char* prefix_label_data_ = nullptr;
  bool count_code_points_ = false;
  std::string prefix_utf8_label_;  // a label written in UTF-8
  FormattedHeight last_height_;
  RecordFormat* format_ = nullptr;
  Tally tally_, held_tally_;
};

/// Formats the entity's XValue and YValue into XText and YText as the
/// settings' CoordinateFormat says and, when HasHeight, ZValue into ZText
/// as their HeightFormat says, then writes one record with `label`, the
/// LayerName and `trailer` to `out`; with a RecordFormat set, that writes
/// the record instead (and the texts stay as they are). The digits are formatted straight into
/// the record's columns and copied into the texts from there. Throws
/// InOutError.
void WriteRecord(RecordWriter& out, CurrentEntity& entity, const AppliedSettings& settings,
                 std::string_view label, std::string_view trailer);

/// WriteRecord for the entity of a run, to the run's output.
inline void WriteRecord(ExtractionState& state, std::string_view label,
                        std::string_view trailer) {
  WriteRecord(*state.Output, state, state, label, trailer);
}

}  // namespace tubral

#endif  // TUBRAL_ENGINE_RECORD_WRITER_H_
