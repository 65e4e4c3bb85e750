// Skinned list-type controls: which controls the installer takes, the border
// band and its focus and hover looks on the screen, the drawn scroll bar
// following the wheel, keys and the mouse, the tree's grey lines, and the
// controls still choosing as plain ones.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>

#include "controls/list_control_skin.h"
#include "controls/scroll_bar_overlay.h"
#include "graphics/window_subclass.h"
#include "list_skin_fixture.h"
#include "support/message_pump.h"
#include "support/screen_pixels.h"

namespace corvelle::test {
namespace {

// The two outlines the frame tests tell apart: white blended with black for the normal look, white
// blended with the theme colour for both focus and hover.
const COLORREF kNormalOutline = Blend(ListSkinTest::kWhite, 0x000000, 90);
const COLORREF kLitOutline = Blend(ListSkinTest::kWhite, ListSkinTest::kTheme, 200);

// Registers the window classes of the list view, tree view, IP address and date controls. Without
// it CreateChild would fail for them, so SetUp calls it before any test creates a control; calling
// it again for each test does no harm.
void InitControls() {
  INITCOMMONCONTROLSEX icc{sizeof icc,
                           ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_INTERNET_CLASSES | ICC_DATE_CLASSES};
  InitCommonControlsEx(&icc);
}

// Asks Windows about the control's built-in vertical bar, as the yardstick for the drawn one.
// cbSize must be filled in or the call fails. rcScrollBar comes back in screen coordinates,
// xyThumbTop relative to the bar.
SCROLLBARINFO BarOf(HWND control) {
  SCROLLBARINFO info{};
  info.cbSize = sizeof info;
  GetScrollBarInfo(control, OBJID_VSCROLL, &info);
  return info;
}

class ListControlSkinTest : public ListSkinTest {
 protected:
  void SetUp() override {
    ListSkinTest::SetUp();
    InitControls();
  }

  // Looks the control up in the record of its window. Find gives 0 for a control that was not
  // taken, so the tests check the result against null before they use it.
  ListControlSkin* EntryOf(HWND control) {
    SkinnedWindow& record = RecordOf(control);
    return record.Scrollables().AtAs<ListControlSkin>(record.Scrollables().Find(control));
  }

  // Waits until the overlay's picture on the screen differs from `before`.
  bool WaitForChange(HWND overlay, const Pixels& before) {
    return PumpUntil([&] { return CaptureWindow(overlay).pixels != before.pixels; }, 3000);
  }
};

TEST_F(ListControlSkinTest, InstallerTakesEachListTypeControlOnce) {
  HWND top = CreateActiveWindow();
  HWND list = CreateListBox(top, WS_BORDER | WS_VSCROLL, 0, 20, 40, 120, 100, 30);
  HWND simple = CreateCombo(top, CBS_SIMPLE, 160, 40, 120, 120, 0);
  HWND dropDown = CreateCombo(top, CBS_DROPDOWN, 300, 40, 120, 120, 0);
  HWND view = CreateChild(top, WC_LISTVIEWA, "", WS_BORDER | LVS_REPORT, 20, 200, 120, 100);
  HWND ownerDrawn = CreateChild(top, WC_LISTVIEWA, "", WS_BORDER | LVS_REPORT | LVS_OWNERDRAWFIXED, 160, 200, 120, 100);
  HWND tree = CreateChild(top, WC_TREEVIEWA, "", WS_BORDER | TVS_HASLINES, 300, 200, 120, 100);
  HWND address = CreateChild(top, WC_IPADDRESSA, "", WS_BORDER, 20, 320, 140, 24);
  HWND date = CreateChild(top, DATETIMEPICK_CLASSA, "", WS_BORDER, 200, 320, 140, 24);
  for (HWND window : {list, simple, dropDown, view, ownerDrawn, tree, address, date}) ASSERT_NE(window, nullptr);
  // The list of a simple combo box is a child window and can be found by its class. That of a
  // drop-down combo box is a popup outside the combo box, so it has to be asked for with
  // CB_GETCOMBOBOXINFO.
  HWND simpleList = FindWindowExA(simple, nullptr, "ComboLBox", nullptr);
  ASSERT_NE(simpleList, nullptr);
  COMBOBOXINFO dropInfo{};
  dropInfo.cbSize = sizeof dropInfo;
  ASSERT_TRUE(SendMessageA(dropDown, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&dropInfo)));

