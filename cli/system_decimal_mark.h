// The decimal mark: typed on the command line or taken from the user's
// locale, and always one byte of the drawing's code page, Windows-1252.
#ifndef TUBRAL_CLI_SYSTEM_DECIMAL_MARK_H_
#define TUBRAL_CLI_SYSTEM_DECIMAL_MARK_H_

#include <optional>
#include <stdexcept>
#include <string_view>

namespace tubral::cli {

/// The Windows-1252 byte of `utf8` when it is exactly one character that
/// the code page has; none for an empty text, several characters, invalid
/// UTF-8 or a character outside the code page.
std::optional<char> Windows1252CharOf(std::string_view utf8);

/// The locale's decimal mark cannot be read (a module is missing).
class SystemLocaleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The decimal mark of the user's locale by tubral::DecimalMarkOf. On
/// Windows the separator comes from the regional settings, elsewhere from
/// Qt, as the window reads it (QLocale::system()), through a module loaded
/// on the first call. Throws SystemLocaleError when that module is missing.
/// A separator that cannot be a mark (a digit, a blank, ...) gives the
/// point, with `refused` set to its code; otherwise `refused` is 0.
char SystemDecimalMark(char16_t& refused);

}  // namespace tubral::cli

#endif  // TUBRAL_CLI_SYSTEM_DECIMAL_MARK_H_
