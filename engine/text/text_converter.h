// The conversion of a code page's bytes into characters, behind a thin
// interface: the system's own converter (iconv, or Windows'
// MultiByteToWideChar) does the work, so that no table of ours can drift
// from what the rest of the machine reads.
#ifndef TUBRAL_ENGINE_TEXT_TEXT_CONVERTER_H_
#define TUBRAL_ENGINE_TEXT_TEXT_CONVERTER_H_

#include <memory>
#include <string>
#include <string_view>

namespace tubral {

class TextConverter {
 public:
  virtual ~TextConverter() = default;
  /// Appends `bytes`, read in the Windows code page `code_page` (1250, 932,
  /// 437, ...), to `out` as UTF-8 and returns true. Returns false with `out`
  /// unchanged when the system lacks the page or the bytes are not
  /// well-formed in it (a lone lead byte, an undefined byte).
  virtual bool AppendAsUtf8(unsigned code_page, std::string_view bytes, std::string& out) = 0;
};

/// The system's converter: iconv on Linux, the Win32 conversion on Windows.
/// One per run: it keeps state between calls and is not shared by threads.
std::unique_ptr<TextConverter> MakeSystemTextConverter();

}  // namespace tubral

#endif  // TUBRAL_ENGINE_TEXT_TEXT_CONVERTER_H_
