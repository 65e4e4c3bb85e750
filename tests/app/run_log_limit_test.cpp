// The run log keeps a working day of lines: the box's limit is raised well
// beyond its default, and at the limit the oldest whole lines make room.
#include <gtest/gtest.h>

#include <string>

#include "app/run_log.h"
#include "app/text_ops.h"
#include "main_window_fixture.h"
#include "support/message_pump.h"
#include "support/pixels.h"

namespace corvelle::test {
namespace {

using RunLogLimit = MainWindowTest;

int CountOf(const std::string& text, const std::string& needle) {
  int count = 0;
  for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + needle.size())) ++count;
  return count;
}

// Selection start and end in the box's own positions.
std::pair<DWORD, DWORD> Selection(HWND box) {
  DWORD start = 0, end = 0;
  SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return {start, end};
}

// The end of the text in the box's own positions.
DWORD BoxEnd(HWND box) {
  const auto lastStart = SendMessageA(box, EM_LINEINDEX, SendMessageA(box, EM_GETLINECOUNT, 0, 0) - 1, 0);
  return static_cast<DWORD>(lastStart + SendMessageA(box, EM_LINELENGTH, lastStart, 0));
}

void ExpectCaretAtTheEnd(HWND box) {
  const auto selection = Selection(box);
  EXPECT_EQ(BoxEnd(box), selection.first);
  EXPECT_EQ(BoxEnd(box), selection.second);
}

// Rows of the box's client area between y and y + height holding dark (text) pixels.
int InkRowsIn(HWND box, int y, int height) {
  const Pixels grid = CaptureClient(box);
  int rows = 0;
  for (int row = std::max(y, 0); row < std::min(y + height, grid.height); ++row) {
    for (int x = 0; x < grid.width; ++x) {
      if (ChannelDistance(grid.At(x, row), RGB(0, 0, 0)) < 100) {
        ++rows;
        break;
      }
    }
  }
  return rows;
}

TEST_F(RunLogLimit, FiveThousandLinesAreAllKeptWithTheLastShownAndTheCaretAtTheEnd) {
  // The box draws every line it takes when shown; on the page behind, the
  // appends are quicker and the result the same.
  HWND box = Control(kRunLogName);
  ASSERT_FALSE(IsWindowVisible(box));
  const DWORD start = GetTickCount();
  for (int i = 1; i <= 5000; ++i) AppendLog("第" + DecimalText(i) + "行 生成店铺代码完毕！");
  printf("5000 appends: %lu ms\n", GetTickCount() - start);
  SetCurrentPage("选择夹1", 1);
  PumpMessagesFor(50);

  const std::string log = ReadText(kRunLogName);
  EXPECT_GT(log.size(), 30000u * 5);
  EXPECT_EQ(5000, CountOf(log, "\r\n"));
  EXPECT_EQ(1, CountOf(log, "===>>>第1行 生成店铺代码完毕！\r\n"));
  const std::string last = "===>>>第5000行 生成店铺代码完毕！\r\n";
  ASSERT_GE(log.size(), last.size());
  EXPECT_EQ(last, log.substr(log.size() - last.size()));
  ExpectCaretAtTheEnd(box);

  // The last line is scrolled into view and drawn there.
  const auto lines = SendMessageA(box, EM_GETLINECOUNT, 0, 0);
  const auto lastLineStart = SendMessageA(box, EM_LINEINDEX, lines - 2, 0);
  const LRESULT at = SendMessageA(box, EM_POSFROMCHAR, lastLineStart, 0);
  const int y = static_cast<short>(HIWORD(at));
  RECT client;
  GetClientRect(box, &client);
  EXPECT_GE(y, 0);
  EXPECT_LT(y + 12, client.bottom);
  EXPECT_GT(SendMessageA(box, EM_GETFIRSTVISIBLELINE, 0, 0), 4900);
  EXPECT_GE(InkRowsIn(box, y, 12), 6);
}

