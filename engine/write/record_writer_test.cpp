/*
 * Tests WriteRecord on a RecordWriter whose output lands in memory, comparing the whole written
 * text with the expected fixed-width records. The fixture starts each test at three places with
 * '.', layer "0", X 100, Y 50 and no height; Write sends one record through WriteRecord, and
 * Written flushes the buffer before reading everything written so far. Besides the bytes, tests
 * check the texts WriteRecord leaves in the entity.
 */
#include "engine/write/record_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/errors.h"
#include "engine/testing/memory_files.h"

namespace tubral {
namespace {

using testing::MemoryFiles;
using testing::MemoryOutput;

class WriteRecordTest : public ::testing::Test {
 protected:
  WriteRecordTest() {
    SetPlaces(3, 3, '.');
    entity_.LayerName = "0";
    entity_.XValue = 100;
    entity_.YValue = 50;
    entity_.HasHeight = false;
  }
  void SetPlaces(uint8_t xy, uint8_t z, char mark) {
    settings_.CoordinateFormat = FieldFormat::ForCoordinates(xy, mark);
    settings_.HeightFormat = FieldFormat::ForHeight(z, mark);
  }
  void Write(std::string_view label, std::string_view trailer) {
    WriteRecord(writer_, entity_, settings_, label, trailer);
  }
  // Records stay in the 256 KiB buffer until it fills, so without this Flush a short test would
  // read nothing written.
  std::string Written() {
    writer_.Flush();
    return files_.written;
  }

