// The control gallery, opened in-process as the program opens it: every
// control of its table exists with its class, each is taken by the skin of
// its class where that skin is registered, key controls show their skinned
// looks, the message-box button shows the skinned box, closing ends the
// program only when asked to, its second page is made when first shown and
// its controls work there (sorting, up-downs, toolbar, menus, keys), and many
// lives of the window, both pages shown, give back every object they take.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/gallery_second_page.h"
#include "app/gallery_window.h"
#include "app/startup.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "skin/control_dispatch.h"
#include "skin/skin_state.h"
#include "support/gdi_object_probe.h"
#include "support/message_box_answerer.h"
#include "support/message_pump.h"
#include "support/pixels.h"
#include "support/screen_pixels.h"
#include "widgets/image_panel.h"
#include "widgets/navigation_bar.h"
#include "widgets/widget_base.h"

namespace corvelle::test {
namespace {

constexpr COLORREF kBody = 0x00E080;
constexpr COLORREF kWhite = 0xFFFFFF;

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// The whole window, non-client area included, as drawn.
Pixels CaptureWindow(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  WholeWindowDcScope dc(window);
  return CaptureDc(dc.Dc(), 0, 0, rect.right - rect.left, rect.bottom - rect.top);
}

int CountWhere(const Pixels& grid, bool (*test)(COLORREF)) {
  int count = 0;
  for (COLORREF p : grid.pixels) count += test(p) ? 1 : 0;
  return count;
}

// Orange, MarkGreen, ThemeDot, ThemeFill, GreenShowsThrough ...: one
// predicate per look, shared with the end-to-end gallery test.
#define LOOK(name, condition)                                                        \
  [[maybe_unused]] bool name(COLORREF p) {                                           \
    [[maybe_unused]] const int r = GetRValue(p), g = GetGValue(p), b = GetBValue(p); \
    return condition;                                                                \
  }
#include "support/gallery_looks.inc"
#undef LOOK

// The box at the left of a check box or radio button.
Pixels MarkArea(HWND button) {
  const Pixels client = CaptureClient(button);
  Pixels mark;
  mark.width = 16;
  mark.height = client.height;
  for (int y = 0; y < client.height; ++y)
    for (int x = 0; x < mark.width; ++x) mark.pixels.push_back(client.At(x, y));
  return mark;
}
// Columns [from, to) of a grid.
Pixels Columns(const Pixels& grid, int from, int to) {
  Pixels part;
  part.width = to - from;
  part.height = grid.height;
  for (int y = 0; y < grid.height; ++y)
    for (int x = from; x < to; ++x) part.pixels.push_back(grid.At(x, y));
  return part;
}
// Rows [from, to) of a grid.
Pixels Rows(const Pixels& grid, int from, int to) {
  Pixels part;
  part.width = grid.width;
  part.height = to - from;
  for (int y = from; y < to; ++y)
    for (int x = 0; x < grid.width; ++x) part.pixels.push_back(grid.At(x, y));
  return part;
}

void PaintEverything(HWND window) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
  PumpMessagesFor(30);
}

class GalleryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    StartProgram();
    gallery_ = OpenGallery(GalleryClose::KeepsProgram);
    ASSERT_NE(nullptr, gallery_);
    // Over whatever else the test program has on the screen.
    SetWindowPos(gallery_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    PumpMessagesFor(100);
    PaintEverything(gallery_);
  }
  static void TearDownTestSuite() {
    if (IsWindow(gallery_)) DestroyWindow(gallery_);
    gallery_ = nullptr;
    PumpMessagesFor(30);
  }
  void SetUp() override { ASSERT_TRUE(IsWindow(gallery_)); }

  static HWND Control(const char* name) { return GalleryControl(gallery_, name); }
  static SkinnedWindow& Record() { return *SkinnedWindowOf(gallery_); }

  static HWND gallery_;
};

HWND GalleryTest::gallery_ = nullptr;

TEST_F(GalleryTest, EveryRowOfTheTableIsAControlOfItsClassWhereTheTableSays) {
  for (const GalleryControlSpec& spec : GalleryWindowLayout().controls) {
    SCOPED_TRACE(spec.name);
    HWND control = Control(spec.name);
    ASSERT_NE(nullptr, control);
    EXPECT_EQ(0, lstrcmpiA(ClassOf(control).c_str(), spec.className)) << ClassOf(control);
    HWND parent = spec.parent == nullptr ? gallery_ : Control(spec.parent);
    EXPECT_EQ(parent, GetParent(control));
    RECT rect{};
    GetWindowRect(control, &rect);
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(spec.left, rect.left);
    EXPECT_EQ(spec.top, rect.top);
    // An etched line may widen itself by its edge.
    EXPECT_NEAR(spec.width, rect.right - rect.left, 2);
  }
}

TEST_F(GalleryTest, HoldsEveryControlClassTheSkinKnows) {
  std::set<std::string> classes;
  for (const GalleryControlSpec& spec : GalleryWindowLayout().controls) classes.insert(ClassOf(Control(spec.name)));
  for (const char* wanted :
       {"Button", "Edit", "ComboBox", "msctls_trackbar32", "msctls_progress32", "ListBox", "SysListView32",
        "SysTreeView32", "SysIPAddress32", "SysDateTimePick32", "Static", "CorvelleLabel", "CorvelleShapeBox"}) {
    bool found = false;
    for (const std::string& name : classes) found = found || lstrcmpiA(name.c_str(), wanted) == 0;
    EXPECT_TRUE(found) << wanted;
  }
  // The variants the table promises.
  struct Variant {
    const char* name;
    LONG_PTR styleMask;
    LONG_PTR style;
  } variants[] = {
      {"复选框已选", BS_TYPEMASK, BS_AUTOCHECKBOX},
      {"单选已选", BS_TYPEMASK, BS_AUTORADIOBUTTON},
      {"分组框", BS_TYPEMASK, BS_GROUPBOX},
      {"下拉列表", 3, CBS_DROPDOWNLIST},
      {"下拉组合框", 3, CBS_DROPDOWN},
      {"简单组合框", 3, CBS_SIMPLE},
      {"竖滑块", TBS_VERT, TBS_VERT},
      {"滑块选区", TBS_ENABLESELRANGE, TBS_ENABLESELRANGE},
      {"竖进度", PBS_VERTICAL, PBS_VERTICAL},
      {"多行编辑框", WS_HSCROLL | WS_VSCROLL, WS_HSCROLL | WS_VSCROLL},
      {"列表视图", LVS_TYPEMASK, LVS_REPORT},
      {"树视图", TVS_HASLINES, TVS_HASLINES},
  };
  for (const Variant& v : variants) {
    EXPECT_EQ(v.style, GetWindowLongPtrA(Control(v.name), GWL_STYLE) & v.styleMask) << v.name;
  }
  EXPECT_EQ(BST_CHECKED, SendMessageA(Control("复选框已选"), BM_GETCHECK, 0, 0));
  EXPECT_FALSE(IsWindowEnabled(Control("复选框禁用")));
  EXPECT_EQ(2, SendMessageA(Control("下拉列表"), CB_GETCURSEL, 0, 0));
  EXPECT_EQ(50, SendMessageA(Control("滑块中"), TBM_GETPOS, 0, 0));
  EXPECT_EQ(100, SendMessageA(Control("滑块满"), TBM_GETPOS, 0, 0));
  EXPECT_EQ(20, SendMessageA(Control("滑块选区"), TBM_GETSELSTART, 0, 0));
  EXPECT_EQ(70, SendMessageA(Control("滑块选区"), TBM_GETSELEND, 0, 0));
  EXPECT_EQ(20, SendMessageA(Control("进度区间"), PBM_GETRANGE, TRUE, 0));
  EXPECT_EQ(120, SendMessageA(Control("进度区间"), PBM_GETRANGE, FALSE, 0));
  EXPECT_EQ(60, SendMessageA(Control("列表视图"), LVM_GETITEMCOUNT, 0, 0));
  EXPECT_NE(nullptr, reinterpret_cast<HWND>(SendMessageA(Control("列表视图"), LVM_GETHEADER, 0, 0)));
  EXPECT_EQ(30, SendMessageA(Control("列表框"), LB_GETCOUNT, 0, 0));
  // Enough text that both scroll bars have somewhere to go.
  SCROLLINFO vertical{};
  vertical.cbSize = sizeof vertical;
  vertical.fMask = SIF_RANGE | SIF_PAGE;
  GetScrollInfo(Control("多行编辑框"), SB_VERT, &vertical);
  EXPECT_GT(vertical.nMax - vertical.nMin + 1, static_cast<int>(vertical.nPage));
}