  SkinChildren(top);
  SkinnedWindow& record = RecordOf(top);
  // Eight controls are looked at and two stay out: the drop-down's popup list and the owner-drawn
  // list view. That leaves the list box, the simple combo box's list, the list view, the tree, the
  // address and the date control.
  EXPECT_EQ(record.Scrollables().Count(), 6);
  struct {
    HWND control;
    bool taken;
    bool overlays;
  } cases[] = {{list, true, true},     {simpleList, true, false},  {dropInfo.hwndList, false, false},
               {view, true, true},     {ownerDrawn, false, false}, {tree, true, true},
               {address, true, false}, {date, true, false}};
  for (const auto& c : cases) {
    // Entries are numbered from 1; 0 means that the control is not in the list.
    const int i = record.Scrollables().Find(c.control);
    EXPECT_EQ(i != 0, c.taken) << c.control;
    if (!c.taken) {
      EXPECT_NE(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(c.control, GWLP_WNDPROC)), &ListWndProc);
      continue;
    }
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(c.control, GWLP_WNDPROC)), &ListWndProc);
    // The two window properties lead from a bare handle back to its entry: the owner number picks
    // the window's record, the list id the place in its list. ControlEntryOf must arrive at the
    // same entry as the direct lookup.
    EXPECT_EQ(ReadProp(c.control, prop::kListId), i);
    EXPECT_EQ(ReadProp(c.control, prop::kOwnerId), record.Number());
    ListControlSkin* entry = record.Scrollables().AtAs<ListControlSkin>(i);
    EXPECT_EQ(entry, ControlEntryOf(c.control));
    EXPECT_EQ(entry->oldWndProc, SavedWindowProc(c.control, prop::kOldProc));
    // Only the list box, the list view and the tree get overlays, and then both at once, even when
    // just one bar is showing. The other three controls taken have neither.
    EXPECT_EQ(entry->vScrollOverlay != nullptr, c.overlays);
    EXPECT_EQ(entry->hScrollOverlay != nullptr, c.overlays);
  }
  // The list box's vertical overlay lies on its bar; the horizontal one waits hidden.
  ListControlSkin* listEntry = EntryOf(list);
  ASSERT_NE(listEntry, nullptr);
  EXPECT_TRUE(IsWindowVisible(listEntry->vScrollOverlay));
  EXPECT_FALSE(IsWindowVisible(listEntry->hScrollOverlay));
  RECT overlay{};
  GetWindowRect(listEntry->vScrollOverlay, &overlay);
  const SCROLLBARINFO bar = BarOf(list);
  // Both rectangles are in screen coordinates, so they can be compared directly; a difference
  // would leave a strip of the plain bar uncovered.
  EXPECT_TRUE(EqualRect(&overlay, &bar.rcScrollBar));
  // The simple combo box's list lost its border.
  EXPECT_EQ(GetWindowLongPtrA(simpleList, GWL_STYLE) & WS_BORDER, 0);
  EXPECT_EQ(GetWindowLongPtrA(simpleList, GWL_EXSTYLE) & (WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME),
            0);
  // With its border styles gone this list has no band to paint, so the painter reports false
  // although the control was taken.
  EXPECT_FALSE(PaintListFrame(simpleList));
  // The tree's lines are grey.
  EXPECT_EQ(static_cast<COLORREF>(SendMessageA(tree, TVM_GETLINECOLOR, 0, 0)), 0x808080u);

  // A second hand-over adds nothing; bad input is ignored.
  SkinListControls(record, top);
  SkinListControls(record, nullptr);
  EXPECT_EQ(record.Scrollables().Count(), 6);
  // Had the second hand-over subclassed the list again, ListWndProc would be saved as its own
  // predecessor and would call itself without end.
  EXPECT_NE(SavedWindowProc(list, prop::kOldProc), &ListWndProc);
  EXPECT_FALSE(PaintListFrame(nullptr));
  EXPECT_FALSE(PaintListFrame(top));
  EXPECT_FALSE(PaintListFrame(ownerDrawn));
}

