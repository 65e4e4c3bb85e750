#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <functional>
#include <string>
#include <memory>
#include <vector>

#include "control_skin_fixture.h"
#include "controls/container_skin.h"
#include "controls/label_skin.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "graphics/window_subclass.h"
#include "skin/control_dispatch.h"
#include "skin/skin_state.h"
#include "support/gdi_object_probe.h"
#include "support/leak_check.h"

namespace corvelle::test {
namespace {

using ContainerSkinTest = ControlSkinTest;

ContainerSkin* EntryOf(HWND window) { return FindContainerSkin(window); }

// Asks through the ANSI call because the result is compared with procedure addresses. Windows may
// return a special handle instead of the address when the character set of the call differs from
// that of the procedure.
WNDPROC ProcOf(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)); }

// Sets only the colour and the rounding; other options keep their defaults, and a test that needs
// more, such as half alpha, changes the returned copy.
ContainerOptions Tinted(int rounded) {
  ContainerOptions options;
  options.colour = ControlSkinTest::kTint;
  options.rounded = rounded;
  return options;
}

TEST_F(ContainerSkinTest, ShapeBoxesAreTintedAndRoundedOnesGetADoubleFrame) {
  struct Case {
    int rounded;
    bool frame;
  };
  for (const Case c : {Case{0, false}, Case{1, true}}) {
    SCOPED_TRACE(c.rounded);
    HWND window = CreateSkinnedWindow();
    HWND box = CreateBox(window, 40, 60, 200, 120);
    SkinShapeBox(box, Tinted(c.rounded));
    Show(window);
    const int w = 200;
    const int h = 120;
    // The centre turning to the tint shows that the box has been painted. Sampling earlier could
    // read the screen from before the paint.
    ASSERT_TRUE(WaitFor([&] { return ScreenAt(box, w / 2, h / 2) == kTint; }));
    const COLORREF under = BackdropAt(box, 0, h / 2);
    const COLORREF corner = BackdropAt(box, 0, 0);
    struct Probe {
      int x;
      int y;
      COLORREF expected;
    };
    // With w = 200 and h = 120 the rounded probes are the centre (100,60), the outer line at
    // (0,60) and (100,0), the inner line at (1,60) and the corner (0,0). The outer line is black
    // blended over the backdrop, the inner one white blended over the tint, and the corner shows
    // the bare backdrop. The unrounded box has plain tint right out to its last pixel (199,119).
    const std::vector<Probe> probes =
        c.frame ? std::vector<Probe>{{w / 2, h / 2, kTint},
                                     {0, h / 2, Blend(under, 0x000000, 40)},
                                     {w / 2, 0, Blend(BackdropAt(box, w / 2, 0), 0x000000, 40)},
                                     {1, h / 2, Blend(kTint, 0xFFFFFF, 100)},
                                     {0, 0, corner}}
                : std::vector<Probe>{{w / 2, h / 2, kTint}, {0, h / 2, kTint}, {0, 0, kTint}, {w - 1, h - 1, kTint}};
    const Pixels screen = CaptureClient(box);
    for (const Probe& p : probes) {
      SCOPED_TRACE(testing::Message() << "at " << p.x << "," << p.y);
      EXPECT_LE(ChannelDistance(screen.At(p.x, p.y), p.expected), 3);
      // What the screen shows is what later painters find behind the box.
      EXPECT_EQ(screen.At(p.x, p.y), CompositionAt(box, p.x, p.y));
    }
    // A tolerance of 0 counts exact matches only, so no pixel of the box may still have the
    // unskinned colour.
    EXPECT_EQ(0, CountNear(screen, kUnskinned, 0));
    DestroyWindow(window);
  }
}

TEST_F(ContainerSkinTest, SkinningAShapeBoxTwiceSkinsItOnce) {
  HWND window = CreateSkinnedWindow();
  HWND box = CreateBox(window, 40, 60, 200, 120);
  const WNDPROC own = ProcOf(box);
  SkinShapeBox(box, Tinted(0));
  SkinShapeBox(box, Tinted(1));
  const SkinnedWindow& record = RecordOf(window);
  EXPECT_EQ(1, record.Containers().Count());
  EXPECT_EQ(&ContainerWindowProc, ProcOf(box));
  EXPECT_EQ(own, SavedWindowProc(box, prop::kOldProc));
  ASSERT_NE(nullptr, EntryOf(box));
  EXPECT_EQ(0, EntryOf(box)->Rounded());  // the first call's options stand
  Show(window);
  EXPECT_TRUE(WaitFor([&] { return ScreenAt(box, 0, 60) == kTint; }));
}

