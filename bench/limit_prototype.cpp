// The limit prototype: the work of `tubral-extract --decimal-mark .` with
// its default settings (all kinds, three places for X, Y and the height) on
// the benchmark's generated drawings, done the simplest fast way one core
// allows, so that bench/run can show how close the engine comes to it. It
// writes the same output file and the same result list on stdout, byte for
// byte, and shares no code with the engine.
//
//   limit_prototype INPUT.dxf OUTPUT.txt
//
// How: read(2) into one 1 MiB buffer (not mmap: the memory stays flat like
// the engine's, a mapped file would count its 100 MB as resident, and
// copying 100 MB from the page cache costs about 10 ms); all
// line ends of a block found first, 64 bytes at a time with SSE2 compares,
// then handed out; the lines taken as code and value pairs from the
// ENTITIES section on, no number ever converted to a double unless it must
// be rounded near a half; records assembled with fixed-size copies in a
// 1 MiB buffer. A number with exactly three places is copied as read;
// others are rounded on their digits, half up, which gives the engine's
// bytes whenever the double read from the text cannot lie on the other side
// of the half, and else go to a slow exact route (the double's 18 digits,
// then the cut) that follows the engine's rule.
//
// What it takes for granted, as the benchmark drawings (bench/gen_dxf,
// mixed and dense, ASCII) hold it and nothing else:
//   - well-formed pairs: every code line is a number, every line ends with
//     CR LF, the entities of interest have their layer (8) before their
//     point, the point's Y right after X, and the drawing ends with 0 EOF;
//   - a text's string and a block's name come in one line each, in
//     Windows-1252 (no UTF-8 drawings), no MTEXT is read, no attributes;
//   - extrusion directions are all (0, 0, 1) (checked), so no point moves;
//   - every extracted entity has its point (checked), no line is 1 MiB long
//     (checked), and a lightweight polyline's elevation (38) is not read,
//     as the engine without --elevation does not;
//   - numbers are plain decimals, or exponent forms for heights only, and
//     short enough not to need the engine's general form (checked); a text
//     that looks like a number with three places ("...d.ddd") is taken to
//     be one and copied without a look at its other bytes.
// Where one of the checks fails it stops with exit status 3 and says so;
// other departures from the above would give different bytes, which
// bench/run catches by comparing the outputs.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "engine/read/byte_strings.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using tubral::CopySmall;

[[noreturn]] void Fail(std::string_view what) {
  std::fprintf(stderr, "limit_prototype: %.*s\n", static_cast<int>(what.size()), what.data());
  std::exit(3);
}

[[noreturn]] void Unhandled(std::string_view what) {
  std::fprintf(stderr, "limit_prototype: %.*s: not handled by the prototype\n",
               static_cast<int>(what.size()), what.data());
  std::exit(3);
}

// --- Reading lines -------------------------------------------------------

// One bit for every '\n' among the 64 bytes at p.
inline uint64_t NewlineMask(const char* p) {
#if defined(__SSE2__)
  const __m128i nl = _mm_set1_epi8('\n');
  uint64_t mask = 0;
  for (int i = 0; i < 4; ++i) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    mask |= static_cast<uint64_t>(static_cast<uint32_t>(
                _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, nl))))
            << (16 * i);
  }
  return mask;
#else
  uint64_t mask = 0;
  for (int i = 0; i < 64; ++i) mask |= static_cast<uint64_t>(p[i] == '\n') << i;
  return mask;
#endif
}

// The drawing's lines from 1 MiB blocks, each without its CR LF. A block's
// line ends are all found first, in one tight loop, then handed out one by
// one.
class LineReader {
 public:
  static constexpr size_t kBlock = 1 << 20;
  static constexpr size_t kSlack = 64;  // zeros behind the data, for the last mask
  static constexpr size_t kFront = 64;  // room before the data for small copies

  // Left uninitialised: the pages are touched only as far as they are used.
  explicit LineReader(int fd)
      : fd_(fd), buffer_(new char[kFront + kBlock + kSlack]), ends_(new uint32_t[kBlock]) {}

