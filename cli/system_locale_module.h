// The interface of the module that reads the user's locale through Qt.
#ifndef TUBRAL_CLI_SYSTEM_LOCALE_MODULE_H_
#define TUBRAL_CLI_SYSTEM_LOCALE_MODULE_H_

/// The module's file name; the program finds it through its run path.
#define TUBRAL_SYSTEM_LOCALE_MODULE "tubral-system-locale.so"

/// The name of its one function.
#define TUBRAL_SYSTEM_DECIMAL_POINT "TubralSystemDecimalPoint"

extern "C" {
/// Writes the locale's decimal point (UTF-16, usually one unit) to `out`,
/// at most `room` units, and returns its whole length.
using TubralSystemDecimalPointFunction = int (*)(char16_t* out, int room);
int TubralSystemDecimalPoint(char16_t* out, int room);
}

#endif  // TUBRAL_CLI_SYSTEM_LOCALE_MODULE_H_
