#include "engine/write/point_numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace tubral {
namespace {

// Many distinct numbers: the table grows, and texts whose hashes meet are
// still told apart.
TEST(PointNumbers, TellsManyNumbersApart) {
  PointNumbers numbers(1);
  for (int i = 0; i < 200000; ++i) numbers.NoteGiven("P" + std::to_string(i), 1);
  EXPECT_EQ(numbers.duplicates(), 0u);
  numbers.NoteGiven("P199999", 1);
  numbers.NoteGiven("P7", 1);
  numbers.NoteGiven("P7", 1);  // counted once
  EXPECT_EQ(numbers.duplicates(), 2u);
  EXPECT_EQ(numbers.first_duplicate(), "P199999");
}

// A given text equals a counter's number only in the counter's own form,
// and only once the counter has handed that number out.
TEST(PointNumbers, MeetsTheCounterInItsOwnForm) {
  PointNumbers numbers(10);
  numbers.NoteGiven("007", 20);  // not 7, and 7 is below the start anyway
  numbers.NoteGiven("9", 20);    // below the start
  numbers.NoteGiven("25", 20);   // not handed out yet
  numbers.NoteGiven("+12", 20);
  EXPECT_EQ(numbers.duplicates(), 0u);
  numbers.NoteGiven("19", 20);  // handed out
  EXPECT_EQ(numbers.duplicates(), 1u);
  numbers.NoteCounted("25");
  numbers.NoteCounted("25");
  EXPECT_EQ(numbers.duplicates(), 2u);
  EXPECT_EQ(DuplicateNumbersLine(numbers),
            "Warnung: 2 Punktnummern mehrfach vergeben (zuerst: 19).");
  EXPECT_EQ(DuplicateNumbersLine(PointNumbers(1)), "");
  PointNumbers umlaut(1);
  umlaut.NoteGiven("M\xFC" "1", 1);
  umlaut.NoteGiven("M\xFC" "1", 1);
  EXPECT_EQ(DuplicateNumbersLine(umlaut),
            "Warnung: 1 Punktnummern mehrfach vergeben (zuerst: M\xC3\xBC" "1).");
}

}  // namespace
}  // namespace tubral
