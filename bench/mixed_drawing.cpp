/*
 * Generates synthetic DXF drawings of random survey-plan entities until the output reaches a
 * requested size, in two variants: a mixed drawing with many entity kinds and a dense one biased
 * toward polylines and simple kinds. WriteDrawing writes the drawing start, then calls one
 * EntityWriter method per entity until the emitter's padded size reaches the target, then writes
 * the drawing end. EntityWriter keeps a moving site, a number style and a layer that every entity
 * method reads through NearPoint, Number and Begin. One Handles object feeds the start, every
 * entity and the end.
 */
#include "bench/mixed_drawing.h"

#include <string>
#include <string_view>

#include "bench/drawing_frame.h"
#include "bench/drawing_vocabulary.h"
#include "bench/random_source.h"

namespace tubral::bench {
namespace {

constexpr int64_t kNanometresPerMetre = 1'000'000'000;
constexpr int64_t kNanometresPerMillimetre = 1'000'000;

// How the program that "wrote" an entity prints its numbers.
enum class NumberStyle { kThreeDecimals, kNineTrimmed, kMillimetresTrimmed };

// Coordinates are whole nanometres in int64_t, so a six- or seven-digit metre value still fits
// exactly without floating-point rounding.
struct Point {
  int64_t x, y, z;  // nanometres
};

// Writes one random entity at a time, clustered around a moving site the
// way a survey plan's entities are.
class EntityWriter {
 public:
  EntityWriter(DxfEmitter& out, Handles& handles, uint64_t seed)
      : out_(out), handles_(handles), random_(seed) {}

  // Each entity draws a fresh style and layer, so neighbouring entities can print numbers
  // differently; the site only changes every 200 entities.
  void WriteOne() {
    if (entities_++ % 200 == 0) MoveSite();
    PickStyle();
    WriteEntity(random_.Below(100));
  }

  // A plan made mostly of building outlines and parcels, with the other
  // extracted kinds in the mixed drawing's proportions between them and no
  // entities the engine passes over. Its numbers are short: three decimals,
  // or trimmed millimetres.
  void WriteOneDense() {
    if (entities_++ % 200 == 0) MoveSite();
    PickStyle();
    // Three decimals covers 55 of the 100 style picks and nine decimals another 35; folding nine
    // decimals into three decimals leaves only the two short styles.
    if (style_ == NumberStyle::kNineTrimmed) style_ = NumberStyle::kThreeDecimals;
    if (random_.Percent(45)) return LwPolyline(/*dense=*/true);
    // The single-point and line kinds: picks 0..23 and 39..83 of WriteEntity.
    uint64_t pick = random_.Below(69);
    // The pick skips 24..38, so LINE, TEXT, INSERT, CIRCLE, ARC, POINT and ELLIPSE come from here
    // and polylines only from the 45% branch; for example, pick 30 becomes 45, which is TEXT.
    WriteEntity(pick < 24 ? pick : pick + 15);
  }

 private:
  // The pick thresholds set the mix; for example, picks 0..23 give LINE, 24..35 LWPOLYLINE, and 98
  // and up 3DFACE.
  void WriteEntity(uint64_t pick) {
    if (pick < 24) return Line();
    if (pick < 36) return LwPolyline();
    if (pick < 39) return Polyline();
    if (pick < 49) return Text();
    if (pick < 58) return Insert();
    if (pick < 66) return Circle();
    if (pick < 73) return Arc();
    if (pick < 82) return PointEntity();
    if (pick < 84) return Ellipse();
    if (pick < 87) return Hatch();
    if (pick < 91) return MText();
    if (pick < 94) return Dimension();
    if (pick < 96) return Spline();
    if (pick < 98) return Face("SOLID", "AcDbTrace");
    return Face("3DFACE", "AcDbFace");
  }

