/*
 * Tests WriteRecord through a RecordWriter whose output lands in a MemoryFiles string. The fixture
 * sets a layer, both coordinates and three places, and each test compares the collected bytes with
 * the expected column layout. The tests cover the number formatting, the decimal mark, fields that
 * overflow their columns or the whole buffer, and texts that stay in the state from one record to
 * the next.
 */
#include "engine/record_writer.h"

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
    // WriteRecord writes through state.Output, so the state must point at the fixture's writer
    // before any record.
    state_.Output = &writer_;
    state_.DigitsXY = 3;
    state_.DigitsZ = 3;
    state_.LayerName = "0";
    state_.XValue = 100;
    state_.YValue = 50;
    state_.HasHeight = false;
  }
  std::string Written() {
    // Records stay in the writer's buffer until a flush, so the files' string is complete only
    // after this.
    state_.Output->Flush();
    return files_.written;
  }

  MemoryFiles files_;  // only its output is used
  // Declared after files_ so it is built after and destroyed before the MemoryFiles its output
  // refers to.
  RecordWriter writer_{std::make_unique<MemoryOutput>(files_)};
  ExtractionState state_;
};

TEST_F(WriteRecordTest, WritesRightAlignedColumnsAndCrLf) {
  WriteRecord(state_, "Kreiszentrum", "");
  EXPECT_EQ(Written(),
            "        Kreiszentrum                    0          100.000           50.000"
            "          NIL \r\n");
  // WriteRecord keeps the formatted text in the state as well as writing it.
  EXPECT_EQ(state_.XText, "100.000");
  EXPECT_FALSE(state_.HasHeight);
}

// Values that come without their text (a binary drawing's) are formatted
// from the double; the texts get what the columns show.
TEST_F(WriteRecordTest, FormatsValuesReadWithoutTheirText) {
  struct Case {
    double x, y;
    const char* x_text;
    const char* y_text;
  };
  // 12345678901.25 gives "-12345678901.250", 16 bytes, which fills the 16-byte column exactly.
  // 99999.9996 rounds with a carry to "100000.000".
  const Case cases[] = {
      {3451234.567, -5671000.125, "3451234.567", "-5671000.125"},
      {2.0625, -12345.0625, "2.063", "-12345.063"},  // exact halves round up
      {12345678901.25, -12345678901.25, "12345678901.250", "-12345678901.250"},
      {99999.9996, -0.5, "100000.000", "-0.500"},
      {1.0, -9.87654, "1.000", "-9.877"},
  };
  std::string expected;
  for (const Case& c : cases) {
    state_.XValue = c.x;
    state_.YValue = c.y;
    WriteRecord(state_, "Punkt", "");
    EXPECT_EQ(state_.XText, c.x_text);
    EXPECT_EQ(state_.YText, c.y_text);
    const std::string x = c.x_text, y = c.y_text;
    // The label "Punkt" is padded with 15 blanks to 20 bytes, and each coordinate to 16 bytes,
    // before its blank.
    expected += "               Punkt                    0 " + std::string(16 - x.size(), ' ') +
                x + " " + std::string(16 - y.size(), ' ') + y + "          NIL \r\n";
  }
  EXPECT_EQ(Written(), expected);
}

TEST_F(WriteRecordTest, UsesTheDecimalMarkAndThePlaces) {
  state_.DecimalMark = ',';
  WriteRecord(state_, "Kreiszentrum", "");
  // With zero places the values show no decimal mark at all.
  state_.DigitsXY = 0;
  WriteRecord(state_, "Kreiszentrum", "");
  EXPECT_EQ(Written(),
            "        Kreiszentrum                    0          100,000           50,000"
            "          NIL \r\n"
            "        Kreiszentrum                    0              100               50"
            "          NIL \r\n");
}

TEST_F(WriteRecordTest, LongTextsPushTheRestAndTrailersAreCopied) {
  // A layer of 25 bytes gets no padding and moves every later column 5 bytes to the right.
  state_.LayerName = "ABCDEFGHIJKLMNOPQRSTUVWXY";  // 25 bytes
  state_.ZText = "5";
  state_.HasHeight = true;
  state_.ZValue = -1.25;
  state_.DigitsZ = 1;
  // The label is 17 bytes, so it gets 3 blanks. Padding counts bytes, not characters. The trailer
  // goes out as given, with its own blanks.
  WriteRecord(state_, "Blockeinf\xFCgepunkt", " T\xFCr  1 ");
  EXPECT_EQ(Written(),
            "   Blockeinf\xFCgepunkt ABCDEFGHIJKLMNOPQRSTUVWXY          100.000           50.000"
            "         -1.3  T\xFCr  1 \r\n");
  // The formatted height stays for a later record that reads none.
  EXPECT_EQ(state_.ZText, "-1.3");
}

// Layer names from the full column to a few bytes over, across the sizes
// the label and layer columns are copied in fixed pieces and beyond.
TEST_F(WriteRecordTest, CopiesLayerNamesOfEveryLengthAroundTheColumnWhole) {
  std::string expected;
  // Lengths 19 to 30 cover a layer one byte short of the 20-byte column, an exact fit, and layers
  // up to 10 bytes over. Letters repeat a to z.
  for (size_t length = 19; length <= 30; ++length) {
    std::string layer;
    for (size_t i = 0; i < length; ++i) layer += static_cast<char>('a' + i % 26);
    state_.LayerName = layer;
    WriteRecord(state_, "Punkt", "");
    expected += "               Punkt " + std::string(length < 20 ? 20 - length : 0, ' ') + layer +
                "          100.000           50.000          NIL \r\n";
  }
  EXPECT_EQ(Written(), expected);
}

TEST_F(WriteRecordTest, WritesWholeFieldsLargerThanTheBuffer) {
  // A layer 10 bytes over kBufferSize makes Reserve return null, so the record takes the
  // piece-by-piece path and the layer is written past the buffer. The second record checks that
  // the buffer is still in order after that.
  std::string layer(RecordWriter::kBufferSize + 10, 'L');
  state_.LayerName = layer;
  WriteRecord(state_, "Punkt", "");
  WriteRecord(state_, "Punkt", "");
  std::string record = "               Punkt " + layer +
                       "          100.000           50.000          NIL \r\n";
  EXPECT_EQ(Written(), record + record);
}

TEST_F(WriteRecordTest, ReusedColumnsFollowEveryChangeOfLayerHeightAndPlaces) {
  // Vertices of one polyline share label, layer and height; whatever
  // changes between records must show in the next one.
  state_.ZText = "12.5";
  state_.HasHeight = true;  // as read from the file
  state_.ZValue = 12.5;
  WriteRecord(state_, "Polylinie", "1");
  // The height text as read, "12.5", is replaced by ZValue formatted at three places.
  EXPECT_EQ(state_.ZText, "12.500");
  WriteRecord(state_, "Polylinie", "1");
  state_.LayerName = "MAUER";
  WriteRecord(state_, "Polylinie", "1");
  state_.ZText = "12.500";
  // Only the value changed, yet the record shows 7.000, because the text is always rebuilt from
  // ZValue.
  state_.HasHeight = true;  // the same text, but a new value behind it
  state_.ZValue = 7;
  WriteRecord(state_, "Polylinie", "1");
  // One place is now expected to give "7.0" in the next record.
  state_.DigitsZ = 1;
  WriteRecord(state_, "Punkt", "");
  state_.HasHeight = false;
  WriteRecord(state_, "Punkt", "");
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
  EXPECT_EQ(state_.XText, "100.000");
  EXPECT_EQ(state_.YText, "50.000");
}

}  // namespace
}  // namespace tubral
