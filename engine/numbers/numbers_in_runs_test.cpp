// Numbers as a whole run reads them from the drawing and writes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/extraction.h"
#include "engine/test_support.h"
#include "engine/testing/run_drawings.h"

namespace tubral::testing {
namespace {

TEST(NumberRunTest, NumbersAsReadAndWritten) {
  struct Case {
    char mark;
    uint8_t digits_xy, digits_z;
    std::string x, y, z;              // as the drawing holds them
    std::string out_x, out_y, out_z;  // as the record shows them
  };
  const Case cases[] = {
      // Zero of either sign has no minus; a negative value rounded to zeros keeps it.
      {'.', 3, 3, "-0.0", "-0.0004", "-0", "0.000", "-0.000", "0.000"},
      {'.', 3, 3, "-0.0005", "-0.00004", "1e-999", "-0.001", "0.000", "0.000"},
      // The other decimal mark is read; the chosen one is written.
      {',', 3, 3, "12.5", "12,5", "  7.25  ", "12,500", "12,500", "7,250"},
      {'.', 3, 3, "12,5", "+.5", ".", "12.500", "0.500", "0.000"},
      {'.', 0, 0, "2.5", "-2.5", "1234.5678", "3", "-3", "1235"},
      {',', 0, 0, "100", "50", "0.5", "100", "50", "1"},
      // Plan coordinates show 18 digits of the double; heights keep 15 - DigitsZ.
      {'.', 6, 6, "123456789012.3456", "1", "1234.5678", "123456789012.345596", "1.000000",
       "1234.567800"},
      {'.', 6, 6, "0.125", "2.675", "1e9", "0.125000", "2.675000", "1E9"},
      {'.', 2, 6, "0.125", "2.675", "123456789.123456", "0.13", "2.67", "123456789.000000"},
      {'.', 3, 3, "1e300", "-1.5e20", "1E3", "1.00000000000000005E300", "-1.5E20",
       "1000.000"},
      // Places above 6 are taken as 6.
      {'.', 7, 9, "0.5", "-1", "2.25", "0.500000", "-1.000000", "2.250000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x + " " + c.y + " " + c.z);
    RunSettings settings;
    settings.DecimalMark = c.mark;
    settings.DigitsXY = c.digits_xy;
    settings.DigitsZ = c.digits_z;
    RunOutcome run =
        RunOn(Padded({"  0", "POINT", "  8", "0", " 10", c.x, " 20", c.y, " 30", c.z}), settings);
    EXPECT_EQ(run.error, "");
    EXPECT_EQ(run.output, Record("Punkt", "0", c.out_x, c.out_y, c.out_z));
  }
}

}  // namespace
}  // namespace tubral::testing
