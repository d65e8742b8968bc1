#include "window/result_lines.h"

#include <algorithm>

void ResultLines::append(std::string_view line) {
  if (m_blocks.empty() || m_blocks.back().bytes.size() + line.size() > kBlockBytes) {
    // The full block gives back what its table of starts had grown beyond.
    if (!m_blocks.empty()) m_blocks.back().starts.shrink_to_fit();
    Block& block = m_blocks.emplace_back();
    // A line longer than a block gets a block of its own size, which the
    // next line does not join: every start fits in 32 bits, and a block's
    // bytes never move.
    block.bytes.reserve(std::max(kBlockBytes, line.size()));
    block.firstRow = m_count;
  }
  Block& block = m_blocks.back();
  block.starts.push_back(uint32_t(block.bytes.size()));
  block.bytes.append(line);
  if (line.size() > m_longestSize || m_count == 0) {
    m_longestSize = line.size();
    m_longestRow = m_count;
  }
  ++m_count;
}

void ResultLines::clear() { *this = ResultLines(); }

const ResultLines::Block& ResultLines::blockOf(size_t row) const {
  auto after = std::upper_bound(m_blocks.begin(), m_blocks.end(), row,
                                [](size_t r, const Block& b) { return r < b.firstRow; });
  return *(after - 1);
}

std::string_view ResultLines::operator[](size_t row) const {
  const Block& block = blockOf(row);
  const size_t i = row - block.firstRow;
  const size_t start = block.starts[i];
  const size_t end = i + 1 < block.starts.size() ? block.starts[i + 1] : block.bytes.size();
  return std::string_view(block.bytes).substr(start, end - start);
}
