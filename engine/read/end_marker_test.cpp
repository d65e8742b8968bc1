// A drawing ends with the group 0 EOF. One whose ENTITIES section was found
// but whose end marker never comes was cut short (an upload that broke
// off, a full disk): its last number may be cut too, so the run fails after
// the records it wrote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/read/binary_dxf_writer.h"
#include "engine/test_support.h"

namespace tubral::testing {
namespace {

using Lines = std::vector<std::string>;
constexpr char kCut[] = "Read beyond end of file.";

const Lines kWhole = {"  0", "SECTION", "  2", "ENTITIES",
                      "  0", "CIRCLE", "  8", "0", " 10", "1", " 20", "2", " 40", "1",
                      "  0", "INSERT", "  8", "B", "  2", "PUNKT", " 10", "3452408.084",
                      " 20", "5681234.567", " 30", "45.5",
                      "  0", "ENDSEC", "  0", "EOF"};

TEST(EndMarker, ADrawingCutAtAnyLineOfItsLastEntityFails) {
  const RunOutcome whole = RunOn(CrLf(kWhole));
  ASSERT_EQ(whole.error, "");
  const size_t last_entity = 14;  // its "  0" line, 0-based
  for (size_t kept = last_entity; kept < kWhole.size(); ++kept) {
    for (bool line_end : {true, false}) {
      const Lines lines(kWhole.begin(), kWhole.begin() + static_cast<long>(kept));
      std::string bytes = CrLf(lines);
      if (!line_end && !bytes.empty()) bytes.resize(bytes.size() - 2);
      SCOPED_TRACE(std::to_string(kept) + " lines" + (line_end ? "" : ", no line end"));
      RunOutcome run = RunOn(bytes);
      EXPECT_NE(run.error, "");
      EXPECT_NE(run.out_file_name, "");
      // Never a success; the records before the cut stay.
      EXPECT_EQ(run.output.compare(0, 91, whole.output, 0, 91), 0);
      EXPECT_FALSE(run.lines.empty() || run.lines.back().find("ausgegeben") != std::string::npos);
    }
  }
  // Cut inside the Y value: a shorter number, but a number.
  Lines cut(kWhole.begin(), kWhole.begin() + 23);
  cut.push_back("5");
  RunOutcome run = RunOn(CrLf(cut));
  EXPECT_EQ(run.error, kCut);
  EXPECT_EQ(run.output, Record("Kreiszentrum", "0", "1.000", "2.000", "NIL") +
                            Record("Blockeinf\xFC" "gepunkt", "B", "3452408.084", "5.000",
                                   "NIL", "PUNKT"));
  // The last progress line comes before the error.
  EXPECT_EQ(run.lines.back(), Progress(16, "INSERT"));
}

TEST(EndMarker, BlankLinesAfterTheMarkerAndOddPaddingAreWhole) {
  const std::string expected = RunOn(CrLf(kWhole)).output;
  struct Case {
    const char* name;
    std::string bytes;
  };
  Lines odd_padding(kWhole);
  odd_padding[odd_padding.size() - 2] = " 0";
  Lines blanks_around(kWhole);
  blanks_around[blanks_around.size() - 2] = "0  ";
  const Case cases[] = {
      {"blank lines after EOF", CrLf(kWhole) + "\r\n\r\n\r\n"},
      {"no line end after EOF", CrLf(kWhole).substr(0, CrLf(kWhole).size() - 2)},
      {"code written \" 0\"", CrLf(odd_padding)},
      {"code written \"0  \"", CrLf(blanks_around)},
      {"a byte 0x1A after EOF", CrLf(kWhole) + "\x1A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RunOutcome run = RunOn(c.bytes);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output, expected);
  }
  // Not a marker: EOF after another code, or as a text.
  Lines as_text(kWhole);
  as_text[as_text.size() - 2] = "  1";
  EXPECT_EQ(RunOn(CrLf(as_text)).error, kCut);
}

TEST(EndMarker, NoEntitiesSectionIsNoCut) {
  RunOutcome run = RunOn(CrLf({"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER"}));
  EXPECT_EQ(run.error, "");
  EXPECT_EQ(run.lines.back(),
            "6 Zeilen aus DXF-Datei gelesen. Keine auswertbaren Elemente gefunden !");
}

TEST(EndMarker, ABinaryDrawingCutInsideItsLastGroupFails) {
  const std::string binary = AsciiDxfToBinary(CrLf(kWhole), BinaryCodes::kTwoBytes);
  const std::string expected = RunOn(CrLf(kWhole)).output;
  EXPECT_EQ(RunOn(binary).output, expected);
  // Cut inside the group 0 EOF: its code, and its value.
  for (size_t cut : {size_t{1}, size_t{3}, size_t{5}}) {
    SCOPED_TRACE("cut " + std::to_string(cut) + " bytes");
    RunOutcome run = RunOn(binary.substr(0, binary.size() - cut));
    EXPECT_EQ(run.error, kCut);
    EXPECT_EQ(run.output, expected);
  }
}

TEST(EndMarker, ABinaryDrawingCutInsideAnyGroupFailsWhereverThatIs) {
  const std::string binary = AsciiDxfToBinary(CrLf(kWhole), BinaryCodes::kTwoBytes);
  const size_t section = binary.find("SECTION");
  const size_t name = binary.find("ENTITIES");
  ASSERT_NE(name, std::string::npos);
  // Inside the first group's value, the section name's code and the name;
  // right behind SECTION's closing zero byte the groups end whole.
  for (size_t cut = section + 1; cut <= name + 8; ++cut) {
    if (cut == section + 8) continue;
    SCOPED_TRACE("cut after " + std::to_string(cut) + " bytes");
    RunOutcome run = RunOn(binary.substr(0, cut));
    EXPECT_EQ(run.error, kCut);
    EXPECT_EQ(run.output, "");
  }
}

}  // namespace
}  // namespace tubral::testing
