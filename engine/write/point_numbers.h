// The point numbers of one output, watched for numbers given twice.
//
// A record's number is either an attribute's value (a text) or the next
// value of the counter (start, start + 1, ...). Only the attributes' texts
// are kept, in one block of bytes with an open-addressing table of 16-byte
// entries; the counter's numbers are a range and take no memory. A number
// text equals a counter number when it is that number in plain decimal
// digits without leading zeros.
#ifndef TUBRAL_ENGINE_WRITE_POINT_NUMBERS_H_
#define TUBRAL_ENGINE_WRITE_POINT_NUMBERS_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tubral {

class PointNumbers {
 public:
  explicit PointNumbers(uint64_t start) : start_(start) {}

  /// Notes the attribute number `number`, given while the counter has
  /// handed out [start, counter_next).
  void NoteGiven(std::string_view number, uint64_t counter_next);
  /// Notes a number of the counter, as its decimal text.
  void NoteCounted(std::string_view text);

  /// How many numbers were given more than once, and the first found so.
  uint64_t duplicates() const { return duplicates_; }
  const std::string& first_duplicate() const { return first_duplicate_; }

 private:
  struct Entry {
    uint64_t offset = 0;  // of the text in bytes_
    uint32_t size = 0;
    uint32_t tag = 0;     // 0: empty; else the hash's high bits, bit 0 set, bit 1 the duplicate flag
  };
  static constexpr uint32_t kDuplicate = 2;

  // The entry holding `text`, or the empty one where it would go.
  Entry& Find(std::string_view text, uint64_t hash);
  void Grow();
  void CountDuplicate(Entry& entry, std::string_view text);

  uint64_t start_;
  std::string bytes_;
  std::vector<Entry> table_;
  size_t used_ = 0;
  uint64_t duplicates_ = 0;
  std::string first_duplicate_;
};

/// The result list's line for `numbers`, empty when no number was given
/// twice: "Warnung: N Punktnummern mehrfach vergeben (zuerst: PNR)."
std::string DuplicateNumbersLine(const PointNumbers& numbers);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_WRITE_POINT_NUMBERS_H_
