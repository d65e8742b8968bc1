// Small helpers for the engine's byte strings.
#ifndef TUBRAL_ENGINE_BYTE_STRINGS_H_
#define TUBRAL_ENGINE_BYTE_STRINGS_H_

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace tubral {

/// Eight bytes at once: kOnes times a byte fills a word with it.
inline constexpr uint64_t kOnes = 0x0101010101010101;

/// The high bit of the first zero byte of `word` (its lowest byte first)
/// and perhaps of bytes behind it; 0 when it has none.
constexpr uint64_t ZeroBytes(uint64_t word) { return (word - kOnes) & ~word & (kOnes * 0x80); }

/// Copies `n` bytes, n <= 16, with fixed-size moves instead of a call: two
/// overlapping ones cover every length.
inline void CopySmall(char* to, const char* from, size_t n) {
  if (n >= 8) {
    uint64_t a, b;
    std::memcpy(&a, from, 8);
    std::memcpy(&b, from + n - 8, 8);
    std::memcpy(to, &a, 8);
    std::memcpy(to + n - 8, &b, 8);
  } else if (n >= 4) {
    uint32_t a, b;
    std::memcpy(&a, from, 4);
    std::memcpy(&b, from + n - 4, 4);
    std::memcpy(to, &a, 4);
    std::memcpy(to + n - 4, &b, 4);
  } else {
    for (size_t i = 0; i < n; ++i) to[i] = from[i];
  }
}

/// Copies `n` bytes: short ones with CopySmall, which the texts of a record
/// nearly always are, longer ones with memcpy.
inline void CopyBytes(char* to, const char* from, size_t n) {
  if (n <= 16) {
    CopySmall(to, from, n);
  } else {
    std::memcpy(to, from, n);
  }
}

/// Whether `a` and `b` hold the same bytes; short ones are compared with
/// fixed-size loads instead of a call.
inline bool SameBytes(std::string_view a, std::string_view b) {
  size_t n = a.size();
  if (n != b.size()) return false;
  if (n > 16) return std::memcmp(a.data(), b.data(), n) == 0;
  if (n >= 8) {
    uint64_t a1, a2, b1, b2;
    std::memcpy(&a1, a.data(), 8);
    std::memcpy(&a2, a.data() + n - 8, 8);
    std::memcpy(&b1, b.data(), 8);
    std::memcpy(&b2, b.data() + n - 8, 8);
    return ((a1 ^ b1) | (a2 ^ b2)) == 0;
  }
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

/// Replaces `target` with `bytes`. The engine's strings are reused for
/// short texts all the time (group codes, numbers, names), so those are
/// copied inline into the string's existing room.
inline void AssignBytes(std::string& target, std::string_view bytes) {
  if (bytes.size() <= 16 && bytes.size() <= target.capacity()) {
    target.resize(bytes.size());
    CopySmall(target.data(), bytes.data(), bytes.size());
    return;
  }
  target.clear();
  target.append(bytes.data(), bytes.size());
}

}  // namespace tubral

#endif  // TUBRAL_ENGINE_BYTE_STRINGS_H_
