#include <gtest/gtest.h>

#include "app/navigation.h"
#include "app/shop_code.h"
#include "main_window_fixture.h"
#include "support/message_box_answerer.h"

namespace corvelle::test {
namespace {

using Navigation = MainWindowTest;

TEST_F(Navigation, ItemsSwitchPagesAndShowOnlyThatPage) {
  struct Step {
    int item;
    int page;
  } steps[] = {{2, 1}, {2, 1}, {3, 2}, {1, 0}, {1, 0}, {3, 2}, {0, 2}, {5, 2}, {-7, 2}};
  const char* pageBoxes[] = {"外形框1", "外形框2", "外形框5", "外形框4"};
  for (const auto& step : steps) {
    OnNavigationItemClicked(step.item);
    EXPECT_EQ(step.page, CurrentPage(kPagesTabName)) << "item " << step.item;
    for (int page = 0; page < 4; ++page)
      EXPECT_EQ(page == step.page, IsWindowVisible(Control(pageBoxes[page])) != FALSE)
          << "item " << step.item << " page " << page;
  }
}

TEST_F(Navigation, ExitAnsweredNoChangesNothing) {
  OnNavigationItemClicked(2);
  WriteText(kMarketingCodeBox, CouponApplyPrefix() + "1");
  const std::string marketing = ReadText(kMarketingCodeBox);
  MessageBoxAnswerer answer(IDNO);
  OnNavigationItemClicked(kExitItem);
  ASSERT_TRUE(answer.answered());
  EXPECT_EQ("是否退出程序？", answer.text());
  EXPECT_EQ("是否关闭程序？", answer.caption());
  EXPECT_EQ(Main(), answer.owner());
  EXPECT_TRUE(IsWindow(Main()));
  EXPECT_EQ(1, CurrentPage(kPagesTabName));
  EXPECT_EQ(marketing, ReadText(kMarketingCodeBox));
  EXPECT_EQ("", ReadText("编辑框6"));
  EXPECT_TRUE(RecordedEndProgram().exitCodes.empty());
}

TEST_F(Navigation, HelpButtonOpensTheFileNextToTheProgram) {
  // From another current folder: the file is found beside the program, not there.
  char current[MAX_PATH] = {};
  ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, current), 0u);
  char windows[MAX_PATH] = {};
  ASSERT_GT(GetWindowsDirectoryA(windows, MAX_PATH), 0u);
  ASSERT_TRUE(SetCurrentDirectoryA(windows));
  Click("按钮14");
  SetCurrentDirectoryA(current);

  ASSERT_EQ(1u, RecordedShell().files.size());
  const std::string& file = RecordedShell().files[0].first;
  const std::string& folder = RecordedShell().files[0].second;
  EXPECT_EQ(folder + "\\使用说明.txt", file);
  // A full path without a trailing backslash, to the folder this test program is in.
  ASSERT_GE(folder.size(), 4u);
  EXPECT_EQ(":\\", folder.substr(1, 2)) << folder;
  EXPECT_NE('\\', folder.back()) << folder;
  EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA((folder + "\\app_tests.exe").c_str())) << folder;
}

TEST_F(Navigation, LoginButtonOpensTheSellerMarketingPageOverHttps) {
  Click("按钮8");
  ASSERT_EQ(1u, RecordedShell().addresses.size());
  const std::string& address = RecordedShell().addresses[0];
  EXPECT_EQ(0u, address.find("https://"));
  EXPECT_NE(std::string::npos, address.find("/index.htm?spm="));
  EXPECT_EQ(address.size() - 22, address.find("&menu=yhkq&module=yhkq"));
}

}  // namespace
}  // namespace corvelle::test
