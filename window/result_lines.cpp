#include "window/result_lines.h"

#include <algorithm>
#include <charconv>

namespace {

// A kept form starts with its kind: kRaw is followed by the line's bytes;
// any other value v by the line number as a base-128 number, low digits
// first (7 bits a byte, the high bit set on all but the last), and stands
// for "Zeile <n> gelesen: " and the name with index v - 1.
constexpr unsigned char kRaw = 0;
constexpr size_t kMaxNames = 255;
// Longer names are kept in the lines themselves.
constexpr size_t kMaxNameSize = 40;

constexpr std::string_view kBefore = "Zeile ";
constexpr std::string_view kAfter = " gelesen: ";

// The number of a progress line and its name, when `line` is one whose
// number comes back the same from its value: digits without a leading zero
// that fit in 64 bits.
bool SplitProgressLine(std::string_view line, uint64_t& number, std::string_view& name) {
  if (!line.starts_with(kBefore)) return false;
  line.remove_prefix(kBefore.size());
  const char* end = line.data() + line.size();
  const auto [after, error] = std::from_chars(line.data(), end, number);
  const size_t digits = size_t(after - line.data());
  if (error != std::errc() || digits == 0 || (line[0] == '0' && digits > 1)) return false;
  line.remove_prefix(digits);
  if (!line.starts_with(kAfter)) return false;
  name = line.substr(kAfter.size());
  return true;
}

}  // namespace

void ResultLines::encode(std::string_view line, std::string& out) {
  uint64_t number = 0;
  std::string_view name;
  if (SplitProgressLine(line, number, name) && name.size() <= kMaxNameSize) {
    auto known = std::find(m_names.begin(), m_names.end(), name);
    if (known == m_names.end() && m_names.size() < kMaxNames) {
      known = m_names.emplace(m_names.end(), name);
    }
    if (known != m_names.end()) {
      out += char(1 + (known - m_names.begin()));
      for (; number >= 0x80; number >>= 7) out += char(0x80 | (number & 0x7F));
      out += char(number);
      return;
    }
  }
  out += char(kRaw);
  out += line;
}

void ResultLines::append(std::string_view line) {
  m_form.clear();
  encode(line, m_form);
  if (m_blocks.empty() || m_blocks.back().bytes.size() + m_form.size() > kBlockBytes) {
    // The full block gives back what its table of starts had grown beyond.
    if (!m_blocks.empty()) m_blocks.back().starts.shrink_to_fit();
    Block& block = m_blocks.emplace_back();
    // A line longer than a block gets a block of its own size, which the
    // next line does not join: every start fits in 16 bits, and a block's
    // bytes never move.
    block.bytes.reserve(std::max(kBlockBytes, m_form.size()));
    block.firstRow = m_count;
  }
  Block& block = m_blocks.back();
  block.starts.push_back(uint16_t(block.bytes.size()));
  block.bytes += m_form;
  if (line.size() > m_longestSize || m_count == 0) {
    m_longestSize = line.size();
    m_longestRow = m_count;
  }
  ++m_count;
  // A line of a MB is not kept for the next one.
  if (m_form.capacity() > kBlockBytes) std::string().swap(m_form);
}

void ResultLines::clear() { *this = ResultLines(); }

const ResultLines::Block& ResultLines::blockOf(size_t row) const {
  auto after = std::upper_bound(m_blocks.begin(), m_blocks.end(), row,
                                [](size_t r, const Block& b) { return r < b.firstRow; });
  return *(after - 1);
}

std::string ResultLines::operator[](size_t row) const {
  const Block& block = blockOf(row);
  const size_t i = row - block.firstRow;
  const size_t start = block.starts[i];
  const size_t end = i + 1 < block.starts.size() ? block.starts[i + 1] : block.bytes.size();
  const std::string_view form = std::string_view(block.bytes).substr(start, end - start);
  const unsigned char kind = static_cast<unsigned char>(form[0]);
  if (kind == kRaw) return std::string(form.substr(1));
  uint64_t number = 0;
  for (size_t k = 1, shift = 0; k < form.size(); ++k, shift += 7) {
    number |= uint64_t(static_cast<unsigned char>(form[k]) & 0x7F) << shift;
  }
  char digits[20];
  const auto written = std::to_chars(digits, digits + sizeof digits, number).ptr;
  std::string line;
  line.reserve(kBefore.size() + 20 + kAfter.size() + m_names[kind - 1].size());
  line += kBefore;
  line.append(digits, written);
  line += kAfter;
  line += m_names[kind - 1];
  return line;
}