enum class Action { None, Focus, Hover };

// One look of the border: how the list box is created, what is done to it, and the colours then
// expected at its left edge. The name becomes part of the test's name, so it has to be unique and
// made of letters, digits and underscores.
struct FrameCase {
  const char* name;
  DWORD style;
  DWORD exStyle;
  Action action;
  COLORREF outer;  // pixel (0, middle)
  COLORREF inner;  // pixel (1, middle), CLR_INVALID: not looked at
};

class ListFrameTest : public ListControlSkinTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ListFrameTest, BandAndOutlineOnTheScreen) {
  const FrameCase& c = GetParam();
  HWND top = CreateActiveWindow();
  HWND list = CreateListBox(top, c.style, c.exStyle, 60, 60, 200, 120, 30);
  SkinChildren(top);
  // Moves the pointer away first, since a pointer that happens to rest over the list would give
  // the hover look in every case.
  ParkMouse();
  ASSERT_NE(EntryOf(list), nullptr);
  RECT rect{};
  GetWindowRect(list, &rect);
  const int w = rect.right - rect.left;
  const int middle = (rect.bottom - rect.top) / 2;
  switch (c.action) {
    case Action::None: break;
    case Action::Focus: SetFocus(list); break;
    case Action::Hover: MoveMouseTo(rect.left + 50, rect.top + middle); break;
  }
  // Waits for the left edge to take the expected colour. The top and bottom edges are read
  // afterwards without waiting, as they belong to the same frame.
  const COLORREF outer = WaitForWindowPixel(list, 0, middle, c.outer);
  EXPECT_LE(ChannelDistance(outer, c.outer), kTolerance) << std::hex << outer << " want " << c.outer;
  EXPECT_LE(ChannelDistance(WindowPixel(list, w / 2, 0), c.outer), kTolerance);
  EXPECT_LE(ChannelDistance(WindowPixel(list, w / 2, rect.bottom - rect.top - 1), c.outer), kTolerance);
  // Looked at only for lists with WS_EX_CLIENTEDGE, whose band is wider than one pixel: the second
  // pixel still belongs to it and must be white. With the thin WS_BORDER that pixel is already the
  // list's content.
  if (c.inner != CLR_INVALID) {
    EXPECT_LE(ChannelDistance(WindowPixel(list, 1, middle), c.inner), kTolerance);
  }
  if (c.action == Action::Hover) {
    EXPECT_EQ(RecordOf(list).Hot().Kind(), 4);
  }

  // Leaving the control or losing the focus brings the normal look back.
  if (c.action == Action::None) return;
  if (c.action == Action::Hover) ParkMouse();
  // Giving the focus to the top window takes it from the list, which must then repaint its frame
  // without any further input.
  if (c.action == Action::Focus) SetFocus(top);
  const COLORREF back = WaitForWindowPixel(list, 0, middle, kNormalOutline);
  EXPECT_LE(ChannelDistance(back, kNormalOutline), kTolerance) << std::hex << back;
  EXPECT_FALSE(EntryOf(list)->Hovered());
}

