/*
 * Writes the parts of a drawing around its entities. WriteDrawingStart writes a comment, then the
 * HEADER, TABLES and BLOCKS sections, and leaves an ENTITIES section open for the caller;
 * WriteDrawingEnd closes it and adds OBJECTS and EOF. Every pair goes through the one DxfEmitter,
 * so its group-code style holds throughout. One Handles counter is shared by the tables, records,
 * block entities and the last dictionary entry, so handles rise in file order and both calls must
 * get the same Handles, start before end.
 */
#include "bench/drawing_frame.h"

#include <charconv>

#include "bench/drawing_vocabulary.h"

namespace tubral::bench {
namespace {

void BeginSection(DxfEmitter& out, std::string_view name) {
  out.Pair(0, "SECTION");
  out.Pair(2, name);
}

void EndSection(DxfEmitter& out) { out.Pair(0, "ENDSEC"); }

void WriteHeader(DxfEmitter& out) {
  BeginSection(out, "HEADER");
  out.Pair(9, "$ACADVER");
  out.Pair(1, "AC1015");
  out.Pair(9, "$DWGCODEPAGE");
  out.Pair(3, "ANSI_1252");
  out.Pair(9, "$INSBASE");
  out.Pair(10, "0.0");
  out.Pair(20, "0.0");
  out.Pair(30, "0.0");
  out.Pair(9, "$EXTMIN");
  out.Pair(10, "3451000.0");
  out.Pair(20, "5671000.0");
  out.Pair(30, "-12.5");
  out.Pair(9, "$EXTMAX");
  out.Pair(10, "3462000.0");
  out.Pair(20, "5686000.0");
  out.Pair(30, "512.0");
  out.Pair(9, "$LUNITS");
  out.Integer(70, 2);
  out.Pair(9, "$LUPREC");
  out.Integer(70, 3);
  out.Pair(9, "$CLAYER");
  out.Pair(8, "0");
  out.Pair(9, "$TEXTSTYLE");
  out.Pair(7, "Standard");
  out.Pair(9, "$HANDSEED");
  out.Pair(5, "FFFFFF");
  EndSection(out);
}

// Opens a symbol table and states its record count in group 70; the caller must write exactly that
// many records, then ENDTAB. The table takes its handle before its records take theirs.
void WriteTable(DxfEmitter& out, Handles& handles, std::string_view name, int entries) {
  out.Pair(0, "TABLE");
  out.Pair(2, name);
  out.Pair(5, handles.Next());
  out.Pair(330, "0");
  out.Pair(100, "AcDbSymbolTable");
  out.Integer(70, entries);
}

void WriteTables(DxfEmitter& out, Handles& handles) {
  BeginSection(out, "TABLES");
  WriteTable(out, handles, "LTYPE", std::size(kLineTypes));
  for (std::string_view type : kLineTypes) {
    out.Pair(0, "LTYPE");
    out.Pair(5, handles.Next());
    out.Pair(100, "AcDbSymbolTableRecord");
    out.Pair(100, "AcDbLinetypeTableRecord");
    out.Pair(2, type);
    out.Integer(70, 0);
    // Only DASHED gets a pattern description; every other type is described as a solid line.
    out.Pair(3, type == "DASHED" ? "__ __ __ __" : "Solid line");
    out.Integer(72, 65);
    out.Integer(73, 0);
    out.Pair(40, "0.0");
  }
  out.Pair(0, "ENDTAB");
  WriteTable(out, handles, "LAYER", std::size(kLayers));
  int colour = 1;
  for (std::string_view layer : kLayers) {
    out.Pair(0, "LAYER");
    out.Pair(5, handles.Next());
    out.Pair(100, "AcDbSymbolTableRecord");
    out.Pair(100, "AcDbLayerTableRecord");
    out.Pair(2, layer);
    out.Integer(70, 0);
    // Colours stay within 1..255: the first layer gets 1 % 255 + 1 = 2, the twentieth 21, and a
    // counter of 255 would wrap to 1.
    out.Integer(62, colour++ % 255 + 1);
    out.Pair(6, "CONTINUOUS");
  }
  out.Pair(0, "ENDTAB");
  WriteTable(out, handles, "STYLE", 1);
  out.Pair(0, "STYLE");
  out.Pair(5, handles.Next());
  out.Pair(100, "AcDbSymbolTableRecord");
  out.Pair(100, "AcDbTextStyleTableRecord");
  out.Pair(2, "Standard");
  out.Integer(70, 0);
  out.Pair(40, "0.0");
  out.Pair(41, "1.0");
  out.Pair(3, "txt");
  out.Pair(0, "ENDTAB");
  // The count covers the two space records written first plus one record per block, which
  // WriteBlocks later defines in the same kBlocks order.
  WriteTable(out, handles, "BLOCK_RECORD", 2 + std::size(kBlocks));
  for (std::string_view block : {std::string_view("*Model_Space"), std::string_view("*Paper_Space")}) {
    out.Pair(0, "BLOCK_RECORD");
    out.Pair(5, handles.Next());
    out.Pair(100, "AcDbSymbolTableRecord");
    out.Pair(100, "AcDbBlockTableRecord");
    out.Pair(2, block);
  }
  for (std::string_view block : kBlocks) {
    out.Pair(0, "BLOCK_RECORD");
    out.Pair(5, handles.Next());
    out.Pair(100, "AcDbSymbolTableRecord");
    out.Pair(100, "AcDbBlockTableRecord");
    out.Pair(2, block);
  }
  out.Pair(0, "ENDTAB");
  EndSection(out);
}

// A block definition holds entities of the kinds the engine extracts; they
// stand before the drawing's entities and must not be taken for them.
void WriteBlock(DxfEmitter& out, Handles& handles, std::string_view name, int variant) {
  out.Pair(0, "BLOCK");
  out.Pair(5, handles.Next());
  out.Pair(330, "1F");
  out.Pair(100, "AcDbEntity");
  out.Pair(8, "0");
  out.Pair(100, "AcDbBlockBegin");
  out.Pair(2, name);
  // Flag 2 and the ATTDEF below are chosen by the same test, so every third block (variants 0, 3,
  // 6, 9) has both.
  out.Integer(70, variant % 3 == 0 ? 2 : 0);
  out.Pair(10, "0.0");
  out.Pair(20, "0.0");
  out.Pair(30, "0.0");
  out.Pair(3, name);
  out.Pair(0, "CIRCLE");
  out.Pair(5, handles.Next());
  out.Pair(100, "AcDbEntity");
  out.Pair(8, "0");
  out.Pair(100, "AcDbCircle");
  out.Pair(10, "0.0");
  out.Pair(20, "0.0");
  out.Pair(30, "0.0");
  // Even variants draw a circle of radius 0.5, odd ones 0.25.
  out.Pair(40, variant % 2 == 0 ? "0.5" : "0.25");
  // Two lines through the origin: i = 0 runs from (-0.5, 0) to (0.5, 0), i = 1 from (0, -0.5) to
  // (0, 0.5), a cross over the circle.
  for (int i = 0; i < 2; ++i) {
    out.Pair(0, "LINE");
    out.Pair(5, handles.Next());
    out.Pair(100, "AcDbEntity");
    out.Pair(8, "0");
    out.Pair(100, "AcDbLine");
    out.Pair(10, i == 0 ? "-0.5" : "0.0");
    out.Pair(20, i == 0 ? "0.0" : "-0.5");
    out.Pair(30, "0.0");
    out.Pair(11, i == 0 ? "0.5" : "0.0");
    out.Pair(21, i == 0 ? "0.0" : "0.5");
    out.Pair(31, "0.0");
  }
  if (variant % 3 == 0) {
    out.Pair(0, "ATTDEF");
    out.Pair(5, handles.Next());
    out.Pair(100, "AcDbEntity");
    out.Pair(8, "0");
    out.Pair(100, "AcDbText");
    out.Pair(10, "0.7");
    out.Pair(20, "0.2");
    out.Pair(30, "0.0");
    out.Pair(40, "0.35");
    out.Pair(1, "");
    out.Pair(100, "AcDbAttributeDefinition");
    out.Pair(3, "Punktnummer");
    out.Pair(2, "PNR");
    out.Integer(70, 0);
  }
  out.Pair(0, "ENDBLK");
  out.Pair(5, handles.Next());
  out.Pair(100, "AcDbEntity");
  out.Pair(8, "0");
  out.Pair(100, "AcDbBlockEnd");
}

void WriteBlocks(DxfEmitter& out, Handles& handles) {
  BeginSection(out, "BLOCKS");
  int variant = 0;
  // variant counts from 0 in kBlocks order, so the first, fourth, seventh and tenth blocks carry
  // an attribute definition.
  for (std::string_view block : kBlocks) WriteBlock(out, handles, block, variant++);
  EndSection(out);
}

}  // namespace

// to_chars in base 16 writes lower-case letters, which the loop upper-cases in place: 0x100 gives
// "100", 255 gives "FF". A 64-bit value needs at most 16 digits, within text_. Each call
// overwrites text_, so callers pass the view straight to Pair, whose Append copies it before the
// next call.
std::string_view Handles::Next() {
  auto result = std::to_chars(text_, text_ + sizeof text_, next_++, 16);
  for (char* p = text_; p < result.ptr; ++p) {
    if (*p >= 'a' && *p <= 'f') *p = static_cast<char>(*p - 'a' + 'A');
  }
  return std::string_view(text_, static_cast<size_t>(result.ptr - text_));
}

void WriteDrawingStart(DxfEmitter& out, Handles& handles) {
  // Written through Line rather than Pair, so the comment's code line is "999" in both code
  // styles.
  out.Line("999");
  out.Line("Benchmark drawing, generated");
  WriteHeader(out);
  WriteTables(out, handles);
  WriteBlocks(out, handles);
  // The section is left open: the caller writes the entities, then WriteDrawingEnd closes it.
  BeginSection(out, "ENTITIES");
}

void WriteDrawingEnd(DxfEmitter& out, Handles& handles) {
  EndSection(out);
  BeginSection(out, "OBJECTS");
  out.Pair(0, "DICTIONARY");
  // These two dictionaries use fixed handles rather than the counter; only the entry below draws
  // from Handles.
  out.Pair(5, "C");
  out.Pair(330, "0");
  out.Pair(100, "AcDbDictionary");
  out.Pair(3, "ACAD_GROUP");
  out.Pair(350, "D");
  out.Pair(0, "DICTIONARY");
  out.Pair(5, "D");
  out.Pair(330, "C");
  out.Pair(100, "AcDbDictionary");
  out.Pair(3, "Vermessung");
  out.Pair(350, handles.Next());
  EndSection(out);
  out.Pair(0, "EOF");
}

}  // namespace tubral::bench
