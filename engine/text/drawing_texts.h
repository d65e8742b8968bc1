// The texts of one run's drawing: read in the drawing's code page (or as
// UTF-8), their escapes decoded, and written in the output's encoding
// (Windows-1252 with \U+XXXX for what it lacks, or UTF-8).
#ifndef TUBRAL_ENGINE_TEXT_DRAWING_TEXTS_H_
#define TUBRAL_ENGINE_TEXT_DRAWING_TEXTS_H_

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "engine/read/text_encoding.h"
#include "engine/text/code_pages.h"
#include "engine/text/text_converter.h"

namespace tubral {

class DrawingTexts {
 public:
  DrawingTexts();
  ~DrawingTexts();
  DrawingTexts(const DrawingTexts&) = delete;
  DrawingTexts& operator=(const DrawingTexts&) = delete;

  /// Texts from now on are read in `code_page` (kUtf8CodePage for UTF-8,
  /// else a page of KnownCodePages) and written as UTF-8 when `utf8_output`,
  /// else in Windows-1252.
  void Start(unsigned code_page, bool utf8_output);
  unsigned code_page() const { return code_page_; }
  bool utf8_output() const { return utf8_output_; }

  /// Whether `text` stands in the output as it was read: it holds no
  /// backslash, so no escape, and either it is ASCII, or it is read and
  /// written in Windows-1252. Nearly every text of a drawing is.
  bool StaysAsRead(std::string_view text) const {
    if (std::memchr(text.data(), '\\', text.size()) != nullptr) return false;
    return same_bytes_ || IsAscii(text);
  }

  /// Turns a text as read (a layer, block name, text, attribute) into its
  /// characters in the output's encoding, its escapes decoded.
  void ToOutput(std::string& text) {
    if (!StaysAsRead(text)) ConvertToOutput(text);
  }

  /// Appends `bytes`, read in the drawing's code page, to `out` as UTF-8,
  /// escapes left as they stand. A byte the page does not define, or that
  /// begins no character of it, is the character of its number (U+0080 to
  /// U+00FF), as Windows reads the undefined bytes of its pages. Texts of
  /// a UTF-8 drawing take their bytes outside a sequence as Windows-1252.
  void AppendAsUtf8(std::string_view bytes, std::string& out);

  /// Turns UTF-8 text with its escapes decoded into the output's encoding.
  void Utf8ToOutput(std::string& text) const;

  /// Appends a text as read to `out` as UTF-8 with its escapes decoded: as
  /// the result list shows it.
  void AppendForDisplay(std::string_view bytes, std::string& out);

  /// The converter of the run, for \M+ escapes.
  TextConverter& converter() { return *converter_; }

 private:
  void ConvertToOutput(std::string& text);
  // The single-byte page's characters as UTF-8, made on first need.
  void MakeTable();
  void AppendDoubleByteAsUtf8(std::string_view bytes, std::string& out);

  unsigned code_page_ = kDefaultCodePage;
  bool utf8_output_ = false;
  bool same_bytes_ = true;  // read and written in Windows-1252
  std::unique_ptr<TextConverter> converter_;
  // For a single-byte page: the UTF-8 of each byte from 0x80 on, at most
  // three bytes (the pages' characters lie below U+10000), and its length.
  struct Utf8Piece {
    char bytes[4];
    uint8_t size;
  };
  std::array<Utf8Piece, 128> table_{};
  unsigned table_page_ = 0;
  std::string utf8_, decoded_;  // reused between texts
};

}  // namespace tubral

#endif  // TUBRAL_ENGINE_TEXT_DRAWING_TEXTS_H_
