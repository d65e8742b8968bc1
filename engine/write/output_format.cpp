/*
 * Maps the command-line names of formats and columns to their enums through two constant tables,
 * and checks a point file's settings against the chosen format. FormatNamed and ExtensionOf search
 * kFormats, while ParseColumns and ColumnName search kColumns and handle attr:TAG columns outside
 * the table. SeparatorOf picks the field separator, and PointFileSettingsError uses it to refuse a
 * quote, a line end or the decimal mark.
 */
#include "engine/write/output_format.h"

#include <array>

namespace tubral {
namespace {

struct FormatInfo {
  std::string_view name;
  OutputFormat format;
  std::string_view extension;
};

// Three point formats share .CSV, so an extension does not identify a format.
constexpr std::array<FormatInfo, 5> kFormats = {{
    {"fixed", OutputFormat::kFixed, ".TXT"},
    {"csv", OutputFormat::kCsv, ".CSV"},
    {"penzd", OutputFormat::kPenzd, ".CSV"},
    {"pnezd", OutputFormat::kPnezd, ".CSV"},
    {"gsi16", OutputFormat::kGsi16, ".GSI"},
}};

struct ColumnInfo {
  std::string_view name;
  ColumnKind kind;
};

constexpr std::array<ColumnInfo, 10> kColumns = {{
    {"number", ColumnKind::kNumber},
    {"kind", ColumnKind::kKind},
    {"layer", ColumnKind::kLayer},
    {"x", ColumnKind::kX},
    {"y", ColumnKind::kY},
    {"z", ColumnKind::kZ},
    {"name", ColumnKind::kName},
    {"code", ColumnKind::kCode},
    {"block", ColumnKind::kBlock},
    {"attributes", ColumnKind::kAttributes},
}};

// What follows this prefix in a column name becomes PointColumn::tag.
constexpr std::string_view kAttributePrefix = "attr:";

std::vector<PointColumn> Columns(std::initializer_list<ColumnKind> kinds) {
  std::vector<PointColumn> columns;
  for (ColumnKind kind : kinds) columns.push_back({kind, {}});
  return columns;
}

// The character as an error shows it.
std::string Shown(char c) {
  // A tab, CR or LF is named in words; any other character is shown between quotes.
  if (c == '\t') return "tab";
  if (c == '\r') return "CR";
  if (c == '\n') return "LF";
  std::string shown(1, '\'');
  shown += c;
  shown += '\'';
  return shown;
}

bool IsGsiPlaces(uint8_t places) { return places >= 3 && places <= 5; }

}  // namespace

std::optional<OutputFormat> FormatNamed(std::string_view name) {
  for (const FormatInfo& info : kFormats) {
    // Names match exactly, so "CSV" is not found.
    if (info.name == name) return info.format;
  }
  return std::nullopt;
}

std::string_view ExtensionOf(OutputFormat format) {
  for (const FormatInfo& info : kFormats) {
    if (info.format == format) return info.extension;
  }
  // This line is reached only for a format that is missing from kFormats.
  return ".TXT";
}

std::string ParseColumns(std::string_view list, std::vector<PointColumn>& columns) {
  columns.clear();
  for (;;) {
    // When no comma is left, this is npos: substr then takes the rest of the list, and the return
    // below ends the loop.
    const size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    bool known = false;
    for (const ColumnInfo& info : kColumns) {
      if (info.name == item) {
        columns.push_back({info.kind, {}});
        known = true;
      }
    }
    // The tag must not be empty, so a bare "attr:" is unknown. An empty list, or an empty item
    // between commas, is unknown too.
    if (item.size() > kAttributePrefix.size() && item.substr(0, kAttributePrefix.size()) == kAttributePrefix) {
      columns.push_back({ColumnKind::kAttribute, std::string(item.substr(kAttributePrefix.size()))});
      known = true;
    }
    if (!known) {
      std::string error = "unknown column '";
      error += item;
      error += "'; the columns are ";
      error += kColumnNames;
      // A partial result is discarded, so `columns` holds either the whole list or nothing.
      columns.clear();
      return error;
    }
    if (comma == std::string_view::npos) return {};
    list.remove_prefix(comma + 1);
  }
}

std::vector<PointColumn> DefaultColumns(OutputFormat format) {
  using K = ColumnKind;
  switch (format) {
    case OutputFormat::kPenzd:
      return Columns({K::kNumber, K::kX, K::kY, K::kZ, K::kCode});
    case OutputFormat::kPnezd:
      // pnezd differs from penzd only in putting Y before X.
      return Columns({K::kNumber, K::kY, K::kX, K::kZ, K::kCode});
    default:
      // csv, and every format not named above, gets the descriptive columns.
      return Columns({K::kKind, K::kLayer, K::kX, K::kY, K::kZ, K::kName});
  }
}

std::string ColumnName(const PointColumn& column) {
  // This rebuilds the attr:TAG form, so ParseColumns reads back what this function writes.
  if (column.kind == ColumnKind::kAttribute) return std::string(kAttributePrefix) + column.tag;
  for (const ColumnInfo& info : kColumns) {
    if (info.kind == column.kind) return std::string(info.name);
  }
  return {};
}

char SeparatorOf(OutputFormat format, const PointFileSettings& settings, char decimal_mark) {
  if (settings.separator) return *settings.separator;
  // With a decimal comma, csv switches to ';'. penzd and pnezd keep ',', and the decimal-mark
  // check below then rejects them.
  if (format == OutputFormat::kCsv && decimal_mark == ',') return ';';
  return ',';
}

std::string PointFileSettingsError(OutputFormat format, const PointFileSettings& settings,
                                   uint8_t digits_xy, uint8_t digits_z, char decimal_mark) {
  if (format == OutputFormat::kFixed) return {};
  if (format == OutputFormat::kGsi16) {
    if (!settings.columns.empty() || settings.separator) {
      return "gsi16 has fixed words: --columns and --separator apply to csv, penzd and pnezd";
    }
    // One unit for the whole block: readers take the unit of any of its
    // words for all of them.
    if (!IsGsiPlaces(digits_xy) || digits_z != digits_xy) {
      return "gsi16 takes 3, 4 or 5 decimal places, the same for X, Y and the height, not " +
             std::to_string(digits_xy) + " for X and Y and " + std::to_string(digits_z) +
             " for the height";
    }
    return {};
  }
  const char separator = SeparatorOf(format, settings, decimal_mark);
  if (separator == '"' || separator == '\r' || separator == '\n') {
    return "the separator cannot be " + Shown(separator);
  }
  // For example, penzd with the mark ',' and no separator given lands here, because its default
  // ',' equals the mark.
  if (separator == decimal_mark) {
    return "the separator " + Shown(separator) + " is the decimal mark; choose another one";
  }
  return {};
}

}  // namespace tubral
