// How tubral-extract words its messages on stderr: "tubral-extract: " and
// then, for a run's error, the file it concerns as compilers and GNU tools
// name it.
#ifndef TUBRAL_CLI_RUN_MESSAGES_H_
#define TUBRAL_CLI_RUN_MESSAGES_H_

#include <exception>
#include <string>
#include <string_view>
#include <system_error>

namespace tubral::cli {

/// The message of a run's error: "NAME: TEXT", "NAME:LINE: TEXT" for an
/// error on a line of the drawing, or only "TEXT" for an error that
/// concerns neither file. TEXT is ErrorText(error); NAME is `input` or
/// `output` as the user gave them, with the platform's separators.
std::string RunErrorMessage(const std::exception& error, std::string_view input,
                            std::string_view output);

/// The text of a file system error from the standard library, as a run
/// would show the same error.
std::string ErrorTextOf(const std::error_code& error);

/// Writes "tubral-extract: ", `text` and a line feed to stderr, whole (a
/// text from the drawing may hold NUL bytes).
void PrintError(std::string_view text);

}  // namespace tubral::cli

#endif  // TUBRAL_CLI_RUN_MESSAGES_H_
