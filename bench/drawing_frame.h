// The parts of a drawing around its entities: the HEADER, TABLES and
// BLOCKS sections before them and the OBJECTS section after them, as a
// CAD program writes them (R2000 style, with handles and subclass markers).
#ifndef TUBRAL_BENCH_DRAWING_FRAME_H_
#define TUBRAL_BENCH_DRAWING_FRAME_H_

#include <cstdint>
#include <string_view>

#include "bench/dxf_emitter.h"

namespace tubral::bench {

/// Entity handles: upper-case hexadecimal, counting up.
class Handles {
 public:
  explicit Handles(uint64_t first = 0x100) : next_(first) {}
  /// The next handle; the view is valid until the next call.
  std::string_view Next();

 private:
  uint64_t next_;
  char text_[20];
};

/// Everything up to and including the line "ENTITIES" (whose group-code
/// line is "  2", or "2" in the unpadded style).
void WriteDrawingStart(DxfEmitter& out, Handles& handles);

/// Ends the ENTITIES section, writes a small OBJECTS section and the EOF.
void WriteDrawingEnd(DxfEmitter& out, Handles& handles);

}  // namespace tubral::bench

#endif  // TUBRAL_BENCH_DRAWING_FRAME_H_