  // The next line, valid until the next call; false at the end of the input.
  __attribute__((always_inline)) bool Next(std::string_view& line) {
    if (next_ == count_) [[unlikely]] {
      if (!Refill()) return LastLine(line);
    }
    const uint32_t end = ends_[next_++];
    uint32_t size = end - start_;
    if (size > 0 && data()[end - 1] == '\r') --size;
    line = std::string_view(data() + start_, size);
    start_ = end + 1;
    ++number_;
    return true;
  }

  // The number of the line Next gave last, counted from 1.
  uint64_t number() const { return number_; }

 private:
  char* data() { return buffer_.get() + kFront; }

  // Moves the unfinished line to the front, reads behind it and finds the
  // line ends; false when no line end is left.
  __attribute__((noinline)) bool Refill() {
    for (;;) {
      if (at_end_) return false;
      const size_t rest = end_ - start_;
      std::memmove(data(), data() + start_, rest);
      if (rest == kBlock) Unhandled("a line of 1 MiB");
      ssize_t n;
      do {
        n = read(fd_, data() + rest, kBlock - rest);
      } while (n < 0 && errno == EINTR);
      if (n < 0) Fail(std::string("cannot read the drawing: ") + std::strerror(errno));
      start_ = 0;
      end_ = rest + static_cast<size_t>(n);
      if (n == 0) at_end_ = true;
      std::memset(data() + end_, 0, kSlack);
      FindLineEnds(rest);
      if (count_ > 0) return true;
    }
  }

  // Every line end behind `from`, the rest holding none.
  void FindLineEnds(size_t from) {
    next_ = count_ = 0;
    uint32_t* out = ends_.get();
    for (size_t chunk = from; chunk < end_; chunk += 64) {
      for (uint64_t mask = NewlineMask(data() + chunk); mask != 0; mask &= mask - 1) {
        *out++ = static_cast<uint32_t>(chunk + static_cast<size_t>(__builtin_ctzll(mask)));
      }
    }
    count_ = static_cast<size_t>(out - ends_.get());
  }

  // A last line without a line end, once.
  bool LastLine(std::string_view& line) {
    if (start_ >= end_) return false;
    line = std::string_view(data() + start_, end_ - start_);
    start_ = end_;
    ++number_;
    return true;
  }

  int fd_;
  std::unique_ptr<char[]> buffer_;
  std::unique_ptr<uint32_t[]> ends_;  // the line ends in the block
  size_t next_ = 0, count_ = 0;
  uint32_t start_ = 0;  // where the next line starts
  size_t end_ = 0;      // the end of the data
  uint64_t number_ = 0;
  bool at_end_ = false;
};

// The group code of a code line ("  0", " 10", "330").
inline int CodeOf(std::string_view line) {
  if (line.size() == 3) {
    // Right-aligned in three, as the drawings write them: a blank's low
    // four bits are 0, a digit's its value.
    return (line[0] & 15) * 100 + (line[1] & 15) * 10 + (line[2] & 15);
  }
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  if (i == line.size()) Unhandled("a code line without a number");
  int code = 0;
  for (; i < line.size(); ++i) {
    const unsigned digit = static_cast<unsigned char>(line[i]) - '0';
    if (digit > 9) Unhandled("a code line that is not a plain number");
    code = code * 10 + static_cast<int>(digit);
  }
  return code;
}

// --- Writing -------------------------------------------------------------

// Bytes to a file descriptor through a 1 MiB buffer.
class BufferedOut {
 public:
  static constexpr size_t kBlock = 1 << 20;

  explicit BufferedOut(int fd) : fd_(fd), buffer_(new char[kBlock]) {}

