// The result list of a run, held compactly: the lines' bytes one after
// another in blocks of about a MiB that never move, and where each line
// starts in its block. A million lines of an entity each cost their bytes
// and four more.
#ifndef TUBRAL_WINDOW_RESULT_LINES_H_
#define TUBRAL_WINDOW_RESULT_LINES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ResultLines {
 public:
  ResultLines() = default;
  ResultLines(ResultLines&&) = default;
  ResultLines& operator=(ResultLines&&) = default;

  // Appends a copy of `line` (any bytes, no line end) as the last line.
  void append(std::string_view line);
  // Forgets every line and gives their memory back.
  void clear();

  size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  // The line at `row` (< size()); valid until the lines change.
  std::string_view operator[](size_t row) const;
  // A row of the longest line by bytes; 0 when there are none.
  size_t longestRow() const { return m_longestRow; }

 private:
  struct Block {
    std::string bytes;            // reserved once; a line never spans blocks
    std::vector<uint32_t> starts; // of its lines in `bytes`
    size_t firstRow = 0;
  };
  static constexpr size_t kBlockBytes = size_t(1) << 20;

  // The block that holds `row`.
  const Block& blockOf(size_t row) const;

  std::vector<Block> m_blocks;
  size_t m_count = 0;
  size_t m_longestRow = 0;
  size_t m_longestSize = 0;
};

#endif  // TUBRAL_WINDOW_RESULT_LINES_H_
