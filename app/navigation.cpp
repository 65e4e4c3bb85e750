#include "app/navigation.h"

#include "app/gui_layer.h"
#include "app/startup.h"
#include "app/startup_widgets.h"
#include "widgets/navigation_bar.h"

namespace corvelle {
namespace {

constexpr int kHelpPage = 2;

bool IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

void OnNavigationItemClicked(int item) {
  if (item == kExitItem) {
    ConfirmExit();
    return;
  }
  SetCurrentPage(kPagesTabName, item - 1);  // out-of-range items change nothing
}

void SelectItemOfShownPage() {
  // Page n is item n + 1. Selecting does not call the bar's click callback.
  if (NavigationBar* bar = MainNavigationBar()) bar->SelectItem(CurrentPage(kPagesTabName) + 1, 1);
}

void ShowPage(int page) {
  if (SetCurrentPage(kPagesTabName, page)) SelectItemOfShownPage();
}

void ConfirmExit() {
  if (ShowMessageBox(WindowHandle(""), "是否退出程序？", "是否关闭程序？", MB_YESNO) == IDYES) EndCorvelle(0);
  // Not leaving: the bar shows the page that is still shown, so that the next
  // click on "退出系统" asks again.
  SelectItemOfShownPage();
}

// A login page: opened over https.
std::string SellerMarketingAddress() {
  return "https://yingxiao.taobao.com/index.htm?spm=a1z0d.6639537.0.0&menu=yhkq&module=yhkq";
}

std::string HelpFilePath() { return ProgramFolder() + "\\使用说明.txt"; }

void OpenHelpFile() {
  const std::string folder = ProgramFolder();
  // The full path keeps the lookup in the program's folder, whatever the
  // current directory is.
  const std::string file = HelpFilePath();
  // The program does not ship the file; without it the help page helps instead.
  if (!IsFile(file)) {
    ShowPage(kHelpPage);
    return;
  }
  ShellOpen(file, folder);
}

void OpenSellerMarketingPage() { OpenInBrowser(SellerMarketingAddress()); }

}  // namespace corvelle