// Which record list a control goes into and which installer puts it there.
struct Taken {
  const char* name;
  ControlList& (SkinnedWindow::*list)();
  ControlInstaller installer;
};

const Taken kTaken[] = {
    {"普通按钮", &SkinnedWindow::Buttons, ControlInstaller::PushButtons},
    {"样式按钮", &SkinnedWindow::Buttons, ControlInstaller::PushButtons},
    {"默认按钮", &SkinnedWindow::Buttons, ControlInstaller::PushButtons},
    {"禁用按钮", &SkinnedWindow::Buttons, ControlInstaller::PushButtons},
    {"消息框按钮", &SkinnedWindow::Buttons, ControlInstaller::PushButtons},
    {"复选框未选", &SkinnedWindow::Buttons, ControlInstaller::CheckButtons},
    {"复选框已选", &SkinnedWindow::Buttons, ControlInstaller::CheckButtons},
    {"复选框禁用", &SkinnedWindow::Buttons, ControlInstaller::CheckButtons},
    {"复选框发光", &SkinnedWindow::Buttons, ControlInstaller::CheckButtons},
    {"单选已选", &SkinnedWindow::Buttons, ControlInstaller::CheckButtons},
    {"单选未选", &SkinnedWindow::Buttons, ControlInstaller::CheckButtons},
    {"单选禁用", &SkinnedWindow::Buttons, ControlInstaller::CheckButtons},
    {"单选发光", &SkinnedWindow::Buttons, ControlInstaller::CheckButtons},
    {"单行编辑框", &SkinnedWindow::Edits, ControlInstaller::EditBoxes},
    {"立体编辑框", &SkinnedWindow::Edits, ControlInstaller::EditBoxes},
    {"无边框编辑框", &SkinnedWindow::Edits, ControlInstaller::EditBoxes},
    {"多行编辑框", &SkinnedWindow::Edits, ControlInstaller::EditBoxes},
    {"滑块零", &SkinnedWindow::Trackbars, ControlInstaller::Trackbars},
    {"滑块中", &SkinnedWindow::Trackbars, ControlInstaller::Trackbars},
    {"滑块满", &SkinnedWindow::Trackbars, ControlInstaller::Trackbars},
    {"滑块选区", &SkinnedWindow::Trackbars, ControlInstaller::Trackbars},
    {"竖滑块", &SkinnedWindow::Trackbars, ControlInstaller::Trackbars},
    {"进度零", &SkinnedWindow::ProgressBars, ControlInstaller::ProgressBars},
    {"进度半", &SkinnedWindow::ProgressBars, ControlInstaller::ProgressBars},
    {"进度满", &SkinnedWindow::ProgressBars, ControlInstaller::ProgressBars},
    {"进度区间", &SkinnedWindow::ProgressBars, ControlInstaller::ProgressBars},
    {"竖进度", &SkinnedWindow::ProgressBars, ControlInstaller::ProgressBars},
    {"下拉列表", &SkinnedWindow::ComboBoxes, ControlInstaller::EditBoxes},
    {"下拉组合框", &SkinnedWindow::ComboBoxes, ControlInstaller::EditBoxes},
    {"简单组合框", &SkinnedWindow::ComboBoxes, ControlInstaller::EditBoxes},
    {"列表框", &SkinnedWindow::Scrollables, ControlInstaller::ListControls},
    {"列表视图", &SkinnedWindow::Scrollables, ControlInstaller::ListControls},
    {"树视图", &SkinnedWindow::Scrollables, ControlInstaller::ListControls},
    {"IP地址", &SkinnedWindow::Scrollables, ControlInstaller::ListControls},
    {"日期", &SkinnedWindow::Scrollables, ControlInstaller::ListControls},
};

bool InstallerRegistered(ControlInstaller installer) {
  return ControlSkins().installers[static_cast<int>(installer)] != nullptr;
}

