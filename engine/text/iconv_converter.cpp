// TextConverter on glibc's iconv.
#include <iconv.h>

#include <cerrno>
#include <map>
#include <string>

#include "engine/text/text_converter.h"

namespace tubral {
namespace {

class IconvConverter : public TextConverter {
 public:
  IconvConverter() = default;
  IconvConverter(const IconvConverter&) = delete;
  IconvConverter& operator=(const IconvConverter&) = delete;
  ~IconvConverter() override {
    for (auto& [page, cd] : open_) {
      if (cd != kNone) iconv_close(cd);
    }
  }

  bool AppendAsUtf8(unsigned code_page, std::string_view bytes, std::string& out) override {
    iconv_t cd = Descriptor(code_page);
    if (cd == kNone) return false;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);  // a fresh start for each text
    const size_t start = out.size();
    // A code page character becomes at most four bytes of UTF-8; a few
    // more leave room for whatever iconv flushes at the end.
    out.resize(start + 4 * bytes.size() + 8);
    char* in = const_cast<char*>(bytes.data());
    size_t in_left = bytes.size();
    char* to = out.data() + start;
    size_t to_left = out.size() - start;
    const bool done = iconv(cd, &in, &in_left, &to, &to_left) != static_cast<size_t>(-1) &&
                      iconv(cd, nullptr, nullptr, &to, &to_left) != static_cast<size_t>(-1);
    if (!done || in_left != 0) {
      out.resize(start);
      return false;
    }
    out.resize(static_cast<size_t>(to - out.data()));
    return true;
  }

 private:
  static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);

  // The descriptor for `code_page`, opened on first use; kNone when iconv
  // has no such page.
  iconv_t Descriptor(unsigned code_page) {
    auto found = open_.find(code_page);
    if (found != open_.end()) return found->second;
    const std::string name = "CP" + std::to_string(code_page);
    iconv_t cd = iconv_open("UTF-8", name.c_str());
    open_.emplace(code_page, cd);
    return cd;
  }

  std::map<unsigned, iconv_t> open_;
};

}  // namespace

std::unique_ptr<TextConverter> MakeSystemTextConverter() {
  return std::make_unique<IconvConverter>();
}

}  // namespace tubral
