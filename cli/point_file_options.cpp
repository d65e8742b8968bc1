/*
 * Applies the point-file options one at a time to RunSettings, then checks them together once the
 * command line is read. ApplyPointFileOption stores each value or returns an error text.
 * PointFileUsageError comes last, because its check needs the final format and decimal mark.
 */
#include "cli/point_file_options.h"

#include "cli/system_decimal_mark.h"

namespace tubral::cli {
namespace {

std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted += text;
  quoted += '\'';
  return quoted;
}

// A point number: plain decimal digits, at most 15 of them.
bool ParseStart(std::string_view text, uint64_t& start) {
  // Fifteen digits keep the value below 10^15, so start * 10 + digit cannot overflow uint64_t; for
  // example, "0042" gives 42.
  if (text.empty() || text.size() > 15) return false;
  start = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    start = start * 10 + static_cast<uint64_t>(c - '0');
  }
  return true;
}

}  // namespace

std::string ApplyPointFileOption(std::string_view long_name, std::string_view value,
                                 RunSettings& settings) {
  PointFileSettings& file = settings.point_file;
  if (long_name == "--format") {
    const std::optional<OutputFormat> format = FormatNamed(value);
    if (!format) {
      return "--format takes one of " + std::string(kFormatNames) + ", not " + Quoted(value);
    }
    settings.format = *format;
  } else if (long_name == "--separator") {
    // The only name accepted is 'tab'. Any other value must be the UTF-8 of exactly one
    // Windows-1252 character; for example, ";" gives ';'.
    const std::optional<char> separator = value == "tab" ? '\t' : Windows1252CharOf(value);
    if (!separator) {
      return "--separator takes one character of Windows-1252 or 'tab', not " + Quoted(value);
    }
    file.separator = separator;
  } else if (long_name == "--no-header") {
    file.header = false;
  } else if (long_name == "--columns") {
    // ParseColumns fills file.columns and returns the error text itself.
    return ParseColumns(value, file.columns);
  } else if (long_name == "--number-tag" || long_name == "--code-tag") {
    if (value.empty()) return std::string(long_name) + " takes a TAG, not an empty one";
    (long_name == "--number-tag" ? file.number_tag : file.code_tag) = value;
  } else if (long_name == "--number-start") {
    if (!ParseStart(value, file.number_start)) {
      return "--number-start takes a number of at most 15 digits, not " + Quoted(value);
    }
  }
  return {};
}

std::string PointFileUsageError(const RunSettings& settings, std::string_view option) {
  // The fixed layout takes no point-file option, so a written one is reported before anything
  // else.
  if (settings.format == OutputFormat::kFixed && !option.empty()) {
    return "option " + Quoted(option) + " needs --format csv, penzd, pnezd or gsi16";
  }
  return PointFileSettingsError(settings.format, settings.point_file, settings.DigitsXY,
                                settings.DigitsZ, settings.DecimalMark);
}

}  // namespace tubral::cli
