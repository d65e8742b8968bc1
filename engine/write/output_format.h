// The layouts a run can write its records in, and what a point file (every
// layout but the fixed one) takes: its columns, separator, header, point
// numbers and codes, and the encoding of its texts.
#ifndef TUBRAL_ENGINE_WRITE_OUTPUT_FORMAT_H_
#define TUBRAL_ENGINE_WRITE_OUTPUT_FORMAT_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tubral {

/// The output file's layout. kFixed is the fixed-width file; the others are
/// point files that instruments and office programs import as they are.
enum class OutputFormat : uint8_t { kFixed, kCsv, kPenzd, kPnezd, kGsi16 };

/// The encoding the output's texts are written in. The drawing's texts
/// reach the writers as Windows-1252 bytes; another encoding converts them
/// on the way out, in one place (point_file_writer.cpp).
enum class OutputEncoding : uint8_t { kWindows1252 };

/// What one column of a delimited point file holds.
enum class ColumnKind : uint8_t {
  kNumber, kKind, kLayer, kX, kY, kZ, kName, kCode, kBlock, kAttribute, kAttributes
};

struct PointColumn {
  ColumnKind kind;
  std::string tag;  // the attribute's tag, for kAttribute only
};

/// How a point file is written; ignored for the fixed format.
struct PointFileSettings {
  // The columns of csv, penzd and pnezd; empty: the format's own.
  std::vector<PointColumn> columns;
  // The field separator; none: ';' with the decimal mark ',', else ','.
  std::optional<char> separator;
  bool header = true;  // csv only: the column names as the first line
  // The attribute of a block insert that gives its point number; empty:
  // every record is numbered by the counter.
  std::string number_tag;
  uint64_t number_start = 1;  // the counter's first number
  // The attribute that gives a record's code; empty: the code is the layer.
  std::string code_tag;
  OutputEncoding encoding = OutputEncoding::kWindows1252;
};

/// The format named `name` on the command line ("fixed", "csv", "penzd",
/// "pnezd", "gsi16"), or none.
std::optional<OutputFormat> FormatNamed(std::string_view name);

/// The names FormatNamed takes, comma-separated.
inline constexpr std::string_view kFormatNames = "fixed,csv,penzd,pnezd,gsi16";

/// The extension of the format's files, with its dot: ".TXT", ".CSV", ".GSI".
std::string_view ExtensionOf(OutputFormat format);

/// The column names of --columns, comma-separated.
inline constexpr std::string_view kColumnNames =
    "number,kind,layer,x,y,z,name,code,block,attr:TAG,attributes";

/// Reads a comma-separated column list into `columns`; returns the error
/// text (naming the known columns), empty on success.
std::string ParseColumns(std::string_view list, std::vector<PointColumn>& columns);

/// The columns a file of `format` has when none are given.
std::vector<PointColumn> DefaultColumns(OutputFormat format);

/// The name of `column` as the header and --columns write it.
std::string ColumnName(const PointColumn& column);

/// The separator the file uses: the one given, else the format's.
char SeparatorOf(OutputFormat format, const PointFileSettings& settings, char decimal_mark);

/// What makes the settings unusable for `format` with these places and
/// mark, as one line for a usage error; empty when they are usable.
std::string PointFileSettingsError(OutputFormat format, const PointFileSettings& settings,
                                   uint8_t digits_xy, uint8_t digits_z, char decimal_mark);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_WRITE_OUTPUT_FORMAT_H_
