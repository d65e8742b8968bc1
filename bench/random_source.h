// A small pseudo-random source whose output depends on nothing but its
// seed, so that a seed makes the same drawing on every machine and with
// every standard library (the distributions of <random> may differ).
#ifndef TUBRAL_BENCH_RANDOM_SOURCE_H_
#define TUBRAL_BENCH_RANDOM_SOURCE_H_

#include <cstdint>

namespace tubral::bench {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed) : state_(seed) {}

  /// The next 64 random bits (splitmix64).
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  /// A value in [0, n); n > 0. The tiny bias of the multiply-shift
  /// reduction does not matter for test data.
  uint64_t Below(uint64_t n) {
    return static_cast<uint64_t>((static_cast<unsigned __int128>(Next()) * n) >> 64);
  }

  /// A value in [low, high].
  int64_t Between(int64_t low, int64_t high) {
    return low + static_cast<int64_t>(Below(static_cast<uint64_t>(high - low) + 1));
  }

  /// True with the given chance in percent.
  bool Percent(unsigned percent) { return Below(100) < percent; }

 private:
  uint64_t state_;
};

}  // namespace tubral::bench

#endif  // TUBRAL_BENCH_RANDOM_SOURCE_H_