INSTANTIATE_TEST_SUITE_P(
    Looks, ListFrameTest,
    ::testing::Values(FrameCase{"border", WS_BORDER | WS_VSCROLL, 0, Action::None, kNormalOutline, CLR_INVALID},
                      FrameCase{"client_edge", WS_VSCROLL, WS_EX_CLIENTEDGE, Action::None, kNormalOutline,
                                ListSkinTest::kWhite},
                      FrameCase{"focused", WS_BORDER | WS_VSCROLL, 0, Action::Focus, kLitOutline, CLR_INVALID},
                      FrameCase{"hovered", 0, WS_EX_CLIENTEDGE, Action::Hover, kLitOutline, ListSkinTest::kWhite}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

// The wheel scrolls the list; the drawn thumb moves with it.
TEST_F(ListControlSkinTest, WheelScrollsTheListAndRepaintsTheDrawnThumb) {
  HWND top = CreateActiveWindow();
  HWND list = CreateListBox(top, WS_BORDER | WS_VSCROLL, 0, 60, 60, 200, 120, 40);
  SkinChildren(top);
  ParkMouse();
  ListControlSkin* entry = EntryOf(list);
  ASSERT_NE(entry, nullptr);
  HWND overlay = entry->vScrollOverlay;
  // The thumb's zone is empty until the bar has been laid out, and comparing positions before that
  // would compare zeros.
  ASSERT_TRUE(WaitFor([&] { return entry->vScrollZones.thumb.bottom > entry->vScrollZones.thumb.top; }));
  // Lets pending paints finish, so that a later difference from `before` comes from the wheel and
  // not from a late first paint.
  PumpMessagesFor(50);
  const Pixels before = CaptureWindow(overlay);
  const LONG thumbBefore = entry->vScrollZones.thumb.top;

  // The wheel distance is a signed value in the high word: -120 becomes 0xFF88, which the list
  // reads back as one notch down. SendMessageA returns after the list has handled it, so position
  // and zones can be checked at once.
  for (int i = 0; i < 3; ++i) SendMessageA(list, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)), 0);
  EXPECT_GT(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 0);
  const SCROLLBARINFO bar = BarOf(list);
  EXPECT_GT(entry->vScrollZones.thumb.top, thumbBefore);
  // The drawn thumb must stand exactly where Windows puts the real one, otherwise a click on the
  // picture would hit another part of the bar. The zones are already up to date here, while the
  // picture on the screen is waited for.
  EXPECT_EQ(entry->vScrollZones.thumb.top, bar.xyThumbTop);
  EXPECT_TRUE(WaitForChange(overlay, before));
}

