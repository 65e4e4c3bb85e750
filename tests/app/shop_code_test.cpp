#include <gtest/gtest.h>

#include <string>

#include "app/shop_code.h"
#include "app/text_ops.h"
#include "main_window_fixture.h"
#include "support/clipboard.h"
#include "support/message_box_answerer.h"
#include "support/message_pump.h"

namespace corvelle::test {
namespace {

const std::string kLink = "https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=2206571234&activityId=9f3c2a";
// The shop code of kLink, a plain link, as a seller pastes it into a page.
const std::string kGoldenShopCode =
    "<div style=\"height:0;overflow:hidden;\"><img src=\"https://taoquan.taobao.com/coupon/unify_apply.htm"
    "?sellerId=2206571234&activityId=9f3c2a&json=true\" width=\"1\" height=\"1\" alt=\"\" style=\"border:0;\"/></div>";
// What "生成处理代码" writes: the template, whose "[urle]" it does not touch.
const std::string kTemplate =
    "<div style=\"height:0;overflow:hidden;\"><img src=\"[urle]\" width=\"1\" height=\"1\" alt=\"\" "
    "style=\"border:0;\"/></div>";

TEST(ShopCodeTemplate, HoldsThePlaceholderInsideADoubleQuotedAttribute) {
  EXPECT_NE(-1, IndexOfText(ShopCodeTemplate(), "\"[urle]\""));
  EXPECT_EQ("https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=", CouponApplyPrefix());
}

TEST(ShopCodeTemplate, BuildsFromTheLinkInTheBoxText) {
  EXPECT_EQ(kGoldenShopCode, BuildShopCode(kLink));
  // The link alone goes in: surroundings would break the snippet.
  EXPECT_EQ(kGoldenShopCode, BuildShopCode("  " + kLink + " 备注"));
  EXPECT_EQ(-1, IndexOfText(BuildShopCode(kLink + "\"><script>x</script>"), "<script>"));
  // No link, no shop code.
  EXPECT_EQ("", BuildShopCode(""));
  EXPECT_EQ("", BuildShopCode("\"><script>x</script>"));
}

TEST(ShopCodeTemplate, ProcessingCodeReplacesOnlyThePlainPlaceholder) {
  // The template carries no "[url]": the processing code is the template itself.
  EXPECT_EQ(kTemplate, ShopCodeTemplate());
  EXPECT_EQ(kTemplate, BuildProcessingCode("anything"));
}

TEST(CouponLink, ContainmentTestIsCaseSensitive) {
  struct Case {
    std::string text;
    bool kept;
  } cases[] = {
      {kLink, true},
      {"  " + kLink + "  这是备注", true},
      {"", false},
      {"hello", false},
      {"HTTPS://TAOQUAN.TAOBAO.COM/coupon/unify_apply.htm?sellerId=1", false},
      {"http://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=1", false},
      {"https://taoquan.taobao.com/coupon/unify_apply.htm?sellerid=1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.kept, HoldsCouponLink(c.text)) << c.text;
}

using MarketingCodeCheck = MainWindowTest;

TEST_F(MarketingCodeCheck, WipesWrongTextWithinOnePeriodAndKeepsLinks) {
  WriteText(kMarketingCodeBox, "not a link");
  EXPECT_TRUE(PumpUntil([] { return ReadText(kMarketingCodeBox).empty(); }, 1000));

  WriteText(kMarketingCodeBox, CouponApplyPrefix().substr(0, 20));
  EXPECT_TRUE(PumpUntil([] { return ReadText(kMarketingCodeBox).empty(); }, 1000));

  const std::string surrounded = "  " + kLink + " 这是备注";
  WriteText(kMarketingCodeBox, surrounded);
  PumpMessagesFor(350);
  EXPECT_EQ(surrounded, ReadText(kMarketingCodeBox));
}

using ShopCodeButtons = MainWindowTest;

TEST_F(ShopCodeButtons, MakeFillsTheShopCodeBoxAndLogs) {
  WriteText(kMarketingCodeBox, kLink);
  Click("按钮3");
  EXPECT_EQ(kGoldenShopCode, ReadText(kShopCodeBox));
  const std::string log = ReadText("编辑框6");
  EXPECT_NE(-1, IndexOfText(log, "===>>>生成店铺代码完毕！\r\n"));
}

TEST_F(ShopCodeButtons, MakeWithEmptyBoxMakesNothingAndLogsNothing) {
  ASSERT_TRUE(WriteText(kShopCodeBox, "older text"));
  // The box is not shown on this page: a message box says which link it takes.
  MessageBoxAnswerer answer(IDOK);
  Click("按钮3");
  EXPECT_TRUE(answer.answered());
  EXPECT_EQ("older text", ReadText(kShopCodeBox));
  EXPECT_EQ(-1, IndexOfText(ReadText("编辑框6"), "生成店铺代码完毕！"));
}

TEST_F(ShopCodeButtons, CopyPutsTheShopCodeOnTheClipboardAndConfirms) {
  WriteText(kMarketingCodeBox, kLink);
  Click("按钮3");
  const std::string logBefore = ReadText("编辑框6");
  ASSERT_TRUE(PutOnClipboard("stale clipboard text"));
  ASSERT_EQ("stale clipboard text", ClipboardText());
  MessageBoxAnswerer answer(IDOK);
  Click("按钮6");
  EXPECT_TRUE(answer.answered());
  EXPECT_EQ("复制成功,把店铺代码复制到宝贝详情代码编辑页面即可！", answer.text());
  EXPECT_EQ(Main(), answer.owner());
  EXPECT_EQ(kGoldenShopCode, ClipboardText());
  EXPECT_EQ(logBefore, ReadText("编辑框6"));  // copying logs nothing
}

TEST_F(ShopCodeButtons, CopyBeforeAnyShopCodeKeepsTheClipboardAndSaysToMakeItFirst) {
  ASSERT_TRUE(PutOnClipboard("stale clipboard text"));
  ASSERT_EQ("stale clipboard text", ClipboardText());
  MessageBoxAnswerer answer(IDOK);
  Click("按钮6");
  EXPECT_TRUE(answer.answered());
  EXPECT_EQ("还没有店铺代码，请先粘贴优惠券链接并生成店铺代码。", answer.text());
  EXPECT_EQ("stale clipboard text", ClipboardText());
}

TEST_F(ShopCodeButtons, HiddenProcessingPathFillsTheMarketingBoxThenTheCheckWipesIt) {
  WriteText(kProcessingInputBox, kLink);
  Click("按钮1");
  EXPECT_EQ(kTemplate, ReadText(kMarketingCodeBox));
  EXPECT_NE(-1, IndexOfText(ReadText("编辑框6"), "===>>>生成处理代码完毕！\r\n"));
  EXPECT_TRUE(PumpUntil([] { return ReadText(kMarketingCodeBox).empty(); }, 1000));
}

}  // namespace
}  // namespace corvelle::test
