/*
 * Holds the gallery window as data: one row per control with its class, parent, place, text,
 * styles, look and filling, in two tables, one for each page. GalleryWindowLayout builds the
 * tables on its first call and hands out the same object from then on. The window code walks the
 * rows in order to create, fill and skin the controls, derives each control's id from its row's
 * index, and uses the same order for the Tab key. So row order is part of the behaviour: a box
 * stands before its children, an edit box directly before its up-down.
 */
#include "app/gallery_window.h"

#include <commctrl.h>

#include "app/gui_controls.h"

namespace corvelle {
namespace {

using F = GalleryFill;
using L = GalleryLook;

constexpr DWORD kTab = WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_TABSTOP;
// No tab stop here: of the group's radio buttons the first one adds WS_TABSTOP and WS_GROUP in its
// own row, so the group starts with one tab stop.
constexpr DWORD kRadio = BS_AUTORADIOBUTTON;
// ES_AUTOHSCROLL turns word wrap off in a multi-line edit box. Without it the long lines that
// FillLongText writes would wrap, and the horizontal scroll bar would have nothing to scroll.
constexpr DWORD kMultiLineScrolled =
    ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP;
// For the drop-down boxes the height in the table includes the opened list, so 200 there does not
// make the closed box 200 pixels high. WS_VSCROLL gives the list a scroll bar when its items do
// not fit.
constexpr DWORD kCombo = WS_VSCROLL | WS_TABSTOP;
// Fill asks for a tick every 10 units with TBM_SETTICFREQ, a message that needs TBS_AUTOTICKS to
// have an effect.
constexpr DWORD kTrack = TBS_HORZ | TBS_AUTOTICKS | WS_TABSTOP;
constexpr DWORD kListView = LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;
// UDS_AUTOBUDDY takes the previous window in the z-order as the partner, so the table has to list
// the edit box right before its up-down. UDS_ALIGNRIGHT then moves the up-down to that box's right
// edge and takes its width from the box, which is why those rows give 0, 0 as position.
// UDS_SETBUDDYINT writes the number into the box, and UDS_ARROWKEYS lets the up and down keys
// change it.
constexpr DWORD kUpDown = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY;
constexpr DWORD kNumber = ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP;
// Placed by the table, not along the top of its parent.
constexpr DWORD kToolbar = TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NODIVIDER | CCS_NORESIZE | CCS_NOPARENTALIGN;
constexpr DWORD kTree = TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP;

// Child rows use coordinates relative to their parent, which must be an earlier row of the same
// table. Names must be unique over both tables, because the lookup stops at the first match. The
// first table has 54 rows and the second 18, so the ids run from 3000 to 3053 and from 3054 to
// 3071; a row inserted in the middle shifts the ids after it.
GalleryLayout BuildGalleryLayout() {
  GalleryLayout layout;
  layout.title = "Corvelle-Gallery 控件一览";
  // 960 x 700 at (50, 50) fits a 1024 x 768 screen.
  layout.left = 50;
  layout.top = 50;
  // The right column starts at 628 and is 316 wide, so it ends at 944 and leaves 16 pixels, the
  // same margin as on the left.
  layout.width = 960;
  // The skin's title takes 36 pixels at the top and its status bar 25 at the bottom, which leaves
  // 36 to 675 for the controls. The first row starts at 44 and the lowest boxes end at 662 (486 +
  // 176 and 510 + 152).
  layout.height = 700;
  // No system caption or border: the skin draws the frame, as for the main window.
  layout.style = WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
  // Three columns: buttons, check boxes, radios, statics and edits on the
  // left; combo boxes, trackbars, progress bars and the list box in the middle;
  // list view, tree view, IP address, date and the message box on the right.
  layout.controls = {
      // name, class, parent, left, top, width, height, text, style, ex style, look, fill, value, low, high, sel
      {"按钮标题", kLabelClass, nullptr, 16, 44, 200, 18, "按钮", 0, 0, L::Caption},
      {"普通按钮", "Button", nullptr, 16, 64, 68, 28, "普通", BS_PUSHBUTTON | kTab, 0},
      {"样式按钮", "Button", nullptr, 90, 64, 68, 28, "样式", BS_PUSHBUTTON | kTab, 0, L::Styled},
      {"默认按钮", "Button", nullptr, 164, 64, 68, 28, "默认", BS_DEFPUSHBUTTON | kTab, 0},
      {"禁用按钮", "Button", nullptr, 238, 64, 68, 28, "禁用", BS_PUSHBUTTON | kTab, 0, L::Plain, F::Disable},

      {"外形框", kShapeBoxClass, nullptr, 16, 102, 290, 118, "", WS_CLIPSIBLINGS, 0, L::Shape},
      {"复选框未选", "Button", "外形框", 10, 8, 130, 22, "未选中", kCheck, 0},
      {"复选框已选", "Button", "外形框", 10, 34, 130, 22, "已选中", kCheck, 0, L::Plain, F::Check},
      {"复选框禁用", "Button", "外形框", 10, 60, 130, 22, "禁用", kCheck, 0, L::Plain, F::CheckDisable},
      {"复选框发光", "Button", "外形框", 10, 86, 130, 22, "发光标题", kCheck, 0, L::Glow, F::Check},
      {"普通标签", kLabelClass, "外形框", 150, 10, 130, 20, "普通标签", 0, 0, L::Label},
      {"彩色标签", kLabelClass, "外形框", 150, 36, 130, 20, "彩色标签", 0, 0, L::Coloured},
      {"发光标签", kLabelClass, "外形框", 150, 62, 130, 22, "发光标签", 0, 0, L::Glowing},

      {"分组框", "Button", nullptr, 16, 228, 290, 104, "单选按钮", BS_GROUPBOX | WS_CLIPSIBLINGS, 0, L::Group},
      {"单选已选", "Button", "分组框", 12, 22, 130, 22, "已选中", kRadio | WS_GROUP | kTab, 0, L::Plain, F::Check},
      {"单选未选", "Button", "分组框", 12, 48, 130, 22, "未选中", kRadio, 0},
      {"单选禁用", "Button", "分组框", 12, 74, 130, 22, "禁用", kRadio, 0, L::Plain, F::Disable},
      {"单选发光", "Button", "分组框", 150, 22, 130, 22, "发光标题", kRadio, 0, L::Glow},

      {"静态文本", "Static", nullptr, 16, 340, 130, 20, "静态文本", SS_LEFT, WS_EX_TRANSPARENT},
      {"凹陷静态", "Static", nullptr, 156, 340, 150, 20, "凹陷静态", SS_CENTER | SS_SUNKEN, 0},
      {"分隔线", "Static", nullptr, 16, 368, 290, 2, "", SS_ETCHEDHORZ, 0},

      {"编辑框标题", kLabelClass, nullptr, 16, 376, 200, 18, "编辑框", 0, 0, L::Caption},
      {"单行编辑框", "Edit", nullptr, 16, 396, 290, 24, "单行编辑框", ES_AUTOHSCROLL | WS_BORDER | kTab, 0},
      {"立体编辑框", "Edit", nullptr, 16, 426, 290, 24, "立体边框", ES_AUTOHSCROLL | kTab, WS_EX_CLIENTEDGE},
      {"无边框编辑框", "Edit", nullptr, 16, 456, 290, 24, "无边框", ES_AUTOHSCROLL | kTab, 0},
      {"多行编辑框", "Edit", nullptr, 16, 486, 290, 176, "", kMultiLineScrolled, 0, L::Plain, F::LongText, 40},

      {"组合框标题", kLabelClass, nullptr, 322, 44, 200, 18, "组合框", 0, 0, L::Caption},
      {"下拉列表", "ComboBox", nullptr, 322, 64, 290, 200, "", CBS_DROPDOWNLIST | kCombo, 0, L::Plain, F::ComboItems,
       2},
      {"下拉组合框", "ComboBox", nullptr, 322, 94, 290, 200, "", CBS_DROPDOWN | CBS_AUTOHSCROLL | kCombo, 0, L::Plain,
       F::ComboItems, -1},
      {"简单组合框", "ComboBox", nullptr, 322, 124, 290, 100, "",
       CBS_SIMPLE | CBS_AUTOHSCROLL | CBS_NOINTEGRALHEIGHT | kCombo, 0, L::Plain, F::ComboItems, 0},

      {"滑块标题", kLabelClass, nullptr, 322, 232, 200, 18, "滑块", 0, 0, L::Caption},
      {"滑块零", TRACKBAR_CLASSA, nullptr, 322, 250, 240, 30, "", kTrack, 0, L::Plain, F::TrackbarRange, 0, 0, 100},
      {"滑块中", TRACKBAR_CLASSA, nullptr, 322, 282, 240, 30, "", kTrack, 0, L::Plain, F::TrackbarRange, 50, 0, 100},
      {"滑块满", TRACKBAR_CLASSA, nullptr, 322, 314, 240, 30, "", kTrack, 0, L::Plain, F::TrackbarRange, 100, 0, 100},
      {"滑块选区", TRACKBAR_CLASSA, nullptr, 322, 346, 240, 30, "", kTrack | TBS_ENABLESELRANGE, 0, L::Plain,
       F::TrackbarSelect, 60, 0, 100, 20, 70},
      {"竖滑块", TRACKBAR_CLASSA, nullptr, 572, 250, 40, 126, "", TBS_VERT | TBS_AUTOTICKS | kTab, 0, L::Plain,
       F::TrackbarRange, 30, 0, 100},

      {"进度条标题", kLabelClass, nullptr, 322, 384, 200, 18, "进度条", 0, 0, L::Caption},
      {"进度零", PROGRESS_CLASSA, nullptr, 322, 402, 240, 16, "", 0, 0, L::Plain, F::ProgressRange, 0, 0, 100},
      {"进度半", PROGRESS_CLASSA, nullptr, 322, 424, 240, 16, "", 0, 0, L::Plain, F::ProgressRange, 50, 0, 100},
      {"进度满", PROGRESS_CLASSA, nullptr, 322, 446, 240, 16, "", 0, 0, L::Plain, F::ProgressRange, 100, 0, 100},
      {"进度区间", PROGRESS_CLASSA, nullptr, 322, 468, 240, 16, "", 0, 0, L::Plain, F::ProgressRange, 70, 20, 120},
      {"竖进度", PROGRESS_CLASSA, nullptr, 572, 402, 40, 82, "", PBS_VERTICAL, 0, L::Plain, F::ProgressRange, 60, 0,
       100},

      {"列表框标题", kLabelClass, nullptr, 322, 492, 200, 18, "列表框", 0, 0, L::Caption},
      {"列表框", "ListBox", nullptr, 322, 510, 290, 152, "",
       LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | kTab, 0, L::Plain, F::ListBoxItems, 30},

      {"列表视图标题", kLabelClass, nullptr, 628, 44, 200, 18, "列表视图", 0, 0, L::Caption},
      {"列表视图", WC_LISTVIEWA, nullptr, 628, 64, 316, 200, "", kListView, 0, L::Plain, F::ListViewRows, 60},
      {"树视图标题", kLabelClass, nullptr, 628, 272, 200, 18, "树视图", 0, 0, L::Caption},
      {"树视图", WC_TREEVIEWA, nullptr, 628, 290, 316, 180, "", kTree, 0, L::Plain, F::TreeItems},
      {"地址日期标题", kLabelClass, nullptr, 628, 478, 200, 18, "IP 地址与日期", 0, 0, L::Caption},
      {"IP地址", WC_IPADDRESSA, nullptr, 628, 498, 160, 24, "", kTab, 0, L::Plain, F::IpAddress, 10},
      {"日期", DATETIMEPICK_CLASSA, nullptr, 796, 498, 148, 24, "", DTS_SHORTDATEFORMAT | kTab, 0, L::Plain, F::Date,
       20260618},
      {"消息框按钮", "Button", nullptr, 628, 534, 150, 30, "打开消息框", BS_PUSHBUTTON | kTab, 0, L::Styled},
      {"说明", kLabelClass, nullptr, 628, 574, 316, 20, "关闭本窗口即结束程序", 0, 0, L::Coloured},
      // On both pages, below the right column.
      {"页面切换", WC_TABCONTROLA, nullptr, 628, 604, 316, 28, "", WS_CLIPSIBLINGS | kTab, 0, L::Tabs, F::PageTabs},
  };
  // Above the tab strip: list view and up-downs on the left; toolbar, image
  // panel and navigation bar on the right.
  layout.secondPage = {
      {"第二页", kShapeBoxClass, nullptr, 8, 40, 944, 556, "", WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, L::Page},
      {"排序标题", kLabelClass, "第二页", 8, 4, 440, 18, "列表视图：点列标题排序，拖动分隔线改列宽", 0, 0, L::Caption},
      {"排序列表", WC_LISTVIEWA, "第二页", 8, 24, 440, 300, "", kListView, 0, L::Plain, F::ListViewRows, 24},

      {"微调标题", kLabelClass, "第二页", 8, 340, 440, 18, "微调按钮", 0, 0, L::Caption},
      {"数量编辑框", "Edit", "第二页", 8, 362, 110, 24, "5", kNumber, 0},
      {"数量微调", UPDOWN_CLASSA, "第二页", 0, 0, 18, 24, "", kUpDown, 0, L::Plain, F::UpDownRange, 5, 0, 99},
      {"折扣编辑框", "Edit", "第二页", 138, 362, 110, 24, "80", kNumber, 0},
      {"折扣微调", UPDOWN_CLASSA, "第二页", 0, 0, 18, 24, "", kUpDown, 0, L::Plain, F::UpDownRange, 80, 0, 100},
      {"横向编辑框", "Edit", "第二页", 268, 362, 110, 24, "3", kNumber, 0},
      {"横向微调", UPDOWN_CLASSA, "第二页", 0, 0, 30, 24, "", kUpDown | UDS_HORZ, 0, L::Plain, F::UpDownRange, 3, 1,
       10},
      {"微调说明", kLabelClass, "第二页", 8, 394, 440, 20, "点箭头，或在框里按上下键", 0, 0, L::Label},

      {"工具栏标题", kLabelClass, "第二页", 480, 4, 440, 18, "工具栏", 0, 0, L::Caption},
      {"工具栏", TOOLBARCLASSNAMEA, "第二页", 480, 24, 440, 30, "", kToolbar, 0},
      {"操作记录", kLabelClass, "第二页", 480, 60, 440, 20, "点一个工具栏按钮试试", 0, 0, L::Coloured},

      {"图片标题", kLabelClass, "第二页", 480, 92, 440, 18, "图片面板", 0, 0, L::Caption},
      {"图片面板", kCanvasClass, "第二页", 480, 112, 220, 120, "", 0, 0},

      {"导航标题", kLabelClass, "第二页", 480, 248, 440, 18, "导航栏：“更多”的右侧小块打开菜单", 0, 0, L::Caption},
      {"导航栏", kCanvasClass, "第二页", 480, 268, 440, 90, "", 0, 0},
  };
  return layout;
}

}  // namespace

const GalleryLayout& GalleryWindowLayout() {
  // Built once, on the first call, and kept until the program ends. It is const, so the tables do
  // not move or change, and pointers to their rows, such as those FindGallerySpec returns, stay
  // valid.
  static const GalleryLayout layout = BuildGalleryLayout();
  return layout;
}

}  // namespace corvelle