  // Room for `size` more bytes; Commit what was used.
  char* Reserve(size_t size) {
    if (size > kBlock - used_) {
      Flush();
      if (size > kBlock) Unhandled("a record of more than 1 MiB");
    }
    return buffer_.get() + used_;
  }
  void Commit(size_t size) { used_ += size; }
  void Append(std::string_view bytes) {
    char* p = Reserve(bytes.size());
    std::memcpy(p, bytes.data(), bytes.size());
    Commit(bytes.size());
  }
  void Flush() {
    for (size_t done = 0; done < used_;) {
      const ssize_t n = write(fd_, buffer_.get() + done, used_ - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) Fail(std::string("cannot write: ") + std::strerror(errno));
      done += static_cast<size_t>(n);
    }
    used_ = 0;
  }

 private:
  int fd_;
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
};

// --- Numbers -------------------------------------------------------------

constexpr int kPlaces = 3;
// The engine's precision for X and Y and for the height at three places.
constexpr int kCoordinatePrecision = 22;
constexpr int kHeightPrecision = 12;
constexpr size_t kMaxNumber = 40;


inline bool IsDigit(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c) - '0') < 10u; }

// The engine's rule, slowly: the double's exact value rounded to 18
// significant digits (ties to even, as printf does), those cut to E + 3
// digits (E the digits before the mark) rounding up from a 5; zero without
// a sign, a negative value rounded to zeros with one, unless E + 3 < 0.
size_t FormatExact(std::string_view text, int precision, char* out) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) Unhandled("a number's text");
  if (value == 0) {
    std::memcpy(out, "0.000", 5);
    return 5;
  }
  char scientific[48];
  std::snprintf(scientific, sizeof scientific, "%.17e", std::fabs(value));
  char digits[18];
  digits[0] = scientific[0];
  std::memcpy(digits + 1, scientific + 2, 17);
  const int e = std::atoi(scientific + 20) + 1;
  const int kept = e + kPlaces;
  if (kept < 0) {
    std::memcpy(out, "0.000", 5);
    return 5;
  }
  if (kept > precision || kept > 18) Unhandled("a number beyond the fixed form's digits");
  uint64_t units = 0;
  for (int i = 0; i < kept; ++i) units = units * 10 + static_cast<uint64_t>(digits[i] - '0');
  if (kept < 18 && digits[kept] >= '5') ++units;
  char* p = out;
  if (value < 0) *p++ = '-';
  p = std::to_chars(p, out + kMaxNumber, units / 1000).ptr;
  const auto fraction = static_cast<unsigned>(units % 1000);
  p[0] = '.';
  p[1] = static_cast<char>('0' + fraction / 100);
  p[2] = static_cast<char>('0' + fraction / 10 % 10);
  p[3] = static_cast<char>('0' + fraction % 10);
  return static_cast<size_t>(p + 4 - out);
}

