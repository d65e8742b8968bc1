// The point files: csv, penzd and pnezd (delimited fields, one line a
// record) and Leica GSI-16 (one block of words a record), written through
// the run's RecordWriter like the fixed file and with its CR LF line ends.
//
// A delimited field is quoted as RFC 4180 says when it holds the separator,
// '"', CR or LF; numbers have the run's places and mark and no padding, a
// height without value is an empty field. A GSI-16 block is "*" and the
// words 11 (point number), 81 (X), 82 (Y) and 83 (height, left out without
// one), each 24 characters: word index, four of information, sign, 16 of
// data, a blank.
#ifndef TUBRAL_ENGINE_WRITE_POINT_FILE_WRITER_H_
#define TUBRAL_ENGINE_WRITE_POINT_FILE_WRITER_H_

#include <array>
#include <string>
#include <string_view>

#include "engine/errors.h"
#include "engine/extraction.h"
#include "engine/write/output_format.h"
#include "engine/write/point_numbers.h"
#include "engine/write/record_writer.h"

namespace tubral {

/// A record a point file cannot hold as it is (a GSI-16 point number or
/// coordinate too long for its word). Concerns the output.
class PointFileError : public RunError {
 public:
  explicit PointFileError(std::string message) : RunError(std::move(message)) {
    SetFile(ErrorFile::kOutput);
  }
};

/// Whether a run writing `format` with `settings` needs the inserts'
/// attributes kept apart: for point numbers, codes or attribute columns.
bool NeedsAttributeList(OutputFormat format, const PointFileSettings& settings);

class PointFileWriter : public RecordFormat {
 public:
  /// A writer of `format` (not kFixed) with the numbers' formats and mark
  /// of `applied`. REQUIRES: PointFileSettingsError gives no error.
  PointFileWriter(OutputFormat format, const PointFileSettings& settings,
                  const AppliedSettings& applied);

  /// Writes what comes before the records: the csv header line.
  void Begin(RecordWriter& out);

  void Write(RecordWriter& out, CurrentEntity& entity, std::string_view label,
             std::string_view trailer) override;

  /// The numbers given so far, for the warning of numbers given twice.
  const PointNumbers& numbers() const { return numbers_; }

 private:
  // The record's point number; the counter's number is put into
  // counted_text_.
  std::string_view NumberOf(RecordWriter& out, const CurrentEntity& entity);
  // The most bytes a text field of `text` takes, quotes included.
  size_t TextBound(std::string_view text) const;
  size_t FieldBound(const PointColumn& column, const CurrentEntity& entity,
                    std::string_view label, std::string_view trailer,
                    std::string_view number) const;
  // The most bytes the record's line takes.
  size_t LineBound(const CurrentEntity& entity, std::string_view label, std::string_view trailer,
                   std::string_view number) const;
  // Each puts its part at p, which has room for its bound, and returns the
  // end.
  char* PutLine(char* p, CurrentEntity& entity, std::string_view label, std::string_view trailer,
                std::string_view number);
  char* PutField(char* p, const PointColumn& column, CurrentEntity& entity,
                 std::string_view label, std::string_view trailer, std::string_view number);
  // A text field: quoted when it holds the separator, '"', CR or LF.
  char* PutText(char* p, std::string_view text) const;
  char* PutNumber(char* p, double value, const DecimalForm& form, const FieldFormat& format) const;
  // The code column's text: the code attribute where there is one, else
  // the layer.
  std::string_view CodeOf(const CurrentEntity& entity) const;
  void WriteGsiBlock(RecordWriter& out, const CurrentEntity& entity, std::string_view number);
  void AppendGsiValue(char word, double value, const DecimalForm& form, const FieldFormat& format,
                      std::string_view number, uint64_t record);

  OutputFormat format_;
  PointFileSettings settings_;
  FieldFormat coordinates_, height_;
  char separator_;
  bool needs_number_ = false;
  // Whether a number may hold the separator (a digit, sign, 'E' or '.').
  bool quote_numbers_ = false;
  std::array<bool, 256> special_{};  // bytes that make a text field quoted
  PointNumbers numbers_;
  std::string line_;
  std::string attributes_text_;
  bool labels_in_utf8_ = false;  // an output in UTF-8 (AppliedSettings::OutputUtf8)
  std::string label_text_;
  char counted_text_[24];
};

}  // namespace tubral

#endif  // TUBRAL_ENGINE_WRITE_POINT_FILE_WRITER_H_
