/*
 * Checks the format names and extensions, the parsing and naming of column lists, and the settings
 * errors of each point format, using separators and decimal marks that collide and ones that do
 * not.
 */
#include "engine/write/output_format.h"

#include <gtest/gtest.h>

namespace tubral {
namespace {

TEST(OutputFormat, NamesAndExtensions) {
  EXPECT_EQ(FormatNamed("gsi16"), OutputFormat::kGsi16);
  // Format names are case-sensitive.
  EXPECT_EQ(FormatNamed("CSV"), std::nullopt);
  EXPECT_EQ(ExtensionOf(OutputFormat::kFixed), ".TXT");
  EXPECT_EQ(ExtensionOf(OutputFormat::kPnezd), ".CSV");
  EXPECT_EQ(ExtensionOf(OutputFormat::kGsi16), ".GSI");
}

TEST(OutputFormat, ColumnLists) {
  std::vector<PointColumn> columns;
  // attr:PNR gives a kAttribute column, and its name round-trips through ColumnName.
  EXPECT_EQ(ParseColumns("x,attr:PNR,attributes", columns), "");
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_EQ(ColumnName(columns[1]), "attr:PNR");
  EXPECT_EQ(ParseColumns("x,height", columns),
            "unknown column 'height'; the columns are "
            "number,kind,layer,x,y,z,name,code,block,attr:TAG,attributes");
  // A failed parse leaves the list empty rather than holding the "x" already read.
  EXPECT_TRUE(columns.empty());
  // A prefix with no tag is an error, and so is an empty list.
  EXPECT_NE(ParseColumns("x,attr:", columns), "");
  EXPECT_NE(ParseColumns("", columns), "");
}

TEST(OutputFormat, SettingsErrors) {
  PointFileSettings plain;
  PointFileSettings semicolon;
  semicolon.separator = ';';
  PointFileSettings quote;
  quote.separator = '"';
  struct Case {
    OutputFormat format;
    const PointFileSettings* settings;
    uint8_t xy, z;
    char mark;
    const char* error;
  };
  // The last case shows that the fixed format accepts any settings, even a quote as both separator
  // and mark. The second csv case fails only because ';' is also the mark.
  const Case cases[] = {
      {OutputFormat::kCsv, &plain, 3, 3, ',', ""},
      {OutputFormat::kCsv, &semicolon, 3, 3, ';',
       "the separator ';' is the decimal mark; choose another one"},
      {OutputFormat::kPenzd, &plain, 3, 3, ',',
       "the separator ',' is the decimal mark; choose another one"},
      {OutputFormat::kCsv, &quote, 3, 3, '.', "the separator cannot be '\"'"},
      {OutputFormat::kGsi16, &plain, 5, 5, '.', ""},
      {OutputFormat::kGsi16, &plain, 2, 2, '.',
       "gsi16 takes 3, 4 or 5 decimal places, the same for X, Y and the height, not 2 for X "
       "and Y and 2 for the height"},
      {OutputFormat::kGsi16, &plain, 3, 4, '.',
       "gsi16 takes 3, 4 or 5 decimal places, the same for X, Y and the height, not 3 for X "
       "and Y and 4 for the height"},
      {OutputFormat::kGsi16, &semicolon, 3, 3, '.',
       "gsi16 has fixed words: --columns and --separator apply to csv, penzd and pnezd"},
      {OutputFormat::kFixed, &quote, 0, 0, '"', ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PointFileSettingsError(c.format, *c.settings, c.xy, c.z, c.mark), c.error);
  }
  // The default csv separator follows the mark: ';' for a decimal comma, else ','. Other formats
  // keep ','.
  EXPECT_EQ(SeparatorOf(OutputFormat::kCsv, plain, ','), ';');
  EXPECT_EQ(SeparatorOf(OutputFormat::kCsv, plain, '.'), ',');
  EXPECT_EQ(SeparatorOf(OutputFormat::kPnezd, plain, '.'), ',');
}

}  // namespace
}  // namespace tubral
