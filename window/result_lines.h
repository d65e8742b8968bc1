// The result list of a run, held compactly. Nearly every line is
// "Zeile <n> gelesen: <entity name>": such a line is kept as the number and
// the index of its name in a small table of names, in about five bytes;
// every other line is kept byte for byte. The kept forms lie one after
// another in blocks of 64 KiB that never move, with a 16-bit start per line.
// A huge drawing's million lines then cost about seven bytes each.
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

  // Appends `line` (any bytes, no line end) as the last line.
  void append(std::string_view line);
  // Forgets every line and gives their memory back.
  void clear();

  size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  // The line at `row` (< size()), exactly as it was appended.
  std::string operator[](size_t row) const;
  // A row of the longest line by bytes; 0 when there are none.
  size_t longestRow() const { return m_longestRow; }

 private:
  struct Block {
    std::string bytes;            // reserved once; a line never spans blocks
    std::vector<uint16_t> starts; // of its lines in `bytes`
    size_t firstRow = 0;
  };
  static constexpr size_t kBlockBytes = size_t(1) << 16;

  // Appends the kept form of `line` to `out`.
  void encode(std::string_view line, std::string& out);
  // The block that holds `row`.
  const Block& blockOf(size_t row) const;

  std::vector<Block> m_blocks;
  std::vector<std::string> m_names;  // of the progress lines, by index
  std::string m_form;                // the kept form being built, reused
  size_t m_count = 0;
  size_t m_longestRow = 0;
  size_t m_longestSize = 0;
};

#endif  // TUBRAL_WINDOW_RESULT_LINES_H_
