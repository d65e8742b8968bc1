#include "robustness/number_check.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/errors.h"
#include "engine/numbers/fixed_format.h"
#include "engine/numbers/numbers.h"

namespace tubral::robustness {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string Normalize(std::string text, char mark) {
  char foreign = mark == '.' ? ',' : mark == ',' ? '.' : '\0';
  size_t at = foreign == '\0' ? std::string::npos : text.find(foreign);
  if (at != std::string::npos) text[at] = mark;
  return text;
}

// The grammar read plainly: blanks may surround the number, so cut them off
// both ends; what is left is sign, digits, mark and digits (not both digit
// runs empty without the mark), and an exponent letter with sign and
// digits. On success returns the number in the form strtod reads.
std::optional<std::string> Canonical(const std::string& normalized) {
  size_t first = normalized.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  size_t last = normalized.find_last_not_of(' ');
  std::string_view core(normalized.data() + first, last - first + 1);

  size_t i = 0;
  auto take_sign = [&] {
    if (i < core.size() && (core[i] == '+' || core[i] == '-')) return std::string(1, core[i++]);
    return std::string();
  };
  auto take_digits = [&] {
    size_t from = i;
    while (i < core.size() && IsDigit(core[i])) ++i;
    return std::string(core.substr(from, i - from));
  };
  std::string sign = take_sign();
  std::string whole = take_digits();
  std::string fraction;
  // A drawing's number holds "." or ",", whatever the mark of the output.
  bool has_mark = i < core.size() && (core[i] == '.' || core[i] == ',');
  if (has_mark) {
    ++i;
    fraction = take_digits();
  }
  if (whole.empty() && !has_mark) return std::nullopt;
  std::string exponent_sign, exponent;
  if (i < core.size() && (core[i] == 'e' || core[i] == 'E')) {
    ++i;
    exponent_sign = take_sign();
    exponent = take_digits();
  }
  if (i != core.size()) return std::nullopt;
  return sign + (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction) + "e" +
         exponent_sign + (exponent.empty() ? "0" : exponent);
}

// strtod's value, or nullopt where it overflows.
std::optional<double> StrtodValue(const std::string& canonical) {
  errno = 0;
  double value = std::strtod(canonical.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(value)) return std::nullopt;
  return value;
}

bool SameValue(double a, double b) { return a == b; }  // zeros of either sign agree

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// ParseCoordinate(text) against the plain reading. Returns the problem, and
// the parsed value through `parsed` when the text is accepted.
std::string CheckParse(const std::string& text, char mark, std::optional<double>& parsed) {
  std::string normalized = Normalize(text, mark);
  if (NormalizeDecimal(text, mark) != normalized) return "NormalizeDecimal differs";
  std::optional<std::string> canonical = Canonical(normalized);
  std::optional<double> expected;
  if (canonical) expected = StrtodValue(*canonical);
  try {
    double value = ParseCoordinate(text, mark);
    if (!canonical) return "accepted against the grammar: '" + normalized + "'";
    if (!expected) return "no overflow error for '" + normalized + "'";
    if (!SameValue(value, *expected)) return "wrong value for '" + normalized + "'";
    parsed = value;
  } catch (const ConversionError& e) {
    if (canonical) return "rejected against the grammar: '" + normalized + "'";
    if (IsAscii(normalized) &&
        e.message() != "'" + normalized + "' is not a valid floating point value") {
      return "wrong message: " + e.message();
    }
  } catch (const OverflowError&) {
    if (!canonical) return "overflow for a text the grammar rejects: '" + normalized + "'";
    if (expected) return "overflow for a value in range: '" + normalized + "'";
  }
  return "";
}

std::string ZeroText(int places, char mark) {
  std::string text = "0";
  if (places > 0) text += mark + std::string(static_cast<size_t>(places), '0');
  return text;
}

// FormatFixed(value), then ParseCoordinate of its text. The formatting
// rounds twice: the exact value to 18 significant digits, ties to even
// (to_chars in scientific form with 17 decimals is exact and does just
// that), then those digits half up to k = min(E + places, P) digits, E the
// digits before the mark, P the clamped precision. So the text must read
// back as the nearest double to that twice-rounded decimal: exactly the
// value rounded to `places` while k is E + places, rounded to P significant
// digits where the precision cuts. Neither rounding alone would be true:
// 0.125 with two places reads back as 0.13, while 2.675 (just below in
// binary) reads back as 2.67, and an exact value just below a half that
// rounds to 18 digits as the half itself goes up. Also exactly true: with
// at least 17 kept digits the value comes back unchanged, and the sign and
// the shape of the text (fixed form with exactly `places` places, or the
// general form once E after rounding exceeds P) follow from k and E.
std::string CheckRoundTrip(double value, int precision, int places, char mark) {
  if (!std::isfinite(value)) return "";
  std::vector<char> out(kMaxFormattedSize);  // on the heap: overruns are caught
  size_t length = FormatFixed(value, precision, places, mark, out.data());
  std::string text(out.data(), length);
  if (FormatFixed(value, precision, places, mark) != text) return "the two overloads differ";
  auto problem = [&](const char* what) {
    char shown[40];
    std::snprintf(shown, sizeof shown, "%.17g", value);
    return std::string(what) + ": " + shown + " with precision " + std::to_string(precision) +
           " and " + std::to_string(places) + " places gave '" + text + "'";
  };

  int p = std::clamp(precision, 2, 18);
  char sci[40];
  auto end = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific,
                           17).ptr;
  std::string digits = std::string(1, sci[0]) + std::string(sci + 2, 18 - 1);
  int e = std::atoi(std::string(sci + 20, end).c_str()) + 1;
  int k = std::min(e + places, p);
  if (value == 0 || k < 0) {
    return text == ZeroText(places, mark) ? "" : problem("not the plain zero");
  }
  uint64_t kept = 0;
  for (int i = 0; i < k; ++i) kept = kept * 10 + static_cast<uint64_t>(digits[i] - '0');
  if (k < 18 && digits[static_cast<size_t>(k)] >= '5') ++kept;
  uint64_t limit = 1;
  for (int i = 0; i < k; ++i) limit *= 10;
  int e_after = kept == limit ? e + 1 : e;
  std::string decimal = std::string(value < 0 ? "-" : "") + std::to_string(kept) + "e" +
                        std::to_string(e - k);
  std::optional<double> expected = StrtodValue(decimal);

