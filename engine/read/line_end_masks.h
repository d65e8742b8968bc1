// Finding line ends 64 bytes at a time: a bit mask with one bit per byte
// that ends a line. Several implementations of the same function, chosen
// at run time by what the processor offers; tests compare them.
#ifndef TUBRAL_ENGINE_LINE_END_MASKS_H_
#define TUBRAL_ENGINE_LINE_END_MASKS_H_

#include <cstdint>
#include <span>

namespace tubral {

/// Bit i is set when p[i] is a CR, the byte 0x1A, or a line feed that does
/// not follow a CR (one after a CR belongs to the CR's line end). A line
/// feed at p[0] counts as following a CR when `*after_cr` is true; on
/// return `*after_cr` tells whether p[63] is a CR. Reads exactly p[0..63].
using LineEndMaskFunction = uint64_t (*)(const char* p, bool* after_cr);

struct LineEndMasks {
  const char* name;
  LineEndMaskFunction function;
};

/// Byte by byte, for any processor.
uint64_t LineEndMaskPortable(const char* p, bool* after_cr);

/// Every implementation this processor can run, the portable one first.
std::span<const LineEndMasks> AvailableLineEndMasks();

/// The fastest implementation this processor can run. Safe to call from
/// any thread.
LineEndMaskFunction BestLineEndMasks();

}  // namespace tubral

#endif  // TUBRAL_ENGINE_LINE_END_MASKS_H_
