#include "window/result_lines.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// A kept form starts with its kind and a number. The kind kRaw is followed
// by the line's size and its bytes; any other kind v stands for
// "Zeile <n> gelesen: " and the name with index v - 1, with n as its number.
// A number is written in base 128, low digits first, 7 bits a byte, the
// high bit set on all but the last.
constexpr unsigned char kRaw = 0;
constexpr size_t kMaxNames = 255;
// Longer names are kept in the lines themselves.
constexpr size_t kMaxNameSize = 40;

// Chunks double from the first to huge pages, so that a short list takes
// little memory and a long one few page faults.
constexpr size_t kFirstChunkBytes = size_t(64) << 10;

constexpr std::string_view kBefore = "Zeile ";
constexpr std::string_view kAfter = " gelesen: ";

size_t NumberSize(uint64_t n) {
  size_t size = 1;
  for (; n >= 0x80; n >>= 7) ++size;
  return size;
}

char* PutNumber(char* out, uint64_t n) {
  for (; n >= 0x80; n >>= 7) *out++ = char(0x80 | (n & 0x7F));
  *out++ = char(n);
  return out;
}

uint64_t GetNumber(const unsigned char*& in) {
  uint64_t n = 0;
  for (unsigned shift = 0;; shift += 7) {
    const unsigned char digit = *in++;
    n |= uint64_t(digit & 0x7F) << shift;
    if ((digit & 0x80) == 0) return n;
  }
}

// The position behind the form at `form`.
const unsigned char* SkipForm(const unsigned char* form) {
  const unsigned char kind = *form++;
  const uint64_t number = GetNumber(form);
  return kind == kRaw ? form + number : form;
}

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

unsigned ResultLines::nameKind(std::string_view name) {
  // A drawing's names are few: the slot of a name's size and last letter
  // nearly always holds it, and the table is searched only when not.
  unsigned char& slot = m_nameSlots[(name.size() * 8 + (name.empty() ? 0 : name.back())) %
                                    sizeof m_nameSlots];
  if (slot != kRaw && m_names[slot - 1] == name) return slot;
  auto known = std::find(m_names.begin(), m_names.end(), name);
  if (known == m_names.end()) {
    if (m_names.size() == kMaxNames) return kRaw;
    known = m_names.emplace(m_names.end(), name);
  }
  slot = static_cast<unsigned char>(1 + (known - m_names.begin()));
  return slot;
}

char* ResultLines::room(size_t bytes) {
  // A form starts where 32 bits reach: only behind a line of 4 GiB could
  // it start further.
  if (m_chunks.empty() || m_chunks.back().memory.size() - m_chunks.back().used < bytes ||
      m_chunks.back().used > UINT32_MAX) {
    const size_t doubled = m_chunks.empty() ? kFirstChunkBytes : 2 * m_chunks.back().memory.size();
    // A form longer than a chunk gets a chunk of its own size.
    m_chunks.push_back({PageBuffer(std::max(std::min(doubled, kHugePageBytes), bytes)), 0});
  }
  Chunk& chunk = m_chunks.back();
  return chunk.memory.data() + chunk.used;
}

void ResultLines::append(std::string_view line) {
  uint64_t number = 0;
  std::string_view name;
  unsigned kind = kRaw;
  if (SplitProgressLine(line, number, name) && name.size() <= kMaxNameSize) kind = nameKind(name);
  if (kind == kRaw) number = line.size();
  const size_t size = 1 + NumberSize(number) + (kind == kRaw ? line.size() : 0);
  char* out = room(size);
  if (m_count % kGroupRows == 0) {
    m_groups.push_back({uint32_t(m_chunks.size() - 1), uint32_t(m_chunks.back().used)});
  }
  *out++ = char(kind);
  out = PutNumber(out, number);
  if (kind == kRaw) std::memcpy(out, line.data(), line.size());
  m_chunks.back().used += size;
  if (line.size() > m_longestSize || m_count == 0) {
    m_longestSize = line.size();
    m_longestRow = m_count;
  }
  ++m_count;
}

void ResultLines::clear() { *this = ResultLines(); }

const unsigned char* ResultLines::formOf(size_t row) const {
  const auto start = [this](size_t chunk) {
    return reinterpret_cast<const unsigned char*>(m_chunks[chunk].memory.data());
  };
  size_t skip = row % kGroupRows;
  if (m_readRow < row && row - m_readRow <= skip) {
    skip = row - m_readRow;
  } else {
    const Place& place = m_groups[row / kGroupRows];
    m_readChunk = place.chunk;
    m_readForm = start(m_readChunk) + place.offset;
  }
  for (; skip > 0; --skip) {
    m_readForm = SkipForm(m_readForm);
    if (m_readForm == start(m_readChunk) + m_chunks[m_readChunk].used) {
      m_readForm = start(++m_readChunk);
    }
  }
  m_readRow = row;
  return m_readForm;
}

std::string ResultLines::operator[](size_t row) const {
  const unsigned char* form = formOf(row);
  const unsigned char kind = *form++;
  const uint64_t number = GetNumber(form);
  if (kind == kRaw) return std::string(reinterpret_cast<const char*>(form), size_t(number));
  char digits[20];
  const auto written = std::to_chars(digits, digits + sizeof digits, number).ptr;
  const std::string& name = m_names[kind - 1];
  std::string line;
  line.reserve(kBefore.size() + sizeof digits + kAfter.size() + name.size());
  line += kBefore;
  line.append(digits, written);
  line += kAfter;
  line += name;
  return line;
}