TEST_F(RunLogLimit, TypingAndPastingGetTheSameRoomAsTheAppends) {
  HWND box = Control(kRunLogName);
  // Raised by start-up itself: every append raises it too, so look before any.
  EXPECT_EQ(1 << 20, RunLogLimitAtStartup());
  // What the box's default limit (30,000) would cut: a paste of 40,000 characters.
  std::string pasted;
  while (pasted.size() < 40000) pasted += "粘贴的一行 pasted line\r\n";
  SendMessageA(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pasted.c_str()));
  EXPECT_EQ(pasted, ReadText(kRunLogName));
  AppendLog("之后");
  EXPECT_EQ(0u, ReadText(kRunLogName).find(pasted));
  EXPECT_NE(std::string::npos, ReadText(kRunLogName).find("===>>>之后\r\n"));
}

std::string NumberedLine(int number, const std::string& lineText) {
  char digits[16];
  snprintf(digits, sizeof(digits), "%08d", number);
  return digits + lineText + "\r\n";
}

// Box positions one line takes (a GBK character is two bytes but may be one position).
int PositionsPerLine(HWND box, const std::string& lineText) {
  WriteText(kRunLogName, NumberedLine(0, lineText));
  const int positions = static_cast<int>(BoxEnd(box));
  WriteText(kRunLogName, "");
  return positions;
}

TEST_F(RunLogLimit, AtTheLimitTheOldestWholeLinesMakeRoomOnce) {
  for (const std::string& lineText : {std::string(" old ASCII line, forty-odd characters long"),
                                      std::string(" 旧的一行运行记录：生成店铺代码完毕！")}) {
    SCOPED_TRACE(lineText);
    HWND box = Control(kRunLogName);
    const int perLine = PositionsPerLine(box, lineText);
    ASSERT_GT(perLine, 10);
    // Room for less than the line appended below.
    const int lineCount = (kRunLogLimit - 20) / perLine;
    std::string old;
    for (int i = 0; i < lineCount; ++i) old += NumberedLine(i, lineText);
    ASSERT_TRUE(WriteText(kRunLogName, old));
    ASSERT_EQ(static_cast<DWORD>(lineCount * perLine), BoxEnd(box));

    const DWORD start = GetTickCount();
    const std::string message = "满了之后的新行：" + std::string(80, '#');
    AppendLog(message);
    printf("append at the limit: %lu ms\n", GetTickCount() - start);
    const std::string log = ReadText(kRunLogName);
    const std::string last = "===>>>" + message + "\r\n";
    ASSERT_GE(log.size(), last.size());
    EXPECT_EQ(last, log.substr(log.size() - last.size()));
    ExpectCaretAtTheEnd(box);

    // What is left of the old log is its newest whole lines, unchanged.
    const auto newLine = log.rfind("\r\n", log.size() - 3);
    ASSERT_NE(std::string::npos, newLine);
    const std::string kept = log.substr(0, newLine + 2);
    ASSERT_LT(kept.size(), old.size());
    EXPECT_EQ(old.substr(old.size() - kept.size()), kept);
    const int firstKept = std::stoi(kept.substr(0, 8));
    EXPECT_EQ(NumberedLine(firstKept, lineText), kept.substr(0, NumberedLine(firstKept, lineText).size()))
        << "the log should start with a whole line";
    // A quarter of the limit goes at once, and not a line more.
    EXPECT_GE(firstKept * perLine, kRunLogTrimStep);
    EXPECT_LT((firstKept - 1) * perLine, kRunLogTrimStep);

    // The next lines fit without trimming again.
    const std::string before = ReadText(kRunLogName);
    AppendLog("再一行");
    EXPECT_EQ(0u, ReadText(kRunLogName).find(before));
    EXPECT_LE(BoxEnd(box), static_cast<DWORD>(kRunLogLimit));
    ExpectCaretAtTheEnd(box);
    WriteText(kRunLogName, "");
  }
}

}  // namespace
}  // namespace corvelle::test