TEST_F(GalleryTest, EachControlIsTakenByTheSkinOfItsClassWhereThatSkinIsRegistered) {
  ASSERT_NE(nullptr, SkinnedWindowOf(gallery_));
  const int record = Record().Number();
  for (const Taken& t : kTaken) {
    SCOPED_TRACE(t.name);
    HWND control = Control(t.name);
    ASSERT_NE(nullptr, control);
    const ControlList& list = (Record().*(t.list))();
    const int position = list.Find(control);
    if (!InstallerRegistered(t.installer)) {
      // No skin for the class yet: the control keeps its own procedure.
      EXPECT_EQ(0, position);
      continue;
    }
    ASSERT_GE(position, 1);
    EXPECT_EQ(list.At(position), ControlEntryOf(control));
    EXPECT_EQ(position, ReadProp(control, prop::kListId));
    EXPECT_EQ(record, ReadProp(control, prop::kOwnerId));
    EXPECT_NE(0, ReadProp(control, prop::kOldProc));
  }
  // A group box goes to no button installer; it is a container of its own.
  EXPECT_EQ(0, Record().Buttons().Find(Control("分组框")));
  EXPECT_GE(Record().Containers().Find(Control("分组框")), 1);
  EXPECT_GE(Record().Containers().Find(Control("外形框")), 1);
  // Labels are skinned one by one; the transparent static by the
  // transparent-children installer, which gives it list position 0.
  for (const char* label : {"按钮标题", "普通标签", "彩色标签", "发光标签", "说明"})
    EXPECT_GE(Record().Labels().Find(Control(label)), 1) << label;
  EXPECT_EQ(record, ReadProp(Control("静态文本"), prop::kOwnerId));
  EXPECT_EQ(0, ReadProp(Control("静态文本"), prop::kListId));
  // Statics are skinned in message boxes only.
  EXPECT_EQ(0, Record().Statics().Count());
  // The list of the simple combo box is a list control of its own; the edit
  // fields inside combo boxes are no edit boxes of the record.
  HWND simpleList = FindWindowExA(Control("简单组合框"), nullptr, "ComboLBox", nullptr);
  ASSERT_NE(nullptr, simpleList);
  EXPECT_GE(Record().Scrollables().Find(simpleList), 1);
  for (const char* combo : {"下拉组合框", "简单组合框"}) {
    HWND field = FindWindowExA(Control(combo), nullptr, "Edit", nullptr);
    ASSERT_NE(nullptr, field) << combo;
    EXPECT_EQ(0, Record().Edits().Find(field)) << combo;
  }
  // Buttons, edits and combo boxes of the table, and nothing else, in their lists.
  EXPECT_EQ(13, Record().Buttons().Count());
  EXPECT_EQ(4, Record().Edits().Count());
  EXPECT_EQ(3, Record().ComboBoxes().Count());
  EXPECT_EQ(5, Record().Trackbars().Count());
  EXPECT_EQ(5, Record().ProgressBars().Count());
  EXPECT_EQ(6, Record().Scrollables().Count());
}

TEST_F(GalleryTest, WindowIsSkinnedWithItsOwnTitleAndStatusBarAndFitsTheSmallScreen) {
  const SkinnedWindow& r = Record();
  EXPECT_EQ(36, r.Title().Height());
  EXPECT_EQ(25, r.Status().Height());
  EXPECT_EQ(kBody, static_cast<COLORREF>(r.Look().bodyColour));
  ASSERT_EQ(3, r.Status().ItemCount());
  RECT rect{};
  GetWindowRect(gallery_, &rect);
  EXPECT_LE(rect.right, 1024);
  EXPECT_LE(rect.bottom, 768);
  // Every control lies inside the body, between title and status bar.
  for (const GalleryControlSpec& spec : GalleryWindowLayout().controls) {
    if (spec.parent != nullptr) continue;
    EXPECT_GE(spec.top, 36) << spec.name;
    EXPECT_LE(spec.top + std::min(spec.height, 180), 700 - 25) << spec.name;
    EXPECT_LE(spec.left + spec.width, 960) << spec.name;
  }
  // A blank spot of the body shows the body colour.
  const Pixels client = CaptureClient(gallery_);
  EXPECT_LE(ChannelDistance(kBody, client.At(700, 640)), 3);
}

TEST_F(GalleryTest, KeyControlsShowTheirSkinnedLooks) {
  PaintEverything(gallery_);
  // Push buttons: a translucent body over the green window, not the system face.
  for (const char* name : {"普通按钮", "默认按钮", "样式按钮"}) {
    const Pixels button = CaptureClient(Control(name));
    EXPECT_GT(CountWhere(button, GreenShowsThrough), button.width * button.height / 4) << name;
  }
  // Edit boxes with a border: white band, grey outline.
  for (const char* name : {"单行编辑框", "立体编辑框"}) {
    const Pixels edit = CaptureWindow(Control(name));
    const int middle = edit.height / 2;
    EXPECT_LE(ChannelDistance(kWhite, edit.At(1, middle)), 8) << name;
    EXPECT_LE(ChannelDistance(Blend(kWhite, 0, 90), edit.At(0, middle)), 30) << name;
  }
  // The glowing label: an orange halo round its text.
  EXPECT_GT(CountWhere(CaptureClient(Control("发光标签")), Orange), 20);
  // The shape box: its tint inside, not the window's green.
  const Pixels shape = CaptureClient(Control("外形框"));
  EXPECT_LE(ChannelDistance(0xFAF4E7, shape.At(shape.width - 8, shape.height - 8)), 12);
}

TEST_F(GalleryTest, CheckBoxesAndRadioButtonsShowTheirSkinnedMarks) {
  PaintEverything(gallery_);
  // Checked boxes show the strip's green mark, disabled ones too; the
  // unchecked box shows none.
  for (const char* name : {"复选框已选", "复选框禁用", "复选框发光"})
    EXPECT_GE(CountWhere(MarkArea(Control(name)), MarkGreen), 15) << name;
  EXPECT_LE(CountWhere(MarkArea(Control("复选框未选")), MarkGreen), 2);
  // The checked radio button has the theme-coloured dot, the others none.
  EXPECT_GE(CountWhere(MarkArea(Control("单选已选")), ThemeDot), 4);
  for (const char* name : {"单选未选", "单选禁用", "单选发光"})
    EXPECT_EQ(0, CountWhere(MarkArea(Control(name)), ThemeDot)) << name;
  // Glowing captions: an orange halo, which plain captions lack.
  for (const char* name : {"复选框发光", "单选发光"})
    EXPECT_GT(CountWhere(CaptureClient(Control(name)), Orange), 20) << name;
  for (const char* name : {"复选框已选", "单选已选"})
    EXPECT_EQ(0, CountWhere(CaptureClient(Control(name)), Orange)) << name;
}

TEST_F(GalleryTest, ComboBoxesAndListsShowTheSkinnedBodyAndFrame) {
  PaintEverything(gallery_);
  // The drop-down list shows its selected item as its text.
  char text[32] = {};
  GetWindowTextA(Control("下拉列表"), text, sizeof text);
  EXPECT_STREQ("橙子", text);
  // Combo boxes: a white body inside a dark outline at alpha 80, with the
  // window's green showing nowhere.
  for (const char* name : {"下拉列表", "下拉组合框"}) {
    const Pixels combo = CaptureWindow(Control(name));
    const int middle = combo.height / 2;
    EXPECT_LE(ChannelDistance(Blend(kWhite, 0, 80), combo.At(0, middle)), 30) << name;
    EXPECT_LE(ChannelDistance(kWhite, combo.At(4, 3)), 6) << name;
    EXPECT_LT(CountWhere(combo, GreenShowsThrough), combo.width * combo.height / 20) << name;
  }
  // List box, list view and tree view: the white band and grey outline of edit boxes.
  for (const char* name : {"列表框", "列表视图", "树视图"}) {
    const Pixels list = CaptureWindow(Control(name));
    const int middle = list.height / 2;
    EXPECT_LE(ChannelDistance(Blend(kWhite, 0, 90), list.At(0, middle)), 30) << name;
    EXPECT_LE(ChannelDistance(kWhite, list.At(1, middle)), 6) << name;
  }
}

