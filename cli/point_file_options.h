// The options of the point files: --format and what the csv, penzd, pnezd
// and gsi16 layouts take (--separator, --no-header, --columns, point
// numbers and codes).
#ifndef TUBRAL_CLI_POINT_FILE_OPTIONS_H_
#define TUBRAL_CLI_POINT_FILE_OPTIONS_H_

#include <string>
#include <string_view>

#include "engine/extraction.h"

namespace tubral::cli {

/// Applies the point-file option `long_name` ("--format", ...) with its
/// value to `settings`; returns the error text, empty on success.
std::string ApplyPointFileOption(std::string_view long_name, std::string_view value,
                                 RunSettings& settings);

/// What is wrong with the point-file settings once the command line is
/// read and the decimal mark known, as a usage error; empty when nothing.
/// `option` is the first point-file option other than --format written.
std::string PointFileUsageError(const RunSettings& settings, std::string_view option);

}  // namespace tubral::cli

#endif  // TUBRAL_CLI_POINT_FILE_OPTIONS_H_
