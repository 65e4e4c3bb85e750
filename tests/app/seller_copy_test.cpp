// What a seller meets making and copying the shop code: the link alone goes
// into the snippet, an empty box makes nothing and says which link it takes,
// and a copy says what happened (no shop code yet, a clipboard held by another
// program, or the text on the clipboard, readable as Unicode too).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/marketing_code_hint.h"
#include "app/shop_code.h"
#include "graphics/gdi_handles.h"
#include "main_window_fixture.h"
#include "support/clipboard.h"
#include "support/message_box_answerer.h"
#include "support/message_pump.h"

namespace corvelle::test {
namespace {

constexpr char kLink[] = "https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=2206571234&activityId=9f3c2a";
// The snippet for kLink, as the seller pastes it into an item-detail page.
constexpr char kShopCodeForLink[] =
    "<div style=\"height:0;overflow:hidden;\"><img "
    "src=\"https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=2206571234&activityId=9f3c2a&json=true\" "
    "width=\"1\" height=\"1\" alt=\"\" style=\"border:0;\"/></div>";

TEST(ShopCodeLink, TheSnippetHoldsTheCouponLinkAloneUpToTheFirstCharacterThatEndsIt) {
  struct Case {
    const char* name;
    std::string box;
    std::string shopCode;  // "" when nothing is made
  } cases[] = {
      {"the link alone", kLink, kShopCodeForLink},
      {"blanks before, a note after", std::string("  ") + kLink + " 备注", kShopCodeForLink},
      {"a line break and a note after", std::string(kLink) + "\r\n这是备注", kShopCodeForLink},
      {"a tab after", std::string(kLink) + "\tx", kShopCodeForLink},
      {"inside double quotes", std::string("src=\"") + kLink + "\" />", kShopCodeForLink},
      {"inside single quotes", std::string("'") + kLink + "'", kShopCodeForLink},
      {"inside angle brackets", std::string("<") + kLink + ">", kShopCodeForLink},
      {"a full-width comma after", std::string(kLink) + "，领取", kShopCodeForLink},
      {"a full-width blank after", std::string(kLink) + "\xA1\xA1", kShopCodeForLink},
      {"a lone lead byte after", std::string(kLink) + "\x81", kShopCodeForLink},
      {"a control character after", std::string(kLink) + "\x01rest", kShopCodeForLink},
      {"inside another address", std::string("https://other.example/p?u=") + kLink + " https://other.example/q",
       kShopCodeForLink},
      {"another address after it", std::string(kLink) + " https://other.example/", kShopCodeForLink},
      {"the first of two links", std::string(kLink) + " https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=1",
       kShopCodeForLink},
      {"the prefix alone", "https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=",
       "<div style=\"height:0;overflow:hidden;\"><img "
       "src=\"https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=&json=true\" "
       "width=\"1\" height=\"1\" alt=\"\" style=\"border:0;\"/></div>"},
      {"address characters kept",
       "x https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=7&a=(1)*+,;=:@!$%20~_.-/[]?",
       "<div style=\"height:0;overflow:hidden;\"><img "
       "src=\"https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=7&a=(1)*+,;=:@!$%20~_.-/[]?&json=true\" "
       "width=\"1\" height=\"1\" alt=\"\" style=\"border:0;\"/></div>"},
      {"empty", "", ""},
      {"no link", "备注 https://other.example/", ""},
      {"the prefix in other letter case", "HTTPS://TAOQUAN.TAOBAO.COM/coupon/unify_apply.htm?sellerId=1", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.shopCode, BuildShopCode(c.box)) << c.name;
}

// Another thread holds the clipboard open, as a clipboard manager would,
// until it is told to let go (or, with `holdFor`, lets go by itself).
class ClipboardHolder {
 public:
  explicit ClipboardHolder(DWORD holdFor = INFINITE) : holdFor_(holdFor) {
    opened_.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    release_.reset(CreateEventA(nullptr, TRUE, FALSE, nullptr));
    thread_.reset(CreateThread(nullptr, 0, Hold, this, 0, nullptr));
    WaitForSingleObject(opened_.get(), 5000);
  }
  ~ClipboardHolder() {
    SetEvent(release_.get());
    WaitForSingleObject(thread_.get(), 5000);
  }
  ClipboardHolder(const ClipboardHolder&) = delete;
  ClipboardHolder& operator=(const ClipboardHolder&) = delete;
  bool Holding() const { return holding_; }

 private:
  static DWORD WINAPI Hold(void* parameter) {
    auto* self = static_cast<ClipboardHolder*>(parameter);
    // A window of its own, as another program has.
    UniqueWindow window(CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr));
    self->holding_ = window && OpenClipboard(window.get()) != FALSE;
    SetEvent(self->opened_.get());
    if (!self->holding_) return 0;
    WaitForSingleObject(self->release_.get(), self->holdFor_);
    CloseClipboard();
    return 0;
  }
  DWORD holdFor_;
  volatile bool holding_ = false;
  UniqueKernelHandle opened_, release_, thread_;
};

using SellerCopy = CouponPageTest;

TEST_F(SellerCopy, MakingWithNoLinkKeepsTheShopCodeLogsNothingAndShowsTheBalloon) {
  HWND balloon = MarketingCodeHintWindow();
  ASSERT_NE(nullptr, balloon);
  for (const char* box : {"", "not a link yet"}) {
    SCOPED_TRACE(box);
    HideMarketingCodeHint();
    WriteText(kShopCodeBox, "an earlier shop code");
    WriteText(kMarketingCodeBox, box);
    const std::string logBefore = ReadText("编辑框6");
    Click("按钮3");
    EXPECT_EQ("an earlier shop code", ReadText(kShopCodeBox));
    EXPECT_EQ(logBefore, ReadText("编辑框6"));
    EXPECT_TRUE(MarketingCodeHintShown());
    EXPECT_TRUE(PumpUntil([balloon] { return IsWindowVisible(balloon) != FALSE; }, 1000));
  }
}

TEST_F(SellerCopy, MakingFromASurroundedLinkShowsTheLinkAloneAndLogs) {
  WriteText(kMarketingCodeBox, std::string("  ") + kLink + " 这是备注");
  Click("按钮3");
  EXPECT_EQ(kShopCodeForLink, ReadText(kShopCodeBox));
  EXPECT_FALSE(MarketingCodeHintShown());
  const std::string log = ReadText("编辑框6");
  EXPECT_EQ(log.size() - std::strlen("===>>>生成店铺代码完毕！\r\n"), log.find("===>>>生成店铺代码完毕！\r\n"));
}

TEST_F(SellerCopy, EveryBoxTheCopyShowsIsTitledWithTheProgramsName) {
  ASSERT_TRUE(PutOnClipboard("stale clipboard text"));
  {
    MessageBoxAnswerer answer(IDOK);
    Click("按钮6");  // no shop code yet
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ("还没有店铺代码，请先粘贴优惠券链接并生成店铺代码。", answer.text());
    EXPECT_EQ("Corvelle", answer.caption());
  }
  EXPECT_EQ("stale clipboard text", ClipboardText());

  WriteText(kMarketingCodeBox, kLink);
  Click("按钮3");
  {
    MessageBoxAnswerer answer(IDOK);
    Click("按钮6");
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ("复制成功,把店铺代码复制到宝贝详情代码编辑页面即可！", answer.text());
    EXPECT_EQ("Corvelle", answer.caption());
  }
  EXPECT_EQ(kShopCodeForLink, ClipboardText());
}

TEST_F(SellerCopy, AClipboardHeldByAnotherProgramFailsTheCopyAndKeepsWhatItHeld) {
  WriteText(kMarketingCodeBox, kLink);
  Click("按钮3");
  ASSERT_TRUE(PutOnClipboard("stale clipboard text"));
  {
    ClipboardHolder holder;
    ASSERT_TRUE(holder.Holding());
    MessageBoxAnswerer answer(IDOK);
    Click("按钮6");
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ("复制失败：剪贴板正被其他程序占用，请稍后再试。", answer.text());
    EXPECT_EQ("Corvelle", answer.caption());
  }
  EXPECT_EQ("stale clipboard text", ClipboardText());

  // Once it lets go, the next copy goes through.
  MessageBoxAnswerer answer(IDOK);
  Click("按钮6");
  ASSERT_TRUE(answer.answered());
  EXPECT_EQ("复制成功,把店铺代码复制到宝贝详情代码编辑页面即可！", answer.text());
  EXPECT_EQ(kShopCodeForLink, ClipboardText());
}

TEST_F(SellerCopy, AClipboardHeldForAMomentIsWaitedFor) {
  WriteText(kMarketingCodeBox, kLink);
  Click("按钮3");
  ASSERT_TRUE(PutOnClipboard("stale clipboard text"));
  // Held for a tenth of the time the copy waits.
  ClipboardHolder holder(kClipboardRetryMilliseconds / 10);
  ASSERT_TRUE(holder.Holding());
  MessageBoxAnswerer answer(IDOK);
  Click("按钮6");
  ASSERT_TRUE(answer.answered());
  EXPECT_EQ("复制成功,把店铺代码复制到宝贝详情代码编辑页面即可！", answer.text());
  EXPECT_EQ(kShopCodeForLink, ClipboardText());
}

TEST(ClipboardText, ChineseTextIsPutOnTheClipboardAsUnicodeFirstAndAsTheCodePagesText) {
  ASSERT_TRUE(PutOnClipboard("stale clipboard text"));
  ASSERT_TRUE(SetClipboardText("备注：优惠券 coupon"));
  EXPECT_EQ(L"备注：优惠券 coupon", ClipboardUnicodeText());
  EXPECT_EQ("备注：优惠券 coupon", ClipboardText());
  const std::vector<UINT> formats = ClipboardFormats();
  ASSERT_GE(formats.size(), 2u);
  // Placed by the program, not made from the code page's text by the system.
  EXPECT_EQ(static_cast<UINT>(CF_UNICODETEXT), formats[0]);
  EXPECT_EQ(static_cast<UINT>(CF_TEXT), formats[1]);
}

}  // namespace
}  // namespace corvelle::test