TEST_F(GalleryTest, ProgressBarsFillTheirShareInTheThemeColour) {
  PaintEverything(gallery_);
  // Horizontal bars, 240 wide: the filled share ends at position / range.
  const struct {
    const char* name;
    bool leftFilled, rightFilled;
  } bars[] = {{"进度零", false, false}, {"进度半", true, false}, {"进度满", true, true}, {"进度区间", true, false}};
  for (const auto& bar : bars) {
    const Pixels grid = CaptureWindow(Control(bar.name));
    const int left = CountWhere(Columns(grid, 8, 100), ThemeFill);
    const int right = CountWhere(Columns(grid, 140, 232), ThemeFill);
    EXPECT_EQ(bar.leftFilled, left > 300) << bar.name << " left " << left;
    EXPECT_EQ(bar.rightFilled, right > 300) << bar.name << " right " << right;
    // The skin's translucent panel: the window's green shows through where
    // nothing is filled.
    if (!bar.rightFilled) {
      EXPECT_GT(CountWhere(Columns(grid, 140, 232), GreenShowsThrough), 300) << bar.name;
    }
  }
  // The vertical one fills 60 % from the bottom up.
  const Pixels vertical = CaptureWindow(Control("竖进度"));
  EXPECT_GT(CountWhere(Rows(vertical, vertical.height - 30, vertical.height - 4), ThemeFill), 300);
  EXPECT_EQ(0, CountWhere(Rows(vertical, 4, 28), ThemeFill));
}

