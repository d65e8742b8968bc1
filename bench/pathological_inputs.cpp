/*
 * Produces extreme inputs for a DxfEmitter in two ways. Byte floods repeat a fixed pattern in 64
 * KiB pieces. Whole drawings are framed by WriteDrawingStart and WriteDrawingEnd, with entities
 * placed along a seeded random walk. Each drawing passes one Handles object through start,
 * entities and end, so handles keep counting across all three.
 */
#include "bench/pathological_inputs.h"

#include <string>
#include <string_view>

#include "bench/drawing_frame.h"
#include "bench/random_source.h"

namespace tubral::bench {
namespace {

constexpr size_t kChunk = 64 * 1024;

// Writes `bytes` bytes by repeating `pattern`.
void Repeat(DxfEmitter& out, std::string_view pattern, uint64_t bytes) {
  std::string chunk;
  while (chunk.size() < kChunk) chunk += pattern;
  // Cutting to exactly kChunk means the pattern restarts at every chunk boundary.
  chunk.resize(kChunk);
  for (; bytes >= kChunk; bytes -= kChunk) out.Bytes(chunk);
  // This writes the remainder below kChunk, possibly none; for example, 150000 bytes gives two
  // full chunks and a 18928-byte tail.
  out.Bytes(std::string_view(chunk).substr(0, bytes));
}

// A survey line wandering across the site in steps of up to two metres.
class Walk {
 public:
  explicit Walk(uint64_t seed) : random_(seed) {}
  void Step() {
    // Steps in millimetres, so up to 2 m east or north and 5 cm in height.
    x_ += random_.Between(-2000, 2000);
    y_ += random_.Between(-2000, 2000);
    z_ += random_.Between(-50, 50);
  }
  int64_t x() const { return x_; }
  int64_t y() const { return y_; }
  int64_t z() const { return z_; }
  RandomSource& random() { return random_; }

 private:
  RandomSource random_;
  // Coordinates are written with three decimals, so 3456789'123 comes out as 3456789.123.
  int64_t x_ = 3456789'123, y_ = 5678901'234, z_ = 234'567;  // millimetres
};

void BeginEntity(DxfEmitter& out, Handles& handles, std::string_view name,
                 std::string_view subclass) {
  out.Pair(0, name);
  out.Pair(5, handles.Next());
  out.Pair(330, "1F");
  out.Pair(100, "AcDbEntity");
  out.Pair(8, "VERM_PUNKTE");
  out.Pair(100, subclass);
}

}  // namespace

void WriteSingleLine(DxfEmitter& out, uint64_t bytes) {
  Repeat(out, "  0 CIRCLE   5 1A2F   8 GEB_MAUER  10 3456789.123  20 5678901.234  30 234.567  40 0.5 ",
         bytes);
}

// Each CR LF is two bytes.
void WriteEmptyLines(DxfEmitter& out, uint64_t count) { Repeat(out, "\r\n", 2 * count); }

void WriteUnknownEntities(DxfEmitter& out, uint64_t count, uint64_t seed) {
  Handles handles;
  WriteDrawingStart(out, handles);
  Walk walk(seed);
  for (uint64_t i = 0; i < count; ++i) {
    BeginEntity(out, handles, "AECC_COGO_POINT", "AeccDbCogoPoint");
    out.Decimal(10, walk.x(), 3);
    out.Decimal(20, walk.y(), 3);
    out.Decimal(30, walk.z(), 3);
    // Point numbers count from 1.
    out.Integer(90, static_cast<int64_t>(i + 1));
    walk.Step();
  }
  WriteDrawingEnd(out, handles);
}

void WriteHugeLwPolyline(DxfEmitter& out, uint64_t vertices, uint64_t seed) {
  Handles handles;
  WriteDrawingStart(out, handles);
  BeginEntity(out, handles, "LWPOLYLINE", "AcDbPolyline");
  // The vertex count in group 90 matches the loop below exactly.
  out.Integer(90, static_cast<int64_t>(vertices));
  out.Integer(70, 0);
  out.Pair(43, "0.0");
  Walk walk(seed);
  for (uint64_t i = 0; i < vertices; ++i) {
    out.Decimal(10, walk.x(), 3);
    out.Decimal(20, walk.y(), 3);
    // Vertices 0, 3, 6 and so on get a bulge between -0.999999 and 0.999999.
    if (i % 3 == 0) out.Decimal(42, walk.random().Between(-999'999, 999'999), 6, true);
    walk.Step();
  }
  WriteDrawingEnd(out, handles);
}

void WriteHugePolyline(DxfEmitter& out, uint64_t vertices, uint64_t seed) {
  Handles handles;
  WriteDrawingStart(out, handles);
  BeginEntity(out, handles, "POLYLINE", "AcDb3dPolyline");
  // Group 66 set to 1 says VERTEX entities follow, and flag 8 in group 70 marks a 3D polyline.
  out.Integer(66, 1);
  out.Pair(10, "0.0");
  out.Pair(20, "0.0");
  out.Pair(30, "0.0");
  out.Integer(70, 8);
  Walk walk(seed);
  for (uint64_t i = 0; i < vertices; ++i) {
    BeginEntity(out, handles, "VERTEX", "AcDbVertex");
    out.Pair(100, "AcDb3dPolylineVertex");
    out.Decimal(10, walk.x(), 3);
    out.Decimal(20, walk.y(), 3);
    out.Decimal(30, walk.z(), 3);
    out.Integer(70, 32);
    walk.Step();
  }
  // SEQEND closes the vertex run; it has no subclass marker after AcDbEntity, so it is written by
  // hand.
  out.Pair(0, "SEQEND");
  out.Pair(5, handles.Next());
  out.Pair(330, "1F");
  out.Pair(100, "AcDbEntity");
  out.Pair(8, "VERM_PUNKTE");
  WriteDrawingEnd(out, handles);
}

void WriteEndOfFileMarks(DxfEmitter& out, uint64_t bytes) { Repeat(out, "\x1A", bytes); }

}  // namespace tubral::bench