// A plain decimal with three places into out; its length. Copied when it
// has three places, padded when fewer, else rounded on its digits, half
// up: the double read from the text lies within 1.17 * 10^(E-16) of it
// (half an ulp, and half a unit of the 18th digit), so the digits' rounding
// is the engine's when the text stands more than that from the half (in
// units of its last digit: 1 for 15 significant digits or fewer, 2 for 16,
// 12 for 17). Ties, longer texts, exponents and negative zeros go to
// FormatExact.
size_t FormatNumber(std::string_view text, int precision, char* out) {
  const char* p = text.data();
  const char* const end = p + text.size();
  const bool negative = p < end && *p == '-';
  const char* const int_begin = p + negative;
  const char* q = int_begin;
  while (q < end && IsDigit(*q)) ++q;
  const char* const int_end = q;
  const size_t int_digits = static_cast<size_t>(int_end - int_begin);
  const char* frac_begin = int_end;
  if (q < end) {
    if (*q != '.') return FormatExact(text, precision, out);
    frac_begin = ++q;
    while (q < end && IsDigit(*q)) ++q;
    if (q != end) return FormatExact(text, precision, out);
  }
  const size_t frac_digits = static_cast<size_t>(end - frac_begin);
  const bool int_is_zero = int_digits == 1 && *int_begin == '0';
  // E + 3 within the precision, and a half of the third place far above
  // the text's distance from its double (E at most 12).
  if (int_digits == 0 || int_digits > 12 || (int_digits > 1 && *int_begin == '0') ||
      static_cast<int>(int_digits) + kPlaces > precision) {
    return FormatExact(text, precision, out);
  }
  // The sign, the digits before the mark, the mark and three places.
  const size_t head = static_cast<size_t>(frac_begin - p);  // with the mark, if any
  size_t n;
  if (frac_digits == kPlaces) {
    std::memcpy(out, p, text.size());
    n = text.size();
  } else if (frac_digits < kPlaces) {
    std::memcpy(out, p, text.size());
    n = text.size();
    if (frac_begin == int_end) out[n++] = '.';
    for (size_t i = frac_digits; i < kPlaces; ++i) out[n++] = '0';
  } else {
    const size_t extra = frac_digits - kPlaces;
    if (extra > 18) return FormatExact(text, precision, out);
    uint64_t dropped = 0, half = 5;
    for (size_t i = 0; i < extra; ++i) {
      dropped = dropped * 10 + static_cast<uint64_t>(frac_begin[kPlaces + i] - '0');
      if (i > 0) half *= 10;
    }
    const uint64_t distance = dropped > half ? dropped - half : half - dropped;
    // Significant digits: from the first one that is not 0.
    size_t significant = int_is_zero ? frac_digits : int_digits + frac_digits;
    if (int_is_zero) {
      for (const char* d = frac_begin; d < end && *d == '0'; ++d) --significant;
    }
    const uint64_t needed = significant <= 15 ? 1 : significant == 16 ? 2 : 12;
    if (significant > 17 || distance < needed) return FormatExact(text, precision, out);
    n = head + kPlaces;
    std::memcpy(out, p, n);
    if (dropped > half) {
      // Up by one in the last place, carrying over nines and the mark.
      size_t i = n;
      while (i > static_cast<size_t>(negative)) {
        --i;
        if (out[i] == '.') continue;
        if (out[i] != '9') {
          ++out[i];
          break;
        }
        out[i] = '0';
        if (i == static_cast<size_t>(negative)) {
          std::memmove(out + i + 1, out + i, n - i);
          out[i] = '1';
          ++n;
          break;
        }
      }
    }
  }
  if (negative) {
    bool zero = true;
    for (size_t i = 1; i < n; ++i) zero = zero && (out[i] == '0' || out[i] == '.');
    if (zero) return FormatExact(text, precision, out);
  }
  return n;
}

// A number's text, kept past the line it came in.
struct NumberText {
  char text[kMaxNumber];
  uint8_t size = 0;

  void Set(std::string_view line) {
    if (line.size() > 16) {
      if (line.size() > kMaxNumber) Unhandled("a number of more than 40 bytes");
      std::memcpy(text, line.data(), line.size());
    } else {
      CopySmall(text, line.data(), line.size());
    }
    size = static_cast<uint8_t>(line.size());
  }
  std::string_view view() const { return {text, size}; }
};

// --- The records ---------------------------------------------------------

// `text` right-aligned in `width` at p (written whole when longer); the
// position behind it and one blank.
inline char* PutField(char* p, std::string_view text, size_t width) {
  const size_t blanks = text.size() < width ? width - text.size() : 0;
  std::memset(p, ' ', blanks);
  std::memcpy(p + blanks, text.data(), text.size());
  p += blanks + text.size();
  *p = ' ';
  return p + 1;
}

// A number formatted right-aligned in `width` at p, with its blank. The
// usual number, written with three places already, is copied as it stands.
template <size_t width>
inline char* PutNumber(char* p, const NumberText& number, int precision) {
  static_assert(width <= 16);
  const size_t n = number.size;
  const char* t = number.text;
  const size_t before_mark = n - 4;  // with the sign
  if (n >= 5 && n <= width && t[n - 4] == '.' && IsDigit(t[n - 5]) && before_mark <= 12 &&
      static_cast<int>(before_mark) + kPlaces <= precision && t[0] != '0' &&
      !(t[0] == '-' && t[1] == '0')) {
    std::memset(p, ' ', 16);  // fixed-size; what lies behind the field is written next
    CopySmall(p + width - n, t, n);
    p[width] = ' ';
    return p + width + 1;
  }
  char text[kMaxNumber + 8];
  const size_t size = FormatNumber(number.view(), precision, text);
  return PutField(p, std::string_view(text, size), width);
}

