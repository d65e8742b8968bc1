/*
 * Translates between code page names and Windows code page numbers. CodePageOfName upper-cases the
 * name and checks a few fixed aliases. It then tries each prefix in turn and accepts the digits
 * after it only when they form a listed page. NameOfCodePage writes names that this parser reads
 * back, and ChooseCodePage decides which page a run uses, putting a requested page first.
 */
#include "engine/text/code_pages.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace tubral {
namespace {

constexpr std::array<unsigned, 14> kAnsiPages = {874,  932,  936,  949,  950,  1250, 1251,
                                                 1252, 1253, 1254, 1255, 1256, 1257, 1258};
// Decides both which numbers the DOS prefix accepts and which pages NameOfCodePage names with DOS.
constexpr std::array<unsigned, 13> kDosPages = {437, 850, 852, 855, 857, 860, 861,
                                                862, 863, 864, 865, 866, 869};
// The list as shown: ANSI pages, Johab, DOS pages, UTF-8.
constexpr std::array<unsigned, 29> kAllPages = {
    874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 1361,
    437, 850, 852, 855, 857, 860,  861,  862,  863,  864,  865,  866,  869,  kUtf8CodePage};

bool Contains(std::span<const unsigned> pages, unsigned page) {
  return std::find(pages.begin(), pages.end(), page) != pages.end();
}

// Only ASCII letters change; other bytes stay as they are, so such a name matches nothing.
std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// The number `text` consists of, or nothing.
std::optional<unsigned> NumberOf(std::string_view text) {
  unsigned number = 0;
  const char* end = text.data() + text.size();
  // Unsigned parsing rejects a sign, and an out-of-range result or characters after the digits
  // give nothing: -1250 and 1250x both fail.
  auto [ptr, error] = std::from_chars(text.data(), end, number);
  if (text.empty() || error != std::errc() || ptr != end) return std::nullopt;
  return number;
}

}  // namespace

std::optional<unsigned> CodePageOfName(std::string_view name) {
  const std::string upper = Upper(name);
  const std::string_view text = upper;
  if (text == "UTF-8" || text == "UTF8") return kUtf8CodePage;
  if (text == "GB2312") return 936;
  if (text == "BIG5") return 950;
  if (text == "KSC5601") return 949;
  if (text == "JOHAB") return 1361;
  // A prefix and the page's number; DOS932 is what old writers call 932.
  struct Prefix {
    std::string_view text;
    bool dos;
  };
  // The empty prefix comes last and lets a bare number through. Other non-DOS prefixes accept any
  // listed page, so ANSI_850 gives 850. DOS1250 is refused by the DOS check, then by the empty
  // prefix, since its text is no number.
  for (const Prefix prefix : {Prefix{"ANSI_", false}, Prefix{"WINDOWS-", false},
                              Prefix{"CP", false}, Prefix{"DOS", true}, Prefix{"", false}}) {
    if (!text.starts_with(prefix.text)) continue;
    const std::optional<unsigned> number = NumberOf(text.substr(prefix.text.size()));
    if (!number) continue;
    if (prefix.dos) {
      if (Contains(kDosPages, *number) || *number == 932) return number;
    } else if (Contains(kAllPages, *number) && *number != kUtf8CodePage) {
      return number;
    }
  }
  return std::nullopt;
}

bool IsDoubleByteCodePage(unsigned code_page) {
  switch (code_page) {
    case 932: case 936: case 949: case 950: case 1361:
      return true;
    default:
      return false;
  }
}

std::string NameOfCodePage(unsigned code_page) {
  if (code_page == kUtf8CodePage) return "UTF-8";
  const std::string number = std::to_string(code_page);
  // Every page outside the DOS list, 1361 included, is written with ANSI_, which that prefix reads
  // back.
  return (Contains(kDosPages, code_page) ? "DOS" : "ANSI_") + number;
}

std::span<const unsigned> KnownCodePages() { return kAllPages; }

std::optional<unsigned> CodePageOfEscapeDigit(char digit) {
  switch (digit) {
    case '1': return 932;
    case '2': return 950;
    case '3': return 949;
    case '4': return 1361;
    case '5': return 936;
    default: return std::nullopt;
  }
}

unsigned ChooseCodePage(unsigned asked, bool utf8_version, std::string_view declared,
                        bool& unknown) {
  // Cleared first, it ends true only when a non-empty declared name fails to parse; an asked page
  // or a UTF-8 version skips the name and never warns.
  unknown = false;
  if (asked != 0) return asked;
  if (utf8_version) return kUtf8CodePage;
  if (declared.empty()) return kDefaultCodePage;
  const std::optional<unsigned> page = CodePageOfName(declared);
  unknown = !page;
  return page.value_or(kDefaultCodePage);
}

}  // namespace tubral
