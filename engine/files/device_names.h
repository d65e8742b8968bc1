// Windows takes some file names for devices wherever they stand: "nul.txt"
// in any folder writes to the null device, "aux.dxf" reads from a port.
// The rule is plain text, kept here so that it is tested everywhere.
#ifndef TUBRAL_ENGINE_DEVICE_NAMES_H_
#define TUBRAL_ENGINE_DEVICE_NAMES_H_

#include <string_view>

namespace tubral {

/// Whether the last part of `path` (after "/", "\" or a drive's ":") is a
/// device name of Windows disguised as a file's: CON, PRN, AUX, NUL,
/// CONIN$, CONOUT$, COM0-9 or LPT0-9 (also with a superscript digit 1-3),
/// in any case, followed by an extension ("nul.txt", "COM1.tar.gz") or by
/// trailing dots or blanks ("aux.", "con "). The bare name ("NUL") is the
/// device called by its name, as /dev/null is, and does not count.
bool IsDisguisedDeviceName(std::string_view path);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_DEVICE_NAMES_H_
