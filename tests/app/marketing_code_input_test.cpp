// Odd and huge text in the marketing-code box: the check keeps or wipes it
// within one period without holding up the message loop, the shop code never
// carries a raw quote or angle bracket from the box, and wiped user text gets
// a balloon saying which link the box takes.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "app/marketing_code_hint.h"
#include "app/shop_code.h"
#include "app/text_ops.h"
#include "main_window_fixture.h"
#include "support/message_box_answerer.h"
#include "support/message_pump.h"
#include "support/screen_pixels.h"

namespace corvelle::test {
namespace {

const std::string kLink = CouponApplyPrefix() + "2206571234&activityId=9f3c2a";

bool PutOnClipboard(const std::string& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  bool placed = false;
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
    if (char* chars = static_cast<char*>(GlobalLock(memory))) {
      memcpy(chars, text.c_str(), text.size() + 1);
      GlobalUnlock(memory);
      placed = SetClipboardData(CF_TEXT, memory) != nullptr;
    }
    if (!placed) GlobalFree(memory);
  }
  CloseClipboard();
  return placed;
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return "<clipboard busy>";
  if (HANDLE data = GetClipboardData(CF_TEXT)) {
    if (const char* chars = static_cast<const char*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

// Bytes 1..255 (no NUL, which would end the clipboard text).
std::string Noise(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(1, 255);
  std::string text(size, ' ');
  for (char& c : text) c = static_cast<char>(byte(random));
  return text;
}

std::string Megabyte(const std::string& start) {
  std::string text = start;
  while (text.size() < (1u << 20)) text += "一兆字节的粘贴文字 pasted text, line after line\r\n";
  return text;
}

// The part of a shop code the box text went into: the template around the
// placeholder must be all that is left. Empty when the code does not have
// that shape.
bool SplitShopCode(const std::string& code, std::string* inserted) {
  const std::string& tpl = ShopCodeTemplate();
  const auto at = tpl.find("[urle]");
  const std::string head = tpl.substr(0, at), tail = tpl.substr(at + 6);
  if (code.size() < head.size() + tail.size()) return false;
  if (code.compare(0, head.size(), head) != 0) return false;
  if (code.compare(code.size() - tail.size(), tail.size(), tail) != 0) return false;
  *inserted = code.substr(head.size(), code.size() - head.size() - tail.size());
  return true;
}

// No character that could leave the attribute, no control character but tab
// and line breaks, and every byte above 0x80 part of a whole GBK character.
::testing::AssertionResult SafeInAttribute(const std::string& text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '"' || c == '<' || c == '>') return ::testing::AssertionFailure() << "raw " << c << " at " << i;
    if ((c < 0x20 && c != '\t' && c != '\r' && c != '\n') || c == 0x7F || c == 0xFF)
      return ::testing::AssertionFailure() << "control byte " << int(c) << " at " << i;
    if (c >= 0x81 && c <= 0xFE) {
      const auto t = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
      if (t < 0x40 || t == 0x7F || t == 0xFF) return ::testing::AssertionFailure() << "lone lead byte at " << i;
      ++i;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(ShopCodeEncoding, OddCharactersEndTheLinkAndOrdinaryTextPassesUnchanged) {
  struct Case {
    std::string box;
    std::string inserted;  // what stands in the template for "[urle]"
  } cases[] = {
      {kLink, kLink + "&json=true"},
      {"  " + kLink + " 备注\r\n", kLink + "&json=true"},
      {kLink + "\"<>'\"", kLink + "&json=true"},
      {kLink + "\x81", kLink + "&json=true"},                           // a lead byte without its trail
      {"\xB1\xB8\xD7\xA2" + kLink + "\xB1\xB8", kLink + "&json=true"},  // 备注
      {kLink + std::string("\0b\x01\x1F\x7F\xFF\t", 7), kLink + "&json=true"},
      {kLink + "\x80", kLink + "&json=true"},          // the euro sign of the code page
      {kLink + "[urle]", kLink + "[urle]&json=true"},  // not replaced again
  };
  for (const auto& c : cases) {
    std::string inserted;
    ASSERT_TRUE(SplitShopCode(BuildShopCode(c.box), &inserted)) << c.box;
    EXPECT_EQ(c.inserted, inserted) << c.box;
    EXPECT_TRUE(SafeInAttribute(inserted)) << c.box;
  }
}

TEST(ShopCodeEncoding, TenThousandRandomTextsThroughTheCheckAndTheBuilder) {
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> length(0, 300), byte(0, 255), pick(0, 9);
  const std::string oddPieces[] = {"\"", "<", ">", "'", "[urle]", "[url]", "&", "\r\n", "\x81", "\xFF"};
  const std::string emptyResult = BuildShopCode("");
  int kept = 0;
  for (int round = 0; round < 10000; ++round) {
    std::string text;
    const int size = length(random);
    for (int i = 0; i < size; ++i) {
      if (pick(random) == 0) {
        text += oddPieces[pick(random)];
      } else {
        text += static_cast<char>(byte(random));
      }
    }
    if (pick(random) < 3) text.insert(text.size() / 2, CouponApplyPrefix());
    // The check keeps the text or wipes it; the shop code is built from what is left.
    const std::string box = HoldsCouponLink(text) ? text : std::string();
    kept += box.empty() ? 0 : 1;
    const std::string code = BuildShopCode(box);
    if (box.empty()) {
      ASSERT_EQ(emptyResult, code) << "round " << round;
      continue;
    }
    std::string inserted;
    ASSERT_TRUE(SplitShopCode(code, &inserted)) << "round " << round;
    ASSERT_EQ(CouponLinkIn(box) + kShopCodeSuffix, inserted) << "round " << round;
    ASSERT_TRUE(SafeInAttribute(inserted)) << "round " << round;
    ASSERT_EQ(inserted.size() - 10, inserted.rfind(kShopCodeSuffix)) << "round " << round;
  }
  EXPECT_GT(kept, 2000);
  EXPECT_LT(kept, 4000);
}

class MarketingCodeInput : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    SetCurrentPage("选择夹1", 1);
    PumpMessagesFor(30);
  }
  void TearDown() override {
    HideMarketingCodeHint();
    MainWindowTest::TearDown();
  }
  static HWND Box() { return Control(kMarketingCodeBox); }
  static void Paste(const std::string& text) {
    ASSERT_TRUE(PutOnClipboard(text));
    SendMessageA(Box(), EM_SETSEL, 0, -1);
    SendMessageA(Box(), WM_PASTE, 0, 0);
  }
};

TEST_F(MarketingCodeInput, BadPastesAreKeptOrWipedWithinAPeriodAndTheButtonsStillWork) {
  struct Case {
    const char* name;
    std::string pasted;
    bool kept;
  } cases[] = {
      {"1 MB without the prefix", Megabyte(""), false},
      {"1 MB starting with a link", Megabyte(kLink + "\r\n"), true},
      {"invalid GBK", "\x81\x20\xFF\xFE\x7F\x80\xA1 \x81", false},
      {"invalid GBK around a link", "\xFF\x81  " + kLink + "  \x81\xFE\x30\xFF", true},
      {"binary noise", Noise(4096, 7), false},
      {"binary noise around a link", Noise(2048, 8) + "  " + kLink + "  " + Noise(2048, 9), true},
      {"a link, then quotes and brackets", kLink + "\"<>'\"\"<b>", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(kMarketingCodeBox, "");
    WriteText(kShopCodeBox, "");
    const DWORD pasteStart = GetTickCount();
    Paste(c.pasted);
    printf("%s: paste %lu ms, box %d bytes\n", c.name, GetTickCount() - pasteStart, GetWindowTextLengthA(Box()));
    ASSERT_GT(GetWindowTextLengthA(Box()), 0);

    // The check itself takes less than a period, whatever the box holds.
    const std::string before = ReadText(kMarketingCodeBox);
    LARGE_INTEGER frequency, start, end;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    CheckMarketingCode();
    QueryPerformanceCounter(&end);
    const double checkMs = static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart;
    printf("%s: check %.2f ms\n", c.name, checkMs);
    EXPECT_LT(checkMs, 100.0);

    if (c.kept) {
      PumpMessagesFor(250);
      EXPECT_EQ(before, ReadText(kMarketingCodeBox));
      EXPECT_NE(-1, IndexOfText(before, kLink));
      EXPECT_FALSE(MarketingCodeHintShown());
    } else {
      EXPECT_TRUE(ReadText(kMarketingCodeBox).empty());
      // The next tick shows the balloon; it too stays within a period.
      QueryPerformanceCounter(&start);
      CheckMarketingCode();
      QueryPerformanceCounter(&end);
      const double showMs = static_cast<double>(end.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart;
      printf("%s: tick showing the balloon %.2f ms\n", c.name, showMs);
      EXPECT_LT(showMs, 100.0);
      EXPECT_TRUE(MarketingCodeHintShown());
    }

    const std::string box = ReadText(kMarketingCodeBox);
    Click("按钮3");
    const std::string code = ReadText(kShopCodeBox);
    EXPECT_EQ(BuildShopCode(box), code);
    if (c.kept) {
      std::string inserted;
      ASSERT_TRUE(SplitShopCode(code, &inserted));
      EXPECT_TRUE(SafeInAttribute(inserted));
      EXPECT_NE(std::string::npos, inserted.find(kLink));
    } else {
      EXPECT_EQ("", code);  // a wiped box makes nothing
    }

    MessageBoxAnswerer answer(IDOK);
    Click("按钮6");
    EXPECT_TRUE(answer.answered());
    if (c.kept) EXPECT_EQ(code, ClipboardText());
  }
}

TEST_F(MarketingCodeInput, HugeKeptTextDoesNotHoldUpTheLoop) {
  // Set by the program (no box limit applies): a megabyte that holds a link.
  ASSERT_TRUE(WriteText(kMarketingCodeBox, Megabyte(kLink)));
  // The timer keeps coming at its period while the box holds it.
  DWORD longest = 0, last = GetTickCount();
  const DWORD until = last + 1000;
  while (GetTickCount() < until) {
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&msg);
    } else {
      Sleep(1);
    }
    const DWORD now = GetTickCount();
    longest = std::max(longest, now - last);
    last = now;
  }
  printf("longest gap in the loop: %lu ms\n", longest);
  EXPECT_LT(longest, 100u);
  EXPECT_EQ(0, IndexOfText(ReadText(kMarketingCodeBox), kLink));
}

// Screen pixels of the balloon's window that show its background, and those
// that are dark (its text).
struct BalloonLook {
  int background = 0;
  int ink = 0;
  int total = 0;
};

BalloonLook LookAt(const RECT& r) {
  BalloonLook look;
  const ScreenGrid grid = CaptureScreen(r.left, r.top, r.right - r.left, r.bottom - r.top);
  const COLORREF background = GetSysColor(COLOR_INFOBK);
  for (COLORREF p : grid.pixels) {
    if (ColourDistance(p, background) <= 8) ++look.background;
    if (GetRValue(p) + GetGValue(p) + GetBValue(p) < 200) ++look.ink;
    ++look.total;
  }
  return look;
}

TEST_F(MarketingCodeInput, WipedUserTextGetsAOneLineBalloonThatGoesAfterAFewSeconds) {
  Paste("这不是链接 not a link");
  ASSERT_TRUE(PumpUntil([] { return ReadText(kMarketingCodeBox).empty(); }, 1000));
  ASSERT_TRUE(PumpUntil(MarketingCodeHintShown, 1000));
  HWND balloon = MarketingCodeHintWindow();
  ASSERT_TRUE(PumpUntil([balloon] { return IsWindowVisible(balloon) != FALSE; }, 1000));

  // It says which link is expected, on one line, right beside the box.
  char text[512] = {};
  TTTOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V1_SIZE;
  info.hwnd = Main();
  info.uId = 1;
  info.lpszText = text;
  SendMessageA(balloon, TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&info));
  // (The tip hands back at most 80 characters of it.)
  EXPECT_EQ(0u, MarketingCodeHintText().find(text));
  EXPECT_GE(strlen(text), 40u);
  EXPECT_NE(std::string::npos, MarketingCodeHintText().find(CouponApplyPrefix()));
  RECT tip, box;
  GetWindowRect(Box(), &box);
  // Beside the box once it has taken its place (the check re-places it every period).
  EXPECT_TRUE(PumpUntil(
      [&] {
        GetWindowRect(balloon, &tip);
        return std::abs(tip.top - box.bottom) <= 30 && std::abs(tip.left - box.left) <= 60;
      },
      1000));
  EXPECT_LT(tip.bottom - tip.top, 60) << "one line";
  EXPECT_GT(tip.right - tip.left, 300);
  EXPECT_LE(std::abs(tip.top - box.bottom), 30);
  EXPECT_LE(std::abs(tip.left - box.left), 60);

  // On the screen: the tip's background with text on it.
  BalloonLook look;
  EXPECT_TRUE(PumpUntil(
      [&] {
        look = LookAt(tip);
        return look.background > look.total / 3 && look.ink > 40;
      },
      2000))
      << look.background << " background, " << look.ink << " ink of " << look.total;

  // Still there a little later (checking that something does not happen).
  PumpMessagesFor(1500);
  EXPECT_TRUE(MarketingCodeHintShown());
  EXPECT_TRUE(IsWindowVisible(balloon));

  // Gone within a few seconds, from the screen too.
  EXPECT_TRUE(PumpUntil([balloon] { return !IsWindowVisible(balloon); }, kMarketingCodeHintMilliseconds + 1000));
  EXPECT_FALSE(MarketingCodeHintShown());
  EXPECT_TRUE(PumpUntil(
      [&] {
        look = LookAt(tip);
        return look.background < look.total / 10;
      },
      2000))
      << look.background << " background of " << look.total;
}

TEST_F(MarketingCodeInput, TheNextInputTakesTheBalloonAway) {
  Paste("wrong");
  ASSERT_TRUE(PumpUntil([] { return ReadText(kMarketingCodeBox).empty(); }, 1000));
  HWND balloon = MarketingCodeHintWindow();
  ASSERT_TRUE(PumpUntil([balloon] { return IsWindowVisible(balloon) != FALSE; }, 1000));

  // Typing the link's first letter: the balloon goes at once ...
  SendMessageA(Box(), WM_CHAR, 'h', 1);
  EXPECT_FALSE(MarketingCodeHintShown());
  EXPECT_FALSE(IsWindowVisible(balloon));
  // ... and comes back when the check wipes the letter.
  EXPECT_TRUE(PumpUntil([] { return ReadText(kMarketingCodeBox).empty(); }, 1000));
  EXPECT_TRUE(PumpUntil([balloon] { return IsWindowVisible(balloon) != FALSE; }, 1000));

  // A valid link pasted next: no balloon.
  Paste(kLink);
  EXPECT_FALSE(IsWindowVisible(balloon));
  PumpMessagesFor(300);
  EXPECT_EQ(kLink, ReadText(kMarketingCodeBox));
  EXPECT_FALSE(IsWindowVisible(balloon));
}

TEST_F(MarketingCodeInput, TextThatTheProgramWroteIsWipedWithoutABalloon) {
  WriteText(kMarketingCodeBox, "not a link");
  EXPECT_TRUE(PumpUntil([] { return ReadText(kMarketingCodeBox).empty(); }, 1000));
  WriteText(kProcessingInputBox, "anything");
  Click("按钮1");
  EXPECT_TRUE(PumpUntil([] { return ReadText(kMarketingCodeBox).empty(); }, 1000));
  PumpMessagesFor(200);
  EXPECT_FALSE(MarketingCodeHintShown());
  HWND balloon = MarketingCodeHintWindow();
  EXPECT_TRUE(balloon == nullptr || !IsWindowVisible(balloon));
}

}  // namespace
}  // namespace corvelle::test
