// Odd and huge text in the marketing-code box: the check keeps or wipes it
// within one period without holding up the message loop, the shop code never
// carries a raw quote or angle bracket from the box, and wiped user text gets
// a balloon saying which link the box takes.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "app/marketing_code_hint.h"
#include "app/shop_code.h"
#include "app/text_ops.h"
#include "main_window_fixture.h"
#include "support/clipboard.h"
#include "support/message_box_answerer.h"
#include "support/message_pump.h"
#include "support/screen_pixels.h"

namespace corvelle::test {
namespace {

const std::string kLink = CouponApplyPrefix() + "2206571234&activityId=9f3c2a";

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

// Whether `inserted` is the coupon link in `text` followed by "&json=true":
// the text from the first coupon-apply prefix on, up to the first character
// an address cannot hold (letters, digits and -._~:/?#[]@!$&()*+,;=% can; the
// single quote ends it, as any quote would end the attribute).
::testing::AssertionResult IsLinkOf(const std::string& text, const std::string& inserted) {
  static const std::string suffix = "&json=true";
  static const std::string addressMarks = "-._~:/?#[]@!$&()*+,;=%";
  const std::size_t start = text.find("https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=");
  if (start == std::string::npos) return ::testing::AssertionFailure() << "no prefix in the text";
  if (inserted.size() < suffix.size() || inserted.compare(inserted.size() - suffix.size(), suffix.size(), suffix) != 0)
    return ::testing::AssertionFailure() << "no " << suffix << " at the end";
  const std::string link = inserted.substr(0, inserted.size() - suffix.size());
  if (text.compare(start, link.size(), link) != 0)
    return ::testing::AssertionFailure() << "not the text from the prefix on";
  const std::size_t end = start + link.size();
  if (end < text.size()) {
    const auto c = static_cast<unsigned char>(text[end]);
    const bool address =
        (c < 0x80 && std::isalnum(c)) || (c != 0 && addressMarks.find(static_cast<char>(c)) != std::string::npos);
    if (address) return ::testing::AssertionFailure() << "cut short before byte " << int(c) << " at " << end;
  }
  return ::testing::AssertionSuccess();
}

TEST(ShopCodeEncoding, TenThousandRandomTextsThroughTheCheckAndTheBuilder) {
  std::mt19937 random(20261213);
  std::uniform_int_distribution<int> length(0, 300), byte(0, 255), pick(0, 9);
  const std::string prefix = "https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=";
  const std::string oddPieces[] = {"\"", "<", ">", "'", "[urle]", "[url]", "&", "\r\n", "\x81", "\xFF"};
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
    if (pick(random) < 3) text.insert(text.size() / 2, prefix);
    // The check keeps exactly the texts that hold the prefix.
    const bool holds = text.find(prefix) != std::string::npos;
    ASSERT_EQ(holds, HoldsCouponLink(text)) << "round " << round;
    if (!holds) continue;  // wiped: an empty box makes no shop code
    ++kept;
    std::string inserted;
    ASSERT_TRUE(SplitShopCode(BuildShopCode(text), &inserted)) << "round " << round;
    ASSERT_TRUE(SafeInAttribute(inserted)) << "round " << round;
    ASSERT_TRUE(IsLinkOf(text, inserted)) << "round " << round;
  }
  EXPECT_GT(kept, 2000);
  EXPECT_LT(kept, 4000);
}

class MarketingCodeInput : public CouponPageTest {
 protected:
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
    Paste(c.pasted);
    ASSERT_GT(GetWindowTextLengthA(Box()), 0);

    // (How long the check takes with such text: bench/marketing_code_check.cpp.)
    const std::string before = ReadText(kMarketingCodeBox);
    CheckMarketingCode();

    if (c.kept) {
      PumpMessagesFor(250);
      EXPECT_EQ(before, ReadText(kMarketingCodeBox));
      EXPECT_NE(-1, IndexOfText(before, kLink));
      EXPECT_FALSE(MarketingCodeHintShown());
    } else {
      EXPECT_TRUE(ReadText(kMarketingCodeBox).empty());
      // The next tick shows the balloon.
      CheckMarketingCode();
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
    if (c.kept) {
      EXPECT_EQ(code, ClipboardText());
    }
  }
}

TEST_F(MarketingCodeInput, HugeKeptTextIsKeptWhileTheTimerRuns) {
  // Set by the program (no box limit applies): a megabyte that holds a link.
  // (How long the loop is held up meanwhile: bench/marketing_code_check.cpp.)
  ASSERT_TRUE(WriteText(kMarketingCodeBox, Megabyte(kLink)));
  PumpMessagesFor(1000);  // ten periods of the check: nothing of it may change
  EXPECT_EQ(Megabyte(kLink), ReadText(kMarketingCodeBox));
  EXPECT_FALSE(MarketingCodeHintShown());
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
  const DWORD shownAt = GetTickCount();

  // Still there a little later (checking that something does not happen), at
  // a third of its time at most: the checks below may take a while.
  PumpMessagesFor(kMarketingCodeHintMilliseconds / 3);
  EXPECT_TRUE(MarketingCodeHintShown());
  EXPECT_TRUE(IsWindowVisible(balloon));
  EXPECT_LT(GetTickCount() - shownAt, kMarketingCodeHintMilliseconds / 2) << "the machine is too slow to tell";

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
  ASSERT_TRUE(WriteText(kMarketingCodeBox, "not a link"));
  ASSERT_EQ("not a link", ReadText(kMarketingCodeBox));
  EXPECT_TRUE(PumpUntil([] { return ReadText(kMarketingCodeBox).empty(); }, 1000));
  WriteText(kProcessingInputBox, "anything");
  Click("按钮1");
  ASSERT_FALSE(ReadText(kMarketingCodeBox).empty()) << "生成处理代码 wrote nothing to wipe";
  EXPECT_TRUE(PumpUntil([] { return ReadText(kMarketingCodeBox).empty(); }, 1000));
  PumpMessagesFor(200);
  EXPECT_FALSE(MarketingCodeHintShown());
  HWND balloon = MarketingCodeHintWindow();
  EXPECT_TRUE(balloon == nullptr || !IsWindowVisible(balloon));
}

}  // namespace
}  // namespace corvelle::test
