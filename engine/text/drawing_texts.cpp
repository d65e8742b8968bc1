#include "engine/text/drawing_texts.h"

#include "engine/text/escapes.h"

namespace tubral {

DrawingTexts::DrawingTexts() : converter_(MakeSystemTextConverter()) {}

DrawingTexts::~DrawingTexts() = default;

void DrawingTexts::Start(unsigned code_page, bool utf8_output) {
  code_page_ = code_page;
  utf8_output_ = utf8_output;
  same_bytes_ = code_page == kDefaultCodePage && !utf8_output;
}

namespace {

// Characters that Windows added to a page after the mapping files that
// iconv's tables follow were made: a converter that lacks one leaves its
// byte undefined, which would read it otherwise on Linux than on Windows.
struct LateCharacter {
  unsigned code_page;
  uint8_t byte;
  char32_t character;
};
constexpr LateCharacter kLateCharacters[] = {
    {1255, 0xCA, 0x05BA},  // Hebrew point holam haser for vav
};

// The character of an undefined `byte` of `code_page`: a late one, or the
// character of its number.
char32_t UndefinedByteCharacter(unsigned code_page, uint8_t byte) {
  for (const LateCharacter& late : kLateCharacters) {
    if (late.code_page == code_page && late.byte == byte) return late.character;
  }
  return byte;
}

}  // namespace

void DrawingTexts::MakeTable() {
  std::string piece;
  for (unsigned byte = 0x80; byte < 0x100; ++byte) {
    const char c = static_cast<char>(byte);
    piece.clear();
    if (!converter_->AppendAsUtf8(code_page_, std::string_view(&c, 1), piece) ||
        piece.empty() || piece.size() > 3 || CountCodePoints(piece) != 1) {
      piece.clear();
      AppendCodePoint(UndefinedByteCharacter(code_page_, static_cast<uint8_t>(byte)), piece);
    }
    Utf8Piece& entry = table_[byte - 0x80];
    std::memcpy(entry.bytes, piece.data(), piece.size());
    entry.size = static_cast<uint8_t>(piece.size());
  }
  table_page_ = code_page_;
}

void DrawingTexts::AppendDoubleByteAsUtf8(std::string_view bytes, std::string& out) {
  if (converter_->AppendAsUtf8(code_page_, bytes, out)) return;
  // Something in the text is not well-formed: character by character, a
  // lead byte with its trail byte where the two make one.
  size_t i = 0;
  while (i < bytes.size()) {
    size_t run = i;
    while (run < bytes.size() && static_cast<uint8_t>(bytes[run]) < 0x80) ++run;
    out.append(bytes.data() + i, run - i);
    if (run == bytes.size()) break;
    i = run;
    if (i + 1 < bytes.size() && converter_->AppendAsUtf8(code_page_, bytes.substr(i, 2), out)) {
      i += 2;
    } else if (converter_->AppendAsUtf8(code_page_, bytes.substr(i, 1), out)) {
      i += 1;
    } else {
      AppendCodePoint(static_cast<uint8_t>(bytes[i]), out);
      i += 1;
    }
  }
}

void DrawingTexts::AppendAsUtf8(std::string_view bytes, std::string& out) {
  if (code_page_ == kUtf8CodePage) {
    AppendUtf8OrWindows1252AsUtf8(bytes, out);
    return;
  }
  if (IsAscii(bytes)) {
    out.append(bytes);
    return;
  }
  if (IsDoubleByteCodePage(code_page_)) {
    AppendDoubleByteAsUtf8(bytes, out);
    return;
  }
  if (table_page_ != code_page_) MakeTable();
  for (char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      const Utf8Piece& entry = table_[byte - 0x80];
      out.append(entry.bytes, entry.size);
    }
  }
}

void DrawingTexts::Utf8ToOutput(std::string& text) const {
  if (utf8_output_) return;
  ConvertUtf8ToWindows1252(text);
}

void DrawingTexts::AppendForDisplay(std::string_view bytes, std::string& out) {
  utf8_.clear();
  AppendAsUtf8(bytes, utf8_);
  AppendWithEscapesDecoded(utf8_, *converter_, out);
}

void DrawingTexts::ConvertToOutput(std::string& text) {
  decoded_.clear();
  AppendForDisplay(text, decoded_);
  if (utf8_output_) {
    text.swap(decoded_);
  } else {
    text.clear();
    AppendUtf8AsWindows1252(decoded_, text);
  }
}

}  // namespace tubral