  if ((text[0] == '-') != (value < 0)) return problem("wrong sign");
  std::string_view body(text);
  if (value < 0) body.remove_prefix(1);
  if (e_after > p) {
    if (body.find('E') == std::string_view::npos) return problem("not the general form");
  } else {
    size_t at = body.find(mark);
    size_t after = at == std::string_view::npos ? 0 : body.size() - at - 1;
    bool shaped = places > 0 ? after == static_cast<size_t>(places) : at == std::string_view::npos;
    std::string_view whole = body.substr(0, at == std::string_view::npos ? body.size() : at);
    shaped = shaped && !whole.empty() && (whole.size() == 1 || whole[0] != '0') &&
             std::all_of(whole.begin(), whole.end(), IsDigit);
    if (!shaped) return problem("not the fixed form");
  }
  try {
    // Read back as a drawing holds it: with a point where the mark is
    // neither a point nor a comma.
    std::string drawn = text;
    if (mark != '.' && mark != ',' && drawn.find(mark) != std::string::npos)
      drawn[drawn.find(mark)] = '.';
    double back = ParseCoordinate(drawn, mark);
    if (!expected) return problem("read back without the overflow error");
    if (!SameValue(back, *expected)) return problem("reads back as another value");
    if (k >= 17 && back != value) return problem("17 digits or more, yet not the same value");
  } catch (const OverflowError&) {
    if (expected) return problem("read back as an overflow");
  } catch (const ConversionError&) {
    return problem("does not read back");
  }
  return "";
}

}  // namespace

std::string CheckNumberCase(const uint8_t* data, size_t size) {
  if (size < 3) return "";
  const char mark = ".,#"[data[0] % 3];
  const int places = data[1] % 7;
  const int precision = data[2] % 30 - 2;
  std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);

  std::optional<double> parsed;
  std::string problem = CheckParse(text, mark, parsed);
  std::vector<double> values;
  if (parsed) values.push_back(*parsed);
  if (text.size() >= 8) {
    double bits;
    std::memcpy(&bits, text.data(), sizeof bits);
    values.push_back(bits);
  }
  // The chosen precision, and the two the records use.
  for (double value : values) {
    for (int p : {precision, 25 - places, 15 - places}) {
      if (problem.empty()) problem = CheckRoundTrip(value, p, places, mark);
    }
  }
  return problem;
}

}  // namespace tubral::robustness
