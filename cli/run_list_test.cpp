// A result list that waits for its turn: in memory up to its limit, then
// in a spool file, and out whole and in order either way.
#include "cli/run_list.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace tubral::cli {
namespace {

TEST(RunListTest, AListBeyondItsLimitWaitsInItsSpoolFileAndComesOutWhole) {
  RunList list;
  std::string expected;
  const std::string line(1000, 'x');
  for (int i = 0; expected.size() <= 2 * RunList::kMemoryLimit; ++i) {
    const std::string text = std::to_string(i) + line + "\n";
    EXPECT_TRUE(list.Add(text));
    expected += text;
  }
  auto spool = list.StartPrinting();
  ASSERT_NE(spool, nullptr);
  EXPECT_TRUE(list.Add("after\n"));
  expected += "after\n";
  std::string printed(expected.size() + 1, '\0');
  printed.resize(std::fread(printed.data(), 1, printed.size(), spool.get()));
  std::string rest;
  list.Take(rest);
  EXPECT_LE(rest.size(), RunList::kMemoryLimit + 1007);
  EXPECT_EQ(printed + rest, expected);
  EXPECT_EQ(list.lost(), 0);
}

}  // namespace
}  // namespace tubral::cli
