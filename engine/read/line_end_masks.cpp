/*
 * Builds the 64-bit line-end mask in up to three ways: byte by byte, with four 16-byte SSE2
 * compares, or with two 32-byte AVX2 compares. Each way merges its CR, LF and 0x1A bits through
 * Combine, which carries a CR at byte 63 over to the next call through *after_cr.
 * AvailableLineEndMasks lists the ways this processor can run, portable first. BestLineEndMasks
 * takes the last entry of that list.
 */
#include "engine/read/line_end_masks.h"

#include "engine/read/cpu_features.h"

#if defined(TUBRAL_X86_VARIANTS)
#include <immintrin.h>
#endif

namespace tubral {
namespace {

// The mask of CR, 0x1A and line-feed bytes combined: a line feed right
// after a CR (also one across the start of the 64 bytes) is dropped.
inline uint64_t Combine(uint64_t cr, uint64_t lf, uint64_t sub, bool* after_cr) {
  // Example: a CR at byte 63 sets after_cr, and a LF at p[0] of the next call then finds bit 0 of
  // follows_cr set and is dropped.
  uint64_t follows_cr = (cr << 1) | (*after_cr ? 1 : 0);
  *after_cr = (cr >> 63) != 0;
  // CR and 0x1A always mark a line end; a LF marks one only without a CR right before it, so CR LF
  // ends a line once, at the CR.
  return cr | sub | (lf & ~follows_cr);
}

#if defined(TUBRAL_X86_VARIANTS)

__attribute__((target("sse2"))) uint64_t LineEndMaskSse2(const char* p, bool* after_cr) {
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i sub = _mm_set1_epi8(0x1A);
  uint64_t crs = 0, lfs = 0, subs = 0;
  for (int i = 0; i < 4; ++i) {
    __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    int shift = 16 * i;
    // Chunk i fills bits 16*i to 16*i+15 of each mask.
    crs |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, cr))))
           << shift;
    lfs |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, lf))))
           << shift;
    subs |= static_cast<uint64_t>(
                static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, sub))))
            << shift;
  }
  return Combine(crs, lfs, subs, after_cr);
}

// The bits of the 32 bytes of `chunk` that equal `byte`.
__attribute__((target("avx2"))) inline uint64_t EqualBits(__m256i chunk, __m256i byte) {
  // The uint32_t cast keeps the int's sign bit, which byte 31 sets, from spreading into the upper
  // 32 bits when widened.
  return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(chunk, byte)));
}

__attribute__((target("avx2"))) uint64_t LineEndMaskAvx2(const char* p, bool* after_cr) {
  const __m256i cr = _mm256_set1_epi8('\r');
  const __m256i lf = _mm256_set1_epi8('\n');
  const __m256i sub = _mm256_set1_epi8(0x1A);
  __m256i low = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
  __m256i high = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
  return Combine(EqualBits(low, cr) | EqualBits(high, cr) << 32,
                 EqualBits(low, lf) | EqualBits(high, lf) << 32,
                 EqualBits(low, sub) | EqualBits(high, sub) << 32, after_cr);
}

#endif

}  // namespace

uint64_t LineEndMaskPortable(const char* p, bool* after_cr) {
  uint64_t cr = 0, lf = 0, sub = 0;
  for (int i = 0; i < 64; ++i) {
    uint64_t bit = uint64_t{1} << i;
    if (p[i] == '\r') cr |= bit;
    if (p[i] == '\n') lf |= bit;
    if (p[i] == 0x1A) sub |= bit;
  }
  return Combine(cr, lf, sub, after_cr);
}

std::span<const LineEndMasks> AvailableLineEndMasks() {
#if defined(TUBRAL_X86_VARIANTS)
  static const LineEndMasks kAll[] = {{"portable", LineEndMaskPortable},
                                      {"sse2", LineEndMaskSse2},
                                      {"avx2", LineEndMaskAvx2}};
  const CpuFeatures& cpu = ProcessorFeatures();
  // The list is cut to what the processor runs, so its last entry can always be called.
  if (cpu.avx2) return kAll;
  if (cpu.sse2) return std::span(kAll, 2);
  return std::span(kAll, 1);
#else
  static const LineEndMasks kPortable[] = {{"portable", LineEndMaskPortable}};
  return kPortable;
#endif
}

LineEndMaskFunction BestLineEndMasks() { return AvailableLineEndMasks().back().function; }

}  // namespace tubral