enum class Element { kLines, kPolylines, kCircles, kArcs, kEllipses, kBlocks, kPoints, kTexts };
constexpr int kElementCount = 8;

// Each element's label and summary line, in the order of the summary.
struct ElementText {
  Element element;
  std::string_view label;
  std::string_view summary;
};
constexpr ElementText kSummaryOrder[kElementCount] = {
    {Element::kEllipses, "Ellipsenmittelpunkt", " Ellipsenmittelpunkte ausgegeben."},
    {Element::kTexts, "TEXT", " Texte ausgegeben."},
    {Element::kCircles, "Kreiszentrum", " Kreismittelpunkte ausgegeben."},
    {Element::kArcs, "Bogenzentrum", " Bogenzentren ausgegeben."},
    {Element::kLines, "Linienanfang", " Linienpunkte ausgegeben."},
    {Element::kPoints, "Punkt", " Punkte ausgegeben."},
    {Element::kBlocks, "Blockeinf\xFCgepunkt", " Blockeinf\xC3\xBCgepunkte ausgegeben."},
    {Element::kPolylines, "Polylinie", " Polylinien mit insgesamt "},
};
constexpr std::string_view kLineEndLabel = "Linienende";

// The labels, indexed by Element.
constexpr std::string_view kLabels[kElementCount] = {
    "Linienanfang", "Polylinie", "Kreiszentrum", "Bogenzentrum",
    "Ellipsenmittelpunkt", "Blockeinf\xFCgepunkt", "Punkt", "TEXT"};

constexpr std::string_view LabelOf(Element element) {
  return kLabels[static_cast<int>(element)];
}

constexpr bool LabelsAgree() {
  for (const ElementText& text : kSummaryOrder) {
    if (LabelOf(text.element) != text.label) return false;
  }
  return true;
}
static_assert(LabelsAgree(), "kLabels follows Element");

// --- The walk ------------------------------------------------------------

enum class Kind { kNone, kLine, kCircle, kArc, kEllipse, kPoint, kText, kInsert, kLwPolyline,
                  kPolyline, kVertex };

Kind KindOf(std::string_view name) {
  switch (name.size()) {
    case 3: return name == "ARC" ? Kind::kArc : Kind::kNone;
    case 4: return name == "LINE" ? Kind::kLine : name == "TEXT" ? Kind::kText : Kind::kNone;
    case 5: return name == "POINT" ? Kind::kPoint : Kind::kNone;
    case 6: return name == "CIRCLE" ? Kind::kCircle : name == "INSERT" ? Kind::kInsert : Kind::kNone;
    case 7: return name == "ELLIPSE" ? Kind::kEllipse : Kind::kNone;
    case 8: return name == "POLYLINE" ? Kind::kPolyline : Kind::kNone;
    case 10: return name == "LWPOLYLINE" ? Kind::kLwPolyline : Kind::kNone;
    default: return Kind::kNone;
  }
}

Element ElementOf(Kind kind) {
  switch (kind) {
    case Kind::kLine: return Element::kLines;
    case Kind::kCircle: return Element::kCircles;
    case Kind::kArc: return Element::kArcs;
    case Kind::kEllipse: return Element::kEllipses;
    case Kind::kPoint: return Element::kPoints;
    case Kind::kText: return Element::kTexts;
    case Kind::kInsert: return Element::kBlocks;
    default: return Element::kPolylines;
  }
}

class Extraction {
 public:
  Extraction(LineReader& lines, BufferedOut& output, BufferedOut& list)
      : lines_(lines), output_(output), list_(list) {}

