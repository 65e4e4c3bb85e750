// Statics of skinned message boxes, on hand-made dialogs of known size: the
// one-time enlargement, the glowing text, blank texts, the style tables.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "controls/control_skins.h"
#include "controls/static_skin.h"
#include "graphics/gdi_handles.h"
#include "skin/control_dispatch.h"
#include "skin/message_box.h"
#include "skin/skin_state.h"
#include "support/message_pump.h"
#include "support/pixels.h"
#include "support/screen_pixels.h"

namespace corvelle::test {
namespace {

// Builds small hidden dialogs, runs the message-box skin over them and checks the resulting
// layout, records and screen pixels. The fixture starts the skin engine, then each test calls
// MakeBox, which stores the dialog and its text static in members that the later steps read.
// SkinMessageBox comes next, and tests that look at pixels must also show and repaint the dialog
// first. The last two tests need no dialog: they check the style tables and calls with windows the
// skin does not know.
class DialogSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SkinStartup();
    RegisterControlSkins();
  }
  void TearDown() override {
    // A test may have destroyed its dialog already, which leaves an old handle here, so the window
    // is checked first.
    if (IsWindow(dialog_)) DestroyWindow(dialog_);
    PumpMessagesFor(10);
  }

  // A bare dialog window, 240 wide, with the given 75 × 23 push buttons and
  // one text static of 100 × 20.
  HWND MakeBox(int buttons, const char* text = "消息文字") {
    // A popup without border or caption has a client area as large as the window, so the tests can
    // work out child positions from 240 × 120 directly. It stays hidden until a test shows it. A
    // second call overwrites both handles, so the previous dialog must be destroyed before it.
    dialog_ = CreateWindowExA(0, "#32770", "对话框", WS_POPUP, 100, 100, 240, 120, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    static_ = CreateWindowExA(0, "Static", text, WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 30, 100, 20, dialog_, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
    for (int i = 0; i < buttons; ++i) {
      // IDNO follows IDYES, so the second button can be found by IDNO. The buttons start at x = 20
      // and x = 100.
      CreateWindowExA(0, "BUTTON", i == 0 ? "是" : "否", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20 + 80 * i, 80, 75, 23,
                      dialog_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDYES + i)), GetModuleHandleA(nullptr),
                      nullptr);
    }
    return dialog_;
  }
  static RECT InParent(HWND child) {
    RECT r{};
    GetWindowRect(child, &r);
    // Two points, so both corners of the rectangle are converted from screen to parent
    // coordinates.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // Dark (text) pixels and pixels lightened by the halo that the static shows.
  void CountTextPixels(int* dark, int* bright, POINT* firstDark = nullptr) {
    RECT client{};
    GetClientRect(static_, &client);
    UniqueMemoryDc copy(CreateCompatibleDC(nullptr));
    UniqueBitmap bitmap(CreateBitmap(client.right, client.bottom, 1, 32, nullptr));
    // Declared after the bitmap, so it ends first and the bitmap is no longer selected when it is
    // deleted.
    SelectObjectScope select(copy.get(), bitmap.get());
    HDC dc = GetDC(static_);
    BitBlt(copy.get(), 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
    ReleaseDC(static_, dc);
    *dark = 0;
    *bright = 0;
    // The far corner shows the background the text stands on.
    const COLORREF ground = GetPixel(copy.get(), client.right - 1, client.bottom - 1);
    // Brightness is the sum of the three channels, 0 to 765, so both thresholds below are in that
    // unit.
    const int groundSum = GetRValue(ground) + GetGValue(ground) + GetBValue(ground);
    for (int y = 0; y < client.bottom; ++y) {
      for (int x = 0; x < client.right; ++x) {
        const COLORREF c = GetPixel(copy.get(), x, y);
        const int sum = GetRValue(c) + GetGValue(c) + GetBValue(c);
        if (sum < 150) {
          ++*dark;
          if (firstDark != nullptr) {
            // Keeps the leftmost column and the topmost row separately, possibly from different
            // pixels. The caller must start with values larger than the static.
            firstDark->x = std::min<LONG>(firstDark->x, x);
            firstDark->y = std::min<LONG>(firstDark->y, y);
          }
        }
        // The limit is relative to the background: on a ground sum of 600 a pixel counts from 691
        // upwards.
        if (sum > groundSum + 90) ++*bright;
      }
    }
  }

  HWND dialog_ = nullptr;
  HWND static_ = nullptr;
};

TEST_F(DialogSkinTest, OneOkButtonGoesTo163InA250WideBox) {
  MakeBox(1);
  ASSERT_TRUE(SkinMessageBox(dialog_));
  RECT r{};
  GetWindowRect(dialog_, &r);
  EXPECT_EQ(250, r.right - r.left);
  const RECT ok = InParent(GetDlgItem(dialog_, IDYES));
  EXPECT_EQ(163, ok.left);
  EXPECT_EQ(75, ok.right - ok.left);
  EXPECT_EQ(120 - 23 - 33, ok.top);
  EXPECT_EQ(120 - ok.top + 7, SkinnedWindowOf(dialog_)->ButtonBandHeight());
}

TEST_F(DialogSkinTest, YesAndNoGoTo83And163) {
  MakeBox(2);
  ASSERT_TRUE(SkinMessageBox(dialog_));
  // The last button keeps the place a single one gets; the first stands 80 further left, which
  // leaves 5 pixels between them: 83 + 75 = 158.
  EXPECT_EQ(83, InParent(GetDlgItem(dialog_, IDYES)).left);
  EXPECT_EQ(163, InParent(GetDlgItem(dialog_, IDNO)).left);
}

TEST_F(DialogSkinTest, TextStaticGrowsOnceHoweverOftenTheBoxIsSkinned) {
  MakeBox(1);
  ASSERT_TRUE(SkinMessageBox(dialog_));
  SkinnedWindow& record = *SkinnedWindowOf(dialog_);
  RECT r = InParent(static_);
  EXPECT_EQ(109, r.right - r.left);
  EXPECT_EQ(34, r.bottom - r.top);
  EXPECT_FALSE(SkinMessageBox(dialog_)) << "a skinned box is left alone";
  InstallControlSkins(record, dialog_, InstallerSequence::MessageBox, 9, 14);
  r = InParent(static_);
  EXPECT_EQ(109, r.right - r.left);
  EXPECT_EQ(34, r.bottom - r.top);
  EXPECT_EQ(1, record.Statics().Count());
  EXPECT_EQ(1, record.Statics().Find(static_));
  EXPECT_EQ(record.Statics().At(1), ControlEntryOf(static_));
  EXPECT_EQ(1, ReadProp(static_, prop::kListId));
  EXPECT_EQ(record.Number(), ReadProp(static_, prop::kOwnerId));
}

TEST_F(DialogSkinTest, TextGlowsBlackOnWhiteAndBlankTextShowsNoGlow) {
  struct Case {
    const char* text;
    bool glyphs;
  };
  for (const Case& c : {Case{"消息文字", true}, Case{"   ", false}, Case{"", false}}) {
    MakeBox(1, c.text);
    ASSERT_TRUE(SkinMessageBox(dialog_));
    ShowWindow(dialog_, SW_SHOWNA);
    // Paints the dialog and its children before returning, so the pixels can be read without
    // pumping messages.
    RedrawWindow(dialog_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    int dark = 0;
    int bright = 0;
    POINT first{1000, 1000};
    CountTextPixels(&dark, &bright, &first);
    if (c.glyphs) {
      EXPECT_GT(dark, 20) << "black text";
      // From the top left, not centred in the 34-pixel-high static.
      EXPECT_LT(first.x, 6);
      EXPECT_LT(first.y, 6);
    } else {
      EXPECT_EQ(0, dark) << "'" << c.text << "'";
    }
    // The next round's MakeBox overwrites the handle, and TearDown destroys just the last dialog.
    DestroyWindow(dialog_);
  }
}

TEST_F(DialogSkinTest, ANewTextIsOnTheScreenAtOnceAsTheSkinDrawsIt) {
  MakeBox(1, "   ");
  ASSERT_TRUE(SkinMessageBox(dialog_));
  ShowWindow(dialog_, SW_SHOWNA);
  RedrawWindow(dialog_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  // No redraw or message pumping follows before the pixels are read, so the skin has to draw
  // within this call.
  SetWindowTextA(static_, "消息文字");
  int dark = 0;
  int bright = 0;
  CountTextPixels(&dark, &bright);
  EXPECT_GT(dark, 20) << "the new text";
  // Not the system static's own drawing of it: the same picture as a repaint gives.
  const Pixels shown = CaptureClient(static_);
  RedrawWindow(static_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const Pixels repainted = CaptureClient(static_);
  // The loop below indexes both pictures by the size of the first.
  ASSERT_EQ(repainted.pixels.size(), shown.pixels.size());
  int differing = 0;
  for (size_t i = 0; i < shown.pixels.size(); ++i) differing += shown.pixels[i] != repainted.pixels[i] ? 1 : 0;
  EXPECT_EQ(0, differing);
}

TEST_F(DialogSkinTest, EraseSelectsTheDisabledColourOfADisabledStatic) {
  MakeBox(1);
  ASSERT_TRUE(SkinMessageBox(dialog_));
  WriteProp(static_, prop::kDisabledTextColour, 0x606060);
  EnableWindow(static_, FALSE);
  HDC dc = GetDC(static_);
  SetTextColor(dc, 0x123456);
  // The result is the text colour the DC had before the erase selected its own.
  EXPECT_EQ(0x123456, SendMessageA(static_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0));
  EXPECT_EQ(0x606060u, GetTextColor(dc));
  EXPECT_EQ(TRANSPARENT, GetBkMode(dc));
  EnableWindow(static_, TRUE);
  // The same DC still holds the disabled colour, so the erase must set black itself rather than
  // leave the colour alone.
  SendMessageA(static_, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  EXPECT_EQ(0u, GetTextColor(dc)) << "no text colour set: black";
  ReleaseDC(static_, dc);
}

TEST(StaticStyles, KindAndFitModeFollowTheStyleBits) {
  struct Case {
    LONG_PTR style;
    int kind;
    int fit;
  };
  // Bits 0 and 1 together make an icon, even in styles that are not icons. SS_BITMAP is 0xE, with
  // bit 0 clear, so it does not fall under that test.
  const Case cases[] = {
      {SS_LEFT, kStaticText, 0},
      {SS_ICON, kStaticIcon, 0},
      {SS_BLACKFRAME, kStaticIcon, 0},  // 0x7 has bits 0 and 1
      {SS_SIMPLE, kStaticIcon, 0},      // 0xB too
      {SS_BITMAP, kStaticBitmap, 0},
      {SS_BITMAP | SS_CENTERIMAGE, kStaticBitmap, 2},
      {SS_BITMAP | SS_REALSIZECONTROL, kStaticBitmap, 3},
      {SS_BITMAP | SS_RIGHTJUST, kStaticBitmap, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.kind, StaticKindOfStyle(c.style)) << std::hex << c.style;
    EXPECT_EQ(c.fit, StaticFitModeOfStyle(c.style)) << std::hex << c.style;
  }
}

TEST(StaticStyles, UnknownWindowsAreSafe) {
  SkinnedWindow unregistered;
  SkinStatics(unregistered, nullptr, 9, 14);
  EXPECT_EQ(0, unregistered.Statics().Count());
  PaintStatic(nullptr);
  PaintStatic(GetDesktopWindow());
  EXPECT_FALSE(SkinMessageBox(nullptr));
}

}  // namespace
}  // namespace corvelle::test
