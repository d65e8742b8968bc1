// The same drawing saved as ASCII and as binary DXF gives the same output
// file and the same result list, for the versions R12, 2000 and 2018.
//
// The generator below writes one drawing as its groups; the ASCII form pads
// codes to three characters and integers to six, as CAD programs write
// them, and the binary form comes from AsciiDxfToBinary.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/read/binary_dxf_writer.h"
#include "engine/test_support.h"

namespace tubral::testing {
namespace {

struct Group {
  int code;
  std::string value;
};
using Groups = std::vector<Group>;

enum class Version { kR12, k2000, k2018 };

struct Texts {
  std::string layer, block, text;
};

// Integers as ASCII drawings write them: right-aligned in six characters.
std::string Int(long long value) {
  std::string digits = std::to_string(value);
  return std::string(digits.size() < 6 ? 6 - digits.size() : 0, ' ') + digits;
}

void Add(Groups& groups, std::initializer_list<Group> more) {
  groups.insert(groups.end(), more.begin(), more.end());
}

// The entity's common groups: handle and owner where the version has them,
// subclass markers from 2000 on, the layer.
void Start(Groups& g, Version v, const std::string& name, const std::string& layer,
           const std::string& subclass) {
  Add(g, {{0, name}, {5, "2A"}});
  if (v != Version::kR12) Add(g, {{330, "1F"}, {100, "AcDbEntity"}});
  Add(g, {{8, layer}, {62, Int(3)}});
  if (v != Version::kR12 && !subclass.empty()) Add(g, {{100, subclass}});
}

Groups Drawing(Version v, const Texts& t) {
  const char* acadver = v == Version::kR12 ? "AC1009" : v == Version::k2000 ? "AC1015" : "AC1032";
  // A comment first: the binary form's code width is told by the groups
  // around it.
  Groups g = {{999, "written for the binary twin test"}, {0, "SECTION"}, {2, "HEADER"},
              {9, "$ACADVER"}, {1, acadver},
              {9, "$INSBASE"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"},
              {9, "$LUNITS"}, {70, Int(2)},
              {9, "$DWGCODEPAGE"}, {3, "ANSI_1252"},
              {0, "ENDSEC"},
              {0, "SECTION"}, {2, "BLOCKS"},
              {0, "BLOCK"}, {8, "0"}, {2, t.block}, {70, Int(0)},
              {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {3, t.block},
              {0, "CIRCLE"}, {8, "0"}, {10, "9.0"}, {20, "9.0"}, {30, "0.0"}, {40, "1.0"},
              {0, "ENDBLK"}, {8, "0"},
              {0, "ENDSEC"},
              {0, "SECTION"}, {2, "ENTITIES"}};
  Start(g, v, "LINE", t.layer, "AcDbLine");
  Add(g, {{10, "1.0"}, {20, "0.30000000000000004"}, {30, "-0.0"},
          {11, "12345678.12345678"}, {21, "-987654.321"}, {31, "1.0E+20"}});
  Start(g, v, "CIRCLE", "0", "AcDbCircle");
  Add(g, {{10, "3.141592653589793"}, {20, "2.718281828459045"}, {30, "1e-7"}, {40, "2.5"}});
  // Extended data: every xdata kind, chunks included.
  Add(g, {{1001, "TUBRAL"}, {1000, t.text}, {1004, "00FF1A0D0A"}, {1040, "0.5"},
          {1070, Int(-12)}, {1071, Int(70000)}, {1010, "1.0"}, {1020, "2.0"}, {1030, "3.0"}});
  Start(g, v, "ARC", "Arcs", "AcDbCircle");
  Add(g, {{10, "100.125"}, {20, "200.875"}, {40, "5.0"}, {100, "AcDbArc"}, {50, "0.0"},
          {51, "90.0"}});
  // Mirrored and tilted: their directions are doubles that searches pass.
  Start(g, v, "CIRCLE", "Mirrored", "AcDbCircle");
  Add(g, {{10, "4.25"}, {20, "-3.5"}, {30, "0.0"}, {40, "1.0"}, {210, "0.0"}, {220, "0.0"},
          {230, "-1.0"}});
  Start(g, v, "INSERT", "Tilted", "AcDbBlockReference");
  Add(g, {{2, t.block}, {10, "10.0"}, {20, "20.0"}, {30, "30.0"}, {41, "1.0"}, {210, "0.6"},
          {220, "0.0"}, {230, "0.8"}});
  Start(g, v, "POINT", "0", "AcDbPoint");
  Add(g, {{10, "0.125"}, {20, "2.675"}, {30, "-2.5"}});
  Start(g, v, "TEXT", t.layer, "AcDbText");
  Add(g, {{10, "5.0"}, {20, "6.0"}, {30, "0.0"}, {40, "2.5"}, {1, t.text}, {50, "0.0"},
          {7, "STANDARD"}, {72, Int(1)}, {11, "7.0"}, {21, "8.0"}, {31, "0.0"}});
  Start(g, v, "INSERT", t.layer, "AcDbBlockReference");
  Add(g, {{66, Int(0)}, {2, t.block}, {10, "10.0"}, {20, "20.0"}, {30, "30.0"}, {41, "1.0"},
          {42, "1.0"}});
  if (v != Version::kR12) {
    Start(g, v, "ELLIPSE", "0", "AcDbEllipse");
    Add(g, {{10, "1.5"}, {20, "2.5"}, {30, "0.0"}, {11, "4.0"}, {21, "0.0"}, {31, "0.0"},
            {40, "0.5"}, {41, "0.0"}, {42, "6.283185307179586"}});
    Start(g, v, "LWPOLYLINE", t.layer, "AcDbPolyline");
    Add(g, {{90, Int(3)}, {70, Int(1)}, {43, "0.0"}, {38, "12.5"},
            {10, "0.0"}, {20, "0.0"}, {42, "0.41421356237309503"},
            {10, "10.0"}, {20, "0.0"}, {10, "10.0"}, {20, "10.0"}});
    // An entity the engine does not know, with the other value kinds.
    Add(g, {{0, "ACAD_PROXY_ENTITY"}, {5, "2B"}, {330, "1F"}, {100, "AcDbEntity"},
            {8, "0"}, {160, Int(5)}, {310, "0102030405"}, {290, Int(1)},
            {100, "AcDbProxyEntity"}, {90, Int(498)}, {91, Int(1)}, {95, Int(-1)}});
  }
  Start(g, v, "POLYLINE", "Polys", "AcDb3dPolyline");
  Add(g, {{66, Int(1)}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {70, Int(8)}});
  for (const char* z : {"1.25", "2.5"}) {
    Start(g, v, "VERTEX", "Polys", "AcDbVertex");
    Add(g, {{10, "1.0"}, {20, "2.0"}, {30, z}, {70, Int(32)}});
  }
  Add(g, {{0, "SEQEND"}, {8, "Polys"}, {0, "ENDSEC"}, {0, "EOF"}});
  return g;
}

std::string Ascii(const Groups& groups) {
  std::string out;
  for (const Group& group : groups) {
    std::string code = std::to_string(group.code);
    out += std::string(code.size() < 3 ? 3 - code.size() : 0, ' ') + code + "\r\n";
    out += group.value + "\r\n";
  }
  return out;
}

// Runs `drawing` and gives the output and the result list as one text.
std::string Outcome(const std::string& drawing, const RunSettings& settings) {
  RunOutcome run = RunOn(drawing, settings);
  std::string all = run.output + "--- error: " + run.error + "\n";
  for (const std::string& line : run.lines) all += line + "\n";
  return all;
}

TEST(BinaryTwin, AsciiAndBinaryFormsGiveTheSameOutputAndResultList) {
  struct Case {
    const char* name;
    Version version;
    BinaryCodes codes;
    Texts texts;
    size_t records;
  };
  const Texts windows1252 = {"B\xE4ume", "Stra\xDF" "e", "Gr\xFC\xDF" "e \\U+03A9"};
  const Texts utf8 = {"B\xC3\xA4ume", "Stra\xC3\x9F" "e", "Gr\xC3\xBC\xC3\x9F" "e \xCE\xA9 \xF0\x9F\x98\x80"};
  const Case cases[] = {
      {"R12", Version::kR12, BinaryCodes::kOneByte, windows1252, 11},
      {"2000", Version::k2000, BinaryCodes::kTwoBytes, windows1252, 15},
      {"2018", Version::k2018, BinaryCodes::kTwoBytes, utf8, 15},
  };
  RunSettings comma;
  comma.DecimalMark = ',';
  comma.DigitsXY = 6;
  comma.DigitsZ = 0;
  comma.elevation = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string ascii = Ascii(Drawing(c.version, c.texts));
    std::string binary = AsciiDxfToBinary(ascii, c.codes);
    for (const RunSettings& settings : {RunSettings{}, comma}) {
      std::string from_ascii = Outcome(ascii, settings);
      EXPECT_EQ(Outcome(binary, settings), from_ascii);
      // The run found everything: no error, one record per point.
      EXPECT_NE(from_ascii.find("--- error: \n"), std::string::npos);
      size_t records = 0;
      for (size_t at = 0; (at = from_ascii.find("\r\n", at)) != std::string::npos; at += 2) {
        ++records;
      }
      EXPECT_EQ(records, c.records);
    }
  }
  // Cut short behind a double that the scan passes over (the ellipse's end
  // angle): both forms fail alike and show that line, with its text, as
  // the last one read.
  Groups cut = Drawing(Version::k2000, windows1252);
  while (cut.back().value != "6.283185307179586") cut.pop_back();
  const std::string cut_ascii = Ascii(cut);
  const std::string cut_outcome = Outcome(cut_ascii, RunSettings{});
  EXPECT_NE(cut_outcome.find("gelesen: 6.283185307179586\n"), std::string::npos) << cut_outcome;
  EXPECT_EQ(Outcome(AsciiDxfToBinary(cut_ascii, BinaryCodes::kTwoBytes), RunSettings{}),
            cut_outcome);
  // The 2018 drawing's texts arrive in Windows-1252 in both forms.
  std::string binary = AsciiDxfToBinary(Ascii(Drawing(Version::k2018, utf8)), BinaryCodes::kTwoBytes);
  RunOutcome run = RunOn(binary);
  EXPECT_NE(run.output.find("Gr\xFC\xDF" "e \\U+03A9 \\U+1F600"), std::string::npos);
  EXPECT_NE(run.output.find("               B\xE4ume "), std::string::npos);
  // Progress counts the file's own bytes.
  ASSERT_FALSE(run.progress.empty());
  EXPECT_EQ(run.progress.back(), std::make_pair(uint64_t{binary.size()}, uint64_t{binary.size()}));
}

TEST(BinaryTwin, AReadFailureInsideABinaryDrawingEndsTheRunWithTheInputsError) {
  Texts texts = {"L", "B", "T"};
  std::string binary = AsciiDxfToBinary(Ascii(Drawing(Version::k2000, texts)), BinaryCodes::kTwoBytes);
  MemoryFiles files(binary);
  files.piece = 64;
  files.fail_read_after = binary.size() / 2;
  ExtractionState state;
  state.InFileName = "in.dxf";
  state.OutFileName = "out.txt";
  RunOutcome run = RunWith(state, RunSettings{}, files);
  EXPECT_EQ(run.error, "File access denied.");
  EXPECT_EQ(run.error_file, ErrorFile::kInput);
  EXPECT_TRUE(files.output_closed);
}

}  // namespace
}  // namespace tubral::testing
