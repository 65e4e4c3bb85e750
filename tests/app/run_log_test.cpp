#include <gtest/gtest.h>

#include <cstdio>
#include <regex>

#include "app/run_log.h"
#include "app/startup.h"
#include "child_process.h"
#include "main_window_fixture.h"

namespace corvelle::test {
namespace {

using RunLog = MainWindowTest;

// The timestamp a line written at local time `t` carries ("Wen" is the log's own spelling).
std::string TimestampAt(const SYSTEMTIME& t) {
  static const char* const days[] = {"Sun", "Mon", "Tue", "Wen", "Thu", "Fri", "Sat"};
  static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[64];
  std::snprintf(text, sizeof text, "%s, %d-%s-%d %d:%d:%d GMT", days[t.wDayOfWeek], t.wDay, months[t.wMonth - 1],
                t.wYear, t.wHour, t.wMinute, t.wSecond);
  return text;
}

// Timestamp, "===>>>", the message, CR LF.
std::regex LogLine(const std::string& message) {
  return std::regex(
      "(Sun|Mon|Tue|Wen|Thu|Fri|Sat), [1-9][0-9]?-(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)-"
      "[0-9]{4} (0|[1-9][0-9]?):(0|[1-9][0-9]?):(0|[1-9][0-9]?) GMT===>>>" +
      message + "\r\n");
}

TEST_F(RunLog, AppendsLinesInOrderWithCaretAtTheEnd) {
  SYSTEMTIME before, after;
  GetLocalTime(&before);
  AppendLog("first");
  GetLocalTime(&after);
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
  // The local clock's time, weekday and month (the second may tick over).
  const bool atBefore = log.rfind(TimestampAt(before) + "===>>>first\r\n", 0) == 0;
  const bool atAfter = log.rfind(TimestampAt(after) + "===>>>first\r\n", 0) == 0;
  EXPECT_TRUE(atBefore || atAfter) << log.substr(0, 40) << " vs " << TimestampAt(before);

  // Whatever is typed next lands after the last line: the caret is at the very end.
  SendMessageA(Control(kRunLogName), EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("#"));
  EXPECT_EQ(log + "#", ReadText(kRunLogName));
}

// In a child process: the main window goes as it does at the end, then a late
// append must neither fail nor write anywhere.
TEST(RunLogChild, DISABLED_AppendsAfterTheWindowIsGone) {
  ASSERT_EQ("window-gone", ChildMode()) << "runs only as the child of RunLogAfterTheWindow";
  HWND main = StartCorvelle();
  ASSERT_NE(nullptr, main);
  HWND box = WindowHandle(kRunLogName);
  ASSERT_NE(nullptr, box);
  AppendLog("before");
  ASSERT_NE(std::string::npos, ReadText(kRunLogName).find("===>>>before\r\n"));
  DestroyWindow(main);
  ASSERT_FALSE(IsWindow(box));
  AppendLog("after");
  EXPECT_EQ(nullptr, WindowHandle(kRunLogName));
  EXPECT_EQ("", ReadText(kRunLogName));
  EXPECT_FALSE(AppendText(kRunLogName, "line\r\n"));
  std::printf("appended after the window\n");
}

TEST(RunLogAfterTheWindow, AppendAfterTheWindowIsGoneHasNoEffect) {
  const ChildResult child = RunChildTest("RunLogChild.DISABLED_AppendsAfterTheWindowIsGone", "window-gone");
  ASSERT_TRUE(child.finished) << child.output;
  EXPECT_EQ(0u, child.exitCode) << child.output;
  EXPECT_NE(std::string::npos, child.output.find("appended after the window")) << child.output;
  EXPECT_NE(std::string::npos, child.output.find("[  PASSED  ] 1 test")) << child.output;
}

}  // namespace
}  // namespace corvelle::test
