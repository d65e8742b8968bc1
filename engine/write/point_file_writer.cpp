/*
 * Turns each extracted point record into a line of a delimited point file or into a GSI-16 block,
 * and hands it to the run's RecordWriter. Write first picks the record's point number, either from
 * the number attribute or from the counter kept in the writer's tally. A GSI block is then built
 * in line_. A delimited line is sized by LineBound and filled through PutLine, PutField, PutText
 * and PutNumber. Each Put function assumes its buffer has room for the matching bound, so
 * FieldBound and PutField must change together. Begin writes the csv header, so it must run before
 * the first Write.
 */
#include "engine/write/point_file_writer.h"

#include <charconv>
#include <cstring>

#include "engine/numbers/fixed_format.h"
#include "engine/read/byte_strings.h"
#include "engine/read/text_encoding.h"

namespace tubral {
namespace {

using Attribute = CurrentEntity::Attribute;

// Also the most characters a point number may have, since the number fills the data of word 11.
constexpr size_t kGsiData = 16;  // the data characters of a GSI-16 word

// Case folding covers ASCII letters only: "pnr" matches "PNR", but bytes above 127 must match
// exactly, and texts of different lengths never match.
bool SameTag(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The insert's attribute tagged `tag` (in any case), or null: other kinds
// have none.
const Attribute* FindAttribute(const CurrentEntity& entity, std::string_view tag) {
  if (entity.EntityKind != CurrentEntity::Kind::kInsert) return nullptr;
  for (size_t i = 0; i < entity.AttributeCount; ++i) {
    if (SameTag(entity.Attributes[i].tag, tag)) return &entity.Attributes[i];
  }
  return nullptr;
}

// The most bytes a text of the drawing (Windows-1252) of `size` bytes takes
// in the output's encoding.
size_t EncodedBound(size_t size, OutputEncoding encoding) {
  switch (encoding) {
    case OutputEncoding::kWindows1252:
      return size;
  }
  return size;
}

// Puts a text of the drawing (Windows-1252) at p in the output's encoding,
// with room for EncodedBound of its size; returns the end. Every text of a
// point file passes here.
char* PutEncoded(char* p, std::string_view text, OutputEncoding encoding) {
  switch (encoding) {
    case OutputEncoding::kWindows1252:
      CopyBytes(p, text.data(), text.size());
      return p + text.size();
  }
  return p;
}

// Appends a text of the drawing in the output's encoding.
void AppendEncoded(std::string& line, std::string_view text, OutputEncoding encoding) {
  // The string grows by the bound, the text is written in place, and the string then shrinks to
  // the bytes actually written, so a generous bound leaves no trailing bytes.
  const size_t used = line.size();
  line.resize(used + EncodedBound(text.size(), encoding));
  line.resize(static_cast<size_t>(PutEncoded(line.data() + used, text, encoding) - line.data()));
}

// `value` as the fixed file's column would show it, without the blanks.
std::string_view FormattedNumber(double value, const DecimalForm& form, const FieldFormat& format,
                                 char (&buffer)[kMaxFormattedSize + 24]) {
  // FormatFixedInField right-aligns its text in a field of this width, and the view starts after
  // the padding: "-1.500" (n = 6) starts at buffer + 10. A text longer than 16 starts at the
  // buffer and is returned whole.
  constexpr size_t width = 16;
  const size_t n = FormatFixedInField(value, form, format.precision, format.places, format.mark,
                                      width, buffer);
  return {buffer + (n > width ? n : width) - n, n};
}

// The unit character follows the places: 3 gives '0', 4 gives '6', any other count gives '8'. The
// tests pair 4 and 5 places with 6 and 8.
char GsiUnitOf(int places) { return places == 3 ? '0' : places == 4 ? '6' : '8'; }

// Builds an error prefix such as "GSI-16 record 2 (point A 1)". The number is turned from
// Windows-1252 into UTF-8 for the message.
std::string RecordName(uint64_t record, std::string_view number) {
  std::string name = "GSI-16 record ";
  name += std::to_string(record);
  name += " (point ";
  AppendWindows1252AsUtf8(number, name);
  name += ")";
  return name;
}

}  // namespace

bool NeedsAttributeList(OutputFormat format, const PointFileSettings& settings) {
  if (format == OutputFormat::kFixed) return false;
  // A number or code tag needs the list even when no column shows the attribute, because NumberOf
  // and CodeOf look these tags up.
  if (!settings.number_tag.empty() || !settings.code_tag.empty()) return true;
  for (const PointColumn& column : settings.columns) {
    if (column.kind == ColumnKind::kAttribute || column.kind == ColumnKind::kAttributes)
      return true;
  }
  return false;
}

PointFileWriter::PointFileWriter(OutputFormat format, const PointFileSettings& settings,
                                 const AppliedSettings& applied)
    : format_(format),
      settings_(settings),
      coordinates_(applied.CoordinateFormat),
      height_(applied.HeightFormat),
      separator_(SeparatorOf(format, settings, applied.DecimalMark)),
      numbers_(settings.number_start),
      labels_in_utf8_(applied.OutputUtf8) {
  // An empty list means the format's own columns, so every check below sees the columns actually
  // written.
  if (settings_.columns.empty()) settings_.columns = DefaultColumns(format);
  // GSI-16 always writes the point number in word 11, whatever the columns.
  needs_number_ = format == OutputFormat::kGsi16;
  for (const PointColumn& column : settings_.columns) {
    needs_number_ = needs_number_ || column.kind == ColumnKind::kNumber;
  }
  // A field holding the separator, a quote or a line end must be quoted, or the line would not
  // split back into the same fields.
  for (char c : {separator_, '"', '\r', '\n'}) special_[static_cast<unsigned char>(c)] = true;
  // With a separator such as '.' a formatted number could contain it, so numbers then go through
  // PutText's quoting. With ';' or a tab they are written bare.
  quote_numbers_ = std::string_view("0123456789+-.E").find(separator_) != std::string_view::npos;
}

void PointFileWriter::Begin(RecordWriter& out) {
  if (format_ != OutputFormat::kCsv || !settings_.header) return;
  // Counts 2 for CR LF, then one separator and the quoted worst case for each column. The first
  // column needs no separator, so the bound is one byte over.
  size_t bound = 2;
  for (const PointColumn& column : settings_.columns) bound += 1 + TextBound(ColumnName(column));
  line_.resize(bound);
  char* p = line_.data();
  for (size_t i = 0; i < settings_.columns.size(); ++i) {
    if (i > 0) *p++ = separator_;
    p = PutText(p, ColumnName(settings_.columns[i]));
  }
  *p++ = '\r';
  *p++ = '\n';
  out.Append(std::string_view(line_.data(), static_cast<size_t>(p - line_.data())));
}

std::string_view PointFileWriter::NumberOf(RecordWriter& out, const CurrentEntity& entity) {
  RecordWriter::Tally& tally = out.tally();
  // An attribute number is used only when the attribute is present and not empty. It does not
  // advance the counter, so in the tests the record after an insert numbered 1001 gets 8.
  if (!settings_.number_tag.empty()) {
    const Attribute* given = FindAttribute(entity, settings_.number_tag);
    if (given != nullptr && !given->value.empty()) {
      numbers_.NoteGiven(given->value, settings_.number_start + tally.counted);
      return given->value;
    }
  }
  // The counter advances only here, so counted numbers run start, start + 1, … over the records
  // without a given number.
  const uint64_t number = settings_.number_start + tally.counted++;
  // The returned view points into counted_text_ and holds only until the next NumberOf call. 24
  // bytes hold any 20-digit uint64_t.
  const char* end = std::to_chars(counted_text_, counted_text_ + sizeof counted_text_, number).ptr;
  const std::string_view text(counted_text_, static_cast<size_t>(end - counted_text_));
  numbers_.NoteCounted(text);
  return text;
}

void PointFileWriter::Write(RecordWriter& out, CurrentEntity& entity, std::string_view label,
                            std::string_view trailer) {
  // Numbers are drawn only when a column or GSI needs one, so a layout without a number column
  // never advances the counter.
  const std::string_view number = needs_number_ ? NumberOf(out, entity) : std::string_view();
  if (format_ == OutputFormat::kGsi16) {
    WriteGsiBlock(out, entity, number);
  } else {
    // Straight into the output's buffer; a line longer than the buffer is
    // made whole first.
    const size_t bound = LineBound(entity, label, trailer, number);
    // Reserve gives null when the output's buffer cannot take bound bytes. Commit takes only the
    // bytes PutLine wrote, not the whole bound.
    if (char* const start = out.Reserve(bound)) {
      out.Commit(static_cast<size_t>(PutLine(start, entity, label, trailer, number) - start));
    } else {
      line_.resize(bound);
      char* const end = PutLine(line_.data(), entity, label, trailer, number);
      out.Append(std::string_view(line_.data(), static_cast<size_t>(end - line_.data())));
    }
  }
  // The count rises after the write. WriteGsiBlock reads records + 1 as this record's 1-based
  // index, and a refused block throws before this point, leaving the count unchanged.
  ++out.tally().records;
}

char* PointFileWriter::PutText(char* p, std::string_view text) const {
  bool quoted = false;
  // A single special byte quotes the whole field. Texts without one are copied as they are.
  for (char c : text) quoted |= special_[static_cast<unsigned char>(c)];
  if (!quoted) return PutEncoded(p, text, settings_.encoding);
  *p++ = '"';
  // Each quote is written at the end of its chunk and once more after it, which doubles it: Haus
  // "A" becomes "Haus ""A""".
  for (size_t quote; (quote = text.find('"')) != std::string_view::npos;) {
    p = PutEncoded(p, text.substr(0, quote + 1), settings_.encoding);
    *p++ = '"';
    text.remove_prefix(quote + 1);
  }
  p = PutEncoded(p, text, settings_.encoding);
  *p++ = '"';
  return p;
}

size_t PointFileWriter::TextBound(std::string_view text) const {
  // Every byte might be a doubled quote, plus the two enclosing quotes, so a 5-byte text is
  // bounded by 12.
  return 2 * EncodedBound(text.size(), settings_.encoding) + 2;
}

char* PointFileWriter::PutNumber(char* p, double value, const DecimalForm& form,
                                 const FieldFormat& format) const {
  // The usual coordinate, read with the record's places: its text as read,
  // as the fixed file's column takes it.
  uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  // Fast path: when numbers need no quoting, the precision is at least 15, and the text as read
  // (at most 16 bytes) already has the record's places and mark, that text is copied unchanged
  // instead of being formatted anew.
  if (!quote_numbers_ && format.precision >= 15 && form.size <= 16 &&
      FormTextHasPlaces(form, bits, format.places, format.mark)) {
    CopySmall(p, form.text, form.size);
    return p + form.size;
  }
  char buffer[kMaxFormattedSize + 24];
  const std::string_view text = FormattedNumber(value, form, format, buffer);
  // The formatted text is quoted only if it holds the separator or another special byte.
  if (quote_numbers_) return PutText(p, text);
  CopyBytes(p, text.data(), text.size());
  return p + text.size();
}

std::string_view PointFileWriter::CodeOf(const CurrentEntity& entity) const {
  const Attribute* code =
      settings_.code_tag.empty() ? nullptr : FindAttribute(entity, settings_.code_tag);
  // A found code attribute wins even when its value is empty. Only a missing tag or a missing
  // attribute falls back to the layer.
  return code != nullptr ? std::string_view(code->value) : std::string_view(entity.LayerName);
}

size_t PointFileWriter::FieldBound(const PointColumn& column, const CurrentEntity& entity,
                                   std::string_view label, std::string_view trailer,
                                   std::string_view number) const {
  // The worst case of a formatted number after PutText has quoted it.
  constexpr size_t kNumberBound = 2 * kMaxFormattedSize + 2;
  switch (column.kind) {
    case ColumnKind::kNumber: return TextBound(number);
    // PutField may turn a label into UTF-8, where each Windows-1252 byte takes at most three
    // bytes, so the text bound is tripled.
    case ColumnKind::kKind: return 3 * TextBound(label);
    case ColumnKind::kLayer: return TextBound(entity.LayerName);
    case ColumnKind::kX:
    case ColumnKind::kY:
    // A missing height writes nothing but is still bounded, which only costs room.
    case ColumnKind::kZ: return kNumberBound;
    case ColumnKind::kName: return TextBound(trailer);
    case ColumnKind::kCode: return TextBound(CodeOf(entity));
    case ColumnKind::kBlock: return TextBound(entity.BlockName);
    case ColumnKind::kAttribute: {
      const Attribute* attribute = FindAttribute(entity, column.tag);
      return attribute != nullptr ? TextBound(attribute->value) : 0;
    }
    case ColumnKind::kAttributes: {
      size_t size = 0;
      const size_t count =
          entity.EntityKind == CurrentEntity::Kind::kInsert ? entity.AttributeCount : 0;
      for (size_t i = 0; i < count; ++i) {
        // Each attribute adds its tag, its value, a '=' and a blank. The first needs no blank, so
        // the count is one byte over.
        size += entity.Attributes[i].tag.size() + entity.Attributes[i].value.size() + 2;
      }
      // The empty text's bound supplies the two enclosing quotes, and the joined bytes are doubled
      // for quotes.
      return TextBound(std::string_view(nullptr, 0)) + 2 * EncodedBound(size, settings_.encoding);
    }
  }
  return 0;
}

size_t PointFileWriter::LineBound(const CurrentEntity& entity, std::string_view label,
                                  std::string_view trailer, std::string_view number) const {
  size_t bound = 2;  // CR LF
  for (const PointColumn& column : settings_.columns) {
    bound += 1 + FieldBound(column, entity, label, trailer, number);
  }
  return bound;
}

char* PointFileWriter::PutLine(char* p, CurrentEntity& entity, std::string_view label,
                               std::string_view trailer, std::string_view number) {
  bool first = true;
  for (const PointColumn& column : settings_.columns) {
    // Separators go between fields, and empty fields still get theirs, so a missing height leaves
    // ",," in penzd.
    if (!first) *p++ = separator_;
    first = false;
    p = PutField(p, column, entity, label, trailer, number);
  }
  *p++ = '\r';
  *p++ = '\n';
  return p;
}

char* PointFileWriter::PutField(char* p, const PointColumn& column, CurrentEntity& entity,
                                std::string_view label, std::string_view trailer,
                                std::string_view number) {
  switch (column.kind) {
    case ColumnKind::kNumber:
      return PutText(p, number);
    case ColumnKind::kKind:
      // The labels are the program's Windows-1252 texts; the drawing's
      // texts come in the output's encoding already.
      if (labels_in_utf8_ && !IsAscii(label)) {
        label_text_.clear();
        AppendWindows1252AsUtf8(label, label_text_);
        return PutText(p, label_text_);
      }
      return PutText(p, label);
    case ColumnKind::kLayer:
      return PutText(p, entity.LayerName);
    case ColumnKind::kX:
      return PutNumber(p, entity.XValue, entity.XForm, coordinates_);
    case ColumnKind::kY:
      return PutNumber(p, entity.YValue, entity.YForm, coordinates_);
    case ColumnKind::kZ:
      // With no height the field stays empty, so the later columns keep their places.
      return entity.HasHeight ? PutNumber(p, entity.ZValue, entity.ZForm, height_) : p;
    case ColumnKind::kName:
      return PutText(p, trailer);
    case ColumnKind::kCode:
      return PutText(p, CodeOf(entity));
    case ColumnKind::kBlock:
      return entity.EntityKind == CurrentEntity::Kind::kInsert ? PutText(p, entity.BlockName)
                                                                : p;
    case ColumnKind::kAttribute: {
      const Attribute* attribute = FindAttribute(entity, column.tag);
      return attribute != nullptr ? PutText(p, attribute->value) : p;
    }
    case ColumnKind::kAttributes: {
      // Attributes are joined as tag=value pairs separated by blanks, e.g. "PNR=1001 CODE=GR". The
      // string is a member reused across records.
      std::string& all = attributes_text_;
      all.clear();
      const size_t count =
          entity.EntityKind == CurrentEntity::Kind::kInsert ? entity.AttributeCount : 0;
      for (size_t i = 0; i < count; ++i) {
        if (i > 0) all += ' ';
        all += entity.Attributes[i].tag;
        all += '=';
        all += entity.Attributes[i].value;
      }
      return PutText(p, all);
    }
  }
  return p;
}

void PointFileWriter::WriteGsiBlock(RecordWriter& out, const CurrentEntity& entity,
                                    std::string_view number) {
  const uint64_t record = out.tally().records + 1;
  // Both checks run before line_ is built, so a refused record adds nothing to the output.
  if (number.size() > kGsiData) {
    throw PointFileError(RecordName(record, number) +
                         ": the point number is longer than 16 characters");
  }
  if (number.find_first_of(" \t\r\n") != std::string_view::npos) {
    throw PointFileError(RecordName(record, number) +
                         ": the point number holds a blank, which GSI-16 cannot hold");
  }
  line_.assign("*11");
  // The block number, as instruments count their blocks: four digits.
  char block[8];
  // Adding 10000 gives five digits whose last four are the record modulo 10000 with leading zeros:
  // record 3 gives "10003" and so "0003", record 10000 gives "0000".
  std::to_chars(block, block + sizeof block, 10000 + record % 10000);
  line_.append(block + 1, 4);
  line_ += '+';
  // The number is right-aligned in the 16 data characters with zeros: "1001" becomes
  // "0000000000001001".
  line_.append(kGsiData - number.size(), '0');
  AppendEncoded(line_, number, settings_.encoding);
  line_ += ' ';
  AppendGsiValue('1', entity.XValue, entity.XForm, coordinates_, number, record);
  AppendGsiValue('2', entity.YValue, entity.YForm, coordinates_, number, record);
  // Without a height word 83 is left out, so a block has two or three value words.
  if (entity.HasHeight) {
    AppendGsiValue('3', entity.ZValue, entity.ZForm, height_, number, record);
  }
  line_ += "\r\n";
  // The block reaches the output only when complete, after every value word has passed its check.
  out.Append(line_);
}

void PointFileWriter::AppendGsiValue(char word, double value, const DecimalForm& form,
                                     const FieldFormat& format, std::string_view number,
                                     uint64_t record) {
  char buffer[kMaxFormattedSize + 24];
  const std::string_view text = FormattedNumber(value, form, format, buffer);
  char digits[kMaxFormattedSize];
  size_t size = 0;
  bool fits = true, zero = true;
  // The sign is dropped and the decimal mark skipped, so -1.500 gives the digits 1500.
  for (char c : text.substr(text[0] == '-' ? 1 : 0)) {
    if (c == format.mark) continue;
    // A non-digit (such as an exponent) or a 17th digit stops the loop: 12345678901234.500 has 17
    // digits and is refused.
    fits = fits && c >= '0' && c <= '9' && size < kGsiData;
    if (!fits) break;
    zero = zero && c == '0';
    digits[size++] = c;
  }
  if (!fits) {
    // word is '1', '2' or '3', so word - '1' picks X, Y or height.
    static constexpr std::string_view kNames[] = {"X", "Y", "height"};
    throw PointFileError(RecordName(record, number) + ": the " +
                         std::string(kNames[word - '1']) + " " + std::string(text) +
                         " does not fit the 16 digits of its word");
  }
  // A value word is '8', the word's digit, "..0" and the unit: X with 3 places starts "81..00".
  line_ += '8';
  line_ += word;
  line_ += "..0";
  line_ += GsiUnitOf(format.places);
  // A value that rounds to zero is written without its minus sign.
  line_ += text[0] == '-' && !zero ? '-' : '+';
  // Digits are right-aligned with zeros: 1500 becomes 0000000000001500.
  line_.append(kGsiData - size, '0');
  line_.append(digits, size);
  line_ += ' ';
}

}  // namespace tubral
