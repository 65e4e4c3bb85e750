#pragma once
#include <string>

namespace corvelle {

constexpr const char kPagesTabName[] = "选择夹1";
constexpr int kExitItem = 4;

// Click callback of the navigation bar: item numbers from 1.
void OnNavigationItemClicked(int item);
// "是否退出程序？" with Yes/No; Yes ends the program at once.
void ConfirmExit();

std::string SellerMarketingAddress();
void OpenHelpFile();             // "使用说明"
void OpenSellerMarketingPage();  // "点击登陆淘宝(请使用子账户)"

}  // namespace corvelle
