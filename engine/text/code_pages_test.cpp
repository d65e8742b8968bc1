/*
 * Checks the name parser against the spellings that drawings and users write, that every known
 * page's name reads back to its number, and the order in which ChooseCodePage weighs its inputs.
 */
#include "engine/text/code_pages.h"

#include <gtest/gtest.h>

namespace tubral {
namespace {

TEST(CodePageOfName, TheNamesWritersUse) {
  struct Case {
    const char* name;
    unsigned page;  // 0: unknown
  };
  const Case cases[] = {
      {"ANSI_1250", 1250}, {"ansi_1258", 1258}, {"ANSI_874", 874},   {"ANSI_932", 932},
      {"ANSI_936", 936},   {"ANSI_949", 949},   {"ANSI_950", 950},   {"ANSI_1361", 1361},
      {"DOS437", 437},     {"dos850", 850},     {"DOS852", 852},     {"DOS855", 855},
      {"DOS857", 857},     {"DOS860", 860},     {"DOS866", 866},     {"DOS869", 869},
      {"DOS932", 932},     {"GB2312", 936},     {"big5", 950},       {"KSC5601", 949},
      {"JOHAB", 1361},     {"CP1251", 1251},    {"cp866", 866},      {"WINDOWS-1257", 1257},
      {"1253", 1253},      {"UTF-8", kUtf8CodePage}, {"utf8", kUtf8CodePage},
      // Unknown: no such page, a DOS name of a Windows page, stray text.
      {"ANSI_1259", 0},    {"DOS1250", 0},      {"ANSI_", 0},        {"ANSI_1250x", 0},
      {"", 0},             {"ISO8859_1", 0},    {"CP65001", 0},      {"ANSI_-1250", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // value_or(0) turns a refused name into 0, the table's mark for unknown; no page here is
    // numbered 0.
    EXPECT_EQ(CodePageOfName(c.name).value_or(0), c.page);
  }
}

TEST(CodePageOfName, EveryKnownPageHasANameThatReadsBack) {
  for (unsigned page : KnownCodePages()) {
    EXPECT_EQ(CodePageOfName(NameOfCodePage(page)), page) << NameOfCodePage(page);
  }
  EXPECT_EQ(NameOfCodePage(1250), "ANSI_1250");
  EXPECT_EQ(NameOfCodePage(850), "DOS850");
  EXPECT_EQ(NameOfCodePage(kUtf8CodePage), "UTF-8");
}

TEST(ChooseCodePage, TheAskedPageThenTheVersionThenTheDeclaration) {
  // Starting at true shows that the call resets the flag.
  bool unknown = true;
  EXPECT_EQ(ChooseCodePage(0, false, "", unknown), 1252u);
  EXPECT_FALSE(unknown);
  EXPECT_EQ(ChooseCodePage(0, false, "ANSI_1250", unknown), 1250u);
  EXPECT_EQ(ChooseCodePage(0, false, "ANSI_42", unknown), 1252u);
  EXPECT_TRUE(unknown);
  // A UTF-8 version ignores the unreadable name, and the flag goes back to false.
  EXPECT_EQ(ChooseCodePage(0, true, "ANSI_42", unknown), kUtf8CodePage);
  EXPECT_FALSE(unknown);
  // A page asked for wins over both the version and the declaration.
  EXPECT_EQ(ChooseCodePage(1251, true, "ANSI_42", unknown), 1251u);
  EXPECT_FALSE(unknown);
  EXPECT_EQ(ChooseCodePage(kUtf8CodePage, false, "ANSI_1252", unknown), kUtf8CodePage);
}

}  // namespace
}  // namespace tubral