  void Run() {
    list_.Append("Ergebnis :\n");
    FindEntities();
    std::string_view code_line, value;
    while (lines_.Next(code_line)) {
      const int code = CodeOf(code_line);
      if (!lines_.Next(value)) {
        last_line_ = code_line;
        break;
      }
      Group(code, value);
      last_line_ = value;
      if (pending_) HandlePending();
    }
    if (last_line_ != "EOF") Unhandled("a drawing that does not end with 0 EOF");
    Progress(lines_.number(), "EOF");
    Summary();
  }

 private:
  // The pairs up to the value ENTITIES of a group 2 behind a group 0 SECTION.
  void FindEntities() {
    std::string_view code_line, value;
    bool after_section = false;
    while (lines_.Next(code_line)) {
      const int code = CodeOf(code_line);
      if (!lines_.Next(value)) break;
      if (after_section && code == 2 && value == "ENTITIES") {
        Progress(lines_.number(), value);
        return;
      }
      after_section = code == 0 && value == "SECTION";
    }
    Unhandled("a drawing without an ENTITIES section");
  }

  void Group(int code, std::string_view value) {
    if (code == 0) return EntityStart(value);
    if (kind_ == Kind::kNone) return;
    switch (code) {
      case 8:
        if (!layer_seen_ && kind_ != Kind::kVertex) {
          layer_.assign(value);
          ++layer_version_;
          layer_seen_ = true;
        }
        return;
      case 1:
        if (kind_ == Kind::kText && !trailer_seen_) TakeTrailer(value);
        return;
      case 2:
        if (kind_ == Kind::kInsert && !trailer_seen_) TakeTrailer(value);
        return;
      case 10:
        return Point10(value);
      case 11:
        if (kind_ == Kind::kLine && start_written_ && !end_written_) {
          ReadPoint(value, 31);
          WriteRecord(kLineEndLabel, "");
          ++counts_[static_cast<int>(Element::kLines)];
          end_written_ = true;
        }
        return;
      case 30:
        if (kind_ == Kind::kPolyline && !elevation_seen_) {
          elevation_.Set(value);
          elevation_seen_ = true;
        }
        return;
      case 70:
        if (kind_ == Kind::kPolyline && flags_ < 0) {
          std::from_chars(value.data(), value.data() + value.size(), flags_);
        }
        return;
      case 210:
      case 220:
        if (value != "0.0") Unhandled("an extrusion direction other than (0, 0, 1)");
        return;
      case 230:
        if (value != "1.0") Unhandled("an extrusion direction other than (0, 0, 1)");
        return;
      default:
        return;
    }
  }

  void TakeTrailer(std::string_view value) {
    trailer_.assign(value);
    trailer_seen_ = true;
  }

  // A group 10: the point of most kinds, each vertex of a lightweight
  // polyline, nothing for a classic polyline's own.
  void Point10(std::string_view x) {
    switch (kind_) {
      case Kind::kPolyline:
        return;
      case Kind::kLwPolyline:
        if (point_read_) {
          // Later vertices keep the first one's height.
          x_.Set(x);
          ReadY();
          WriteVertex();
          return;
        }
        ReadPoint(x, 30);
        NumberPolyline();
        WriteVertex();
        return;
      case Kind::kVertex:
        if (point_read_) return;
        ReadPoint(x, 30);
        if (polyline_elevated_) {
          z_ = elevation_;
          has_height_ = true;
        }
        WriteVertex();
        return;
      default:
        if (point_read_) return;
        ReadPoint(x, 30);
        break;
    }
    if (kind_ == Kind::kLine) {
      WriteRecord(LabelOf(Element::kLines), "");
      ++counts_[static_cast<int>(Element::kLines)];
      start_written_ = true;
    } else if (kind_ == Kind::kPoint || kind_ == Kind::kEllipse) {
      WriteCounted(ElementOf(kind_), "");
    }
    // CIRCLE, ARC, TEXT and INSERT write theirs at their end, when their
    // string or block name has been read.
  }

