// Skinned up-down controls: taken by the window skin, each arrow drawn as a
// small push-button body with its glyph (hover fading in, pressed while held,
// greyed when disabled), and the control behaving exactly as an unskinned
// twin: the same buddy numbers, notifications and scroll messages.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "bar_skin_fixture.h"
#include "controls/up_down_skin.h"
#include "graphics/window_subclass.h"
#include "notification_log.h"
#include "picture_parts.h"
#include "skin/skin_state.h"
#include "skin/skin_window_setup.h"
#include "support/leak_check.h"
#include "support/message_pump.h"

namespace corvelle::test {
namespace {

// WM_COMMAND and WM_NOTIFY carry the control's id. Both twins use the same two ids, so their
// parents' logs can be compared line by line.
constexpr int kBuddyId = 1;
constexpr int kUpDownId = 2;

WNDPROC ProcOf(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)); }

// Pixels of a disabled glyph's colour.
bool GreyGlyph(COLORREF p) { return ChannelDistance(p, 0x606060) <= 12; }

// Counts pixels whose colours are more than 6 apart, so small rounding differences pass as equal.
// Only the length common to both captures is compared; a result of 0 says nothing about their
// sizes.
int Differing(const Pixels& a, const Pixels& b) {
  int n = 0;
  for (size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) {
    n += ChannelDistance(a.pixels[i], b.pixels[i]) > 6 ? 1 : 0;
  }
  return n;
}

// Offers two ways to get a control: AddUpDown skins it directly inside one shared window, for the
// tests of looks and state, while MakePair builds a parent with a buddy and skins through
// SkinWindow or not at all, for the comparison with the system's behaviour.
class UpDownSkinTest : public BarSkinTest {
 protected:
  void SetUp() override {
    BarSkinTest::SetUp();
    // Registers the up-down window class; creating a control of UPDOWN_CLASSA depends on it.
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&classes);
  }
  void TearDown() override {
    // Parents made by MakePair are destroyed before the base fixture is torn down. A handle may no
    // longer be a window by then, hence the check.
    for (HWND window : parents_) {
      if (IsWindow(window)) DestroyWindow(window);
    }
    BarSkinTest::TearDown();
  }

  // A skinned window holding one up-down of `style`, skinned and painted.
  HWND AddUpDown(DWORD style, int x, int y, int width, int height) {
    // Only the first call in a test creates the window. Later calls add to it and hand its earlier
    // up-downs to SkinUpDowns again, so this helper relies on a repeated handover changing
    // nothing.
    if (window_ == nullptr) {
      window_ = CreateSkinnedWindow();
      Show(window_);
    }
    HWND upDown = CreateChild(window_, UPDOWN_CLASSA, "", style, x, y, width, height);
    // A new up-down has a range from 100 to 0, in which the up arrow lowers the number. With 0 to
    // 10, up adds one.
    SendMessageA(upDown, UDM_SETRANGE32, 0, 10);
    SkinUpDowns(RecordOf(window_), window_);
    Flush(window_);
    return upDown;
  }

  // A parent whose notifications go to `log`, skinned or not, holding an
  // edit box and an up-down control made its buddy.
  struct Pair {
    HWND parent;
    HWND buddy;
    HWND upDown;
  };
  // Builds everything unskinned first and skins last, so both twins go through the same setup.
  // `low` and `high` are passed on in the order given, and `low` may be the greater one.
  Pair MakePair(NotificationLog& log, bool skinned, DWORD style, int low, int high, int start) {
    Pair pair{};
    pair.parent = log.CreateParent(300, 200);
    parents_.push_back(pair.parent);
    pair.buddy =
        CreateWindowExA(0, "Edit", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_NUMBER, 40, 60, 80, 22, pair.parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBuddyId)), GetModuleHandleA(nullptr), nullptr);
    // Position and size are provisional: with UDS_ALIGNLEFT or UDS_ALIGNRIGHT, UDM_SETBUDDY moves
    // the control to the buddy's edge.
    pair.upDown = CreateWindowExA(0, UPDOWN_CLASSA, "", WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT | style, 0, 0, 16, 22,
                                  pair.parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kUpDownId)),
                                  GetModuleHandleA(nullptr), nullptr);
    SendMessageA(pair.upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(pair.buddy), 0);
    SendMessageA(pair.upDown, UDM_SETRANGE32, static_cast<WPARAM>(low), high);
    // Sent after the buddy and the range are set: UDS_SETBUDDYINT then writes the number into the
    // edit box, and the position is limited by the intended range.
    SendMessageA(pair.upDown, UDM_SETPOS32, 0, start);
    if (skinned) SkinWindow(pair.parent, SkinWindowOptions{});
    ShowWindow(pair.parent, SW_SHOWNOACTIVATE);
    Flush(pair.parent);
    // Drops what creation, skinning and showing caused, leaving only the effects of the acts to
    // compare.
    log.Clear();
    return pair;
  }

  // Null until the first AddUpDown, then shared by the up-downs of that test.
  HWND window_ = nullptr;
  std::vector<HWND> parents_;
};