// Keys move the selection, the list scrolls and the drawn thumb follows; a
// click chooses an item as in a plain list box.
TEST_F(ListControlSkinTest, KeysAndClicksChooseAndTheThumbFollows) {
  HWND top = CreateActiveWindow();
  HWND list = CreateListBox(top, WS_BORDER | WS_VSCROLL, 0, 60, 60, 200, 120, 40);
  SkinChildren(top);
  ListControlSkin* entry = EntryOf(list);
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(WaitFor([&] { return entry->vScrollZones.thumb.bottom > entry->vScrollZones.thumb.top; }));
  PumpMessagesFor(50);
  const Pixels before = CaptureWindow(entry->vScrollOverlay);

  RECT item{};
  ASSERT_NE(SendMessageA(list, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item)), LB_ERR);
  // LB_GETITEMRECT answers in client coordinates, but the click needs screen coordinates. The
  // count of 2 converts both corners of the rectangle.
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&item), 2);
  ClickAt((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  // Real input arrives through the message queue, so each step waits for its result before the
  // next. Indices start at 0: the click picks 2, Down goes to 3 and End to 39, the last of 40
  // items.
  ASSERT_TRUE(WaitFor([list] { return SendMessageA(list, LB_GETCURSEL, 0, 0) == 2; }));
  // Keys go to the window with the focus, so a key sent before the click has moved the focus would
  // be lost to the list.
  ASSERT_TRUE(WaitFor([list] { return GetFocus() == list; }));
  KeyTap(VK_DOWN);
  ASSERT_TRUE(WaitFor([list] { return SendMessageA(list, LB_GETCURSEL, 0, 0) == 3; }));
  KeyTap(VK_END);
  ASSERT_TRUE(WaitFor([list] { return SendMessageA(list, LB_GETCURSEL, 0, 0) == 39; }));
  // The 120 pixel list shows only a few of its 40 items. If eight fit, for instance, choosing the
  // last one puts item 32 at the top, so more than 20 proves that the list really scrolled.
  EXPECT_GT(SendMessageA(list, LB_GETTOPINDEX, 0, 0), 20);
  EXPECT_EQ(entry->vScrollZones.thumb.top, BarOf(list).xyThumbTop);
  EXPECT_TRUE(WaitForChange(entry->vScrollOverlay, before));
  // The focus outline shows while the list has the keyboard.
  const int middle = (item.bottom - item.top) / 2;
  EXPECT_LE(ChannelDistance(WaitForWindowPixel(list, 0, middle + 20, kLitOutline), kLitOutline), kTolerance);
}

// The mouse over the scroll bar's down arrow paints that arrow hot on the
// drawn bar; leaving the bar paints it normal again.
TEST_F(ListControlSkinTest, HotArrowWhileTheMouseIsOnItNormalAfterLeaving) {
  HWND top = CreateActiveWindow();
  HWND list = CreateListBox(top, WS_BORDER | WS_VSCROLL, 0, 60, 60, 200, 120, 40);
  SkinChildren(top);
  ParkMouse();
  ListControlSkin* entry = EntryOf(list);
  ASSERT_NE(entry, nullptr);
  HWND overlay = entry->vScrollOverlay;
  ASSERT_TRUE(WaitFor([&] { return entry->vScrollZones.thumb.bottom > entry->vScrollZones.thumb.top; }));
  PumpMessagesFor(50);
  // The zone is relative to the overlay's corner, which is why the overlay's screen position is
  // added to it for the mouse moves below.
  const RECT zone = entry->vScrollZones.secondArrow;
  // Taken with the mouse parked: this picture is the reference for the hot arrow and also for the
  // return to normal at the end.
  const Pixels normal = CaptureWindow(overlay);
  RECT bar{};
  GetWindowRect(overlay, &bar);

  // As a hand would: over the list first, then down the bar onto the arrow.
  RECT box{};
  GetWindowRect(list, &box);
  MoveMouseTo(box.left + 40, box.top + 40);
  const int x = bar.left + (zone.left + zone.right) / 2;
  MoveMouseTo(x, bar.top + zone.top - 30);
  MoveMouseTo(x, bar.top + (zone.top + zone.bottom) / 2);
  // The entry's state changes before the picture does, so the part is waited for first and the
  // repaint after it.
  ASSERT_TRUE(WaitFor([&] { return entry->HotPart() == kScrollHotSecondArrow; }));
  ASSERT_TRUE(WaitForChange(overlay, normal));
  const Pixels hot = CaptureWindow(overlay);
  // Only the arrow's button changed, towards the theme colour.
  int changed = 0;
  int outside = 0;
  for (int y = 0; y < hot.height; ++y) {
    for (int x = 0; x < hot.width; ++x) {
      if (hot.At(x, y) == normal.At(x, y)) continue;
      const POINT p{x, y};
      // PtInRect leaves out the right and bottom edges. Widening the copy by one counts those
      // pixels too: with a right edge of 17, a changed pixel at x = 17 belongs to the arrow and
      // not to the outside.
      RECT inclusive = zone;
      ++inclusive.right;
      ++inclusive.bottom;
      PtInRect(&inclusive, p) ? ++changed : ++outside;
    }
  }
  EXPECT_GT(changed, 20);
  // Nothing beyond the arrow may differ, so the thumb, the track and the other arrow must be
  // painted exactly as before.
  EXPECT_EQ(outside, 0);

  ParkMouse();
  ASSERT_TRUE(WaitFor([&] { return entry->HotPart() == kScrollHotNone; }));
  EXPECT_TRUE(PumpUntil([&] { return CaptureWindow(overlay).pixels == normal.pixels; }, 3000));
}

// A tree's connecting lines come out grey, whatever colour they had.
TEST_F(ListControlSkinTest, TreeLinesAreGrey) {
  HWND top = CreateActiveWindow();
  HWND tree =
      CreateChild(top, WC_TREEVIEWA, "", WS_BORDER | TVS_HASLINES | TVS_LINESATROOT | TVS_HASBUTTONS, 60, 60, 200, 160);
  ASSERT_NE(tree, nullptr);
  // Starts with red lines, so that the grey found later can only come from the skinning and not
  // from the tree's default colour.
  SendMessageA(tree, TVM_SETLINECOLOR, 0, static_cast<LPARAM>(RGB(255, 0, 0)));
  TVINSERTSTRUCTA insert{};
  insert.hParent = TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<char*>("root");
  auto root = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
  // The same structure is reused: only parent and text change, while the insert position and mask
  // stay. The tree keeps its own copy of each text, so the pointer need not outlive the message.
  for (const char* text : {"one", "two", "three", "four"}) {
    insert.hParent = root;
    insert.item.pszText = const_cast<char*>(text);
    SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert));
  }
  // The connecting lines to the four children are drawn only while the root is expanded.
  SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
  Flush(top);
  // The lines before.
  EXPECT_TRUE(PumpUntil([&] { return CountNear(CaptureWindow(tree), RGB(255, 0, 0), 30) > 5; }, 3000));

  SkinChildren(top);
  ParkMouse();
  ASSERT_TRUE(PumpUntil([&] { return CountNear(CaptureWindow(tree), RGB(255, 0, 0), 30) == 0; }, 3000));
  EXPECT_GT(CountNear(CaptureWindow(tree), 0x808080, 8), 5);
  // The tree gets the same frame as the list boxes; row 80 is the middle of its 160 pixel height.
  EXPECT_LE(ChannelDistance(WindowPixel(tree, 0, 80), kNormalOutline), kTolerance);
}