TEST_F(GalleryTest, TrackbarsFillUpToTheirThumbAndFollowADrag) {
  PaintEverything(gallery_);
  const auto filledLeft = [](HWND t) { return CountWhere(Columns(CaptureWindow(t), 20, 100), ThemeFill); };
  const auto filledRight = [](HWND t) { return CountWhere(Columns(CaptureWindow(t), 140, 220), ThemeFill); };
  EXPECT_EQ(0, filledLeft(Control("滑块零")) + filledRight(Control("滑块零")));
  EXPECT_GT(filledLeft(Control("滑块中")), 60);
  EXPECT_EQ(0, filledRight(Control("滑块中")));
  EXPECT_GT(filledRight(Control("滑块满")), 60);

  // A drag of the thumb with the mouse, by real messages.
  HWND track = Control("滑块零");
  RECT thumb{};
  SendMessageA(track, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
  const int y = (thumb.top + thumb.bottom) / 2;
  SendMessageA(track, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM((thumb.left + thumb.right) / 2, y));
  for (int x = thumb.right; x <= 180; x += 20) SendMessageA(track, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(track, WM_LBUTTONUP, 0, MAKELPARAM(180, y));
  const LRESULT dragged = SendMessageA(track, TBM_GETPOS, 0, 0);
  EXPECT_GT(dragged, 50);
  EXPECT_TRUE(PumpUntil([&] { return filledLeft(track) > 60 && filledRight(track) > 10; }, 2000))
      << "no fill up to the dragged thumb";
  SendMessageA(track, TBM_SETPOS, TRUE, 0);
}

TEST_F(GalleryTest, ClickTicksACheckBoxAndTheSpaceKeyUnticksIt) {
  HWND box = Control("复选框未选");
  ASSERT_EQ(BST_UNCHECKED, SendMessageA(box, BM_GETCHECK, 0, 0));
  const LPARAM inBox = MAKELPARAM(8, 11);
  SendMessageA(box, WM_LBUTTONDOWN, MK_LBUTTON, inBox);
  SendMessageA(box, WM_LBUTTONUP, 0, inBox);
  EXPECT_EQ(BST_CHECKED, SendMessageA(box, BM_GETCHECK, 0, 0));
  EXPECT_TRUE(PumpUntil([&] { return CountWhere(MarkArea(box), MarkGreen) >= 15; }, 2000)) << "no mark after the click";
  SendMessageA(box, WM_KEYDOWN, VK_SPACE, 0x00390001);
  SendMessageA(box, WM_KEYUP, VK_SPACE, 0xC0390001);
  EXPECT_EQ(BST_UNCHECKED, SendMessageA(box, BM_GETCHECK, 0, 0));
  EXPECT_TRUE(PumpUntil([&] { return CountWhere(MarkArea(box), MarkGreen) <= 2; }, 2000)) << "the mark stayed";
  SendMessageA(box, BM_SETCHECK, BST_UNCHECKED, 0);
}

TEST_F(GalleryTest, MessageBoxButtonShowsTheSkinnedMessageBox) {
  const int before = SkinnedWindowCount();
  MessageBoxAnswerer answer(IDOK);
  SendMessageA(Control("消息框按钮"), BM_CLICK, 0, 0);
  EXPECT_TRUE(answer.answered());
  EXPECT_EQ(kGalleryMessageText, answer.text());
  EXPECT_EQ(kGalleryMessageCaption, answer.caption());
  EXPECT_EQ(gallery_, answer.owner());
  PumpMessagesFor(50);
  EXPECT_EQ(before, SkinnedWindowCount());
}

// --- the second page ------------------------------------------------------------

// The first page's own controls: the rows on the window itself, bar the tab strip.
std::vector<HWND> FirstPageRows(HWND gallery) {
  std::vector<HWND> rows;
  for (const GalleryControlSpec& spec : GalleryWindowLayout().controls)
    if (spec.parent == nullptr && std::strcmp(spec.name, "页面切换") != 0)
      rows.push_back(GalleryControl(gallery, spec.name));
  return rows;
}

// A rectangle of the client area as the screen shows it.
Pixels ClientArea(HWND window, int left, int top, int width, int height) {
  const Pixels client = CaptureClient(window);
  Pixels part;
  part.width = width;
  part.height = height;
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) part.pixels.push_back(client.At(x, y));
  return part;
}

// Text's ink, anti-aliased edges included.
bool Inked(COLORREF p) { return GetRValue(p) + GetGValue(p) + GetBValue(p) < 450; }

std::string TextOf(HWND window) {
  char text[128] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// A real click of the mouse's left button at a client point, by messages.
void ClickAt(HWND window, int x, int y) {
  SendMessageA(window, WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
  SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// A popup menu opened while a call runs: where it showed, closed with Escape.
struct MenuSeen {
  bool shown = false;
  bool escaped = false;
  RECT rect{};
};
MenuSeen g_menu;

void CALLBACK CloseMenuWithEscape(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND menu = FindWindowA("#32768", nullptr);
  if (menu == nullptr || !IsWindowVisible(menu)) return;
  if (!g_menu.shown) {
    g_menu.shown = true;
    GetWindowRect(menu, &g_menu.rect);
    PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    return;
  }
  // Escape did not close it: the test fails, but does not hang.
  KillTimer(nullptr, timer);
  EndMenu();
}

template <typename Call>
MenuSeen WatchMenu(Call call) {
  g_menu = MenuSeen{};
  const UINT_PTR timer = SetTimer(nullptr, 0, 60, CloseMenuWithEscape);
  call();
  KillTimer(nullptr, timer);
  HWND menu = FindWindowA("#32768", nullptr);
  g_menu.escaped = g_menu.shown && (menu == nullptr || !IsWindowVisible(menu));
  return g_menu;
}

// Keys of the gallery as its message loop takes them, modifiers as the thread sees them.
bool PressTab(HWND target, bool shift, bool control) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
  keys[VK_CONTROL] = keys[VK_LCONTROL] = control ? 0x80 : 0;
  SetKeyboardState(keys);
  MSG msg{};
  msg.hwnd = target;
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_TAB;
  msg.lParam = 0x000F0001;
  const bool taken = TranslateGalleryKey(msg);
  keys[VK_SHIFT] = keys[VK_LSHIFT] = keys[VK_CONTROL] = keys[VK_LCONTROL] = 0;
  SetKeyboardState(keys);
  return taken;
}

// A gallery of its own, on its second page.
class GallerySecondPageTest : public GalleryTest {
 protected:
  void SetUp() override {
    GalleryTest::SetUp();
    ASSERT_TRUE(ShowGalleryPage(gallery_, 1));
    PaintEverything(gallery_);
  }
};

TEST(GallerySecondPage, IsMadeWhenFirstShownAndSwitchingShowsOnlyThePageChosen) {
  StartProgram();
  HWND gallery = OpenGallery(GalleryClose::KeepsProgram);
  ASSERT_NE(nullptr, gallery);
  SetWindowPos(gallery, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  PaintEverything(gallery);
  EXPECT_EQ(0, ShownGalleryPage(gallery));
  EXPECT_NE(nullptr, FindGallerySpec("排序列表"));
  EXPECT_EQ(nullptr, GalleryControl(gallery, "排序列表")) << "made before it was needed";
  HWND tabs = GalleryControl(gallery, "页面切换");
  ASSERT_NE(nullptr, tabs);
  EXPECT_EQ(2, SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
  // The multi-line edit box's white on the first page, the list view's rows on the second.
  const auto editArea = [&] { return CountWhere(ClientArea(gallery, 24, 500, 260, 90), White); };
  const auto bodyInEditArea = [&] { return CountWhere(ClientArea(gallery, 24, 500, 260, 90), Body); };
  EXPECT_GT(editArea(), 260 * 90 / 2);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    ASSERT_TRUE(ShowGalleryPage(gallery, 1));
    PaintEverything(gallery);
    EXPECT_EQ(1, ShownGalleryPage(gallery));
    EXPECT_EQ(1, SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
    for (HWND row : FirstPageRows(gallery)) EXPECT_FALSE(IsWindowVisible(row));
    EXPECT_TRUE(IsWindowVisible(tabs));
    for (const GalleryControlSpec& spec : GalleryWindowLayout().secondPage) {
      HWND control = GalleryControl(gallery, spec.name);
      ASSERT_NE(nullptr, control) << spec.name;
      EXPECT_EQ(0, lstrcmpiA(ClassOf(control).c_str(), spec.className)) << spec.name;
      EXPECT_TRUE(IsWindowVisible(control)) << spec.name;
    }
    EXPECT_GT(bodyInEditArea(), 260 * 90 * 9 / 10) << "the first page still shows";
    // The list view's first rows: text drawn in each row's place.
    HWND view = GalleryControl(gallery, "排序列表");
    const Pixels rows = CaptureClient(view);
    for (int row = 0; row < 3; ++row) {
      RECT rect{};
      rect.left = LVIR_LABEL;
      SendMessageA(view, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
      int dark = 0;
      for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) dark += Inked(rows.At(x, y)) ? 1 : 0;
      EXPECT_GT(dark, 20) << "row " << row;
    }
    ASSERT_TRUE(ShowGalleryPage(gallery, 0));
    PaintEverything(gallery);
    EXPECT_EQ(0, SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
    EXPECT_FALSE(IsWindowVisible(GalleryControl(gallery, "第二页")));
    for (HWND row : FirstPageRows(gallery)) EXPECT_TRUE(IsWindowVisible(row));
    EXPECT_GT(editArea(), 260 * 90 / 2);
  }
  // Out of range, or no gallery: nothing changes.
  for (int page : {-1, 2, 1 << 30}) EXPECT_FALSE(ShowGalleryPage(gallery, page)) << page;
  EXPECT_EQ(0, ShownGalleryPage(gallery));
  EXPECT_FALSE(ShowGalleryPage(nullptr, 1));
  EXPECT_FALSE(ShowGalleryPage(GetDesktopWindow(), 1));
  EXPECT_EQ(-1, ShownGalleryPage(nullptr));
  // The tab strip switches as the user clicks it.
  RECT second{};
  SendMessageA(tabs, TCM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
  ClickAt(tabs, (second.left + second.right) / 2, (second.top + second.bottom) / 2);
  EXPECT_EQ(1, ShownGalleryPage(gallery));
  DestroyWindow(gallery);
}

TEST_F(GallerySecondPageTest, HeaderClickSortsTheRowsOneWayThenTheOtherWithTheArrowOnTheColumn) {
  HWND view = Control("排序列表");
  const auto header = reinterpret_cast<HWND>(SendMessageA(view, LVM_GETHEADER, 0, 0));
  ASSERT_NE(nullptr, header);
  const int rows = static_cast<int>(SendMessageA(view, LVM_GETITEMCOUNT, 0, 0));
  ASSERT_GE(rows, 10);
  const struct {
    int column;
    bool descending;
  } clicks[] = {{1, false}, {1, true}, {0, false}, {0, true}, {1, false}};
  for (const auto& click : clicks) {
    SCOPED_TRACE(testing::Message() << "column " << click.column << (click.descending ? " down" : " up"));
    RECT rect{};
    SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(click.column), reinterpret_cast<LPARAM>(&rect));
    ClickAt(header, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    for (int row = 1; row < rows; ++row) {
      const std::string a = ListViewCellText(view, row - 1, click.column),
                        b = ListViewCellText(view, row, click.column);
      const int order =
          click.column == 1 ? std::atoi(a.c_str()) - std::atoi(b.c_str()) : lstrcmpA(a.c_str(), b.c_str());
      EXPECT_TRUE(click.descending ? order >= 0 : order <= 0) << a << " before " << b;
    }
    for (int column = 0; column < 3; ++column) {
      HDITEMA item{};
      item.mask = HDI_FORMAT;
      SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
      const int wanted = column != click.column ? 0 : click.descending ? HDF_SORTDOWN : HDF_SORTUP;
      EXPECT_EQ(wanted, item.fmt & (HDF_SORTUP | HDF_SORTDOWN)) << "column " << column;
    }
  }
  EXPECT_EQ("1", ListViewCellText(view, 0, 1)) << "the smallest quantity is not first";
  // Cells the list view does not have read as empty.
  const struct {
    HWND view;
    int row, column;
  } missing[] = {{nullptr, 0, 0}, {view, -1, 0}, {view, rows, 0}, {view, 1 << 30, 1}, {view, 0, 99}};
  for (const auto& m : missing) EXPECT_EQ("", ListViewCellText(m.view, m.row, m.column)) << m.row << ", " << m.column;
  // A click reported on a column the header does not have sorts nothing.
  const std::string first = ListViewCellText(view, 0, 0);
  for (int column : {-1, 3, 1 << 30}) {
    NMLISTVIEW click{};
    click.hdr.hwndFrom = view;
    click.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(view));
    click.hdr.code = LVN_COLUMNCLICK;
    click.iSubItem = column;
    SendMessageA(gallery_, WM_NOTIFY, click.hdr.idFrom, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(first, ListViewCellText(view, 0, 0)) << column;
  }
  HDITEMA sorted{};
  sorted.mask = HDI_FORMAT;
  SendMessageA(header, HDM_GETITEMA, 1, reinterpret_cast<LPARAM>(&sorted));
  EXPECT_EQ(HDF_SORTUP, sorted.fmt & (HDF_SORTUP | HDF_SORTDOWN));
}

TEST_F(GallerySecondPageTest, DividerDragWidensTheColumnAsTheSystemDoes) {
  HWND view = Control("排序列表");
  const auto header = reinterpret_cast<HWND>(SendMessageA(view, LVM_GETHEADER, 0, 0));
  const int before = static_cast<int>(SendMessageA(view, LVM_GETCOLUMNWIDTH, 0, 0));
  RECT rect{};
  SendMessageA(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&rect));
  const int y = (rect.top + rect.bottom) / 2;
  SendMessageA(header, WM_MOUSEMOVE, 0, MAKELPARAM(rect.right - 1, y));
  SendMessageA(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rect.right - 1, y));
  for (int dx = 10; dx <= 40; dx += 10)
    SendMessageA(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rect.right - 1 + dx, y));
  SendMessageA(header, WM_LBUTTONUP, 0, MAKELPARAM(rect.right + 39, y));
  EXPECT_NEAR(before + 40, SendMessageA(view, LVM_GETCOLUMNWIDTH, 0, 0), 2);
  SendMessageA(view, LVM_SETCOLUMNWIDTH, 0, before);
}

TEST_F(GallerySecondPageTest, UpDownArrowsAndKeysChangeTheirBuddysNumber) {
  const struct {
    const char* upDown;
    const char* buddy;
    bool horizontal;
  } cases[] = {{"数量微调", "数量编辑框", false}, {"折扣微调", "折扣编辑框", false}, {"横向微调", "横向编辑框", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.upDown);
    HWND upDown = Control(c.upDown);
    HWND buddy = Control(c.buddy);
    ASSERT_NE(nullptr, upDown);
    EXPECT_EQ(buddy, reinterpret_cast<HWND>(SendMessageA(upDown, UDM_GETBUDDY, 0, 0)));
    const int start = std::atoi(TextOf(buddy).c_str());
    EXPECT_EQ(start, static_cast<int>(SendMessageA(upDown, UDM_GETPOS32, 0, 0)));
    RECT client{};
    GetClientRect(upDown, &client);
    // Up is the top half, or the right half of a horizontal one.
    const int upX = c.horizontal ? client.right * 3 / 4 : client.right / 2;
    const int upY = c.horizontal ? client.bottom / 2 : client.bottom / 4;
    const int downX = c.horizontal ? client.right / 4 : client.right / 2;
    const int downY = c.horizontal ? client.bottom / 2 : client.bottom * 3 / 4;
    const Pixels before = CaptureClient(buddy);
    ClickAt(upDown, upX, upY);
    EXPECT_EQ(std::to_string(start + 1), TextOf(buddy));
    EXPECT_TRUE(PumpUntil([&] { return CaptureClient(buddy).pixels != before.pixels; }, 2000))
        << "the box looks the same";
    ClickAt(upDown, downX, downY);
    ClickAt(upDown, downX, downY);
    EXPECT_EQ(std::to_string(start - 1), TextOf(buddy));
    // The up arrow key in the box does the same, on the horizontal one too.
    SendMessageA(buddy, WM_KEYDOWN, VK_UP, 0x00480001);
    SendMessageA(buddy, WM_KEYUP, VK_UP, 0xC0480001);
    EXPECT_EQ(std::to_string(start), TextOf(buddy));
  }
  // The range holds at its ends, and a position far beyond it is taken to its end.
  HWND upDown = Control("折扣微调");
  SendMessageA(upDown, UDM_SETPOS32, 0, 100);
  ClickAt(upDown, 4, 2);
  EXPECT_EQ("100", TextOf(Control("折扣编辑框")));
  SendMessageA(upDown, UDM_SETPOS32, 0, 1 << 30);
  EXPECT_EQ(100, static_cast<int>(SendMessageA(upDown, UDM_GETPOS32, 0, 0)));
  SendMessageA(upDown, UDM_SETPOS32, 0, 80);
}

TEST_F(GallerySecondPageTest, ToolbarCommandsWriteWhatTheyDidAndTheDropDownOpensItsMenuUnderTheButton) {
  HWND toolbar = Control("工具栏");
  HWND status = Control("操作记录");
  ASSERT_NE(nullptr, toolbar);
  EXPECT_EQ(5, SendMessageA(toolbar, TB_BUTTONCOUNT, 0, 0));
  EXPECT_NE(0, SendMessageA(toolbar, TB_GETIMAGELIST, 0, 0));
  const auto clickButton = [&](int command) {
    RECT rect{};
    SendMessageA(toolbar, TB_GETRECT, static_cast<WPARAM>(command), reinterpret_cast<LPARAM>(&rect));
    ClickAt(toolbar, rect.left + 6, (rect.top + rect.bottom) / 2);
  };
  const struct {
    int command;
    const char* status;
    bool checked;
  } presses[] = {{0x5001, "已执行：新建", false},
                 {0x5002, "已执行：保存", false},
                 {0x5003, "已执行：加粗（开）", true},
                 {0x5003, "已执行：加粗（关）", false}};
  for (const auto& press : presses) {
    SCOPED_TRACE(press.status);
    const Pixels before = CaptureClient(status);
    clickButton(press.command);
    EXPECT_EQ(press.status, TextOf(status));
    EXPECT_EQ(press.checked, SendMessageA(toolbar, TB_ISBUTTONCHECKED, 0x5003, 0) != 0);
    EXPECT_TRUE(PumpUntil([&] { return CaptureClient(status).pixels != before.pixels; }, 2000))
        << "the status text looks the same";
  }
  // The drop-down arrow: a menu hangs under the button; Escape closes it
  // and nothing is run.
  RECT button{};
  SendMessageA(toolbar, TB_GETRECT, 0x5004, reinterpret_cast<LPARAM>(&button));
  MapWindowPoints(toolbar, HWND_DESKTOP, reinterpret_cast<POINT*>(&button), 2);
  const MenuSeen menu = WatchMenu([&] {
    RECT rect{};
    SendMessageA(toolbar, TB_GETRECT, 0x5004, reinterpret_cast<LPARAM>(&rect));
    ClickAt(toolbar, rect.right - 4, (rect.top + rect.bottom) / 2);
  });
  EXPECT_TRUE(menu.shown);
  EXPECT_TRUE(menu.escaped);
  EXPECT_NEAR(button.bottom, menu.rect.top, 3);
  EXPECT_NEAR(button.left, menu.rect.left, 3);
  EXPECT_EQ("已执行：加粗（关）", TextOf(status));
}

TEST_F(GallerySecondPageTest, SplitPartMenuOpensBelowThePartAndEscapeClosesIt) {
  HWND bar = Control("导航栏");
  ASSERT_NE(nullptr, bar);
  auto* navigation = dynamic_cast<NavigationBar*>(WidgetInstanceForWindow(bar));
  ASSERT_NE(nullptr, navigation);
  const int selected = navigation->SelectedItem();
  const std::string status = TextOf(Control("操作记录"));
  // A click on the split part of the third item, as the user makes it.
  const RECT part = navigation->GetSplitPartRect(3);
  ASSERT_FALSE(IsRectEmpty(&part));
  const RECT screenPart = navigation->SplitPartScreenRect(3);
  const MenuSeen menu = WatchMenu([&] { ClickAt(bar, (part.left + part.right) / 2, (part.top + part.bottom) / 2); });
  EXPECT_TRUE(menu.shown);
  EXPECT_TRUE(menu.escaped);
  // It hangs from the part's bottom left corner, and the click was no click on the item.
  EXPECT_NEAR(screenPart.left, menu.rect.left, 3);
  EXPECT_NEAR(screenPart.bottom, menu.rect.top, 3);
  EXPECT_EQ(selected, navigation->SelectedItem());
  EXPECT_EQ(status, TextOf(Control("操作记录")));
  // No menu for an item without a split part or no gallery.
  for (int item : {1, 4, 0, 99}) {
    EXPECT_FALSE(WatchMenu([&] { OpenGalleryNavigationMenu(gallery_, item); }).shown) << item;
  }
  EXPECT_FALSE(WatchMenu([] { OpenGalleryNavigationMenu(nullptr, 3); }).shown);
  // The bar and the panel are widgets on the page's canvases; a click on an
  // item writes its title into the page's status text.
  EXPECT_EQ(4, navigation->ItemCount());
  auto* panel = dynamic_cast<ImagePanel*>(WidgetInstanceForWindow(Control("图片面板")));
  ASSERT_NE(nullptr, panel);
  EXPECT_EQ(1, panel->AnimationCount());
  EXPECT_EQ(PanelAnimationState::kRunning, panel->AnimationState(1)) << "the spinner turns while the page shows";
  const Pixels before = CaptureClient(bar);
  navigation->ClickItem(2);
  EXPECT_EQ("导航：客户", TextOf(Control("操作记录")));
  EXPECT_EQ(2, navigation->SelectedItem());
  EXPECT_TRUE(PumpUntil([&] { return CaptureClient(bar).pixels != before.pixels; }, 2000))
      << "the selection does not show";
  navigation->ClickItem(1);
}

TEST_F(GallerySecondPageTest, TabMovesThroughThePageAndCtrlTabSwitchesPages) {
  const std::vector<HWND> order = {Control("排序列表"), Control("数量编辑框"), Control("折扣编辑框"),
                                   Control("横向编辑框"), Control("页面切换")};
  SetFocus(order[0]);
  for (size_t i = 1; i <= order.size(); ++i) {
    EXPECT_TRUE(PressTab(GetFocus(), false, false));
    EXPECT_EQ(order[i % order.size()], GetFocus()) << i;
  }
  EXPECT_TRUE(PressTab(GetFocus(), true, false));
  EXPECT_EQ(order.back(), GetFocus());
  // Ctrl+Tab to the first page and back; the focus leaves no hidden control.
  SetFocus(order[1]);
  EXPECT_TRUE(PressTab(GetFocus(), false, true));
  EXPECT_EQ(0, ShownGalleryPage(gallery_));
  EXPECT_TRUE(IsWindowVisible(GetFocus()));
  EXPECT_TRUE(PressTab(GetFocus(), true, true));
  EXPECT_EQ(1, ShownGalleryPage(gallery_));
  // The arrow keys on the tab strip switch too, as the system's tab control does.
  HWND tabs = Control("页面切换");
  SetFocus(tabs);
  SendMessageA(tabs, WM_KEYDOWN, VK_LEFT, 0x004B0001);
  EXPECT_EQ(0, ShownGalleryPage(gallery_));
  SendMessageA(tabs, WM_KEYDOWN, VK_RIGHT, 0x004D0001);
  EXPECT_EQ(1, ShownGalleryPage(gallery_));
  // In the first page's multi-line box, Tab moves on and Ctrl+Tab types a tab.
  ASSERT_TRUE(ShowGalleryPage(gallery_, 0));
  HWND box = Control("多行编辑框");
  SetFocus(box);
  SendMessageA(box, EM_SETSEL, 0, 0);
  const int length = GetWindowTextLengthA(box);
  EXPECT_TRUE(PressTab(box, false, true));
  EXPECT_EQ(0, ShownGalleryPage(gallery_));
  EXPECT_EQ(length + 1, GetWindowTextLengthA(box));
  EXPECT_EQ('\t', TextOf(box)[0]);
  SendMessageA(box, WM_CHAR, '\b', 0x000E0001);
  EXPECT_TRUE(PressTab(box, false, false));
  EXPECT_NE(box, GetFocus());
  EXPECT_EQ(length, GetWindowTextLengthA(box));
  // Keys of other windows are not the gallery's.
  MSG other{};
  other.hwnd = GetDesktopWindow();
  other.message = WM_KEYDOWN;
  other.wParam = VK_TAB;
  EXPECT_FALSE(TranslateGalleryKey(other));
  other.hwnd = tabs;
  other.wParam = VK_RETURN;
  EXPECT_FALSE(TranslateGalleryKey(other));
}

bool QuitPosted() {
  MSG msg;
  return PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE;
}

TEST(GalleryClosing, EndsTheMessageLoopOnlyWhenItIsTheProgramsWindow) {
  StartProgram();
  for (GalleryClose close : {GalleryClose::KeepsProgram, GalleryClose::EndsProgram}) {
    HWND gallery = OpenGallery(close, false);
    ASSERT_NE(nullptr, gallery);
    EXPECT_TRUE(IsGalleryWindow(gallery));
    const int records = SkinnedWindowCount();
    SendMessageA(gallery, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(gallery));
    EXPECT_EQ(records - 1, SkinnedWindowCount());
    EXPECT_EQ(close == GalleryClose::EndsProgram, QuitPosted());
  }
}

TEST(GalleryLookup, UnknownNamesAndWindowsGiveNothing) {
  StartProgram();
  EXPECT_EQ(nullptr, GalleryControl(nullptr, "普通按钮"));
  EXPECT_EQ(nullptr, GalleryControl(GetDesktopWindow(), "普通按钮"));
  EXPECT_EQ(nullptr, FindGallerySpec("没有这个控件"));
  EXPECT_EQ(nullptr, FindGallerySpec(nullptr));
  EXPECT_FALSE(IsGalleryWindow(nullptr));
  HWND gallery = OpenGallery(GalleryClose::KeepsProgram, false);
  ASSERT_NE(nullptr, gallery);
  EXPECT_EQ(nullptr, GalleryControl(gallery, "没有这个控件"));
  EXPECT_EQ(nullptr, GalleryControl(gallery, nullptr));
  DestroyWindow(gallery);
  EXPECT_EQ(nullptr, GalleryControl(gallery, "普通按钮"));
}

TEST(GalleryCommandLine, OnlyTheGallerySwitchOpensTheGallery) {
  const struct {
    const char* line;
    StartWindow window;
  } cases[] = {
      {nullptr, StartWindow::Main},
      {"", StartWindow::Main},
      {"--gallery", StartWindow::Gallery},
      {"  --gallery  ", StartWindow::Gallery},
      {"--unknown --gallery", StartWindow::Gallery},
      {"\"--gallery\"", StartWindow::Gallery},
      {"--gallery=1", StartWindow::Main},
      {"--GALLERY", StartWindow::Main},
      {"-gallery /gallery gallery", StartWindow::Main},
      {"\"--gallery x\"", StartWindow::Main},
      {"\"unterminated --gallery", StartWindow::Main},
  };
  for (const auto& c : cases) EXPECT_EQ(c.window, StartWindowFor(c.line)) << (c.line ? c.line : "(null)");
  const std::vector<std::string> split = SplitCommandLine("a  \"b c\"\td \"\"");
  EXPECT_EQ((std::vector<std::string>{"a", "b c", "d", ""}), split);
}

// Objects one life of a bare, unskinned IP-address control keeps for good:
// Wine's control keeps one, Windows' none. The gallery may keep no more.
long long SystemIpControlKeeps() {
  const auto life = [] {
    HWND host = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 200, 40, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExA(0, WC_IPADDRESSA, "", WS_CHILD | WS_VISIBLE, 0, 0, 160, 24, host, nullptr, nullptr, nullptr);
    DestroyWindow(host);
  };
  life();
  constexpr int kLives = 10;
  GdiObjectBaseline baseline;
  for (int i = 0; i < kLives; ++i) life();
  return baseline.Growth() / kLives;
}

void HoverEvery(HWND gallery, const std::vector<GalleryControlSpec>& rows) {
  for (const GalleryControlSpec& spec : rows) {
    HWND control = GalleryControl(gallery, spec.name);
    const LPARAM middle = MAKELPARAM(spec.width / 2, spec.height / 2);
    SendMessageA(control, WM_MOUSEMOVE, 0, middle);
    SendMessageA(control, WM_MOUSELEAVE, 0, 0);
  }
}

// One life of the gallery: create, skin, show, hover every control, switch to
// the second page (made, skinned and shown), hover its controls, destroy.
void LiveOnce() {
  HWND gallery = OpenGallery(GalleryClose::KeepsProgram);
  ASSERT_NE(nullptr, gallery);
  PumpMessagesFor(5);
  HoverEvery(gallery, GalleryWindowLayout().controls);
  ASSERT_TRUE(ShowGalleryPage(gallery, 1));
  PumpMessagesFor(5);
  HoverEvery(gallery, GalleryWindowLayout().secondPage);
  PumpMessagesFor(5);
  DestroyWindow(gallery);
  PumpMessagesFor(5);
}

TEST(GallerySoak, ManyLivesGiveBackEveryObjectSurfaceRecordAndWindow) {
  StartProgram();
  const long long systemKeeps = SystemIpControlKeeps();
  EXPECT_LE(systemKeeps, 1);
  // 500 lives, both pages shown, take about 6 minutes under Wine: the suite runs 10,
  // CORVELLE_FULL_SOAK=1 the full 500.
  const int lives = std::getenv("CORVELLE_FULL_SOAK") != nullptr ? 500 : 10;
  // Warm up: the image library and the engine keep a few objects for the process.
  for (int i = 0; i < 3; ++i) LiveOnce();
  const int records = SkinnedWindowCount();
  const std::size_t surfaces = MemorySurfaceCount();
  const int windows = ThreadWindowCount();
  GdiObjectBaseline baseline;
  const DWORD start = GetTickCount();
  for (int i = 0; i < lives; ++i) {
    LiveOnce();
    if (HasFatalFailure()) return;
  }
  const DWORD elapsed = GetTickCount() - start;
  EXPECT_EQ(records, SkinnedWindowCount());
  EXPECT_EQ(surfaces, MemorySurfaceCount());
  EXPECT_EQ(windows, ThreadWindowCount());
  EXPECT_EQ(systemKeeps * lives, baseline.Growth()) << "GDI objects in use: " << baseline.Start() << " before";
  RecordProperty("lives", lives);
  RecordProperty("milliseconds_per_life", static_cast<int>(elapsed / static_cast<DWORD>(lives)));
  std::printf("gallery soak: %d lives, %lu ms each\n", lives, static_cast<unsigned long>(elapsed / lives));
}

}  // namespace
}  // namespace corvelle::test
