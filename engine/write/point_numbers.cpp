#include "engine/write/point_numbers.h"

#include <cstring>

#include "engine/read/text_encoding.h"

namespace tubral {
namespace {

uint64_t HashOf(std::string_view text) {
  // FNV-1a, then mixed so that the low bits (the slot) and the high bits
  // (the tag) both depend on every byte.
  uint64_t h = 0xcbf29ce484222325u;
  for (unsigned char c : text) h = (h ^ c) * 0x100000001b3u;
  h ^= h >> 29;
  h *= 0xbf58476d1ce4e5b9u;
  return h ^ (h >> 32);
}

// The entry's tag: the hash's high bits with bit 0 set (in use) and bit 1,
// the duplicate flag, clear.
uint32_t TagOf(uint64_t hash) { return (static_cast<uint32_t>(hash >> 32) & ~3u) | 1u; }

// The value of `text` when it is a counter's number: plain digits, no
// leading zero (but "0"), below 2^64.
bool CounterValueOf(std::string_view text, uint64_t& value) {
  if (text.empty() || text.size() > 20 || (text.size() > 1 && text[0] == '0')) return false;
  value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (UINT64_MAX - digit) / 10) return false;
    value = value * 10 + digit;
  }
  return true;
}

}  // namespace

PointNumbers::Entry& PointNumbers::Find(std::string_view text, uint64_t hash) {
  const uint32_t tag = TagOf(hash);
  const size_t mask = table_.size() - 1;
  for (size_t slot = hash & mask;; slot = (slot + 1) & mask) {
    Entry& entry = table_[slot];
    if (entry.tag == 0) return entry;
    // Equal tags are compared by their texts: a collision is no match.
    if ((entry.tag | kDuplicate) == (tag | kDuplicate) && entry.size == text.size() &&
        std::memcmp(bytes_.data() + entry.offset, text.data(), text.size()) == 0) {
      return entry;
    }
  }
}

void PointNumbers::Grow() {
  std::vector<Entry> old = std::move(table_);
  table_.assign(old.empty() ? 1024 : 2 * old.size(), Entry{});
  for (const Entry& entry : old) {
    if (entry.tag == 0) continue;
    const std::string_view text(bytes_.data() + entry.offset, entry.size);
    Find(text, HashOf(text)) = entry;
  }
}

void PointNumbers::CountDuplicate(Entry& entry, std::string_view text) {
  if ((entry.tag & kDuplicate) != 0) return;
  entry.tag |= kDuplicate;
  if (duplicates_++ == 0) first_duplicate_.assign(text);
}

void PointNumbers::NoteGiven(std::string_view number, uint64_t counter_next) {
  if (2 * (used_ + 1) > table_.size()) Grow();
  const uint64_t hash = HashOf(number);
  Entry& entry = Find(number, hash);
  if (entry.tag != 0) {
    CountDuplicate(entry, number);
    return;
  }
  entry.offset = bytes_.size();
  entry.size = static_cast<uint32_t>(number.size());
  entry.tag = TagOf(hash);
  bytes_.append(number);
  ++used_;
  uint64_t value;
  if (CounterValueOf(number, value) && value >= start_ && value < counter_next) {
    CountDuplicate(entry, number);
  }
}

void PointNumbers::NoteCounted(std::string_view text) {
  if (used_ == 0) return;
  Entry& entry = Find(text, HashOf(text));
  if (entry.tag != 0) CountDuplicate(entry, text);
}

std::string DuplicateNumbersLine(const PointNumbers& numbers) {
  if (numbers.duplicates() == 0) return {};
  std::string line = "Warnung: ";
  line += std::to_string(numbers.duplicates());
  line += " Punktnummern mehrfach vergeben (zuerst: ";
  // The number is Windows-1252, as the output holds it; the list is UTF-8.
  AppendWindows1252AsUtf8(numbers.first_duplicate(), line);
  line += ").";
  return line;
}

}  // namespace tubral
