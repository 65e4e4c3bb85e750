#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>

#include "app/navigation.h"
#include "app/shop_code.h"
#include "app/startup_widgets.h"
#include "main_window_fixture.h"
#include "support/message_box_answerer.h"
#include "widgets/navigation_bar.h"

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

int SelectedItem() { return MainNavigationBar()->SelectedItem(); }

// The bar's selection is the page shown from the start: a first click on
// "退出系统" is a click on an item that is not selected, so it asks.
TEST_F(Navigation, StartUpSelectsTheWelcomeItem) {
  EXPECT_EQ(1, SelectedItemAtStart());
  ShowPage(0);
  MessageBoxAnswerer answer(IDNO);
  ClickNavigationItem(kExitItem);
  EXPECT_TRUE(answer.answered());
}

// However the question ends without a Yes, the selection goes back to the item
// of the page shown, and the next click on "退出系统" asks again.
TEST_F(Navigation, ExitNotConfirmedSelectsTheShownPagesItemAgain) {
  struct Case {
    const char* name;
    int answer;    // what the box returns
    bool realBox;  // the skinned box, answered by its button; else a stand-in
  } cases[] = {{"No", IDNO, true}, {"closed", IDCANCEL, false}, {"no box", 0, false}};
  ShellActions& shell = CurrentShellActions();
  const auto realBox = shell.messageBox;
  for (const Case& c : cases) {
    for (int item : {2, 3, 1}) {
      ShowPage(0);
      ClickNavigationItem(item);
      ASSERT_EQ(item - 1, CurrentPage(kPagesTabName));
      for (int round = 0; round < 2; ++round) {
        int asked = 0;
        std::unique_ptr<MessageBoxAnswerer> answerer;
        if (c.realBox) {
          answerer = std::make_unique<MessageBoxAnswerer>(c.answer);
        } else {
          shell.messageBox = [&asked, &c](HWND, const char*, const char*, UINT) {
            ++asked;
            return c.answer;
          };
        }
        ClickNavigationItem(kExitItem);
        shell.messageBox = realBox;
        EXPECT_EQ(1, c.realBox ? (answerer->answered() ? 1 : 0) : asked) << c.name << " item " << item;
        EXPECT_EQ(item - 1, CurrentPage(kPagesTabName)) << c.name << " item " << item;
        EXPECT_EQ(item, SelectedItem()) << c.name << " item " << item;
        EXPECT_EQ(1, MainNavigationBar()->IsSelected(item)) << c.name << " item " << item;
        EXPECT_EQ(0, MainNavigationBar()->IsSelected(kExitItem)) << c.name << " item " << item;
      }
    }
  }
}

// The help file, made for a test beside the program and removed after it.
class HelpFile {
 public:
  HelpFile() {
    std::FILE* file = std::fopen(HelpFilePath().c_str(), "wb");
    if (file != nullptr) {
      std::fputs("help\r\n", file);
      std::fclose(file);
    }
  }
  ~HelpFile() { std::remove(HelpFilePath().c_str()); }
  HelpFile(const HelpFile&) = delete;
  HelpFile& operator=(const HelpFile&) = delete;
};

bool HelpFileExists() { return GetFileAttributesA(HelpFilePath().c_str()) != INVALID_FILE_ATTRIBUTES; }

TEST_F(Navigation, HelpButtonOpensTheFileNextToTheProgram) {
  // From another current folder: the file is found beside the program, not there.
  char current[MAX_PATH] = {};
  ASSERT_GT(GetCurrentDirectoryA(MAX_PATH, current), 0u);
  char windows[MAX_PATH] = {};
  ASSERT_GT(GetWindowsDirectoryA(windows, MAX_PATH), 0u);
  ShowPage(0);
  HelpFile helpFile;
  ASSERT_TRUE(HelpFileExists());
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
  EXPECT_EQ(0, CurrentPage(kPagesTabName));
  EXPECT_EQ(1, SelectedItem());
}

// The program does not ship the file: without it "使用说明" shows the help
// page and selects its item, as a click on "使用帮助" would.
TEST_F(Navigation, HelpButtonWithoutTheFileShowsTheHelpPage) {
  ShowPage(0);
  ASSERT_FALSE(HelpFileExists());
  Click("按钮14");
  EXPECT_TRUE(RecordedShell().files.empty());
  EXPECT_EQ(2, CurrentPage(kPagesTabName));
  EXPECT_FALSE(IsWindowVisible(Control("外形框1")));
  EXPECT_TRUE(IsWindowVisible(Control("外形框5")));
  EXPECT_EQ(3, SelectedItem());
  // A click on the welcome item goes back, as after any other page change.
  ClickNavigationItem(1);
  EXPECT_EQ(0, CurrentPage(kPagesTabName));
  EXPECT_EQ(1, SelectedItem());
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
