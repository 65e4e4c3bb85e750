// Skinned list headers: taken with their list view (or on their own), drawn by
// the skin in each state (resting, an item under the mouse, a pressed item,
// sort arrows, disabled, text alignment in the header's font), and behaving
// exactly as an unskinned twin under the same real mouse input: clicks,
// divider drags and double clicks, column drag-and-drop.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "controls/list_control_skin.h"
#include "controls/list_header_skin.h"
#include "graphics/gdi_handles.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "list_skin_fixture.h"
#include "skin/skin_state.h"
#include "skin/skin_window_setup.h"
#include "support/leak_check.h"
#include "support/message_pump.h"
#include "support/synthetic_input.h"

namespace corvelle::test {
namespace {

// The widths add up to 240, well short of kListWidth (360), so the header has an empty stretch
// after the last item. Tests that look at that stretch or move the mouse 30 pixels past the third
// column depend on it.
constexpr int kColumnWidths[] = {80, 90, 70};
constexpr const char* kColumnTexts[] = {"Name", "Price", "Stock"};
constexpr int kColumnCount = 3;
constexpr int kWindowWidth = 420;
constexpr int kWindowHeight = 250;
constexpr int kListX = 20;
constexpr int kListY = 40;
constexpr int kListWidth = 360;
constexpr int kListHeight = 180;
// Key under which RecorderProc's predecessor is saved. Record passes it when installing and
// RecorderProc when forwarding, so both must use this same string.
constexpr const char kRecorderProc[] = "CorvelleTestRecorder";

WNDPROC ProcOf(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)); }

// A header notification (or a list's column click) as a window received it.
struct Note {
  HWND root;    // the top-level window of the receiver
  bool atList;  // the list view received it (else the list's parent)
  UINT code;
  // Taken from iItem for header notifications and from iSubItem for a column click.
  int item;
  // The root stays out of the comparison: the skinned list and its twin live in different
  // top-level windows, so with it no two notes of theirs would ever be equal.
  bool operator==(const Note& o) const { return atList == o.atList && code == o.code && item == o.item; }
};

// One list for all recorded windows, since a window procedure has no argument through which a test
// could pass its own. NotesOf separates the windows again by their root.
std::vector<Note>& Notes() {
  static std::vector<Note> notes;
  return notes;
}

// Notification codes are negative numbers held in a UINT, counting down from HDN_FIRST, so
// HDN_LAST is the smaller bound. LVN_COLUMNCLICK lies outside this range and needs its own branch
// in RecorderProc.
bool IsHeaderNotification(UINT code) { return code <= HDN_FIRST && code >= HDN_LAST; }

// Notes the message and then always passes it on with its result untouched, so recording does not
// change how the list or its parent behaves. The needed values are copied, because the structure
// behind lParam belongs to the sender.
LRESULT CALLBACK RecorderProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY && lParam != 0) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    char name[32] = {};
    GetClassNameA(hwnd, name, sizeof name);
    // Tells the two recorded windows apart by class. Window class names ignore case, hence the
    // comparison that does too; a name too long for the buffer is cut off and simply does not
    // match.
    const bool atList = lstrcmpiA(name, WC_LISTVIEWA) == 0;
    if (IsHeaderNotification(header->code)) {
      Notes().push_back(
          {GetAncestor(hwnd, GA_ROOT), atList, header->code, reinterpret_cast<const NMHEADERA*>(lParam)->iItem});
    } else if (header->code == LVN_COLUMNCLICK) {
      Notes().push_back(
          {GetAncestor(hwnd, GA_ROOT), atList, header->code, reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem});
    }
  }
  return CallSavedWindowProc(hwnd, kRecorderProc, &RecorderProc, message, wParam, lParam);
}

// Keeps the order of arrival, so comparing two results also compares the sequence of
// notifications.
std::vector<Note> NotesOf(HWND root) {
  std::vector<Note> mine;
  for (const Note& note : Notes()) {
    if (note.root == root) mine.push_back(note);
  }
  return mine;
}

// Codes are printed signed, as the headers define them: a click on the second column, received by
// the parent, reads "parent:-108/1".
std::string Describe(const std::vector<Note>& notes) {
  std::string text;
  for (const Note& n : notes) {
    text += (n.atList ? "list:" : "parent:") + std::to_string(static_cast<int>(n.code)) + "/" + std::to_string(n.item) +
            " ";
  }
  return text;
}

// The helpers are public and static where they need no fixture state, so the free functions and
// lambdas of the mouse cases further down can call them too.
class ListHeaderSkinTest : public ListSkinTest {
 public:
  void SetUp() override {
    ListSkinTest::SetUp();
    // Windows may get the handle values of windows destroyed earlier, so a note left from a
    // previous test could pass for one of this test's.
    Notes().clear();
  }