TEST_F(UpDownSkinTest, TheWindowSkinTakesEveryUpDown) {
  HWND window = CreatePlainWindow();
  HWND upright = CreateChild(window, UPDOWN_CLASSA, "", 0, 10, 10, 16, 30);
  HWND flat = CreateChild(window, UPDOWN_CLASSA, "", UDS_HORZ, 40, 10, 30, 16);
  // Read before skinning. Both controls are of one class, so this value is expected behind each of
  // them.
  const WNDPROC own = ProcOf(upright);
  SkinWindow(window, SkinWindowOptions{});
  SkinnedWindow* record = SkinnedWindowOf(window);
  ASSERT_NE(nullptr, record);
  ASSERT_EQ(2, record->UpDowns().Count());
  // List ids count from 1 in order of creation here: the upright control gets 1, the flat one 2.
  int position = 1;
  for (HWND upDown : {upright, flat}) {
    UpDownSkin* skin = FindUpDownSkin(upDown);
    ASSERT_NE(nullptr, skin);
    EXPECT_EQ(record, skin->owner);
    EXPECT_EQ(&UpDownWndProc, ProcOf(upDown));
    // The system procedure is kept twice, as a window property and in the skin object, and the two
    // must agree.
    EXPECT_EQ(own, SavedWindowProc(upDown, prop::kOldProc));
    EXPECT_EQ(own, skin->oldWndProc);
    EXPECT_EQ(record->Number(), ReadProp(upDown, prop::kOwnerId));
    EXPECT_EQ(position++, ReadProp(upDown, prop::kListId));
    EXPECT_EQ(UpDownArrow::None, skin->HotArrow());
    EXPECT_EQ(UpDownArrow::None, skin->PressedArrow());
  }
  // Handed over again, a control is not put behind its own skin.
  SkinUpDowns(*record, window);
  EXPECT_EQ(2, record->UpDowns().Count());
  EXPECT_EQ(own, SavedWindowProc(upright, prop::kOldProc));
  // No colour handling, or no parent: nothing is taken.
  HWND other = CreatePlainWindow();
  HWND loose = CreateChild(other, UPDOWN_CLASSA, "", 0, 10, 10, 16, 30);
  // Handling is off for a valid parent first, then on for a null one, so each reason to take
  // nothing is tried alone. The checks on `loose` cover both calls.
  SkinEngine().controlColourHandling = false;
  SkinUpDowns(*record, other);
  SkinEngine().controlColourHandling = true;
  SkinUpDowns(*record, nullptr);
  EXPECT_EQ(nullptr, FindUpDownSkin(loose));
  EXPECT_NE(&UpDownWndProc, ProcOf(loose));
  // Its end gives the control its own procedure back.
  DestroyWindow(upright);
  // Looking up a handle whose window is gone must give null, not the skin it once had.
  EXPECT_EQ(nullptr, FindUpDownSkin(upright));
}

