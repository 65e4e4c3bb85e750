#include <gtest/gtest.h>

#include <regex>

#include "app/run_log.h"
#include "main_window_fixture.h"

namespace corvelle::test {
namespace {

using RunLog = MainWindowTest;

// Timestamp, "===>>>", the message, CR LF.
std::regex LogLine(const std::string& message) {
  return std::regex(
      "(Sun|Mon|Tue|Wen|Thu|Fri|Sat), [1-9][0-9]?-(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)-"
      "[0-9]{4} (0|[1-9][0-9]?):(0|[1-9][0-9]?):(0|[1-9][0-9]?) GMT===>>>" +
      message + "\r\n");
}

TEST_F(RunLog, AppendsLinesInOrderWithCaretAtTheEnd) {
  AppendLog("first");
  AppendLog("two\r\nlines");
  AppendLog("生成店铺代码完毕！");
  const std::string log = ReadText(kRunLogName);

  std::smatch match;
  std::string rest = log;
  for (const char* message : {"first", "two\r\nlines", "生成店铺代码完毕！"}) {
    ASSERT_TRUE(std::regex_search(rest, match, LogLine(message), std::regex_constants::match_continuous))
        << "at: " << rest;
    rest = match.suffix();
  }
  EXPECT_EQ("", rest);

  // Whatever is typed next lands after the last line: the caret is at the very end.
  SendMessageA(Control(kRunLogName), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("#"));
  EXPECT_EQ(log + "#", ReadText(kRunLogName));
}

TEST_F(RunLog, AppendAfterTheWindowIsGoneHasNoEffect) {
  // An unknown edit box stands in for a window that no longer exists.
  EXPECT_FALSE(AppendText("no such box", "line\r\n"));
  AppendLog("still fine");
  EXPECT_TRUE(std::regex_match(ReadText(kRunLogName), LogLine("still fine")));
}

}  // namespace
}  // namespace corvelle::test