  // X from `x`, then the Y pair, then a height pair of `height_code` if it
  // comes next; any other pair is left pending for the caller.
  void ReadPoint(std::string_view x, int height_code) {
    x_.Set(x);
    point_read_ = true;
    has_height_ = false;
    if (!ReadY()) return;
    std::string_view code_line;
    if (!lines_.Next(code_line)) return;
    const int code = CodeOf(code_line);
    std::string_view value;
    if (!lines_.Next(value)) return;
    if (code == height_code) {
      z_.Set(value);
      has_height_ = true;
    } else {
      pending_ = true;
      pending_code_ = code;
      pending_value_ = value;
    }
  }

  bool ReadY() {
    std::string_view line;
    if (!lines_.Next(line) || !lines_.Next(line)) return false;
    y_.Set(line);
    return true;
  }

  // The pair read behind a point, once the point's record is written.
  void HandlePending() {
    while (pending_) {
      pending_ = false;
      last_line_ = pending_value_;
      Group(pending_code_, pending_value_);
    }
  }

  void EntityStart(std::string_view name) {
    EntityEnd();
    if (kind_ == Kind::kPolyline || kind_ == Kind::kVertex) {
      if (name == "VERTEX") {
        if (kind_ == Kind::kPolyline) {
          polyline_elevated_ = flags_ >= 0 && (flags_ & (8 | 16 | 64)) == 0 && elevation_seen_ &&
                               std::strtod(std::string(elevation_.view()).c_str(), nullptr) != 0;
        }
        kind_ = Kind::kVertex;
        point_read_ = false;
        return;
      }
      if (name == "SEQEND") {
        kind_ = Kind::kNone;
        return;
      }
    }
    kind_ = KindOf(name);
    if (kind_ == Kind::kNone) return;
    Progress(lines_.number(), name);
    layer_.assign(1, '0');
    ++layer_version_;
    layer_seen_ = trailer_seen_ = point_read_ = false;
    start_written_ = end_written_ = false;
    trailer_.clear();
    if (kind_ == Kind::kPolyline) {
      NumberPolyline();
      flags_ = -1;
      elevation_seen_ = false;
    }
  }

  // What an entity writes at its end.
  void EntityEnd() {
    switch (kind_) {
      case Kind::kCircle:
      case Kind::kArc:
        if (!point_read_) Unhandled("an entity without its point");
        return WriteCounted(ElementOf(kind_), "");
      case Kind::kText:
      case Kind::kInsert:
        if (!point_read_) Unhandled("an entity without its point");
        return WriteCounted(ElementOf(kind_), trailer_);
      case Kind::kLine:
        if (!end_written_) Unhandled("a line without both points");
        return;
      case Kind::kEllipse:
      case Kind::kPoint:
      case Kind::kLwPolyline:
      case Kind::kVertex:
        if (!point_read_) Unhandled("an entity without its point");
        return;
      default:
        return;
    }
  }

  void WriteCounted(Element element, std::string_view trailer) {
    WriteRecord(LabelOf(element), trailer);
    ++counts_[static_cast<int>(element)];
  }

  void WriteVertex() {
    WriteRecord(LabelOf(Element::kPolylines), std::string_view(number_text_, number_size_));
    ++vertices_;
  }

  // The trailer of the current polyline's vertices.
  void NumberPolyline() {
    polyline_number_ = ++counts_[static_cast<int>(Element::kPolylines)];
    number_size_ = static_cast<size_t>(
        std::to_chars(number_text_, number_text_ + sizeof number_text_, polyline_number_).ptr -
        number_text_);
  }

  void WriteRecord(std::string_view label, std::string_view trailer) {
    // The widest each field can be, with its blank, and the line end.
    char* const start = output_.Reserve(20 + label.size() + 20 + layer_.size() +
                                        3 * (16 + kMaxNumber + 8) + trailer.size() + 2);
    char* p = PutPrefix(start, label);
    p = PutNumber<16>(p, x_, kCoordinatePrecision);
    p = PutNumber<16>(p, y_, kCoordinatePrecision);
    if (has_height_) {
      p = PutNumber<12>(p, z_, kHeightPrecision);
    } else {
      std::memcpy(p, "         NIL ", 13);
      p += 13;
    }
    std::memcpy(p, trailer.data(), trailer.size());
    p += trailer.size();
    p[0] = '\r';
    p[1] = '\n';
    output_.Commit(static_cast<size_t>(p + 2 - start));
  }