  // writer_'s initializer takes files_, so files_ must be declared, and thus constructed, before
  // it.
  MemoryFiles files_;  // only its output is used
  RecordWriter writer_{std::make_unique<MemoryOutput>(files_)};
  CurrentEntity entity_;
  AppliedSettings settings_;
};

TEST_F(WriteRecordTest, WritesRightAlignedColumnsAndCrLf) {
  // "Kreiszentrum" has 12 bytes, so 8 blanks lead it in its 20 column; "0" gets 19, and "100.000"
  // gets 9 in its 16 column.
  Write("Kreiszentrum", "");
  EXPECT_EQ(Written(),
            "        Kreiszentrum                    0          100.000           50.000"
            "          NIL \r\n");
  EXPECT_EQ(entity_.XText, "100.000");
  EXPECT_FALSE(entity_.HasHeight);
}

// Values that come without their text (a binary drawing's) are formatted
// from the double; the texts get what the columns show.
TEST_F(WriteRecordTest, FormatsValuesReadWithoutTheirText) {
  struct Case {
    double x, y;
    const char* x_text;
    const char* y_text;
  };
  // Each expected column pads the text to 16; 99999.9996 at three places carries into a new digit,
  // giving "100000.000".
  const Case cases[] = {
      {3451234.567, -5671000.125, "3451234.567", "-5671000.125"},
      {2.0625, -12345.0625, "2.063", "-12345.063"},  // exact halves round up
      {12345678901.25, -12345678901.25, "12345678901.250", "-12345678901.250"},
      {99999.9996, -0.5, "100000.000", "-0.500"},
      {1.0, -9.87654, "1.000", "-9.877"},
  };
  std::string expected;
  for (const Case& c : cases) {
    entity_.XValue = c.x;
    entity_.YValue = c.y;
    Write("Punkt", "");
    EXPECT_EQ(entity_.XText, c.x_text);
    EXPECT_EQ(entity_.YText, c.y_text);
    const std::string x = c.x_text, y = c.y_text;
    expected += "               Punkt                    0 " + std::string(16 - x.size(), ' ') +
                x + " " + std::string(16 - y.size(), ' ') + y + "          NIL \r\n";
  }
  EXPECT_EQ(Written(), expected);
}

TEST_F(WriteRecordTest, UsesTheDecimalMarkAndThePlaces) {
  SetPlaces(3, 3, ',');
  Write("Kreiszentrum", "");
  // With no places the mark is dropped too: "100" takes 13 blanks in its 16 column.
  SetPlaces(0, 3, ',');
  Write("Kreiszentrum", "");
  EXPECT_EQ(Written(),
            "        Kreiszentrum                    0          100,000           50,000"
            "          NIL \r\n"
            "        Kreiszentrum                    0              100               50"
            "          NIL \r\n");
}

TEST_F(WriteRecordTest, LongTextsPushTheRestAndTrailersAreCopied) {
  // Longer than its 20-byte column, the layer is written whole and the X column starts right after
  // its blank; the 17-byte label gets 3 blanks.
  entity_.LayerName = "ABCDEFGHIJKLMNOPQRSTUVWXY";  // 25 bytes
  entity_.ZText = "5";
  entity_.HasHeight = true;
  entity_.ZValue = -1.25;
  SetPlaces(3, 1, '.');
  // The trailer, blanks and the Windows-1252 byte included, is copied as it stands before CR LF.
  Write("Blockeinf\xFCgepunkt", " T\xFCr  1 ");
  EXPECT_EQ(Written(),
            "   Blockeinf\xFCgepunkt ABCDEFGHIJKLMNOPQRSTUVWXY          100.000           50.000"
            "         -1.3  T\xFCr  1 \r\n");
  // The formatted height stays for a later record that reads none.
  EXPECT_EQ(entity_.ZText, "-1.3");
}

// Layer names from the full column to a few bytes over, across the sizes
// the label and layer columns are copied in fixed pieces and beyond.
TEST_F(WriteRecordTest, CopiesLayerNamesOfEveryLengthAroundTheColumnWhole) {
  std::string expected;
  // The prefix is 15 + 5 + 1 blanks-and-label plus the layer column and its blank: 42 bytes up to
  // length 20, then length + 22, so 43 to 48 take the two overlapping copies and 49 to 52 the
  // plain one.
  for (size_t length = 19; length <= 30; ++length) {
    std::string layer;
    for (size_t i = 0; i < length; ++i) layer += static_cast<char>('a' + i % 26);
    entity_.LayerName = layer;
    Write("Punkt", "");
    expected += "               Punkt " + std::string(length < 20 ? 20 - length : 0, ' ') + layer +
                "          100.000           50.000          NIL \r\n";
  }
  EXPECT_EQ(Written(), expected);
}

TEST_F(WriteRecordTest, WritesWholeFieldsLargerThanTheBuffer) {
  // The record exceeds the buffer, so Reserve gives null and the pieces are appended one by one;
  // the second record reuses the cached prefix.
  std::string layer(RecordWriter::kBufferSize + 10, 'L');
  entity_.LayerName = layer;
  Write("Punkt", "");
  Write("Punkt", "");
  std::string record = "               Punkt " + layer +
                       "          100.000           50.000          NIL \r\n";
  EXPECT_EQ(Written(), record + record);
}

TEST_F(WriteRecordTest, ReusedColumnsFollowEveryChangeOfLayerHeightAndPlaces) {
  // Vertices of one polyline share label, layer and height; whatever
  // changes between records must show in the next one.
  entity_.ZText = "12.5";
  entity_.HasHeight = true;  // as read from the file
  entity_.ZValue = 12.5;
  // The read text "12.5" is replaced by the formatted "12.500"; the next record matches the cached
  // value, places, mark and text and copies it.
  Write("Polylinie", "1");
  EXPECT_EQ(entity_.ZText, "12.500");
  Write("Polylinie", "1");
  entity_.LayerName = "MAUER";
  Write("Polylinie", "1");
  // The text matches the cache but the value's bits do not, so "7.000" is formatted anew.
  entity_.ZText = "12.500";
  entity_.HasHeight = true;  // the same text, but a new value behind it
  entity_.ZValue = 7;
  Write("Polylinie", "1");
  // One place now differs from the cached three, so the same value gives "7.0".
  SetPlaces(3, 1, '.');
  Write("Punkt", "");
  entity_.HasHeight = false;
  Write("Punkt", "");
  EXPECT_EQ(Written(),
            "           Polylinie                    0          100.000           50.000"
            "       12.500 1\r\n"
            "           Polylinie                    0          100.000           50.000"
            "       12.500 1\r\n"
            "           Polylinie                MAUER          100.000           50.000"
            "       12.500 1\r\n"
            "           Polylinie                MAUER          100.000           50.000"
            "        7.000 1\r\n"
            "               Punkt                MAUER          100.000           50.000"
            "          7.0 \r\n"
            "               Punkt                MAUER          100.000           50.000"
            "          NIL \r\n");
  EXPECT_EQ(entity_.XText, "100.000");
  EXPECT_EQ(entity_.YText, "50.000");
}

}  // namespace
}  // namespace tubral
