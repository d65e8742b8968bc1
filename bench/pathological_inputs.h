// Inputs that are valid but extreme: each stresses one way a reader can
// lose its bounds on time or memory.
#ifndef TUBRAL_BENCH_PATHOLOGICAL_INPUTS_H_
#define TUBRAL_BENCH_PATHOLOGICAL_INPUTS_H_

#include <cstdint>

#include "bench/dxf_emitter.h"

namespace tubral::bench {

/// One line of `bytes` printable bytes (group codes and values separated by
/// blanks) without any line end.
void WriteSingleLine(DxfEmitter& out, uint64_t bytes);

/// `count` empty lines (CR LF each) and nothing else.
void WriteEmptyLines(DxfEmitter& out, uint64_t count);

/// A drawing whose ENTITIES section holds `count` entities of a kind the
/// engine does not know (a civil-engineering program's point objects).
void WriteUnknownEntities(DxfEmitter& out, uint64_t count, uint64_t seed);

/// A drawing with one LWPOLYLINE of `vertices` vertices, every third with
/// a bulge.
void WriteHugeLwPolyline(DxfEmitter& out, uint64_t vertices, uint64_t seed);

/// A drawing with one classic 3D POLYLINE of `vertices` VERTEX entities.
void WriteHugePolyline(DxfEmitter& out, uint64_t vertices, uint64_t seed);

/// `bytes` bytes of 0x1A, the end-of-file mark of old DOS files.
void WriteEndOfFileMarks(DxfEmitter& out, uint64_t bytes);

}  // namespace tubral::bench

#endif  // TUBRAL_BENCH_PATHOLOGICAL_INPUTS_H_
