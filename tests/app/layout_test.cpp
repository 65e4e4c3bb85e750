/*
 * Compares the running main window with the table from MainWindowLayout() and with literal numbers
 * and texts, so a slip in either the window or the table shows. Tests find controls by name
 * through the fixture's Control() and ask Windows for class, style, text and place. Control places
 * are read in screen coordinates and mapped to the parent's client area, which is what the
 * expected numbers use. The fixture puts the shared window back on its first page before each
 * test; the picture test then changes page and counts painted pixels.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "app/layout.h"
#include "main_window_fixture.h"
#include "support/message_pump.h"
#include "support/pixels.h"

namespace corvelle::test {
namespace {

using Layout = MainWindowTest;

const char* ExpectedClass(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button: return "Button";
    case ControlKind::EditBox: return "Edit";
    case ControlKind::TabControl: return "SysTabControl32";
    case ControlKind::Label: return "CorvelleLabel";
    case ControlKind::ShapeBox: return "CorvelleShapeBox";
    case ControlKind::Canvas: return "CorvelleCanvas";
    case ControlKind::PictureBox: return "CorvellePictureBox";
    case ControlKind::WebBrowser: return "CorvelleBrowserBox";
    case ControlKind::Timer: return "";
  }
  // Reached only by a value outside the kinds listed above.
  return "";
}

// Holds at most 2047 bytes plus the terminator, so longer text comes back cut. The zeroed buffer
// gives an empty string when there is no text.
std::string TextOf(HWND hwnd) {
  char buffer[2048] = {};
  GetWindowTextA(hwnd, buffer, sizeof(buffer));
  return buffer;
}

TEST_F(Layout, MainWindowIsAFramelessPopupAtItsPlace) {
  RECT rect;
  GetWindowRect(Main(), &rect);
  EXPECT_EQ(50, rect.left);
  EXPECT_EQ(50, rect.top);
  EXPECT_EQ(856, rect.right - rect.left);
  EXPECT_EQ(645, rect.bottom - rect.top);
  const LONG_PTR style = GetWindowLongPtrA(Main(), GWL_STYLE);
  // WS_CAPTION spans two style bits, one of them WS_BORDER; a result of zero means that none of
  // the frame bits is set.
  EXPECT_EQ(0, style & (WS_CAPTION | WS_THICKFRAME | WS_BORDER));
  EXPECT_NE(0, style & WS_MINIMIZEBOX);
  EXPECT_NE(0, style & WS_MAXIMIZEBOX);
  // Position 0 means the title starts with this text; whatever follows it is left open.
  EXPECT_EQ(0u, TextOf(Main()).find("Corvellev2.0-Tessary "));
  EXPECT_TRUE(IsWindowVisible(Main()));
  // A null module name means the running executable, so the icon must be linked into the test
  // program itself.
  EXPECT_NE(nullptr, LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(129)));
}

TEST_F(Layout, EveryControlExistsWithItsClassParentPlaceAndText) {
  for (const ControlSpec& spec : MainWindowLayout().controls) {
    SCOPED_TRACE(spec.name);
    HWND hwnd = Control(spec.name);
    // A timer has no window, so there is no class, place or text to compare.
    if (spec.kind == ControlKind::Timer) {
      EXPECT_EQ(nullptr, hwnd);
      continue;
    }
    ASSERT_NE(nullptr, hwnd);
    char className[64] = {};
    GetClassNameA(hwnd, className, sizeof(className));
    EXPECT_STRCASEEQ(ExpectedClass(spec.kind), className);
    HWND parent = spec.parent ? Control(spec.parent) : Main();
    EXPECT_EQ(parent, GetParent(hwnd));
    RECT rect;
    GetWindowRect(hwnd, &rect);
    // The RECT is passed as two POINTs, its top-left and bottom-right corners, and a null source
    // window means screen coordinates.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(spec.left, rect.left);
    EXPECT_EQ(spec.top, rect.top);
    EXPECT_EQ(spec.width, rect.right - rect.left);
    EXPECT_EQ(spec.height, rect.bottom - rect.top);
    EXPECT_EQ(spec.text, TextOf(hwnd));
  }
}

// Key controls against their literal places and texts, so that a wrong
// number in the layout table shows here.
TEST_F(Layout, KeyControlsSitAtTheirPlacesWithTheirTexts) {
  struct Case {
    const char* name;
    const char* parent;  // nullptr: the main window
    RECT rect;           // left, top, right, bottom in the parent's client area
    const char* text;
  };
  // Right and bottom are edges, not sizes: 按钮3 from (54, 176) to (154, 206) is 100 wide and 30
  // high.
  const Case cases[] = {
      {"选择夹1", nullptr, {0, 87, 856, 623}, ""},
      {"导航画板", nullptr, {34, 24, 486, 109}, ""},
      {"外形框2", "选择夹1", {2, 24, 855, 529}, ""},
      {"按钮3", "外形框8", {54, 176, 154, 206}, "生成店铺代码"},
      {"按钮6", "外形框8", {219, 176, 319, 206}, "复制店铺代码"},
      {"按钮8", "外形框8", {46, 16, 350, 48}, "点击登陆淘宝(请使用子账户)"},
      {"编辑框2", "外形框3", {74, 19, 424, 86}, ""},
      {"编辑框3", "外形框3", {73, 131, 423, 206}, ""},
      {"标签1", "外形框3", {8, 16, 72, 40}, "营销代码："},
      {"编辑框6", "外形框2", {8, 267, 846, 489}, ""},
      {"按钮14", "外形框1", {632, 360, 728, 392}, "使用说明"},
      {"图片框5", "外形框5", {56, 266, 511, 386}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND hwnd = Control(c.name);
    ASSERT_NE(nullptr, hwnd);
    HWND parent = c.parent ? Control(c.parent) : Main();
    ASSERT_EQ(parent, GetParent(hwnd));
    RECT rect;
    GetWindowRect(hwnd, &rect);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(c.rect.left, rect.left);
    EXPECT_EQ(c.rect.top, rect.top);
    EXPECT_EQ(c.rect.right, rect.right);
    EXPECT_EQ(c.rect.bottom, rect.bottom);
    EXPECT_EQ(c.text, TextOf(hwnd));
  }
  // The long labels; the questions end in contact lines of our own.
  EXPECT_EQ(
      "功能概述：\r\n\r\n\r\n1.支持实时对访问店铺的顾客发送优惠券 \r\n\r\n2.支持的营销方式有优惠券 \r\n\r\n"
      "3.支持任何浏览器访问\r\n\r\n4.一键设置好就可以实现对访客发送优惠券（无需挂机）\r\n",
      TextOf(Control("标签45")));
  EXPECT_EQ(
      "操作说明：\r\n\r\n1.请先登录淘宝！\r\n\r\n2.选择你要创建的优惠券类型,然后并设置好优惠券\r\n\r\n"
      "3.复制创建好的优惠券代码,生成店铺代码即可.\r\n\r\n",
      TextOf(Control("标签38")));
  EXPECT_EQ(0u, TextOf(Control("标签51"))
                    .find("● (1、)为什么访问了没有收到优惠券？\r\n    \r\n● 答：因为只有登陆了在访问才会收到 \r\n"));
}

TEST_F(Layout, EditBoxesHaveTheirStyles) {
  struct Case {
    const char* name;
    // Every bit of `on` must be set and every bit of `off` clear; an `off` of 0 asks for nothing.
    LONG_PTR on, off;
  } cases[] = {
      {"编辑框2", ES_MULTILINE, ES_READONLY},    {"编辑框3", ES_MULTILINE | ES_READONLY, 0},
      {"编辑框1", ES_MULTILINE, ES_READONLY},    {"编辑框6", ES_MULTILINE | WS_VSCROLL, ES_READONLY},
      {"编辑框5", ES_AUTOHSCROLL, ES_MULTILINE},
  };
  for (const auto& c : cases) {
    const LONG_PTR style = GetWindowLongPtrA(Control(c.name), GWL_STYLE);
    // Comparing with the whole mask matters for pairs such as ES_MULTILINE | WS_VSCROLL, where a
    // nonzero test would pass with one bit alone.
    EXPECT_EQ(c.on, style & c.on) << c.name;
    EXPECT_EQ(0, style & c.off) << c.name;
  }
  EXPECT_NE(0, GetWindowLongPtrA(Control("编辑框6"), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

TEST_F(Layout, FirstPageIsCurrentAndOnlyItsControlsShow) {
  HWND tab = Control("选择夹1");
  EXPECT_EQ(4, SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
  EXPECT_EQ(0, SendMessageA(tab, TCM_GETCURSEL, 0, 0));
  const char* titles[] = {"首页", "优惠券设置", "使用帮助", "子账户登录"};
  for (int i = 0; i < 4; ++i) {
    char text[64] = {};
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = sizeof(text);
    SendMessageA(tab, TCM_GETITEMA, i, reinterpret_cast<LPARAM>(&item));
    EXPECT_STREQ(titles[i], text);
  }
  for (const ControlSpec& spec : MainWindowLayout().controls) {
    // Only direct children of the tab are checked, because a control deeper down is visible only
    // if its containers are. The names are compared by content, as equal literals may have
    // different addresses.
    if (!spec.parent || std::strcmp(spec.parent, "选择夹1") != 0) continue;
    EXPECT_EQ(spec.page == 0, IsWindowVisible(Control(spec.name)) != FALSE) << spec.name;
  }
}

TEST_F(Layout, ControlsPlacedOutsideTheirParentsAreNeverOnScreen) {
  for (const char* name : {"编辑框1", "标签2", "按钮1", "超文本浏览框1", "标签4"}) {
    HWND hwnd = Control(name);
    ASSERT_NE(nullptr, hwnd) << name;
    RECT own, parent, overlap;
    GetWindowRect(hwnd, &own);
    GetClientRect(GetParent(hwnd), &parent);
    // The parent's client area goes to screen coordinates, where `own` already is. A child is
    // clipped to that area, so no overlap means nothing of it can be drawn.
    MapWindowPoints(GetParent(hwnd), nullptr, reinterpret_cast<POINT*>(&parent), 2);
    EXPECT_FALSE(IntersectRect(&overlap, &own, &parent)) << name;
  }
}

// Pixels of the square of side 2 * half + 1 around `centre` within `tolerance` of `colour`.
int CountNear(const Pixels& grid, POINT centre, int half, COLORREF colour, int tolerance) {
  int count = 0;
  // Clamping keeps the loops inside the capture, so a square over the edge counts fewer pixels.
  // The explicit <int> is needed because POINT holds LONGs, which std::max and std::min would not
  // match with int.
  for (int y = std::max<int>(centre.y - half, 0); y <= std::min<int>(centre.y + half, grid.height - 1); ++y) {
    for (int x = std::max<int>(centre.x - half, 0); x <= std::min<int>(centre.x + half, grid.width - 1); ++x) {
      if (ChannelDistance(grid.At(x, y), colour) <= tolerance) ++count;
    }
  }
  return count;
}

TEST_F(Layout, PictureBoxesShowTheirIllustrations) {
  // Each illustration, scaled to fit its box and centred, has a blue numbered
  // disc (#3379B5, radius 18) at its (40, 40) and a near-white card round its
  // (150, 60); the points are those at the box's scale. The page behind is a
  // pale blue, 24 away from white.
  struct Case {
    // For 图片框1 the scale is 160 / 256 = 0.625: the disc is at 40 * 0.625 + 12 = 37 across and 25
    // down, the card at 93.75 + 12, about 105, across and 37.5, about 37, down.
    const char* name;
    POINT disc;
    POINT card;
  } cases[] = {
      {"图片框1", {37, 25}, {105, 37}},   // 295 x 256 at 160 / 256 from x 12
      {"图片框2", {80, 24}, {145, 36}},   // 268 x 269 at 160 / 269 from x 56
      {"图片框4", {20, 37}, {74, 46}},    // 452 x 255 at 224 / 452 from y 17
      {"图片框5", {107, 26}, {178, 39}},  // 453 x 186 at 120 / 186 from x 81
  };
  // The fixture starts on page 0, where the container of 图片框5 is hidden; it shows on page 2.
  SetCurrentPage("选择夹1", 2);
  for (const Case& c : cases) {
    HWND box = Control(c.name);
    ASSERT_NE(nullptr, box) << c.name;
    // RDW_UPDATENOW paints before the call returns, so the capture needs no message pumping.
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const Pixels shown = CaptureClient(box);
    // The card's square reaches 5 pixels right of its centre; in a narrower capture it would be
    // clamped and the count below would mislead.
    ASSERT_GT(shown.width, c.card.x + 5) << c.name;
    // Disc blue makes up much of the 13 x 13 square round the disc's centre
    // (its white number the rest); the 11 x 11 square round the card point is
    // near white throughout.
    EXPECT_GE(CountNear(shown, c.disc, 6, RGB(0x33, 0x79, 0xB5), 40), 40) << c.name;
    // 115 of the 121 pixels must match, leaving room for 6 strays. A tolerance of 12 keeps out the
    // page's pale blue, which is 24 away from white.
    EXPECT_GE(CountNear(shown, c.card, 5, RGB(255, 255, 255), 12), 115) << c.name;
  }
}

}  // namespace
}  // namespace corvelle::test