// A control that is gone takes its overlays with it and leaves its entry empty.
TEST_F(ListControlSkinTest, DestroyedControlLeavesNothingBehind) {
  HWND top = CreateActiveWindow();
  HWND list = CreateListBox(top, WS_BORDER | WS_VSCROLL, 0, 60, 60, 200, 120, 40);
  SkinChildren(top);
  ListControlSkin* entry = EntryOf(list);
  ASSERT_NE(entry, nullptr);
  // The handles are copied now because the entry's own fields are cleared when the list is
  // destroyed.
  HWND vOverlay = entry->vScrollOverlay;
  HWND hOverlay = entry->hScrollOverlay;
  DestroyWindow(list);
  EXPECT_FALSE(IsWindow(vOverlay));
  EXPECT_FALSE(IsWindow(hOverlay));
  // The entry object outlives its control and is only emptied, so it may still be read through the
  // old pointer.
  EXPECT_EQ(entry->hwnd, nullptr);
  EXPECT_EQ(entry->vScrollOverlay, nullptr);
  EXPECT_FALSE(PaintListFrame(list));
  // These two calls have no result to check; they only have to return when given the handle of a
  // destroyed window.
  PaintVScrollOverlay(list, kScrollHotFirstArrow);
  HitTestVScroll(list, 0);
  // A list that no longer leads to its entry: messages pass through unchanged.
  HWND other = CreateListBox(top, WS_BORDER, 0, 60, 200, 200, 60, 3);
  SkinListControls(RecordOf(top), top);
  UnlinkControlEntry(other);
  // Without its entry the list box must still work as a plain one: the message has to reach its
  // own procedure, so the selection set here can be read back.
  SendMessageA(other, LB_SETCURSEL, 1, 0);
  EXPECT_EQ(SendMessageA(other, LB_GETCURSEL, 0, 0), 1);
  SendMessageA(other, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
}

}  // namespace
}  // namespace corvelle::test