  // A report-view list with three columns and a few rows.
  static HWND CreateReport(HWND parent, DWORD exStyle = 0) {
    HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT, kListX, kListY,
                                kListWidth, kListHeight, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (list == nullptr) return nullptr;
    // The style is given both as mask and as value: its bits are switched on and the other
    // extended styles keep their defaults.
    if (exStyle != 0) SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, exStyle, exStyle);
    for (int i = 0; i < kColumnCount; ++i) {
      LVCOLUMNA column{};
      column.mask = LVCF_TEXT | LVCF_WIDTH;
      column.cx = kColumnWidths[i];
      // The structure wants a writable pointer, but inserting a column only reads the text.
      column.pszText = const_cast<char*>(kColumnTexts[i]);
      SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    for (int row = 0; row < 4; ++row) {
      std::string text = "row " + std::to_string(row);
      LVITEMA item{};
      item.mask = LVIF_TEXT;
      item.iItem = row;
      item.pszText = text.data();
      SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    return list;
  }

  // A list view in report view creates this child window itself, so tests never create or destroy
  // it on their own.
  static HWND HeaderOf(HWND list) { return reinterpret_cast<HWND>(SendMessageA(list, LVM_GETHEADER, 0, 0)); }

  // A skinned, active window holding one report list, handed to the skins.
  HWND CreateSkinnedList(DWORD exStyle = 0) {
    HWND top = CreateSkinnedWindow(kWindowWidth, kWindowHeight);
    Show(top);
    HWND list = CreateReport(top, exStyle);
    // The window was skinned while it had no list yet, so the new child has to be handed over
    // here. Parking the mouse afterwards keeps a pointer that happens to be over the header from
    // starting a hover.
    SkinChildren(top);
    ParkMouse();
    return list;
  }

  // The header of such a list, painted.
  HWND CreateSkinnedHeader() {
    HWND header = HeaderOf(CreateSkinnedList());
    Flush(header);
    return header;
  }

  // The same list in a plain window below the skinned one.
  HWND CreateTwinList(DWORD exStyle = 0) {
    HWND top = CreatePlainWindow();
    // The top edge is at 40 + 250 + 20 = 310. The twin must not be covered, because real mouse
    // input goes to whichever window lies under the pointer.
    SetWindowPos(top, nullptr, 40, 40 + kWindowHeight + 20, kWindowWidth, kWindowHeight, SWP_NOZORDER | SWP_SHOWWINDOW);
    HWND list = CreateReport(top, exStyle);
    Flush(top);
    return list;
  }

  // Records the notifications the list and its parent receive.
  static void Record(HWND list) {
    // The list receives what its header sends, the parent what the list sends. The behaviour test
    // calls this after both lists are filled, so nothing caused by inserting columns is recorded.
    for (HWND window : {list, GetParent(list)}) InstallWindowProc(window, &RecorderProc, kRecorderProc);
  }

  // The item is an index, not a position: after a column has been dragged elsewhere, the rectangle
  // follows it to its new place. If the header refuses the index, the rectangle stays empty.
  static RECT ItemRect(HWND header, int item) {
    RECT rect{};
    SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
    return rect;
  }
  static int HeaderHeight(HWND header) {
    RECT client{};
    GetClientRect(header, &client);
    return client.bottom;
  }
  static int ColumnWidth(HWND list, int column) {
    return static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
  }
  // Entry i is the index of the column shown at position i, so moving column 0 to the end gives
  // {1, 2, 0}. The -1 filling makes an unanswered message visible instead of leaving a plausible
  // order.
  static std::vector<int> ColumnOrder(HWND list) {
    std::vector<int> order(kColumnCount, -1);
    SendMessageA(list, LVM_GETCOLUMNORDERARRAY, kColumnCount, reinterpret_cast<LPARAM>(order.data()));
    return order;
  }

  // Screen point of (x, y) in the header's client area.
  static POINT OnScreen(HWND header, int x, int y) {
    POINT point{x, y};
    ClientToScreen(header, &point);
    return point;
  }
  static void MoveInHeader(HWND header, int x, int y) {
    const POINT at = OnScreen(header, x, y);
    MoveMouseTo(at.x, at.y);
  }
  // Presses or releases wherever the pointer is, so callers move it first. The 40 ms of pumping
  // let the header handle the input before the caller reads its state or sends more.
  static void Button(bool down) {
    INPUT input = MouseInput(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
    SendInput(1, &input, sizeof input);
    PumpMessagesFor(40);
  }
  // Presses at `from`, moves in small steps to `to` and releases there.
  static void DragInHeader(HWND header, POINT from, POINT to) {
    MoveInHeader(header, from.x, from.y);
    Button(true);
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
      // Multiplying before dividing makes the last step land exactly on `to`. From x 79 to 109 the
      // stops are 84, 89, 94, 99, 104 and 109.
      MoveInHeader(header, from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    }
    // The release has to come before the mouse is parked, otherwise the header would follow the
    // pointer and the drag would end at the parking place.
    Button(false);
    ParkMouse();
  }

  // Pumps until the header's hover has fully faded in.
  static bool WaitForFullHover(HWND header, int item) {
    // The skin is looked up again on each poll, so a header that loses its skin makes the wait
    // fail instead of leaving a stale pointer in use.
    return WaitFor([header, item] {
      const ListHeaderSkin* skin = FindListHeaderSkin(header);
      return skin != nullptr && skin->HotItem() == item && skin->FadeStep() == kHeaderFadeSteps;
    });
  }

  // Only the format is in the mask, so text and width stay. The new value replaces the whole
  // format, however: callers repeat HDF_STRING, or the item would no longer count as having text.
  static void SetFormat(HWND header, int item, int format) {
    HDITEMA info{};
    info.mask = HDI_FORMAT;
    info.fmt = format;
    SendMessageA(header, HDM_SETITEMA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info));
    Flush(header);
  }
};

// Grey means that the strongest and the weakest channel lie close together, whatever the
// brightness: 0xC0C0C0 has a spread of 0, the theme colour one of 0xDD - 0x22 = 187.
bool Greyish(COLORREF c, int tolerance = 6) {
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  return std::max({r, g, b}) - std::min({r, g, b}) <= tolerance;
}

// Leans toward the theme colour (0xDDCA22: little red, much green and blue).
bool ThemeTinted(COLORREF c) { return GetBValue(c) - GetRValue(c) >= 15 && GetGValue(c) - GetRValue(c) >= 12; }

// Whole-number mean of the channels, from 0 to 255. The theme colour gives (34 + 202 + 221) / 3 =
// 152.
int Brightness(COLORREF c) { return (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3; }

// Pixels of the rectangle darker than `limit` on every channel.
std::vector<POINT> DarkPixels(const Pixels& picture, const RECT& area, int limit) {
  // Pixels are collected row by row from the top, so front() is one of the topmost; the
  // pressed-item test relies on that. The area is clipped to the picture, which lets callers pass
  // rectangles reaching beyond it. A strongly coloured pixel such as pure red does not count as
  // dark, because one channel is high.
  std::vector<POINT> dark;
  for (int y = std::max(0L, area.top); y < std::min(static_cast<LONG>(picture.height), area.bottom); ++y) {
    for (int x = std::max(0L, area.left); x < std::min(static_cast<LONG>(picture.width), area.right); ++x) {
      const COLORREF c = picture.At(x, y);
      if (GetRValue(c) < limit && GetGValue(c) < limit && GetBValue(c) < limit) dark.push_back(POINT{x, y});
    }
  }
  return dark;
}

// --- taking headers --------------------------------------------------------------

TEST_F(ListHeaderSkinTest, SkinningAWindowWhoseOnlyChildIsAListTakesTheListAndItsHeader) {
  HWND window = CreatePlainWindow();
  HWND list = CreateReport(window);
  HWND header = HeaderOf(list);
  ASSERT_NE(nullptr, header);
  // Read before skinning: this is the system control's procedure, which the skin must afterwards
  // keep and call.
  const WNDPROC own = ProcOf(header);
  SkinWindow(window, SkinWindowOptions{});
  SkinnedWindow* record = SkinnedWindowOf(window);
  ASSERT_NE(nullptr, record);
  EXPECT_EQ(1, record->Scrollables().Count());
  ASSERT_EQ(1, record->Headers().Count());
  ListHeaderSkin* skin = FindListHeaderSkin(header);
  ASSERT_NE(nullptr, skin);
  // Headers are numbered from 1, so with a count of one this is the one just taken.
  EXPECT_EQ(record->Headers().At(1), skin);
  EXPECT_EQ(record, skin->owner);
  EXPECT_EQ(&ListHeaderWndProc, ProcOf(header));
  EXPECT_EQ(own, skin->oldWndProc);
  EXPECT_EQ(own, SavedWindowProc(header, prop::kOldProc));
  EXPECT_EQ(own, SavedWindowProc(header, prop::kToolbarOldProc));
  EXPECT_EQ(1, ReadProp(header, prop::kToolbarListId));
  EXPECT_EQ(1, ReadProp(header, prop::kListId));
  EXPECT_EQ(record->Number(), ReadProp(header, prop::kOwnerId));
  // Handed over again, the header is not put behind its own skin.
  SkinListHeaders(*record, window);
  EXPECT_EQ(1, record->Headers().Count());
  // Had the second call taken the header again, the saved procedure would now be the skin's own,
  // and a message passed on to it would come straight back without end.
  EXPECT_EQ(own, SavedWindowProc(header, prop::kOldProc));
  // The answer comes from the system control, which shows that messages still get through the skin
  // to it.
  EXPECT_EQ(kColumnCount, SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
}

TEST_F(ListHeaderSkinTest, AHeaderPlacedInTheWindowItselfIsTakenTooUnlessItHasWhatTheSkinDoesNotDraw) {
  HWND window = CreatePlainWindow();
  HWND header = CreateChild(window, WC_HEADERA, "", HDS_BUTTONS, 10, 10, 200, 22);
  ASSERT_NE(nullptr, header);
  // The skin draws no filter bar or check boxes: such headers stay the system's.
  HWND filtered = CreateChild(window, WC_HEADERA, "", HDS_BUTTONS | HDS_FILTERBAR, 10, 40, 200, 22);
  HWND checked = CreateChild(window, WC_HEADERA, "", HDS_BUTTONS | HDS_CHECKBOXES, 10, 70, 200, 22);
  // Headers of one class, created alike, start with the same procedure, so the value read here
  // serves for `checked` as well.
  const WNDPROC own = ProcOf(filtered);
  SkinWindow(window, SkinWindowOptions{});
  SkinnedWindow* record = SkinnedWindowOf(window);
  ASSERT_NE(nullptr, record);
  EXPECT_EQ(0, record->Scrollables().Count());
  EXPECT_EQ(1, record->Headers().Count());
  EXPECT_NE(nullptr, FindListHeaderSkin(header));
  for (HWND kept : {filtered, checked}) {
    EXPECT_EQ(nullptr, FindListHeaderSkin(kept));
    EXPECT_EQ(own, ProcOf(kept));
  }
}

TEST_F(ListHeaderSkinTest, NothingIsTakenWithoutColourHandlingOrAParent) {
  HWND window = CreateSkinnedWindow(kWindowWidth, kWindowHeight);
  SkinnedWindow& record = RecordOf(window);
  HWND other = CreatePlainWindow();
  HWND list = CreateReport(other);
  HWND header = HeaderOf(list);
  const WNDPROC own = ProcOf(header);
  SkinEngine().controlColourHandling = false;
  SkinListHeaders(record, other);
  // The switch belongs to the engine, not to this test's window. It has to be on again before the
  // next calls, or they would be turned down for the switch and not for their parent, and later
  // tests would run without colour handling.
  SkinEngine().controlColourHandling = true;
  SkinListHeaders(record, nullptr);
  HWND gone = CreatePlainWindow();
  DestroyWindow(gone);
  // A handle that is not null but no longer names a window must be turned down as well.
  SkinListHeaders(record, gone);
  EXPECT_EQ(0, record.Headers().Count());
  EXPECT_EQ(own, ProcOf(header));
  EXPECT_EQ(nullptr, FindListHeaderSkin(header));
}

// --- looks -----------------------------------------------------------------------

TEST_F(ListHeaderSkinTest, AtRestItemsAreASoftGradientWithDividersAndABottomLine) {
  HWND header = CreateSkinnedHeader();
  const Pixels picture = CaptureClient(header);
  const int h = HeaderHeight(header);
  ASSERT_GT(h, 10);
  const RECT first = ItemRect(header, 0);
  const RECT last = ItemRect(header, kColumnCount - 1);
  const int x = first.right - 10;  // clear of the text
  // Row 1 and row h - 3 are sampled to stay inside the body, since the last row, h - 1, belongs to
  // the bottom line, which is checked apart.
  const COLORREF top = picture.At(x, 1);
  const COLORREF bottom = picture.At(x, h - 3);
  EXPECT_TRUE(Greyish(top) && Greyish(bottom)) << std::hex << top << " " << bottom;
  EXPECT_GE(Brightness(top), 0xF0);
  EXPECT_GE(Brightness(top) - Brightness(bottom), 12) << "lighter at the top than at the bottom";
  EXPECT_GE(Brightness(bottom) - Brightness(picture.At(x, h - 1)), 20) << "the bottom line";
  // A divider at each item's right edge, darker than the body beside it.
  for (int i = 0; i < kColumnCount; ++i) {
    const RECT item = ItemRect(header, i);
    // The right edge is exclusive. For the first column it is 80, so the divider is at x 79 and
    // the body is sampled at 77.
    EXPECT_GE(Brightness(picture.At(item.right - 3, h / 2)) - Brightness(picture.At(item.right - 1, h / 2)), 25)
        << "divider of item " << i;
  }
  // The empty area after the last item: the same body, and no divider at its end.
  const int emptyX = (last.right + picture.width) / 2;
  // Without this much room after the last item, the samples below would hit the item itself and
  // say nothing about the empty area.
  ASSERT_LT(last.right + 20, picture.width);
  EXPECT_LE(ChannelDistance(picture.At(emptyX, h / 2), picture.At(x, h / 2)), 3);
  EXPECT_LE(ChannelDistance(picture.At(picture.width - 1, h / 2), picture.At(x, h / 2)), 3);
  EXPECT_GE(Brightness(bottom) - Brightness(picture.At(emptyX, h - 1)), 20);
  // The item text is drawn, in black.
  EXPECT_FALSE(DarkPixels(picture, RECT{first.left, 0, first.right - 2, h - 2}, 0x40).empty());
}

TEST_F(ListHeaderSkinTest, TheItemUnderTheMouseFadesIntoTheThemeColourAndGoesBackWhenItLeaves) {
  HWND header = CreateSkinnedHeader();
  const RECT second = ItemRect(header, 1);
  const int h = HeaderHeight(header);
  const Pixels before = CaptureClient(header);
  MoveInHeader(header, (second.left + second.right) / 2, h / 2);
  // The wait is for the end of the fade; a picture taken halfway would show a colour that depends
  // on timing.
  ASSERT_TRUE(WaitForFullHover(header, 1));
  Flush(header);
  const Pixels hovered = CaptureClient(header);
  // The second column spans 80 to 170, so x is 158: right of its left-aligned text and left of its
  // divider.
  const int x = second.right - 12;
  EXPECT_TRUE(ThemeTinted(hovered.At(x, 2))) << std::hex << hovered.At(x, 2);
  // The lit outline in the theme colour all round the item.
  EXPECT_TRUE(ThemeTinted(hovered.At(second.left, h / 2))) << std::hex << hovered.At(second.left, h / 2);
  EXPECT_TRUE(ThemeTinted(hovered.At(x, 0))) << std::hex << hovered.At(x, 0);
  // The other items keep their look.
  const RECT first = ItemRect(header, 0);
  const RECT third = ItemRect(header, 2);
  for (const RECT& other : {first, third}) {
    // Compared with the same pixel before the hover, not with a fixed colour, so a hover spilling
    // over to a neighbour shows as a difference.
    EXPECT_LE(ChannelDistance(before.At(other.right - 12, 2), hovered.At(other.right - 12, 2)), 2);
  }
  // On to the third item: the second goes back to rest, the third fades in.
  MoveInHeader(header, (third.left + third.right) / 2, h / 2);
  ASSERT_TRUE(WaitForFullHover(header, 2));
  Flush(header);
  const Pixels moved = CaptureClient(header);
  EXPECT_LE(ChannelDistance(before.At(x, 2), moved.At(x, 2)), 2);
  EXPECT_TRUE(ThemeTinted(moved.At(third.right - 12, 2)));
  // Over the empty area after the last item no item is hot.
  MoveInHeader(header, third.right + 30, h / 2);
  EXPECT_TRUE(WaitFor([header] { return FindListHeaderSkin(header)->HotItem() == -1; }));
  ParkMouse();
  ASSERT_TRUE(WaitFor([header] { return FindListHeaderSkin(header)->HotItem() == -1; }));
  Flush(header);
  const Pixels after = CaptureClient(header);
  EXPECT_LE(ChannelDistance(before.At(third.right - 12, 2), after.At(third.right - 12, 2)), 2);
}

TEST_F(ListHeaderSkinTest, TheHoverFadeStepsUpToItsEndOnItsOwnTimerOnly) {
  HWND header = CreateSkinnedHeader();
  ListHeaderSkin* skin = FindListHeaderSkin(header);
  ASSERT_NE(nullptr, skin);
  // A tick reports whether it advanced a fade, so without a hover it must return false.
  EXPECT_FALSE(skin->FadeTick()) << "no fade runs at rest";
  const RECT first = ItemRect(header, 0);
  // A mouse move reaches the header as the system would send it.
  SendMessageA(header, WM_MOUSEMOVE, 0, MAKELPARAM((first.left + first.right) / 2, 5));
  EXPECT_EQ(0, skin->HotItem());
  // The first step is taken with the move itself, before any timer tick.
  EXPECT_EQ(1, skin->FadeStep());
  // Another timer of the header is the system control's, and steps nothing.
  SendMessageA(header, WM_TIMER, kHeaderFadeTimer + 1, 0);
  EXPECT_EQ(1, skin->FadeStep());
  int ticks = 0;
  while (skin->FadeTick()) ++ticks;
  // The tick that reaches the end still returns true, and the one after it returns false without
  // stepping. Starting at step 1, an end of 5 would take four ticks: 2, 3, 4 and 5.
  EXPECT_EQ(kHeaderFadeSteps - 1, ticks);
  EXPECT_EQ(kHeaderFadeSteps, skin->FadeStep());
  // The pointer was never really over the header, so the leave is sent by hand. It drops the hover
  // at once instead of fading it out.
  SendMessageA(header, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(-1, skin->HotItem());
  EXPECT_EQ(0, skin->FadeStep());
}

TEST_F(ListHeaderSkinTest, APressedItemSinksInTheThemeColourUntilTheButtonComesUp) {
  HWND header = CreateSkinnedHeader();
  const RECT first = ItemRect(header, 0);
  const int h = HeaderHeight(header);
  const int x = first.right - 12;
  MoveInHeader(header, (first.left + first.right) / 2, h / 2);
  ASSERT_TRUE(WaitForFullHover(header, 0));
  Flush(header);
  // Taken after the fade is complete, because this picture is the reference both for the pressed
  // look and for the return to hover.
  const Pixels hovered = CaptureClient(header);
  Button(true);
  Flush(header);
  ListHeaderSkin* skin = FindListHeaderSkin(header);
  EXPECT_EQ(0, skin->PressedItem());
  const Pixels pressed = CaptureClient(header);
  EXPECT_TRUE(ThemeTinted(pressed.At(x, 2))) << std::hex << pressed.At(x, 2);
  EXPECT_GE(ChannelDistance(pressed.At(x, 2), hovered.At(x, 2)), 6) << "pressed differs from hover";
  // The text sinks by one pixel.
  const std::vector<POINT> restText = DarkPixels(hovered, RECT{first.left, 0, first.right - 2, h - 2}, 0x40);
  const std::vector<POINT> sunkText = DarkPixels(pressed, RECT{first.left, 0, first.right - 2, h - 2}, 0x40);
  ASSERT_FALSE(restText.empty());
  ASSERT_FALSE(sunkText.empty());
  // DarkPixels goes from the top down, so the first pixels give the topmost row of each text.
  // Equal rectangles in both pictures make the rows comparable.
  EXPECT_EQ(restText.front().y + 1, sunkText.front().y);
  Button(false);
  Flush(header);
  EXPECT_EQ(-1, skin->PressedItem());
  EXPECT_LE(ChannelDistance(CaptureClient(header).At(x, 2), hovered.At(x, 2)), 3) << "back to the hover look";
  // A press on a divider starts the system's drag: nothing sinks.
  MoveInHeader(header, first.right - 1, h / 2);
  Button(true);
  EXPECT_EQ(-1, skin->PressedItem());
  // The release must come before the mouse is parked: a resize still running would follow the
  // pointer and change the column's width.
  Button(false);
  // Once the system lets go of the mouse, the hover still leaves with it.
  ParkMouse();
  EXPECT_TRUE(WaitFor([skin] { return skin->HotItem() == -1; }));
}

TEST_F(ListHeaderSkinTest, SortArrowsPointUpAndDownAtTheItemsRight) {
  HWND header = CreateSkinnedHeader();
  SetFormat(header, 0, HDF_STRING | HDF_LEFT | HDF_SORTUP);
  SetFormat(header, 1, HDF_STRING | HDF_LEFT | HDF_SORTDOWN);
  const Pixels picture = CaptureClient(header);
  const int h = HeaderHeight(header);
  struct Case {
    int item;
    int direction;  // 1 up, -1 down, 0 none
  };
  for (const Case c : {Case{0, 1}, Case{1, -1}, Case{2, 0}}) {
    const RECT item = ItemRect(header, c.item);
    // For the first column this strip covers x 64 to 77, which holds the arrow but not the divider
    // at 79. The limit of 0x90 is looser than the one used for black text, so greys of medium
    // depth count too.
    const std::vector<POINT> dark = DarkPixels(picture, RECT{item.right - 16, 1, item.right - 2, h - 2}, 0x90);
    if (c.direction == 0) {
      EXPECT_TRUE(dark.empty()) << "item " << c.item << " has no arrow";
      continue;
    }
    ASSERT_FALSE(dark.empty()) << "item " << c.item;
    // Width of the arrow on each of its rows: the base is its widest row.
    std::vector<int> width(static_cast<size_t>(h), 0);
    // Counts the dark pixels on each row. The rows found are below h - 2, so they fit the vector
    // of h entries.
    for (const POINT& p : dark) ++width[static_cast<size_t>(p.y)];
    int firstRow = -1, lastRow = -1;
    for (int y = 0; y < h; ++y) {
      if (width[static_cast<size_t>(y)] == 0) continue;
      if (firstRow < 0) firstRow = y;
      lastRow = y;
    }
    // At least two rows are needed, otherwise the comparison below would set a row against itself.
    // For widths such as 1, 3, 5 from the top, the last row is wider than the first and the arrow
    // points up.
    ASSERT_LT(firstRow, lastRow) << "item " << c.item;
    if (c.direction > 0) {
      EXPECT_GT(width[static_cast<size_t>(lastRow)], width[static_cast<size_t>(firstRow)])
          << "up: widest at the bottom";
    } else {
      EXPECT_GT(width[static_cast<size_t>(firstRow)], width[static_cast<size_t>(lastRow)]) << "down: widest at the top";
    }
  }
  // The arrow goes with the flag.
  SetFormat(header, 0, HDF_STRING | HDF_LEFT);
  const RECT first = ItemRect(header, 0);
  // The strip is clear again once the format lacks the sort flag, which also shows that the dark
  // pixels before were the arrow and not text.
  EXPECT_TRUE(DarkPixels(CaptureClient(header), RECT{first.right - 16, 1, first.right - 2, h - 2}, 0x90).empty());
}

TEST_F(ListHeaderSkinTest, ADisabledHeaderIsGreyWithGreyTextAndShowsNoHover) {
  HWND header = CreateSkinnedHeader();
  const RECT first = ItemRect(header, 0);
  const int h = HeaderHeight(header);
  // Hovered when it is disabled: the hover goes with the mouse it no longer hears.
  MoveInHeader(header, (first.left + first.right) / 2, h / 2);
  ASSERT_TRUE(WaitForFullHover(header, 0));
  EnableWindow(header, FALSE);
  // EnableWindow sends WM_ENABLE before it returns, so the hover must already be gone here, with
  // no messages pumped.
  EXPECT_EQ(-1, FindListHeaderSkin(header)->HotItem());
  Flush(header);
  MoveInHeader(header, (first.left + first.right) / 2, h / 2);
  // Time enough for a hover to start and show, if the disabled header wrongly took one.
  PumpMessagesFor(250);
  Flush(header);
  const Pixels picture = CaptureClient(header);
  const COLORREF body = picture.At(first.right - 12, h / 2);
  EXPECT_TRUE(Greyish(body)) << std::hex << body;
  EXPECT_LE(ChannelDistance(body, 0xC0C0C0), 24) << std::hex << body;
  // The text is the engine's disabled caption grey, not black.
  const RECT textArea{first.left, 0, first.right - 2, h - 2};
  // The two limits enclose the text colour: nothing is darker than 0x40, so it is not black, but
  // something is darker than 0x80, so text is there.
  EXPECT_TRUE(DarkPixels(picture, textArea, 0x40).empty());
  EXPECT_FALSE(DarkPixels(picture, textArea, 0x80).empty());
  // Parked before the header is enabled again, so that the brightness below is that of the resting
  // look and not of a fresh hover.
  ParkMouse();
  EnableWindow(header, TRUE);
  Flush(header);
  EXPECT_GE(Brightness(CaptureClient(header).At(first.right - 12, 1)), 0xF0);
}

TEST_F(ListHeaderSkinTest, ItemTextKeepsItsAlignmentInTheHeadersFont) {
  HWND header = CreateSkinnedHeader();
  struct Case {
    int format;
    const char* name;
  };
  const Case cases[] = {{HDF_LEFT, "left"}, {HDF_CENTER, "centre"}, {HDF_RIGHT, "right"}};
  // Case i goes to column i, so there must be at least as many cases as columns.
  for (int i = 0; i < kColumnCount; ++i) SetFormat(header, i, HDF_STRING | cases[i].format);
  const int h = HeaderHeight(header);
  const Pixels picture = CaptureClient(header);
  int smallHeight = 0;
  for (int i = 0; i < kColumnCount; ++i) {
    const RECT item = ItemRect(header, i);
    const std::vector<POINT> ink = DarkPixels(picture, RECT{item.left, 0, item.right - 2, h - 2}, 0x60);
    ASSERT_FALSE(ink.empty()) << cases[i].name;
    // Each bound starts at the opposite edge, so the first dark pixel already sets it.
    int minX = item.right, maxX = item.left, minY = h, maxY = 0;
    for (const POINT& p : ink) {
      minX = std::min(minX, static_cast<int>(p.x));
      maxX = std::max(maxX, static_cast<int>(p.x));
      minY = std::min(minY, static_cast<int>(p.y));
      maxY = std::max(maxY, static_cast<int>(p.y));
    }
    // The tallest ink of the three texts is kept, since the words differ in height; the bigger
    // font is measured against it.
    smallHeight = std::max(smallHeight, maxY - minY + 1);
    SCOPED_TRACE(testing::Message() << cases[i].name << ": ink " << minX << ".." << maxX << " in " << item.left << ".."
                                    << item.right);
    switch (cases[i].format) {
      case HDF_LEFT:
        EXPECT_GE(minX - item.left, 5);
        EXPECT_LE(minX - item.left, 9);
        break;
      case HDF_RIGHT:
        EXPECT_GE(item.right - 1 - maxX, 5);
        EXPECT_LE(item.right - 1 - maxX, 11);
        break;
      // Both sums are twice a centre, which avoids halves; a difference of 4 means two pixels off.
      // For the column from 80 to 170 the item gives 249, and ink from 112 to 136 gives 248, a
      // difference of 1.
      default: EXPECT_LE(std::abs((minX + maxX) - (item.left + item.right - 1)), 4); break;
    }
  }
  // A bigger font of the header's own draws bigger text.
  UniqueFont big(CreateFontA(-18, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma"));
  SendMessageA(header, WM_SETFONT, reinterpret_cast<WPARAM>(big.get()), TRUE);
  Flush(header);
  const RECT first = ItemRect(header, 0);
  const std::vector<POINT> ink =
      DarkPixels(CaptureClient(header), RECT{first.left, 0, first.right - 2, HeaderHeight(header) - 2}, 0x60);
  ASSERT_FALSE(ink.empty());
  int minY = 1000, maxY = 0;
  for (const POINT& p : ink) {
    minY = std::min(minY, static_cast<int>(p.y));
    maxY = std::max(maxY, static_cast<int>(p.y));
  }
  EXPECT_GE(maxY - minY + 1, smallHeight + 3);
  // WM_SETFONT leaves the font with the caller. The header must let go of it before `big` deletes
  // it at the end of the test.
  SendMessageA(header, WM_SETFONT, 0, FALSE);
}

TEST_F(ListHeaderSkinTest, AnItemsPictureFromTheImageListGoesLeftOfItsText) {
  HWND list = CreateSkinnedList();
  HWND header = HeaderOf(list);
  // A COLORREF keeps red in its lowest byte, while the bitmap's pixels below keep it above green
  // and blue. 0x0000FF here and 0xFFFF0000 there are the same red.
  constexpr COLORREF kRed = 0x0000FF;
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, 1, 0);
  ASSERT_NE(nullptr, images);
  {
    const std::vector<DWORD> pixels(16 * 16, 0xFFFF0000u);  // opaque red, as 32-bit rows store it
    UniqueBitmap red(CreateBitmap(16, 16, 1, 32, pixels.data()));
    ASSERT_TRUE(red);
    // The image list copies the bitmap, so `red` may be deleted at the end of this block. As the
    // first image it gets index 0, which the first case uses.
    ASSERT_EQ(0, ImageList_Add(images, red.get(), nullptr));
  }
  SendMessageA(header, HDM_SETIMAGELIST, HDSIL_NORMAL, reinterpret_cast<LPARAM>(images));
  struct Case {
    int item;
    int image;  // in the list; out of range draws nothing
  };
  // The list holds a single image, so index 7 names none: that item must show no picture and still
  // paint.
  for (const Case c : {Case{0, 0}, Case{1, 7}}) {
    HDITEMA info{};
    info.mask = HDI_FORMAT | HDI_IMAGE;
    info.fmt = HDF_STRING | HDF_LEFT | HDF_IMAGE;
    info.iImage = c.image;
    SendMessageA(header, HDM_SETITEMA, static_cast<WPARAM>(c.item), reinterpret_cast<LPARAM>(&info));
  }
  Flush(header);
  const Pixels picture = CaptureClient(header);
  const int h = HeaderHeight(header);
  const RECT first = ItemRect(header, 0);
  const RECT second = ItemRect(header, 1);
  // The picture starts 6 pixels into the item and is 16 wide, so 6 + 8 hits its middle.
  EXPECT_LE(ChannelDistance(picture.At(first.left + 6 + 8, h / 2), kRed), 8);
  int redInSecond = 0;
  // Each pixel adds 0 or 1. The wide tolerance of 40 also catches red that was blended with the
  // body.
  for (int x = second.left; x < second.right; ++x) redInSecond += ChannelDistance(picture.At(x, h / 2), kRed) <= 40;
  EXPECT_EQ(0, redInSecond);
  // The text moved right of the picture.
  int textLeft = first.right;
  for (const POINT& p : DarkPixels(picture, RECT{first.left, 0, first.right - 2, h - 2}, 0x40)) {
    textLeft = std::min(textLeft, static_cast<int>(p.x));
  }
  // The text begins no earlier than the margin of 6, the picture's 16 and a gap of 4, that is 26
  // pixels into the item. The red picture does not disturb the search, as it is not dark on every
  // channel.
  EXPECT_GE(textLeft, first.left + 6 + 16 + 4);
  // A header does not own its image list, so the list is detached first and then destroyed here.
  SendMessageA(header, HDM_SETIMAGELIST, HDSIL_NORMAL, 0);
  ImageList_Destroy(images);
}

// What the application's own procedure does with a header's owner-drawn item.
constexpr COLORREF kOwnerDrawn = 0xC04000;
// Separate from the recorder's key, so the two procedures never share a saved predecessor.
constexpr const char kApplicationProc[] = "CorvelleTestApplication";

// A header sends WM_DRAWITEM to its parent, so this belongs on the window holding the header.
// Owner-drawn header items end here with TRUE; everything else goes on to the saved procedure.
LRESULT CALLBACK ApplicationProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DRAWITEM && lParam != 0) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item->CtlType == ODT_HEADER) {
      UniqueBrush brush(CreateSolidBrush(kOwnerDrawn));
      RECT inner = item->rcItem;
      // The fill leaves a border of 4 pixels, through which the test can see the body the skin
      // drew beneath.
      InflateRect(&inner, -4, -4);
      FillRect(item->hDC, &inner, brush.get());
      return TRUE;
    }
  }
  return CallSavedWindowProc(hwnd, kApplicationProc, &ApplicationProc, message, wParam, lParam);
}

TEST_F(ListHeaderSkinTest, AnOwnerDrawnItemIsDrawnByTheApplicationOverTheSkinsBody) {
  HWND window = CreatePlainWindow();
  SetWindowPos(window, nullptr, 40, 40, kWindowWidth, kWindowHeight, SWP_NOZORDER);
  HWND header = CreateChild(window, WC_HEADERA, "", HDS_BUTTONS, 10, 40, 300, 24);
  for (int i = 0; i < 2; ++i) {
    HDITEMA item{};
    item.mask = HDI_WIDTH | HDI_FORMAT | HDI_TEXT;
    item.cxy = 100;
    item.fmt = i == 0 ? HDF_OWNERDRAW : HDF_STRING;
    item.pszText = const_cast<char*>(kColumnTexts[i]);
    SendMessageA(header, HDM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  // Installed before the window is skinned, as an application's own procedure would be. The draw
  // request has to reach it even though the skin came later.
  InstallWindowProc(window, &ApplicationProc, kApplicationProc);
  SkinWindow(window, SkinWindowOptions{});
  ASSERT_NE(nullptr, FindListHeaderSkin(header));
  Show(window);
  Flush(header);
  const Pixels picture = CaptureClient(header);
  // Items are 100 wide and the header 24 high, so (50, 12) is the middle of the first item. Row 1,
  // checked next, lies outside the filled part, and x 190 is in the second item, right of its
  // text.
  EXPECT_LE(ChannelDistance(picture.At(50, 12), kOwnerDrawn), 2) << std::hex << picture.At(50, 12);
  // Around it the skin's body; the other item is the skin's own.
  EXPECT_TRUE(Greyish(picture.At(50, 1))) << std::hex << picture.At(50, 1);
  EXPECT_TRUE(Greyish(picture.At(190, 12)));
}

// --- behaviour against an unskinned twin ------------------------------------------

struct MouseCase {
  // Becomes part of the test's name, so it has to be unique and made of letters, digits or
  // underscores.
  const char* name;
  DWORD exStyle;
  // Does it in a header (with real mouse input).
  std::function<void(HWND header)> act;
  // What the user sees afterwards: the column clicked (-1: none reported),
  // the columns' widths (-1: the system's choice) and their order.
  int clicked;
  // Indexed by column, not by position, so moving a column leaves this list as it was.
  std::vector<int> widths;
  std::vector<int> order;
};

class HeaderBehaviour : public ListHeaderSkinTest, public ::testing::WithParamInterface<MouseCase> {};

// Takes hold of the divider on the item's last pixel. With a right edge of 80 and a move of 30,
// the drag runs from 79 to 109 and the column grows from 80 to 110.
void DragDivider(HWND header, int item, int by) {
  RECT rect{};
  SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
  const int y = (rect.top + rect.bottom) / 2;
  HeaderBehaviour::DragInHeader(header, POINT{rect.right - 1, y}, POINT{rect.right - 1 + by, y});
}

TEST_P(HeaderBehaviour, GivesTheSameNotificationsAndColumnsAsWithoutTheSkin) {
  const MouseCase& c = GetParam();
  HWND skinned = CreateSkinnedList(c.exStyle);
  HWND twin = CreateTwinList(c.exStyle);
  ASSERT_NE(nullptr, FindListHeaderSkin(HeaderOf(skinned)));
  // If the twin were skinned as well, the comparison would set the skin against itself and prove
  // nothing.
  ASSERT_EQ(nullptr, FindListHeaderSkin(HeaderOf(twin)));
  EXPECT_EQ(GetWindowLongPtrA(HeaderOf(twin), GWL_STYLE), GetWindowLongPtrA(HeaderOf(skinned), GWL_STYLE));
  Record(skinned);
  Record(twin);
  for (HWND list : {skinned, twin}) {
    c.act(HeaderOf(list));
    PumpMessagesFor(600);  // past the double-click time: the next case starts afresh
  }
  const std::vector<Note> skinnedNotes = NotesOf(GetAncestor(skinned, GA_ROOT));
  const std::vector<Note> twinNotes = NotesOf(GetAncestor(twin, GA_ROOT));
  // Two empty recordings would be equal too, so this makes sure the mouse input really arrived.
  EXPECT_FALSE(twinNotes.empty());
  EXPECT_EQ(twinNotes, skinnedNotes) << "twin: " << Describe(twinNotes) << "\nskinned: " << Describe(skinnedNotes);
  for (int i = 0; i < kColumnCount; ++i) {
    EXPECT_EQ(ColumnWidth(twin, i), ColumnWidth(skinned, i)) << "column " << i;
  }
  EXPECT_EQ(ColumnOrder(twin), ColumnOrder(skinned));
  // And what that is.
  std::vector<int> clicks;
  for (const Note& note : skinnedNotes) {
    // Only the click the list reports to its parent counts, as that is what an application sees.
    if (note.code == LVN_COLUMNCLICK && !note.atList) clicks.push_back(note.item);
  }
  // The whole vector is compared, so a click reported twice fails just like a missing one.
  EXPECT_EQ(c.clicked < 0 ? std::vector<int>{} : std::vector<int>{c.clicked}, clicks);
  for (int i = 0; i < kColumnCount; ++i) {
    const int expected = c.widths[static_cast<size_t>(i)];
    if (expected >= 0) {
      EXPECT_EQ(expected, ColumnWidth(skinned, i)) << "column " << i;
    }
  }
  EXPECT_EQ(c.order, ColumnOrder(skinned));
  // The skinned header shows the new columns: each divider where its item ends.
  HWND header = HeaderOf(skinned);
  Flush(header);
  const Pixels picture = CaptureClient(header);
  const int h = HeaderHeight(header);
  for (int i = 0; i < kColumnCount; ++i) {
    const RECT item = ItemRect(header, i);
    // Reading three pixels left of the edge needs a right edge of at least 4, and an edge beyond
    // the picture has no divider to look at.
    if (item.right < 4 || item.right > picture.width) continue;
    EXPECT_GE(Brightness(picture.At(item.right - 3, h / 2)) - Brightness(picture.At(item.right - 1, h / 2)), 25)
        << "divider of item " << i;
  }
}

// The column click reaches the list's parent as LVN_COLUMNCLICK with the column.
void ClickColumn(HWND header, int item) {
  RECT rect{};
  SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
  // The middle of the item is far from its dividers, so the press counts as a click: x 125 for the
  // second column.
  const POINT at{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  HeaderBehaviour::MoveInHeader(header, at.x, at.y);
  HeaderBehaviour::Button(true);
  HeaderBehaviour::Button(false);
  HeaderBehaviour::ParkMouse();
}

void DoubleClickDivider(HWND header, int item) {
  RECT rect{};
  SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
  HeaderBehaviour::MoveInHeader(header, rect.right - 1, (rect.top + rect.bottom) / 2);
  // The pointer stays put and the presses follow about 80 ms apart, well inside the system's
  // default double-click time of 500 ms.
  for (int i = 0; i < 2; ++i) {
    HeaderBehaviour::Button(true);
    HeaderBehaviour::Button(false);
  }
  HeaderBehaviour::ParkMouse();
}

void DragColumn(HWND header, int item, int to) {
  RECT from{};
  RECT target{};
  SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&from));
  SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(to), reinterpret_cast<LPARAM>(&target));
  const int y = (from.top + from.bottom) / 2;
  // Moving column 0 behind column 2 goes from x 40 to 240 - 8 = 232. That is beyond the target's
  // middle at 205, so the column is dropped after it and not before.
  HeaderBehaviour::DragInHeader(header, POINT{(from.left + from.right) / 2, y}, POINT{target.right - 8, y});
}

// Each case runs as a test of its own, named by the function in the last argument. The expected
// widths follow from the drags, such as 90 - 25 = 65; a drag is expected to report no column
// click, hence the -1.
INSTANTIATE_TEST_SUITE_P(
    Mouse, HeaderBehaviour,
    ::testing::Values(
        MouseCase{"ClickSecondColumn", 0, [](HWND h) { ClickColumn(h, 1); }, 1, {80, 90, 70}, {0, 1, 2}},
        MouseCase{"ClickFirstColumn", 0, [](HWND h) { ClickColumn(h, 0); }, 0, {80, 90, 70}, {0, 1, 2}},
        MouseCase{"WidenFirstColumn", 0, [](HWND h) { DragDivider(h, 0, 30); }, -1, {110, 90, 70}, {0, 1, 2}},
        MouseCase{"NarrowSecondColumn", 0, [](HWND h) { DragDivider(h, 1, -25); }, -1, {80, 65, 70}, {0, 1, 2}},
        // The list sizes the column to its widest text: the twin tells how wide.
        MouseCase{"DoubleClickDivider", 0, [](HWND h) { DoubleClickDivider(h, 0); }, -1, {-1, 90, 70}, {0, 1, 2}},
        MouseCase{"DragColumnToTheEnd",
                  LVS_EX_HEADERDRAGDROP,
                  [](HWND h) { DragColumn(h, 0, 2); },
                  -1,
                  {80, 90, 70},
                  {1, 2, 0}}),
    [](const ::testing::TestParamInfo<MouseCase>& info) { return std::string(info.param.name); });

// --- bad input and ends ----------------------------------------------------------

TEST_F(ListHeaderSkinTest, HeadersWithoutItemsHugeItemsOrNoSizePaintSafely) {
  HWND top = CreateSkinnedWindow(kWindowWidth, kWindowHeight);
  Show(top);
  HWND empty = CreateChild(top, WC_HEADERA, "", HDS_BUTTONS, 10, 40, 300, 22);
  HWND huge = CreateChild(top, WC_HEADERA, "", HDS_BUTTONS, 10, 80, 300, 22);
  HWND flat = CreateChild(top, WC_HEADERA, "", HDS_BUTTONS, 10, 120, 0, 0);
  HDITEMA item{};
  item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
  item.cxy = 1000000;
  // Right alignment and the sort arrow put the content near the item's right edge, close to a
  // million pixels outside the 300 pixel wide header.
  item.fmt = HDF_STRING | HDF_RIGHT | HDF_SORTUP;
  item.pszText = const_cast<char*>("far away");
  SendMessageA(huge, HDM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  SendMessageA(flat, HDM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  // The headers were created after the window was skinned, so they are handed over explicitly.
  SkinListHeaders(RecordOf(top), top);
  ASSERT_EQ(3, RecordOf(top).Headers().Count());
  Flush(top);
  // No items: the whole header is the empty area, one body without dividers.
  const Pixels none = CaptureClient(empty);
  EXPECT_GE(Brightness(none.At(5, 1)), 0xF0);
  EXPECT_LE(ChannelDistance(none.At(5, 10), none.At(150, 10)), 2);
  // x 299 is the last pixel of a header 300 wide, where a divider would stand if the empty area
  // were treated as an item.
  EXPECT_LE(ChannelDistance(none.At(299, 10), none.At(150, 10)), 2);
  // An item far wider than the header: the body runs on, no divider shows.
  const Pixels wide = CaptureClient(huge);
  EXPECT_LE(ChannelDistance(wide.At(100, 10), wide.At(299, 10)), 2);
  // A header without any area has no picture to compose, and the call says so by returning false.
  // The print request with a null DC and the update that follow must then simply return.
  EXPECT_FALSE(FindListHeaderSkin(flat)->Compose());
  SendMessageA(flat, WM_PRINTCLIENT, 0, PRF_CLIENT);
  UpdateWindow(flat);
  // Out-of-range items ask the system for nothing it cannot answer.
  SendMessageA(empty, WM_MOUSEMOVE, 0, MAKELPARAM(50, 5));
  EXPECT_EQ(-1, FindListHeaderSkin(empty)->HotItem());
}

TEST_F(ListHeaderSkinTest, PrintingTheHeaderDrawsItsSkinIntoTheGivenDc) {
  HWND header = CreateSkinnedHeader();
  RECT client{};
  GetClientRect(header, &client);
  MemorySurface target(client.right, client.bottom);
  ASSERT_TRUE(target);
  // The header draws into the given DC at its origin, so the same coordinates can be compared with
  // what it shows on screen. The rows checked are near the top, in the middle and on the bottom
  // line.
  SendMessageA(header, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(target.Dc()), PRF_CLIENT);
  const Pixels printed = CaptureDc(target.Dc(), 0, 0, client.right, client.bottom);
  const Pixels shown = CaptureClient(header);
  const int x = ItemRect(header, 0).right - 10;
  for (const LONG y : {1L, client.bottom / 2, client.bottom - 1}) {
    EXPECT_LE(ChannelDistance(printed.At(x, static_cast<int>(y)), shown.At(x, static_cast<int>(y))), 2) << "row " << y;
  }
}

TEST_F(ListHeaderSkinTest, RepaintsAndHoversGiveBackEveryObjectTheyTake) {
  HWND header = CreateSkinnedHeader();
  ExpectNothingLeaks(2, 20,
                     [header] {
                       // The values 0 to 2 hover each item in turn and -1 takes the mouse away
                       // again, so each pass ends as it began. For -1 the rectangle of item 0
                       // merely supplies coordinates, which a leave ignores.
                       for (int item : {0, 1, 2, -1}) {
                         const RECT rect = ItemRect(header, std::max(item, 0));
                         SendMessageA(header, item < 0 ? WM_MOUSELEAVE : WM_MOUSEMOVE, 0,
                                      MAKELPARAM((rect.left + rect.right) / 2, 5));
                         // Paints before the call returns, so what the painting takes and gives
                         // back falls within the measured pass.
                         RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                       }
                     },
                     {GdiObjectsRow(), MemorySurfacesRow()});
}

TEST_F(ListHeaderSkinTest, AHeaderWhoseWindowRecordWentFirstKeepsWorkingAsAPlainHeader) {
  HWND list = CreateSkinnedList();
  HWND header = HeaderOf(list);
  // The record goes while the header window still exists, so later messages find no skin and have
  // to be handled by the system control.
  RemoveSkinnedWindow(&RecordOf(list));
  EXPECT_EQ(nullptr, FindListHeaderSkin(header));
  EXPECT_EQ(kColumnCount, SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
  RedrawWindow(header, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // A fade timer tick may still arrive after the skin is gone; it must pass without touching the
  // removed skin.
  SendMessageA(header, WM_TIMER, kHeaderFadeTimer, 0);
  DestroyWindow(list);
  PumpMessagesFor(20);
}

}  // namespace
}  // namespace corvelle::test
