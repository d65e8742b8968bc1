// Names on Windows: the program holds them as UTF-8, the Win32 API takes
// them as UTF-16. Defined in the Windows build only.
#ifndef TUBRAL_ENGINE_UTF16_NAMES_H_
#define TUBRAL_ENGINE_UTF16_NAMES_H_

#include <string>

namespace tubral {

/// `utf8` as UTF-16. Throws InOutError 3 ("Invalid filename") for text that
/// is no UTF-8 or holds a NUL byte.
std::wstring Utf16Of(const std::string& utf8);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_UTF16_NAMES_H_
