#include "app/navigation.h"

#include "app/gui_layer.h"
#include "app/startup.h"

namespace corvelle {

void OnNavigationItemClicked(int item) {
  if (item == kExitItem) {
    ConfirmExit();
    return;
  }
  SetCurrentPage(kPagesTabName, item - 1);  // out-of-range items change nothing
}

void ConfirmExit() {
  if (ShowMessageBox(WindowHandle(""), "是否退出程序？", "是否关闭程序？", MB_YESNO) == IDYES) EndCorvelle(0);
}

// A login page: opened over https.
std::string SellerMarketingAddress() {
  return "https://yingxiao.taobao.com/index.htm?spm=a1z0d.6639537.0.0&menu=yhkq&module=yhkq";
}

void OpenHelpFile() {
  const std::string folder = ProgramFolder();
  // The full path keeps the lookup in the program's folder, whatever the
  // current directory is.
  ShellOpen(folder + "\\使用说明.txt", folder);
}

void OpenSellerMarketingPage() { OpenInBrowser(SellerMarketingAddress()); }

}  // namespace corvelle
