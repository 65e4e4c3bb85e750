#include "app/layout.h"

namespace corvelle {
namespace {

constexpr DWORD kMultiLine = ES_MULTILINE | ES_AUTOVSCROLL | WS_BORDER;
constexpr DWORD kRunLog = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;

const char kQuestionsAndAnswers[] =
    "● (1、)为什么访问了没有收到优惠券？\r\n    \r\n"
    "● 答：因为只有登陆了在访问才会收到 \r\n    \r\n"
    "● (2、)软件需要全天运行软件才可以实时发送么？\r\n    \r\n"
    "● 答：设置完毕就可以关闭软件了,离线也可以实时发送！\r\n    \r\n"
    "● 最新版：V2.0\r\n    \r\n"
    "● 销售咨询：400-820-6688（工作日 9:00-18:00）\r\n"
    "● 技术支持：support@corvelle.cn\r\n";

const char kFeatureOverview[] =
    "功能概述：\r\n\r\n\r\n"
    "1.支持实时对访问店铺的顾客发送优惠券 \r\n\r\n"
    "2.支持的营销方式有优惠券 \r\n\r\n"
    "3.支持任何浏览器访问\r\n\r\n"
    "4.一键设置好就可以实现对访客发送优惠券（无需挂机）\r\n";

const char kOperatingSteps[] =
    "操作说明：\r\n\r\n"
    "1.请先登录淘宝！\r\n\r\n"
    "2.选择你要创建的优惠券类型,然后并设置好优惠券\r\n\r\n"
    "3.复制创建好的优惠券代码,生成店铺代码即可.\r\n\r\n";

const char kContactLine[] = "销售与技术支持：400-820-6688    support@corvelle.cn";

const char kSellerMarketingHome[] = "https://yingxiao.taobao.com/index.htm";

using K = ControlKind;

WindowLayout BuildMainWindowLayout() {
  WindowLayout layout;
  layout.title = "Corvellev2.0-Tessary 客服热线：400-820-6688";
  layout.left = 50;
  layout.top = 50;
  layout.width = 856;
  layout.height = 645;
  // No system caption or border: the skin draws the frame.
  layout.style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
  layout.iconResourceId = 129;
  layout.tabPageTitles = {"首页", "优惠券设置", "使用帮助", "子账户登录"};
  layout.controls = {
      // name            kind          parent      page  left  top   w    h    text
      {"时钟1", K::Timer, nullptr, -1, 784, 40, 32, 32, "", 0, 0, 0},
      {"画板1", K::Canvas, nullptr, -1, 568, 24, 192, 50, "", 0, 0, 0},
      {"导航画板", K::Canvas, nullptr, -1, 34, 24, 452, 85, "", 0, 0, 0},
      {"标签4", K::Label, nullptr, -1, 880, -24, 80, 24, "", 0, 0, 0},
      {"选择夹1", K::TabControl, nullptr, -1, 0, 87, 856, 536, "", 0, 0, 0},
      {"超文本浏览框1", K::WebBrowser, "选择夹1", 0, 1176, -4, 840, 496, "", 0, 0, 0},
      {"外形框1", K::ShapeBox, "选择夹1", 0, 1, 30, 853, 499, "", 0, 0, 0},
      {"标签51", K::Label, "外形框1", -1, 24, 24, 343, 200, kQuestionsAndAnswers, 0, 0, 0},
      {"标签45", K::Label, "外形框1", -1, 520, 48, 311, 152, kFeatureOverview, 0, 0, 0},
      {"按钮14", K::Button, "外形框1", -1, 632, 360, 96, 32, "使用说明", 0, 0, 0},
      {"标签48", K::Label, "外形框1", -1, 40, 408, 736, 4, "", SS_ETCHEDHORZ, 0, 0},
      {"标签46", K::Label, "外形框1", -1, 208, 431, 392, 32, kContactLine, 0, 0, 0},
      {"外形框2", K::ShapeBox, "选择夹1", 1, 2, 24, 853, 505, "", 0, 0, 0},
      {"标签7", K::Label, "外形框2", -1, 30, 1, 72, 23, "优惠券创建：", 0, 0, 0},
      {"标签8", K::Label, "外形框2", -1, 423, 3, 95, 16, "优惠券代码设置：", 0, 0, 0},
      {"外形框8", K::ShapeBox, "外形框2", -1, 8, 11, 400, 224, "", 0, 0, 0},
      {"按钮8", K::Button, "外形框8", -1, 46, 16, 304, 32, "点击登陆淘宝(请使用子账户)", 0, 0, 0},
      {"标签38", K::Label, "外形框8", -1, 64, 59, 271, 108, kOperatingSteps, 0, 0, 0},
      {"按钮3", K::Button, "外形框8", -1, 54, 176, 100, 30, "生成店铺代码", 0, 0, 0},
      {"按钮6", K::Button, "外形框8", -1, 219, 176, 100, 30, "复制店铺代码", 0, 0, 0},
      {"按钮1", K::Button, "外形框8", -1, -312, 280, 100, 30, "生成处理代码", 0, 0, 0},
      {"外形框3", K::ShapeBox, "外形框2", -1, 414, 11, 430, 225, "", 0, 0, 0},
      {"标签1", K::Label, "外形框3", -1, 8, 16, 64, 24, "营销代码：", 0, 0, 0},
      {"编辑框2", K::EditBox, "外形框3", -1, 74, 19, 350, 67, "", kMultiLine, 0, 0},
      {"标签3", K::Label, "外形框3", -1, 9, 128, 63, 24, "店铺代码：", 0, 0, 0},
      {"编辑框3", K::EditBox, "外形框3", -1, 73, 131, 350, 75, "", kMultiLine | ES_READONLY, 0, 0},
      {"编辑框1", K::EditBox, "外形框3", -1, 1209, -196, 350, 24, "", kMultiLine, 0, 0},
      {"标签2", K::Label, "外形框3", -1, 1232, -238, 64, 16, "处理代码：", 0, 0, 0},
      {"标签15", K::Label, "外形框2", -1, 8, 238, 96, 26, "运行记录：", 0, 0, 0},
      {"编辑框6", K::EditBox, "外形框2", -1, 8, 267, 838, 222, "", kRunLog, WS_EX_CLIENTEDGE, 0},
      {"外形框5", K::ShapeBox, "选择夹1", 2, 1, 22, 853, 507, "", 0, 0, 0},
      {"标签10", K::Label, "外形框5", -1, 59, 47, 71, 24, "生成优惠券：", 0, 0, 0},
      {"编辑框5", K::EditBox, "外形框5", -1, 136, 48, 488, 24, kSellerMarketingHome, ES_AUTOHSCROLL | WS_BORDER, 0, 0},
      {"标签9", K::Label, "外形框5", -1, 59, 80, 72, 24, "第二步：", 0, 0, 0},
      {"图片框1", K::PictureBox, "外形框5", -1, 56, 106, 208, 160, "", 0, 0, 201},
      {"图片框2", K::PictureBox, "外形框5", -1, 264, 106, 271, 160, "", 0, 0, 202},
      {"图片框4", K::PictureBox, "外形框5", -1, 528, 106, 224, 160, "", 0, 0, 203},
      {"图片框5", K::PictureBox, "外形框5", -1, 56, 266, 455, 120, "", 0, 0, 204},
      {"标签21", K::Label, "外形框5", -1, 100, 334, 440, 32, "", 0, 0, 0},
      {"外形框4", K::ShapeBox, "选择夹1", 3, 1, 27, 853, 502, "", 0, 0, 0},
      {"标签6", K::Label, "外形框4", -1, 380, 470, 456, 16, "", 0, 0, 0},
  };
  return layout;
}

}  // namespace

const WindowLayout& MainWindowLayout() {
  static const WindowLayout layout = BuildMainWindowLayout();
  return layout;
}

}  // namespace corvelle