  // The label and layer columns with their blanks, built again only when
  // either changed since the last record.
  char* PutPrefix(char* p, std::string_view label) {
    if (label.data() != prefix_label_ || layer_version_ != prefix_layer_version_) {
      prefix_.resize(20 + label.size() + 20 + layer_.size() + 2 + 48);
      char* end = PutField(PutField(prefix_.data(), label, 20), layer_, 20);
      prefix_size_ = static_cast<size_t>(end - prefix_.data());
      prefix_label_ = label.data();
      prefix_layer_version_ = layer_version_;
    }
    if (prefix_size_ <= 48) {
      // Fixed-size: the bytes behind the prefix are overwritten next.
      std::memcpy(p, prefix_.data(), 48);
    } else {
      std::memcpy(p, prefix_.data(), prefix_size_);
    }
    return p + prefix_size_;
  }

  void Progress(uint64_t number, std::string_view line) {
    char* const start = list_.Reserve(64 + line.size());
    char* p = start;
    std::memcpy(p, "Zeile ", 6);
    p = std::to_chars(p + 6, p + 30, number).ptr;
    std::memcpy(p, " gelesen: ", 10);
    p += 10;
    std::memcpy(p, line.data(), line.size());
    p += line.size();
    *p = '\n';
    list_.Commit(static_cast<size_t>(p + 1 - start));
  }

  void Summary() {
    bool found = false;
    for (const ElementText& text : kSummaryOrder) {
      const uint64_t count = counts_[static_cast<int>(text.element)];
      if (count == 0) continue;
      found = true;
      std::string line = std::to_string(count) + std::string(text.summary);
      if (text.element == Element::kPolylines) {
        line += std::to_string(vertices_) + " Stuetzpunkten ausgegeben.";
      }
      list_.Append(line + "\n");
    }
    if (!found) {
      list_.Append(std::to_string(lines_.number()) +
                   " Zeilen aus DXF-Datei gelesen. Keine auswertbaren Elemente gefunden !\n");
    }
  }

  LineReader& lines_;
  BufferedOut& output_;
  BufferedOut& list_;
  uint64_t counts_[kElementCount] = {};
  uint64_t vertices_ = 0;
  std::string_view last_line_;

  // The current entity.
  Kind kind_ = Kind::kNone;
  std::string layer_ = "0", trailer_;
  uint64_t layer_version_ = 0;  // counts the changes of layer_
  // The label and layer columns of the last record.
  std::string prefix_;
  size_t prefix_size_ = 0;
  const char* prefix_label_ = nullptr;
  uint64_t prefix_layer_version_ = ~uint64_t{0};
  bool layer_seen_ = false, trailer_seen_ = false;
  NumberText x_, y_, z_;
  bool point_read_ = false, has_height_ = false;
  bool start_written_ = false, end_written_ = false;  // a LINE's records
  // The current polyline.
  uint64_t polyline_number_ = 0;
  char number_text_[24];
  size_t number_size_ = 0;
  int flags_ = -1;
  NumberText elevation_;
  bool elevation_seen_ = false, polyline_elevated_ = false;
  // A pair read behind a point that was not its height.
  bool pending_ = false;
  int pending_code_ = 0;
  std::string_view pending_value_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: limit_prototype INPUT.dxf OUTPUT.txt\n", stderr);
    return 2;
  }
  const int input = open(argv[1], O_RDONLY);
  if (input < 0) Fail(std::string(argv[1]) + ": " + std::strerror(errno));
  const int output = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (output < 0) Fail(std::string(argv[2]) + ": " + std::strerror(errno));
  LineReader lines(input);
  BufferedOut records(output);
  BufferedOut list(STDOUT_FILENO);
  Extraction(lines, records, list).Run();
  records.Flush();
  list.Flush();
  if (close(output) != 0) Fail(std::string(argv[2]) + ": " + std::strerror(errno));
  close(input);
  return 0;
}