// The halves are cut across the control's length. Upright and 40 high, Up is rows 0 to 19 and Down
// rows 20 to 39. Horizontal and 40 wide, Up is the right half and Down the left, as the system
// numbers them.
TEST_F(UpDownSkinTest, ArrowPartsSplitTheControlAlongItsDirection) {
  HWND upright = AddUpDown(0, 20, 60, 18, 40);
  HWND flat = AddUpDown(UDS_HORZ, 60, 60, 40, 18);
  // The system may narrow a vertical control to its own width.
  RECT client{};
  GetClientRect(upright, &client);
  // Expected parts use the width the control really got, not the 18 asked for.
  const LONG w = client.right;
  ASSERT_EQ(40, client.bottom);
  struct Case {
    HWND upDown;
    UpDownArrow arrow;
    RECT part;
    POINT inside;
  };
  const Case cases[] = {
      {upright, UpDownArrow::Up, {0, 0, w, 20}, {w / 2, 2}},
      {upright, UpDownArrow::Down, {0, 20, w, 40}, {w / 2, 37}},
      {flat, UpDownArrow::Up, {20, 0, 40, 18}, {37, 9}},
      {flat, UpDownArrow::Down, {0, 0, 20, 18}, {2, 9}},
  };
  for (const Case& c : cases) {
    // Rectangle and hit test are checked against each other's arrow: the point (37, 9) lies in the
    // flat control's part from x 20 to 40, so it must answer Up.
    const RECT part = UpDownArrowRect(c.upDown, c.arrow);
    EXPECT_TRUE(EqualRect(&part, &c.part)) << part.left << "," << part.top << "," << part.right << "," << part.bottom;
    EXPECT_EQ(c.arrow, UpDownArrowAt(c.upDown, c.inside));
  }
  // Outside both, and for no window at all: no arrow, an empty part.
  EXPECT_EQ(UpDownArrow::None, UpDownArrowAt(upright, POINT{w + 5, 5}));
  EXPECT_EQ(UpDownArrow::None, UpDownArrowAt(upright, POINT{-1, 5}));
  EXPECT_EQ(UpDownArrow::None, UpDownArrowAt(nullptr, POINT{1, 1}));
  const RECT none = UpDownArrowRect(nullptr, UpDownArrow::Up);
  EXPECT_TRUE(IsRectEmpty(&none));
  const RECT neither = UpDownArrowRect(upright, UpDownArrow::None);
  EXPECT_TRUE(IsRectEmpty(&neither));
  EXPECT_EQ(nullptr, FindUpDownSkin(nullptr));
}

// What each arrow of the picture shows in one state of the control.
struct LookCase {
  const char* name;
  DWORD style;
  UpDownArrow hover;    // the mouse is over this arrow (faded in)
  UpDownArrow pressed;  // the left button holds this arrow
  // Applied before the mouse moves, so a case with both `hover` and `disabled` shows that a
  // disabled control does not light up.
  bool disabled;
};

class UpDownLook : public UpDownSkinTest, public ::testing::WithParamInterface<LookCase> {};

