/*
 * Checks the small text helpers against tables of inputs and exact results: timestamps, replacing,
 * finding and decimal numbers. Each table is walked by one loop that makes one call per row, so a
 * new case is just a new row. The rows share no state and their order does not matter.
 */
#include <gtest/gtest.h>

#include "app/run_log.h"
#include "app/text_ops.h"

namespace corvelle {
namespace {

// The braces fill the weekday first, counted from Sunday as 1, then day, month, year, hour, minute
// and second: {4, 5, 3, 2025, 9, 7, 3} is weekday 4, 5 March 2025, 9:7:3.
struct TimestampCase {
  DateTime when;
  const char* expected;
};

TEST(Timestamp, FormatsEveryWeekdayWithoutLeadingZeros) {
  const TimestampCase cases[] = {
      {{4, 5, 3, 2025, 9, 7, 3}, "Wen, 5-Mar-2025 9:7:3 GMT"},  // the documented example
      {{1, 1, 1, 2026, 0, 0, 0}, "Sun, 1-Jan-2026 0:0:0 GMT"},
      {{2, 12, 2, 2024, 23, 59, 59}, "Mon, 12-Feb-2024 23:59:59 GMT"},
      {{3, 30, 4, 2024, 10, 5, 9}, "Tue, 30-Apr-2024 10:5:9 GMT"},
      {{5, 15, 5, 2025, 1, 10, 0}, "Thu, 15-May-2025 1:10:0 GMT"},
      {{6, 6, 6, 2025, 12, 0, 30}, "Fri, 6-Jun-2025 12:0:30 GMT"},
      {{7, 31, 12, 2022, 8, 8, 8}, "Sat, 31-Dec-2022 8:8:8 GMT"},
      {{7, 9, 7, 2022, 8, 8, 8}, "Sat, 9-Jul-2022 8:8:8 GMT"},
      {{7, 20, 8, 2022, 8, 8, 8}, "Sat, 20-Aug-2022 8:8:8 GMT"},
      {{4, 21, 9, 2022, 8, 8, 8}, "Wen, 21-Sep-2022 8:8:8 GMT"},
      {{4, 19, 10, 2022, 8, 8, 8}, "Wen, 19-Oct-2022 8:8:8 GMT"},
      {{4, 23, 11, 2022, 8, 8, 8}, "Wen, 23-Nov-2022 8:8:8 GMT"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, Timestamp(c.when));
}

// The search goes on behind the text it replaced: in "aaa" the first two letters become "b" and
// the one left is too short to match. An empty search text changes nothing.
TEST(TextOps, ReplaceAllIsCaseSensitiveAndReplacesEveryOccurrence) {
  struct Case {
    const char *text, *from, *to, *expected;
  } cases[] = {
      {"a[urle]b[urle]c", "[urle]", "X", "aXbXc"},
      {"[urle][urle]", "[urle]", "", ""},
      {"[URLE] stays", "[urle]", "X", "[URLE] stays"},
      {"no placeholder", "[urle]", "X", "no placeholder"},
      {"[url] and [urle]", "[url]", "Y", "Y and [urle]"},
      {"aaa", "aa", "b", "ba"},  // left to right, no overlap
      {"", "[urle]", "X", ""},
      {"text", "", "X", "text"},
      {"替换[urle]中文", "[urle]", "链接", "替换链接中文"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, ReplaceAll(c.text, c.from, c.to)) << c.text;
}

// The result is a zero-based offset, so two leading spaces give 2, and -1 means not found. An
// empty needle is found at 0.
TEST(TextOps, IndexOfTextIsCaseSensitiveContainment) {
  struct Case {
    const char *text, *needle;
    int expected;
  } cases[] = {
      {"abc", "abc", 0}, {"  abc note", "abc", 2}, {"ABC", "abc", -1}, {"", "abc", -1}, {"abc", "", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.expected, IndexOfText(c.text, c.needle)) << c.text;
  EXPECT_EQ("0", DecimalText(0));
  EXPECT_EQ("2025", DecimalText(2025));
}

}  // namespace
}  // namespace corvelle