  // Post-increment in the callers means the first entity (count 0) moves the site, then entities
  // 200, 400 and so on.
  void MoveSite() {
    local_ = random_.Percent(5);
    if (local_) {
      site_x_ = random_.Between(-2000, 2000) * kNanometresPerMetre;
      site_y_ = random_.Between(-2000, 2000) * kNanometresPerMetre;
    } else {
      site_x_ = random_.Between(3451000, 3462000) * kNanometresPerMetre;
      site_y_ = random_.Between(5671000, 5686000) * kNanometresPerMetre;
    }
    // The ground level is a whole number of millimetres between 0 and 480 m.
    ground_ = random_.Between(0, 480'000) * kNanometresPerMillimetre;
  }

  void PickStyle() {
    uint64_t pick = random_.Below(100);
    style_ = pick < 55   ? NumberStyle::kThreeDecimals
             : pick < 90 ? NumberStyle::kNineTrimmed
                         : NumberStyle::kMillimetresTrimmed;
    layer_ = kLayers[random_.Below(std::size(kLayers))];
  }

  // Points fall within 150 m of the site horizontally, and within 2 m below to 20 m above ground;
  // the extra draw below one millimetre fills the digits that only the nine-decimal style prints.
  Point NearPoint() {
    constexpr int64_t kSpread = 150 * kNanometresPerMetre;
    return {site_x_ + random_.Between(-kSpread, kSpread),
            site_y_ + random_.Between(-kSpread, kSpread),
            ground_ + random_.Between(-2'000, 20'000) * kNanometresPerMillimetre +
                random_.Between(0, kNanometresPerMillimetre)};
  }

  // Horizontal spread is in metres and vertical spread is fixed at half a metre either way, so
  // chained offsets (polyline vertices) drift gradually.
  Point Offset(const Point& p, int64_t max_metres) {
    int64_t spread = max_metres * kNanometresPerMetre;
    return {p.x + random_.Between(-spread, spread), p.y + random_.Between(-spread, spread),
            p.z + random_.Between(-500, 500) * kNanometresPerMillimetre};
  }

  // The two millimetre styles divide by 10^6 with C++ truncation toward zero, dropping the
  // sub-millimetre part.
  void Number(int code, int64_t nanometres) {
    switch (style_) {
      case NumberStyle::kThreeDecimals:
        return out_.Decimal(code, nanometres / kNanometresPerMillimetre, 3);
      case NumberStyle::kNineTrimmed:
        return out_.Decimal(code, nanometres, 9, true);
      case NumberStyle::kMillimetresTrimmed:
        return out_.Decimal(code, nanometres / kNanometresPerMillimetre, 3, true);
    }
  }

  // A height as CAD programs leave it: mostly a real one, some flat zeros,
  // and now and then the rounding residue of a computation.
  void Height(int code, int64_t nanometres) {
    uint64_t pick = random_.Below(1000);
    // Picks 0..2 emit fixed residue strings and 3..99 a flat zero, so roughly 10% of heights are
    // not real heights.
    if (pick < 3) return out_.Pair(code, pick == 0 ? "-2.273736754432321E-13" : "1.136868377216160E-13");
    if (pick < 100) return out_.Pair(code, "0.0");
    Number(code, nanometres);
  }

  // With `code` 10 the x, y and height go to 10, 20 and 30; skipping the height leaves only the x
  // and y pairs.
  void Coordinates(int code, const Point& p, bool with_height = true) {
    Number(code, p.x);
    Number(code + 10, p.y);
    if (with_height) Height(code + 20, p.z);
  }

  // The owner handle is always "1F". Optional colour (10%) and linetype (5%) each consume random
  // draws, so changing them shifts every later entity made from the same seed.
  void Begin(std::string_view name, std::string_view subclass) {
    out_.Pair(0, name);
    out_.Pair(5, handles_.Next());
    out_.Pair(330, "1F");
    out_.Pair(100, "AcDbEntity");
    out_.Pair(8, layer_);
    if (random_.Percent(10)) out_.Integer(62, random_.Between(1, 255));
    if (random_.Percent(5)) out_.Pair(6, kLineTypes[random_.Below(std::size(kLineTypes))]);
    out_.Pair(100, subclass);
  }

  void Extrusion() {
    out_.Pair(210, "0.0");
    out_.Pair(220, "0.0");
    out_.Pair(230, "1.0");
  }

  void Radius(int code, int64_t max_millimetres) {
    out_.Decimal(code, random_.Between(10, max_millimetres), 3);
  }

  // The range up to 359'999'999 with six places stays below 360.
  void Angle(int code) { out_.Decimal(code, random_.Between(0, 359'999'999), 6, true); }

  void Line() {
    Begin("LINE", "AcDbLine");
    Point start = NearPoint();
    // Some older writers leave out the heights of plan lines.
    bool flat = random_.Percent(5);
    // The end point hangs off the start point within 40 m; when `flat` is set both ends lose their
    // heights.
    Coordinates(10, start, !flat);
    Coordinates(11, Offset(start, 40), !flat);
  }

  // `dense`: an outline of 3 to 9 vertices, now and then a contour line.
  void LwPolyline(bool dense = false) {
    Begin("LWPOLYLINE", "AcDbPolyline");
    // Mostly short outlines; a few long contour lines.
    int64_t count = dense ? (random_.Percent(2) ? random_.Between(100, 300) : random_.Between(3, 9))
                    : random_.Percent(4) ? random_.Between(100, 800)
                                         : random_.Between(2, 30);
    bool bulges = random_.Percent(40);
    bool widths = random_.Percent(5);
    // The count pair must equal the number of vertex pairs written by the loop below, since both
    // use `count`.
    out_.Integer(90, count);
    out_.Integer(70, random_.Percent(50) ? 1 : 0);
    if (random_.Percent(50)) out_.Pair(43, "0.0");
    if (random_.Percent(10)) Number(38, ground_);
    Point p = NearPoint();
    for (int64_t i = 0; i < count; ++i) {
      Coordinates(10, p, false);
      if (widths) {
        out_.Pair(40, "0.25");
        out_.Pair(41, "0.25");
      }
      if (bulges && random_.Percent(30)) {
        // Sixteen places over ±10^16 keep bulges within ±1.
        out_.Decimal(42, random_.Between(-10'000'000'000'000'000, 10'000'000'000'000'000), 16, true);
      }
      p = Offset(p, 15);
    }
    if (random_.Percent(20)) Extrusion();
  }

  void Polyline() {
    bool three_d = random_.Percent(70);
    Begin("POLYLINE", three_d ? "AcDb3dPolyline" : "AcDb2dPolyline");
    // The 66 flag announces the VERTEX records that follow; the sequence is closed by the SEQEND
    // written after the loop.
    out_.Integer(66, 1);
    out_.Pair(10, "0.0");
    out_.Pair(20, "0.0");
    out_.Pair(30, three_d ? "0.0" : "12.5");
    // The 3D variant uses flag 8 on the header and 32 on each vertex; the 2D one uses 1 and 0.
    out_.Integer(70, three_d ? 8 : 1);
    int64_t count = random_.Between(2, 40);
    Point p = NearPoint();
    for (int64_t i = 0; i < count; ++i) {
      out_.Pair(0, "VERTEX");
      // Every VERTEX and the SEQEND take their own handle, so a polyline of n vertices uses n + 2
      // handles.
      out_.Pair(5, handles_.Next());
      out_.Pair(330, "1F");
      out_.Pair(100, "AcDbEntity");
      out_.Pair(8, layer_);
      out_.Pair(100, "AcDbVertex");
      out_.Pair(100, three_d ? "AcDb3dPolylineVertex" : "AcDb2dVertex");
      Coordinates(10, p, true);
      if (!three_d && random_.Percent(30)) {
        out_.Decimal(42, random_.Between(-999'999, 999'999), 6, true);
      }
      out_.Integer(70, three_d ? 32 : 0);
      p = Offset(p, 20);
    }
    out_.Pair(0, "SEQEND");
    out_.Pair(5, handles_.Next());
    out_.Pair(330, "1F");
    out_.Pair(100, "AcDbEntity");
    out_.Pair(8, layer_);
  }

  std::string Label() {
    std::string text(kTextWords[random_.Below(std::size(kTextWords))]);
    text += ' ';
    // Labels are a vocabulary word plus a number, sometimes with a slash suffix such as "/12".
    text += std::to_string(random_.Between(1, 99999));
    if (random_.Percent(20)) {
      text += '/';
      text += std::to_string(random_.Between(1, 40));
    }
    return text;
  }

  void Text() {
    Begin("TEXT", "AcDbText");
    Coordinates(10, NearPoint());
    Radius(40, 2500);
    out_.Pair(1, Label());
    if (random_.Percent(40)) Angle(50);
    if (random_.Percent(30)) out_.Pair(7, "Standard");
    out_.Pair(100, "AcDbText");
  }

  void Insert() {
    bool attributes = random_.Percent(33);
    Begin("INSERT", "AcDbBlockReference");
    // The 66 flag is written only together with the ATTRIB and SEQEND below; the early return
    // keeps a plain insert without either.
    if (attributes) out_.Integer(66, 1);
    out_.Pair(2, kBlocks[random_.Below(std::size(kBlocks))]);
    Point at = NearPoint();
    Coordinates(10, at);
    if (random_.Percent(30)) {
      out_.Pair(41, "0.5");
      out_.Pair(42, "0.5");
      out_.Pair(43, "0.5");
    }
    if (random_.Percent(40)) Angle(50);
    if (!attributes) return;
    Begin("ATTRIB", "AcDbText");
    // The attribute sits within 1 m of the insertion point.
    Coordinates(10, Offset(at, 1));
    out_.Pair(40, "0.35");
    out_.Integer(1, random_.Between(1000, 999999));
    out_.Pair(100, "AcDbAttribute");
    out_.Pair(2, "PNR");
    out_.Integer(70, 0);
    out_.Pair(0, "SEQEND");
    out_.Pair(5, handles_.Next());
    out_.Pair(330, "1F");
    out_.Pair(100, "AcDbEntity");
    out_.Pair(8, layer_);
  }

  void Circle() {
    Begin("CIRCLE", "AcDbCircle");
    if (random_.Percent(5)) out_.Pair(39, "1.0");
    Coordinates(10, NearPoint());
    Radius(40, 25'000);
    if (random_.Percent(10)) Extrusion();
  }

  void Arc() {
    Begin("ARC", "AcDbCircle");
    Coordinates(10, NearPoint());
    Radius(40, 50'000);
    out_.Pair(100, "AcDbArc");
    Angle(50);
    Angle(51);
  }

  void PointEntity() {
    Begin("POINT", "AcDbPoint");
    Coordinates(10, NearPoint());
    if (random_.Percent(10)) Angle(50);
  }

  void Ellipse() {
    Begin("ELLIPSE", "AcDbEllipse");
    Coordinates(10, NearPoint());
    // The major-axis end is written relative to the centre with three decimals, and no 31 height
    // beyond the fixed zero.
    out_.Decimal(11, random_.Between(1000, 30000), 3);
    out_.Decimal(21, random_.Between(-30000, 30000), 3);
    out_.Pair(31, "0.0");
    Extrusion();
    out_.Decimal(40, random_.Between(1, 999'999), 6, true);
    out_.Pair(41, "0.0");
    // Start parameter 0 and end parameter 2π make a full ellipse.
    out_.Pair(42, "6.283185307179586");
  }

  void Hatch() {
    Begin("HATCH", "AcDbHatch");
    out_.Pair(10, "0.0");
    out_.Pair(20, "0.0");
    out_.Pair(30, "0.0");
    Extrusion();
    out_.Pair(2, "SOLID");
    out_.Integer(70, 1);
    out_.Integer(71, 0);
    out_.Integer(91, 1);
    // Edge type 2 with 72 = 0 and 73 = 1 describes one closed polyline boundary without bulges,
    // whose vertex count goes in 93.
    out_.Integer(92, 2);
    out_.Integer(72, 0);
    out_.Integer(73, 1);
    int64_t count = random_.Between(4, 12);
    out_.Integer(93, count);
    Point p = NearPoint();
    for (int64_t i = 0; i < count; ++i) {
      Coordinates(10, p, false);
      p = Offset(p, 10);
    }
    out_.Integer(97, 0);
    out_.Integer(75, 0);
    out_.Integer(76, 1);
    out_.Integer(98, 1);
    // The single seed point reuses `p`, which after the loop is one offset past the last boundary
    // vertex.
    Coordinates(10, p, false);
  }

  void MText() {
    Begin("MTEXT", "AcDbMText");
    Coordinates(10, NearPoint());
    Radius(40, 2500);
    out_.Pair(41, "25.0");
    out_.Integer(71, 1);
    out_.Integer(72, 5);
    // Two labels are joined as two paragraphs of one MTEXT string.
    out_.Pair(1, "\\A1;" + Label() + "\\P" + Label());
    out_.Pair(7, "Standard");
    out_.Integer(73, 1);
    out_.Pair(44, "1.0");
  }

  void Dimension() {
    Begin("DIMENSION", "AcDbDimension");
    // Dimension blocks are named "*D" plus a random number, so two dimensions can name the same
    // block.
    out_.Pair(2, "*D" + std::to_string(random_.Between(1, 5000)));
    Point a = NearPoint();
    Point b = Offset(a, 30);
    Coordinates(10, b);
    Coordinates(11, Offset(b, 2));
    out_.Integer(70, 33);
    out_.Integer(71, 5);
    out_.Pair(3, "Standard");
    out_.Pair(100, "AcDbAlignedDimension");
    // The definition points 13 and 14 are measured from `a`, while 10 and 11 cluster around `b`,
    // up to 30 m away.
    Coordinates(13, a);
    Coordinates(14, Offset(a, 30));
  }

  void Spline() {
    Begin("SPLINE", "AcDbSpline");
    Extrusion();
    int64_t controls = random_.Between(4, 16);
    out_.Integer(70, 8);
    out_.Integer(71, 3);
    // Degree 3 needs controls + 4 knots; 73 repeats the control count that the loop below writes.
    out_.Integer(72, controls + 4);
    out_.Integer(73, controls);
    out_.Integer(74, 0);
    out_.Pair(42, "0.0000000001");
    out_.Pair(43, "0.0000000001");
    for (int64_t i = 0; i < controls + 4; ++i) {
      // Clamped uniform knots: with controls = 6 the ten knots are 0,0,0,0,1,2,3,3,3,3.
      out_.Integer(40, i < 4 ? 0 : i >= controls ? controls - 3 : i - 3);
    }
    Point p = NearPoint();
    for (int64_t i = 0; i < controls; ++i) {
      Coordinates(10, p);
      p = Offset(p, 5);
    }
  }

  void Face(std::string_view name, std::string_view subclass) {
    Begin(name, subclass);
    Point p = NearPoint();
    // The four corners go to 10..13 with their y and height at 20..23 and 30..33, each within 3 m
    // of the previous corner.
    for (int code = 10; code <= 13; ++code) {
      Coordinates(code, p);
      p = Offset(p, 3);
    }
  }

  DxfEmitter& out_;
  Handles& handles_;
  // `layer_` points into kLayers, and `local_` records whether the current site is near the
  // origin.
  RandomSource random_;
  uint64_t entities_ = 0;
  bool local_ = false;
  int64_t site_x_ = 0, site_y_ = 0, ground_ = 0;
  NumberStyle style_ = NumberStyle::kThreeDecimals;
  std::string_view layer_ = "0";
};

}  // namespace

namespace {

// A whole drawing whose entities `write_one` picks, one at a time, until
// it holds `target_bytes`.
void WriteDrawing(DxfEmitter& out, uint64_t target_bytes, uint64_t seed,
                  void (EntityWriter::*write_one)()) {
  Handles handles;
  WriteDrawingStart(out, handles);
  EntityWriter entities(out, handles, seed);
  while (out.padded_size() < target_bytes) (entities.*write_one)();
  WriteDrawingEnd(out, handles);
}

}  // namespace

void WriteMixedDrawing(DxfEmitter& out, uint64_t target_bytes, uint64_t seed) {
  // Uses the full entity mix of WriteOne.
  WriteDrawing(out, target_bytes, seed, &EntityWriter::WriteOne);
}

void WriteDenseDrawing(DxfEmitter& out, uint64_t target_bytes, uint64_t seed) {
  // Uses WriteOneDense: polylines and simple kinds with short number styles.
  WriteDrawing(out, target_bytes, seed, &EntityWriter::WriteOneDense);
}

}  // namespace tubral::bench
