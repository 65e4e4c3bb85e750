#pragma once
#include <string>

namespace corvelle {

constexpr const char kPagesTabName[] = "选择夹1";
constexpr int kExitItem = 4;

// Click callback of the navigation bar: item numbers from 1.
void OnNavigationItemClicked(int item);
// "是否退出程序？" with Yes/No; Yes ends the program at once, otherwise the
// bar's selection goes back to the item of the page shown.
void ConfirmExit();
// Shows page `page` (from 0) and selects its navigation item, as a click on
// that item would, without the bar's click callback.
void ShowPage(int page);
// Selects the navigation item of the page shown, without the click callback.
void SelectItemOfShownPage();

std::string SellerMarketingAddress();
// "使用说明.txt" in the program's folder.
std::string HelpFilePath();
// "使用说明": opens the help file, or shows the help page when there is none.
void OpenHelpFile();
void OpenSellerMarketingPage();  // "点击登陆淘宝(请使用子账户)"

}  // namespace corvelle
