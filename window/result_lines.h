// The result list of a run, held compactly. Nearly every line is
// "Zeile <n> gelesen: <entity name>": such a line is kept as the index of
// its name in a small table of names and the number, in about five bytes;
// every other line is kept byte for byte. The kept forms lie one after
// another in chunks that never move, taken from the system in whole pages
// (huge pages once the list is long); where the forms of every 32nd line
// start is noted. A huge drawing's million lines then cost about five
// bytes each and few page faults.
#ifndef TUBRAL_WINDOW_RESULT_LINES_H_
#define TUBRAL_WINDOW_RESULT_LINES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "window/page_memory.h"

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
  struct Chunk {
    PageBuffer memory;  // a form never spans chunks
    size_t used = 0;
  };
  // Where a kept form starts.
  struct Place {
    uint32_t chunk;
    uint32_t offset;
  };
  static constexpr size_t kGroupRows = 32;

  // The index in m_names + 1 of `name`, which joins the table if there is
  // room; 0 (a line kept byte for byte) when it is full.
  unsigned nameKind(std::string_view name);
  // Room for `bytes` at the end of the last chunk, or of a new one.
  char* room(size_t bytes);
  // The kept form of `row`, from the last row read when it lies before it in
  // the same group, else from the group's first.
  const unsigned char* formOf(size_t row) const;

  std::vector<Chunk> m_chunks;
  std::vector<Place> m_groups;       // the form of each 32nd line, from row 0
  std::vector<std::string> m_names;  // of the progress lines, by index
  unsigned char m_nameSlots[64] = {};  // kinds of recently seen names
  // The last row read and where its form lies: rows read one after another,
  // as when they are painted or copied, are found without skipping.
  mutable size_t m_readRow = SIZE_MAX;
  mutable size_t m_readChunk = 0;
  mutable const unsigned char* m_readForm = nullptr;
  size_t m_count = 0;
  size_t m_longestRow = 0;
  size_t m_longestSize = 0;
};

#endif  // TUBRAL_WINDOW_RESULT_LINES_H_
