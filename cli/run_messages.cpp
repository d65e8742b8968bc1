#include "cli/run_messages.h"

#include <cstdio>

#include "common/file_names.h"
#include "engine/errors.h"

namespace tubral::cli {

std::string RunErrorMessage(const std::exception& error, std::string_view input,
                            std::string_view output) {
  const std::string text = ErrorText(error);
  const auto* run_error = dynamic_cast<const RunError*>(&error);
  if (run_error == nullptr || run_error->file() == ErrorFile::kNone) return text;
  // Appended piece by piece: GCC 12 warns wrongly (-Wrestrict) about the
  // copies of ":" + string inlined from its library.
  // The name with the platform's separators, as every name is shown.
  std::string message = NativeSeparators(run_error->file() == ErrorFile::kInput ? input : output);
  if (run_error->line() != 0) {
    message += ':';
    message += std::to_string(run_error->line());
  }
  message += ": ";
  message += text;
  return message;
}

std::string ErrorTextOf(const std::error_code& error) {
  // The library may report the platform's own codes; its category knows
  // their errno counterparts.
  return ErrorText(IoErrorFromErrno(error.default_error_condition().value()));
}

void PrintError(std::string_view text) {
  std::fputs("tubral-extract: ", stderr);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
}

}  // namespace tubral::cli