// Captures the untouched control, brings it into the state of the case, captures it again and
// compares each arrow with its own earlier picture. The arrow not concerned is checked too, so a
// change that spills over is noticed.
TEST_P(UpDownLook, EachArrowShowsItsOwnState) {
  const LookCase& c = GetParam();
  const bool horizontal = (c.style & UDS_HORZ) != 0;
  // 44 pixels along the control's direction give each arrow 22.
  HWND upDown = horizontal ? AddUpDown(c.style, 40, 60, 44, 20) : AddUpDown(c.style, 40, 60, 20, 44);
  UpDownSkin* skin = FindUpDownSkin(upDown);
  ASSERT_NE(nullptr, skin);
  // The baseline for all later comparisons, so it has to come before any input or disabling.
  const Pixels normal = CaptureClient(upDown);
  for (const UpDownArrow arrow : {UpDownArrow::Up, UpDownArrow::Down}) {
    const Pixels part = PartOf(normal, UpDownArrowRect(upDown, arrow));
    EXPECT_EQ(0, CountIf(part, ThemeLike)) << "a normal arrow has no theme tint";
    EXPECT_GT(CountIf(part, DarkGlyph), 3) << "each arrow carries its glyph";
  }

  if (c.disabled) EnableWindow(upDown, FALSE);
  if (c.hover != UpDownArrow::None) {
    SendMessageA(upDown, WM_MOUSEMOVE, 0, PointAt(CentreOf(UpDownArrowRect(upDown, c.hover))));
    // Step 0 means that no fade is running. Without the wait the capture could show a blend that
    // falls short of the tint asked for below. A disabled control passes at once if no fade was
    // started.
    ASSERT_TRUE(WaitFor([&] { return skin->FadeStep() == 0; }));
  }
  if (c.pressed != UpDownArrow::None) {
    SendMessageA(upDown, WM_LBUTTONDOWN, MK_LBUTTON, PointAt(CentreOf(UpDownArrowRect(upDown, c.pressed))));
  }
  // Has to come between button down and button up, as the pressed look ends with the release.
  const Pixels now = CaptureClient(upDown);
  if (c.pressed != UpDownArrow::None) {
    EXPECT_EQ(c.pressed, skin->PressedArrow());
    SendMessageA(upDown, WM_LBUTTONUP, 0, PointAt(CentreOf(UpDownArrowRect(upDown, c.pressed))));
    EXPECT_EQ(UpDownArrow::None, skin->PressedArrow());
  }

  for (const UpDownArrow arrow : {UpDownArrow::Up, UpDownArrow::Down}) {
    SCOPED_TRACE(arrow == UpDownArrow::Up ? "up arrow" : "down arrow");
    const RECT rect = UpDownArrowRect(upDown, arrow);
    const Pixels before = PartOf(normal, rect);
    const Pixels part = PartOf(now, rect);
    // For HoverUp this is true for Up and false for Down, which must then match the baseline
    // exactly within the tolerance of Differing. Disabling overrides both hover and press.
    const bool lit = !c.disabled && (arrow == c.hover || arrow == c.pressed);
    if (c.disabled) {
      EXPECT_EQ(0, CountIf(part, ThemeLike));
      EXPECT_EQ(0, CountIf(part, DarkGlyph)) << "a disabled glyph is grey";
      EXPECT_GT(CountIf(part, GreyGlyph), 3);
      // A part of 22 by 20 has 440 pixels, so more than 220 must change; a grey glyph alone would
      // not be enough.
      EXPECT_GT(Differing(before, part), part.width * part.height / 2) << "the body is greyed";
    } else if (lit) {
      EXPECT_GT(BlueShift(part), BlueShift(before) + 25) << "a lit arrow takes the theme tint";
      EXPECT_GT(CountIf(part, DarkGlyph), 3);
    } else {
      EXPECT_EQ(0, Differing(before, part)) << "the other arrow keeps its normal look";
    }
    // What the screen shows is what the window's composition image holds.
    const POINT centre = CentreOf(rect);
    // `centre` is in the control's client coordinates, while part.At counts from the corner of the
    // cut-out part, hence the two forms of the same point.
    EXPECT_LE(ChannelDistance(CompositionAt(upDown, centre.x, centre.y), part.At(part.width / 2, part.height / 2)), 2);
  }
}

