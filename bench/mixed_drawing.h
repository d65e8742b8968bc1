// A large survey plan with every kind of entity the engine extracts and
// several it passes over.
#ifndef TUBRAL_BENCH_MIXED_DRAWING_H_
#define TUBRAL_BENCH_MIXED_DRAWING_H_

#include <cstdint>

#include "bench/dxf_emitter.h"

namespace tubral::bench {

/// Writes a whole drawing of at least `target_bytes` (the entities stop
/// once that size is reached, counted as if the group codes were padded).
/// The same seed gives the same entities in either code style.
///
/// Per 100 entities, roughly: 24 LINE, 12 LWPOLYLINE (some with bulges and
/// widths, a few long contour lines), 3 POLYLINE (3D, or 2D with bulges),
/// 10 TEXT, 9 INSERT (a third with attributes), 8 CIRCLE, 7 ARC, 9 POINT,
/// 2 ELLIPSE, and 16 the engine does not extract (HATCH, MTEXT, DIMENSION,
/// SPLINE, SOLID, 3DFACE). Coordinates are Gauss-Krueger-sized (3456789.123,
/// 5678901.234), a few local ones negative; heights 0 to 500 m. Numbers
/// come in three writers' styles: three fixed decimals, up to nine decimals
/// without trailing zeros, and trimmed ("5678901.0"); some heights are
/// tiny values in exponent form.
void WriteMixedDrawing(DxfEmitter& out, uint64_t target_bytes, uint64_t seed);

/// A denser plan: 45 of 100 entities are building outlines of 3 to 9
/// vertices (one in fifty a contour line of 100 to 300), the rest the other
/// extracted kinds in the mixed drawing's proportions, without classic
/// polylines or kinds the engine passes over; numbers have three decimals,
/// some of them trimmed.
/// Per 100 MB about 12.7 M lines and 1.57 M records, 86 % of them vertices.
void WriteDenseDrawing(DxfEmitter& out, uint64_t target_bytes, uint64_t seed);

}  // namespace tubral::bench

#endif  // TUBRAL_BENCH_MIXED_DRAWING_H_