TEST_F(ContainerSkinTest, ContainersOutsideASkinnedWindowAreLeftAlone) {
  HWND plain = CreatePlainWindow();
  HWND box = CreateBox(plain, 10, 10, 50, 50);
  const WNDPROC own = ProcOf(box);
  SkinContainer(box, Tinted(1));
  SkinContainer(nullptr, Tinted(1));
  EXPECT_EQ(own, ProcOf(box));
  EXPECT_EQ(0, ReadProp(box, prop::kListId));
  // The skinned window itself is no container of itself.
  HWND window = CreateSkinnedWindow();
  SkinContainer(window, Tinted(0));
  EXPECT_EQ(0, RecordOf(window).Containers().Count());
  RemoveContainer(nullptr);
  RemoveContainer(window);
  RemoveContainer(box);
}

// Nothing is renumbered: the survivors keep their entries and the numbers
// they were given.
TEST_F(ContainerSkinTest, DestroyingAContainerLeavesTheOthersTheirEntries) {
  struct Case {
    int destroyed;                 // 0-based
    std::vector<int> expectedIds;  // "Hw_lbID" of the survivors, in creation order
  };
  const Case cases[] = {{0, {2, 3}}, {1, {1, 3}}, {2, {1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destroyed);
    HWND window = CreateSkinnedWindow();
    std::vector<HWND> boxes;
    for (int i = 0; i < 3; ++i) {
      boxes.push_back(CreateBox(window, 20 + 200 * i, 60, 180, 100));
      SkinShapeBox(boxes.back(), Tinted(0));
      EXPECT_EQ(i + 1, ReadProp(boxes.back(), prop::kListId));
    }
    Show(window);
    DestroyWindow(boxes[static_cast<size_t>(c.destroyed)]);
    std::vector<int> ids;
    std::vector<HWND> survivors;
    for (int i = 0; i < 3; ++i) {
      if (i == c.destroyed) continue;
      survivors.push_back(boxes[static_cast<size_t>(i)]);
      ids.push_back(static_cast<int>(ReadProp(boxes[static_cast<size_t>(i)], prop::kListId)));
    }
    EXPECT_EQ(c.expectedIds, ids);
    const SkinnedWindow& record = RecordOf(window);
    ASSERT_EQ(2, record.Containers().Count());
    for (int i = 0; i < 2; ++i) EXPECT_EQ(survivors[static_cast<size_t>(i)], record.Containers().At(i + 1)->hwnd);
    // The survivors still find their entries: a marked one paints anew.
    for (HWND survivor : survivors) {
      EntryOf(survivor)->needsRepaint = true;
      InvalidateRect(survivor, nullptr, FALSE);
      UpdateWindow(survivor);
      EXPECT_FALSE(EntryOf(survivor)->needsRepaint);
      EXPECT_EQ(kTint, ScreenAt(survivor, 90, 50));
    }
    DestroyWindow(window);
  }
}

TEST_F(ContainerSkinTest, TabPageFrameStartsOneBelowTheTabDepth) {
  HWND window = CreateSkinnedWindow();
  HWND tab = CreateChild(window, WC_TABCONTROLA, "", WS_CLIPSIBLINGS, 30, 50, 400, 300);
  for (const char* title : {"一", "二", "三"}) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(title);
    SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(TabCtrl_GetItemCount(tab)), reinterpret_cast<LPARAM>(&item));
  }
  SendMessageA(tab, TCM_SETCURSEL, 1, 0);
  SkinContainer(tab, ContainerOptions{});
  ASSERT_NE(nullptr, EntryOf(tab));
  EXPECT_EQ(kTabControlContainer, EntryOf(tab)->Kind());
  Show(window);
  ASSERT_TRUE(WaitFor([&] { return !EntryOf(tab)->needsRepaint; }));

  RECT selected{};
  TabCtrl_GetItemRect(tab, 1, &selected);
  const int depth = (selected.bottom - selected.top) * TabCtrl_GetRowCount(tab);
  ASSERT_GT(depth, 0);
  const Pixels screen = CaptureClient(tab);
  const int x = 300;  // right of every tab
  const COLORREF frame = Blend(BackdropAt(tab, x, depth + 1), 0x000000, 80);
  EXPECT_LE(ChannelDistance(screen.At(x, depth + 1), frame), 3);
  EXPECT_LE(ChannelDistance(screen.At(x, depth), BackdropAt(tab, x, depth)), 3);
  EXPECT_LE(ChannelDistance(screen.At(x, depth + 2), Blend(BackdropAt(tab, x, depth + 2), 0xFFFFFF, 120)), 3);
  // Under the selected tab the page opens: no frame line there.
  const int middle = (selected.left + selected.right) / 2;
  EXPECT_GT(ChannelDistance(screen.At(middle, depth + 1), Blend(BackdropAt(tab, middle, depth + 1), 0, 80)), 3);
  EXPECT_EQ(0, CountNear(screen, kUnskinned, 0));

  // A tab about to change marks the entry; the next paint draws it anew.
  NMHDR header{tab, 0, static_cast<UINT>(TCN_SELCHANGING)};
  SendMessageA(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  EXPECT_TRUE(EntryOf(tab)->needsRepaint);
  EXPECT_TRUE(PaintTabItem(tab, 0));
  EXPECT_FALSE(PaintTabItem(tab, 7));
  // The tab is drawn by the control's paint: the tab strip is whole and skinned.
  EXPECT_FALSE(EntryOf(tab)->needsRepaint);
  EXPECT_EQ(screen.At(x, depth + 1), CaptureClient(tab).At(x, depth + 1));
  EXPECT_EQ(0, CountNear(CaptureClient(tab), kUnskinned, 0));
}

