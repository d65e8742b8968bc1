// The output of a drawing in batch mode, and the key that tells when two
// drawings of one call would write the same file.
#ifndef TUBRAL_CLI_OUTPUT_NAMES_H_
#define TUBRAL_CLI_OUTPUT_NAMES_H_

#include <string>
#include <string_view>

namespace tubral::cli {

/// The window's proposal for `drawing` (its extension replaced by
/// `extension`, the output format's: ".TXT", ".CSV", ".GSI"), or, when
/// `output_dir` is not empty, that proposal's file name in `output_dir`.
std::string OutputName(std::string_view drawing, std::string_view output_dir,
                       std::string_view extension = ".TXT");

/// The same text for two names exactly when they would write the same file:
/// the file's identity when it exists, else its folder's identity and its
/// name, else the name made absolute.
std::string OutputKey(const std::string& output);

}  // namespace tubral::cli

#endif  // TUBRAL_CLI_OUTPUT_NAMES_H_
