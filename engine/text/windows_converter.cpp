// TextConverter on the Win32 conversions.
#include <windows.h>

#include <string>

#include "engine/text/text_converter.h"

namespace tubral {
namespace {

class WindowsConverter : public TextConverter {
 public:
  bool AppendAsUtf8(unsigned code_page, std::string_view bytes, std::string& out) override {
    // An empty text succeeds with nothing appended, and the conversion calls are never made for
    // it.
    if (bytes.empty()) return true;
    if (!IsValidCodePage(code_page)) return false;
    const int size = static_cast<int>(bytes.size());
    // Each byte gives at most one UTF-16 unit.
    wide_.resize(bytes.size());
    // MB_ERR_INVALID_CHARS makes an undefined byte or a lone lead byte fail the whole call instead
    // of becoming a replacement character, so false reaches the caller.
    const int units = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), size,
                                          wide_.data(), size);
    if (units <= 0) return false;
    // With a null buffer, this call only returns the UTF-8 length, which sizes `out` before the
    // second call writes into it.
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide_.data(), units, nullptr, 0, nullptr, nullptr);
    if (length <= 0) return false;
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(length));
    WideCharToMultiByte(CP_UTF8, 0, wide_.data(), units, out.data() + start, length, nullptr,
                        nullptr);
    return true;
  }

 private:
  // This buffer is reused between calls.
  std::wstring wide_;
};

}  // namespace

std::unique_ptr<TextConverter> MakeSystemTextConverter() {
  return std::make_unique<WindowsConverter>();
}

}  // namespace tubral