TEST_F(ContainerSkinTest, GroupBoxGoesToTheContainerSkinWithItsCaptionPlacedByStyle) {
  const std::string family = InstalledFamily();
  ASSERT_FALSE(family.empty());
  struct Case {
    DWORD align;
    const char* name;
  };
  for (const Case c : {Case{0, "none"}, Case{BS_LEFT, "left"}, Case{BS_CENTER, "centre"}}) {
    SCOPED_TRACE(c.name);
    HWND window = CreateSkinnedWindow();
    HWND group = CreateChild(window, "BUTTON", "WWWW", BS_GROUPBOX | c.align, 40, 60, 300, 150);
    UniqueFont font(CreateFontA(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, family.c_str()));
    SendMessageA(group, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    // The window's own installers leave a group box alone.
    EXPECT_EQ(nullptr, SavedWindowProc(group, prop::kOldProc));
    EXPECT_EQ(0, RecordOf(window).Buttons().Find(group));
    SkinContainer(group, ContainerOptions{});
    ASSERT_NE(nullptr, EntryOf(group));
    EXPECT_EQ(kGroupBoxContainer, EntryOf(group)->Kind());
    EXPECT_TRUE(EntryOf(group)->SkinPaints());
    Show(window);
    ASSERT_TRUE(WaitFor([&] { return !EntryOf(group)->needsRepaint; }));
    const ContainerSkin& entry = *EntryOf(group);
    const int width =
        MeasureTextWidth("WWWW", entry.FontName(), static_cast<float>(entry.FontSize()), entry.FontStyle());
    ASSERT_GT(width, 10);
    int left = 300 - width - 10;
    if (c.align == BS_LEFT) left = 10;
    if (c.align == BS_CENTER) left = (300 - width) / 2;
    // The frame's top line runs at y = 5, broken where the caption sits.
    const Pixels screen = CaptureClient(group);
    auto onLine = [&](int x) {
      return ChannelDistance(screen.At(x, 5), Blend(BackdropAt(group, x, 5), 0x000000, 40)) <= 3;
    };
    int lineInsideCaption = 0;
    for (int x = left + 1; x < left + width - 1; ++x) lineInsideCaption += onLine(x) ? 1 : 0;
    EXPECT_LT(lineInsideCaption, width / 2);
    for (const int x : {left - 3, left + width + 3}) EXPECT_TRUE(onLine(x)) << "x " << x;
    // Dark caption ink inside the caption rectangle, none far outside it.
    Pixels caption = CaptureDc(WindowDcScope(group).Dc(), left, 1, width, entry.FontSize() + 3);
    EXPECT_GT(CountNear(caption, 0x000000, 60), 5);
    DestroyWindow(window);
  }
}

// The dispatch table holds a plain function pointer, which cannot carry captured state, so the
// replacement reports through this global.
HWND g_drawnItem = nullptr;
void RecordDrawItem(const DRAWITEMSTRUCT& item) { g_drawnItem = item.hwndItem; }

TEST_F(ContainerSkinTest, OwnerDrawnChildrenWithSkinPropertiesGoToTheButtonDrawing) {
  ControlSkinTable& table = ControlSkins();
  const ButtonDrawItemFn saved = table.drawButtonItem;
  table.drawButtonItem = &RecordDrawItem;
  HWND window = CreateSkinnedWindow();
  HWND box = CreateBox(window, 40, 60, 300, 200);
  HWND skinned = CreateBox(box, 10, 10, 50, 30);
  HWND plain = CreateBox(box, 80, 10, 50, 30);
  SkinShapeBox(box, Tinted(0));
  RecordOf(window).Buttons().Take(RecordOf(window), skinned, std::make_unique<ControlEntry>());
  struct Case {
    HWND item;
    LRESULT result;
    bool dispatched;
  };
  for (const Case c : {Case{skinned, 1, true}, Case{plain, 0, false}}) {
    g_drawnItem = nullptr;
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.hwndItem = c.item;
    EXPECT_EQ(c.result, SendMessageA(box, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(c.dispatched ? c.item : nullptr, g_drawnItem);
  }
  table.drawButtonItem = saved;
}

TEST_F(ContainerSkinTest, MovingAContainerRepaintsItOverWhatIsBehindItsNewPlace) {
  HWND window = CreateSkinnedWindow();
  HWND box = CreateBox(window, 40, 60, 120, 80);
  HWND other = CreateBox(window, 300, 60, 120, 80);
  ContainerOptions half = Tinted(0);
  half.alpha = 128;
  SkinShapeBox(box, half);
  SkinShapeBox(other, Tinted(0));
  Show(window);
  ASSERT_TRUE(WaitFor([&] { return !EntryOf(box)->needsRepaint && !EntryOf(other)->needsRepaint; }));
  // A backdrop that differs from place to place: stripes in the back buffer.
  SkinnedWindow& record = RecordOf(window);
  for (int y = 0; y < kHeight; y += 2) {
    RECT stripe{0, y, kWidth, y + 1};
    UniqueBrush brush(CreateSolidBrush(RGB(0, 0, (y * 3) & 0xFF)));
    FillRect(record.BackBuffer().Dc(), &stripe, brush.get());
  }
  for (const int dy : {7, 13}) {
    RECT before{};
    GetWindowRect(box, &before);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&before), 2);
    SetWindowPos(box, nullptr, before.left + 5, before.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_TRUE(EntryOf(other)->ParentMoved());  // the move marks every container of the window
    Flush(window);
    for (const int y : {10, 11, 40, 41}) {
      const COLORREF expected = Blend(BackdropAt(box, 60, y), kTint, 128);
      EXPECT_LE(ChannelDistance(ScreenAt(box, 60, y), expected), 3) << "dy " << dy << " y " << y;
    }
  }
  // Moving the whole window keeps the containers drawn.
  SetWindowPos(window, nullptr, 90, 70, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Flush(window);
  EXPECT_TRUE(WaitFor([&] { return ScreenAt(other, 60, 40) == kTint; }));
}

TEST_F(ContainerSkinTest, MessagesThatStaleThePictureMarkTheEntry) {
  HWND window = CreateSkinnedWindow();
  HWND box = CreateBox(window, 20, 40, 400, 300);
  HWND tab = CreateChild(box, WC_TABCONTROLA, "", WS_CLIPSIBLINGS, 10, 10, 200, 150);
  HWND scroller = CreateChild(tab, "Static", "", 0, 150, 0, 30, 20);
  HWND label = CreateChild(box, "Static", "x", 0, 250, 10, 60, 20);
  SkinShapeBox(box, Tinted(0));
  SkinContainer(tab, Tinted(0));
  ASSERT_EQ(1, SkinLabel(label, LabelOptions{}));  // a skinned control of the box
  Show(window);
  SkinnedWindow& record = RecordOf(window);
  auto notify = [&](HWND from, int code) {
    NMHDR header{from, 0, static_cast<UINT>(code)};
    SendMessageA(box, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
  };
  auto erase = [&](bool moving, bool sizing, bool active) {
    if (moving) record.Placement().BeginMove();
    if (sizing) record.Placement().BeginSize();
    record.SetActive(active);
    WindowDcScope dc(box);
    SendMessageA(box, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.Dc()), 0);
    record.Placement().EndMoveSize();
  };
  struct Case {
    const char* name;
    std::function<void()> act;
    std::vector<HWND> marked;  // whose entries need a repaint afterwards
    bool boxParentMoved;
  };
  const Case cases[] = {
      {"size", [&] { SendMessageA(box, WM_SIZE, 0, MAKELPARAM(400, 300)); }, {box}, false},
      {"shown", [&] { SendMessageA(box, WM_SHOWWINDOW, 1, 0); }, {box}, false},
      {"hidden", [&] { SendMessageA(box, WM_SHOWWINDOW, 0, 0); }, {}, false},
      {"move", [&] { SendMessageA(box, WM_MOVE, 0, MAKELPARAM(20, 40)); }, {box, tab}, true},
      {"tab changing", [&] { notify(tab, TCN_SELCHANGING); }, {tab}, false},
      {"tab scrolling", [&] { notify(scroller, UDN_DELTAPOS); }, {tab}, false},
      {"unskinned sender", [&] { notify(scroller, TCN_SELCHANGING); }, {}, false},
      {"erase while active", [&] { erase(false, false, true); }, {box}, false},
      {"erase while inactive", [&] { erase(false, false, false); }, {}, false},
      {"erase while moving", [&] { erase(true, false, true); }, {}, false},
      {"child about to move",
       [&] { SetWindowPos(label, nullptr, 251, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
       {},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (HWND w : {box, tab}) {
      EntryOf(w)->needsRepaint = false;
      EntryOf(w)->SetParentMoved(false);
    }
    c.act();
    for (HWND w : {box, tab}) {
      EXPECT_EQ(std::count(c.marked.begin(), c.marked.end(), w) == 1, EntryOf(w)->needsRepaint)
          << (w == box ? "box" : "tab");
    }
    EXPECT_EQ(c.boxParentMoved, EntryOf(box)->ParentMoved());
  }
}

TEST_F(ContainerSkinTest, ListBoxColourMessageHandsBackOneBrushAtATime) {
  HWND window = CreateSkinnedWindow();
  HWND box = CreateBox(window, 40, 60, 300, 200);
  HWND list = CreateChild(box, "ListBox", "", 0, 10, 10, 100, 80);
  SkinShapeBox(box, Tinted(0));
  Show(window);
  WindowDcScope dc(list);
  // The reply to a colour message is the background brush handle returned as an LRESULT. The same
  // handle must be kept as a property on the list box.
  const LRESULT first =
      SendMessageA(box, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc.Dc()), reinterpret_cast<LPARAM>(list));
  ASSERT_NE(0, first);
  EXPECT_EQ(first, ReadProp(list, prop::kBackgroundBrush));
  // Every message may make a new brush, but the count of GDI objects must not grow with
  // repetition, so the previous brush and bitmap have to be released.
  ExpectNothingLeaks(
      1, 20,
      [&] { SendMessageA(box, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc.Dc()), reinterpret_cast<LPARAM>(list)); },
      {GdiObjectsRow()});
  // GetObjectType returns 0 for a handle that is no longer valid. These checks show that the
  // handles kept after the last message still name live objects.
  EXPECT_EQ(OBJ_BRUSH, GetObjectType(reinterpret_cast<HGDIOBJ>(ReadProp(list, prop::kBackgroundBrush))));
  EXPECT_EQ(OBJ_BITMAP, GetObjectType(reinterpret_cast<HGDIOBJ>(ReadProp(list, prop::kBackgroundBitmap))));
}

TEST_F(ContainerSkinTest, RepeatedSkinAndDestroyGivesEveryObjectBack) {
  HWND window = CreateSkinnedWindow();
  Show(window);
  auto cycle = [&] {
    HWND box = CreateBox(window, 40, 60, 300, 200);
    HWND tab = CreateChild(box, WC_TABCONTROLA, "", WS_CLIPSIBLINGS, 10, 10, 200, 150);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>("页");
    SendMessageA(tab, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    HWND list = CreateChild(box, "ListBox", "", 0, 220, 10, 60, 60);
    SkinShapeBox(box, Tinted(1));
    SkinContainer(tab, Tinted(0));
    Flush(window);
    WindowDcScope dc(list);
    SendMessageA(box, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc.Dc()), reinterpret_cast<LPARAM>(list));
    DestroyWindow(box);
  };
  // First use builds what lives for the process (fonts, caches).
  ExpectNothingLeaks(1, 25, cycle, {MemorySurfacesRow(), GdiObjectsRow()});
  EXPECT_EQ(0, RecordOf(window).Containers().Count());
}

}  // namespace
}  // namespace corvelle::test