// Pressed cases also hover over the same arrow, since a real press comes after the mouse has
// arrived. In the horizontal cases Up stands for the right arrow and Down for the left, as the
// names say.
INSTANTIATE_TEST_SUITE_P(
    States, UpDownLook,
    ::testing::Values(LookCase{"NormalUpright", 0, UpDownArrow::None, UpDownArrow::None, false},
                      LookCase{"HoverUp", 0, UpDownArrow::Up, UpDownArrow::None, false},
                      LookCase{"HoverDown", 0, UpDownArrow::Down, UpDownArrow::None, false},
                      LookCase{"PressedUp", 0, UpDownArrow::Up, UpDownArrow::Up, false},
                      LookCase{"PressedDown", 0, UpDownArrow::Down, UpDownArrow::Down, false},
                      LookCase{"Disabled", 0, UpDownArrow::Up, UpDownArrow::None, true},
                      LookCase{"HoverRight", UDS_HORZ, UpDownArrow::Up, UpDownArrow::None, false},
                      LookCase{"PressedLeft", UDS_HORZ, UpDownArrow::Down, UpDownArrow::Down, false},
                      LookCase{"DisabledFlat", UDS_HORZ, UpDownArrow::None, UpDownArrow::None, true}),
    [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

// Follows one arrow through a whole visit of the mouse: fade in, full hover, press, release and
// leave. The captures of each stage are kept and compared with later ones, so the order of the
// steps matters.
TEST_F(UpDownSkinTest, HoverFadesInPressShowsAtOnceAndLeavingEndsIt) {
  HWND upDown = AddUpDown(0, 40, 60, 20, 44);
  UpDownSkin* skin = FindUpDownSkin(upDown);
  ASSERT_NE(nullptr, skin);
  const Pixels normal = CaptureClient(upDown);
  const RECT up = UpDownArrowRect(upDown, UpDownArrow::Up);

  SendMessageA(upDown, WM_MOUSEMOVE, 0, PointAt(CentreOf(up)));
  EXPECT_EQ(UpDownArrow::Up, skin->HotArrow());
  // A fade begins at step 1, still showing the old picture; the steps after it need time and
  // pumped messages.
  EXPECT_EQ(1, skin->FadeStep());
  EXPECT_EQ(0, Differing(normal, CaptureClient(upDown))) << "the fade starts from the picture shown";
  ASSERT_TRUE(WaitFor([&] { return skin->FadeStep() >= 3 || skin->FadeStep() == 0; }));
  // On a slow machine the fade may be over before it is sampled. Step 0 then ends the wait too,
  // and the check of the blend is skipped.
  const bool midway = skin->FadeStep() != 0;
  const Pixels blended = CaptureClient(upDown);
  ASSERT_TRUE(WaitFor([&] { return skin->FadeStep() == 0; }));
  const Pixels hover = CaptureClient(upDown);
  if (midway) {
    // Part of the way the picture lies between the two looks.
    const double shift = BlueShift(PartOf(blended, up));
    EXPECT_GT(shift, BlueShift(PartOf(normal, up)) + 5);
    EXPECT_LT(shift, BlueShift(PartOf(hover, up)) - 5);
  }
  EXPECT_EQ(0, Differing(PartOf(normal, UpDownArrowRect(upDown, UpDownArrow::Down)),
                         PartOf(hover, UpDownArrowRect(upDown, UpDownArrow::Down))))
      << "only the arrow under the mouse lights up";
  EXPECT_GT(BlueShift(PartOf(hover, up)), BlueShift(PartOf(normal, up)) + 25);
  // More moves over the same arrow start nothing.
  SendMessageA(upDown, WM_MOUSEMOVE, 0, PointAt(POINT{up.left + 2, up.top + 2}));
  // A restarted fade would stand at step 1 here.
  EXPECT_EQ(0, skin->FadeStep());

  // The press shows at once; the system control acted on it once.
  SendMessageA(upDown, UDM_SETPOS32, 0, 3);
  SendMessageA(upDown, WM_LBUTTONDOWN, MK_LBUTTON, PointAt(CentreOf(up)));
  // Unlike hover, a press starts no fade, so the capture below needs no wait.
  EXPECT_EQ(0, skin->FadeStep());
  const Pixels pressed = CaptureClient(upDown);
  EXPECT_GT(Differing(PartOf(hover, up), PartOf(pressed, up)), 0);
  SendMessageA(upDown, WM_LBUTTONUP, 0, PointAt(CentreOf(up)));
  // From 3, one click gives 4. If the skin passed the press on twice, the result would be 5.
  EXPECT_EQ(4, SendMessageA(upDown, UDM_GETPOS32, 0, 0));
  EXPECT_EQ(0, Differing(hover, CaptureClient(upDown))) << "released under the mouse: hover again";

  // Sent by hand because the mouse moves above are sent messages and the real cursor may be
  // elsewhere. The normal look is expected back without a wait, as leaving does not fade.
  SendMessageA(upDown, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(UpDownArrow::None, skin->HotArrow());
  EXPECT_EQ(0, Differing(normal, CaptureClient(upDown)));
}

TEST_F(UpDownSkinTest, HoldingAnArrowRepeatsWhileThePressedLookStays) {
  HWND upDown = AddUpDown(0, 40, 60, 20, 44);
  UpDownSkin* skin = FindUpDownSkin(upDown);
  ASSERT_NE(nullptr, skin);
  // Starting from 0, the press itself accounts for one step, so reaching 3 takes repeats.
  SendMessageA(upDown, UDM_SETPOS32, 0, 0);
  const POINT down = CentreOf(UpDownArrowRect(upDown, UpDownArrow::Down));
  const POINT up = CentreOf(UpDownArrowRect(upDown, UpDownArrow::Up));
  SendMessageA(upDown, WM_MOUSEMOVE, 0, PointAt(up));
  SendMessageA(upDown, WM_LBUTTONDOWN, MK_LBUTTON, PointAt(up));
  // The reference for the held look, captured before the wait for the repeats.
  const Pixels held = CaptureClient(upDown);
  // The system control's own timer goes on stepping while the arrow is held.
  ASSERT_TRUE(WaitFor([&] { return SendMessageA(upDown, UDM_GETPOS32, 0, 0) >= 3; }));
  EXPECT_EQ(UpDownArrow::Up, skin->PressedArrow());
  EXPECT_EQ(0, Differing(held, CaptureClient(upDown))) << "the pressed look stays while held";
  SendMessageA(upDown, WM_LBUTTONUP, 0, PointAt(up));
  const LRESULT released = SendMessageA(upDown, UDM_GETPOS32, 0, 0);
  PumpMessagesFor(0);
  // Reading the number again after pumping shows a step caused by a message still queued at the
  // release.
  EXPECT_EQ(released, SendMessageA(upDown, UDM_GETPOS32, 0, 0));
  EXPECT_EQ(UpDownArrow::None, skin->PressedArrow());
  // A press on a disabled control shows nothing.
  EnableWindow(upDown, FALSE);
  // EnableWindow keeps real mouse input away but not sent messages, so this press does arrive and
  // the skin itself has to turn it down.
  SendMessageA(upDown, WM_LBUTTONDOWN, MK_LBUTTON, PointAt(down));
  EXPECT_EQ(UpDownArrow::None, skin->PressedArrow());
  SendMessageA(upDown, WM_LBUTTONUP, 0, PointAt(down));
  // The number is at least 3 by now, so a press on Down that got through would have lowered it.
  EXPECT_EQ(released, SendMessageA(upDown, UDM_GETPOS32, 0, 0));
}

// Destroys controls in the middle of a fade and checks that the fade's images go with them, then
// shrinks a living control to nothing.
TEST_F(UpDownSkinTest, AFadeEndsWithTheControl) {
  HWND upDown = AddUpDown(0, 40, 60, 20, 44);
  UpDownSkin* skin = FindUpDownSkin(upDown);
  ASSERT_NE(nullptr, skin);
  ExpectNothingLeaks(1, 20,
                     [&] {
                       HWND another = AddUpDown(0, 80, 60, 20, 44);
                       // (5, 5) lies in the upper half of a control 44 high, so the fade starts on
                       // Up.
                       SendMessageA(another, WM_MOUSEMOVE, 0, PointAt(POINT{5, 5}));
                       ASSERT_EQ(1, FindUpDownSkin(another)->FadeStep());
                       // The fade is still at step 1 here, so destruction has to release what the
                       // fade holds.
                       DestroyWindow(another);
                       EXPECT_EQ(nullptr, FindUpDownSkin(another));
                       // Handles messages left in the queue, such as a timer's, before the next
                       // round.
                       PumpMessagesFor(0);
                     },
                     {GdiObjectsRow(), MemorySurfacesRow()});
  // A control squeezed to nothing paints nothing and no harm.
  SetWindowPos(upDown, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
  SendMessageA(upDown, WM_MOUSEMOVE, 0, PointAt(POINT{0, 0}));
  Flush(upDown);
  // Both parts of a control of size 0 by 0 are empty, so even the point (0, 0) hits no arrow.
  EXPECT_EQ(UpDownArrow::None, skin->HotArrow());
}

// One thing the user does to the pair, and where the number ends.
enum class Act { ClickUp, ClickDown, KeyUp, KeyDown };

// A range, a start number and a list of acts, performed alike on a skinned control and its
// unskinned twin.
struct BehaviourCase {
  const char* name;
  DWORD style;
  int low, high, start;
  std::vector<Act> acts;
  int expected;  // the position afterwards
};

class UpDownBehaviour : public UpDownSkinTest, public ::testing::WithParamInterface<BehaviourCase> {};

// Clicks go to the control, but keys go to the buddy: with UDS_ARROWKEYS the up-down handles the
// arrow keys that the edit box receives. The part to click comes from UpDownArrowRect for the
// unskinned twin as well, so both are hit at the same spot.
void Perform(const Act act, HWND upDown, HWND buddy) {
  switch (act) {
    case Act::ClickUp:
    case Act::ClickDown: {
      const POINT at = CentreOf(UpDownArrowRect(upDown, act == Act::ClickUp ? UpDownArrow::Up : UpDownArrow::Down));
      SendMessageA(upDown, WM_LBUTTONDOWN, MK_LBUTTON, PointAt(at));
      SendMessageA(upDown, WM_LBUTTONUP, 0, PointAt(at));
      break;
    }
    // KeyUp and KeyDown name the up and down arrow keys; each act sends both the press and the
    // release.
    case Act::KeyUp:
    case Act::KeyDown: {
      const WPARAM key = act == Act::KeyUp ? VK_UP : VK_DOWN;
      SendMessageA(buddy, WM_KEYDOWN, key, 1);
      // Repeat count 1 with the two top bits set, the form Windows gives the release of a key that
      // was down.
      SendMessageA(buddy, WM_KEYUP, key, 0xC0000001);
      break;
    }
  }
}

// Returns an empty string for a window without text. 64 bytes are ample for the numbers here, the
// longest having ten digits.
std::string TextOf(HWND window) {
  char text[64] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

TEST_P(UpDownBehaviour, TheSkinnedControlActsAsItsUnskinnedTwin) {
  const BehaviourCase& c = GetParam();
  // One log for each parent, so the two records can be compared as a whole.
  NotificationLog plainLog, skinnedLog;
  const Pair plain = MakePair(plainLog, false, c.style, c.low, c.high, c.start);
  const Pair skinned = MakePair(skinnedLog, true, c.style, c.low, c.high, c.start);
  ASSERT_NE(nullptr, FindUpDownSkin(skinned.upDown));
  ASSERT_EQ(nullptr, FindUpDownSkin(plain.upDown));
  for (const Act act : c.acts) {
    // A click gives the buddy the focus; it leaves again before the twin's
    // turn, so each parent hears of both.
    Perform(act, plain.upDown, plain.buddy);
    SetFocus(nullptr);
    Perform(act, skinned.upDown, skinned.buddy);
    SetFocus(nullptr);
    PumpMessagesFor(0);
    // Compared after each act, so a failure points to the first act at which the twins part.
    EXPECT_EQ(TextOf(plain.buddy), TextOf(skinned.buddy));
  }
  // The plain twin is held to the same number, which ties the expected values to what the system
  // control does.
  EXPECT_EQ(c.expected, SendMessageA(plain.upDown, UDM_GETPOS32, 0, 0));
  EXPECT_EQ(c.expected, SendMessageA(skinned.upDown, UDM_GETPOS32, 0, 0));
  // std::to_string writes no thousands separators, which is why the HugeRange case sets
  // UDS_NOTHOUSANDS.
  EXPECT_EQ(std::to_string(c.expected), TextOf(skinned.buddy));
  // Same messages in the same order, not merely the same end result.
  EXPECT_EQ(plainLog.Lines(), skinnedLog.Lines());
  // The parent heard of every change the way the system tells it.
  const std::string scroll = (c.style & UDS_HORZ) != 0 ? "hscroll" : "vscroll";
  // Two empty logs would also be equal, so at least one notification and one scroll message must
  // be there. The cast turns the unsigned constant into its negative value before it becomes text.
  EXPECT_GT(skinnedLog.Count("notify " + std::to_string(static_cast<int>(UDN_DELTAPOS))), 0);
  EXPECT_GT(skinnedLog.Count(scroll), 0);
}

// Cases with key acts carry UDS_ARROWKEYS, without which the keys would not move the number.
// ReversedRange runs from 10 to 0, so up counts down: 5, 4, 3, then back to 4. HugeRange spans
// 4000000000, more than a signed 32-bit difference can hold; its first click reaches the top and
// the second stays there.
INSTANTIATE_TEST_SUITE_P(
    Acts, UpDownBehaviour,
    ::testing::Values(
        BehaviourCase{"ClickUp", UDS_ALIGNRIGHT, 0, 10, 5, {Act::ClickUp}, 6},
        BehaviourCase{"ClickDown", UDS_ALIGNRIGHT, 0, 10, 5, {Act::ClickDown, Act::ClickDown}, 3},
        BehaviourCase{"KeyUp", UDS_ALIGNRIGHT | UDS_ARROWKEYS, 0, 10, 5, {Act::KeyUp, Act::KeyUp}, 7},
        BehaviourCase{"KeyDown", UDS_ALIGNLEFT | UDS_ARROWKEYS, 0, 10, 5, {Act::KeyDown}, 4},
        BehaviourCase{"StopsAtTheTop", UDS_ALIGNRIGHT, 0, 10, 9, {Act::ClickUp, Act::ClickUp, Act::ClickUp}, 10},
        BehaviourCase{"StopsAtTheBottom",
                      UDS_ALIGNRIGHT | UDS_ARROWKEYS,
                      0,
                      10,
                      1,
                      {Act::ClickDown, Act::KeyDown, Act::ClickDown},
                      0},
        BehaviourCase{"WrapsOverTheTop", UDS_ALIGNRIGHT | UDS_WRAP, 0, 10, 10, {Act::ClickUp}, 0},
        BehaviourCase{"WrapsUnderTheBottom", UDS_ALIGNRIGHT | UDS_WRAP | UDS_ARROWKEYS, 0, 10, 0, {Act::KeyDown}, 10},
        BehaviourCase{"HugeRange",
                      UDS_ALIGNRIGHT | UDS_NOTHOUSANDS,
                      -2000000000,
                      2000000000,
                      1999999999,
                      {Act::ClickUp, Act::ClickUp},
                      2000000000},
        BehaviourCase{"ReversedRange", UDS_ALIGNRIGHT, 10, 0, 5, {Act::ClickUp, Act::ClickUp, Act::ClickDown}, 4},
        BehaviourCase{
            "Horizontal", UDS_ALIGNRIGHT | UDS_HORZ, 0, 10, 5, {Act::ClickUp, Act::ClickDown, Act::ClickDown}, 4}),
    [](const ::testing::TestParamInfo<BehaviourCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvelle::test
