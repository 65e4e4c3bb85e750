// Skinned message boxes end to end on the test display: layout, answers, the
// drawn title bar and its close button, drag zone, fade-in on the screen,
// backdrop, and that nothing is left behind.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <set>
#include <vector>
#include <string>

#include "controls/message_box_skin.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "message_box_fixture.h"
#include "skin/control_dispatch.h"
#include "skin/message_box.h"
#include "skin/shadow_window.h"
#include "skin/skin_state.h"
#include "support/gdi_object_probe.h"
#include "support/message_box_answerer.h"
#include "support/message_pump.h"
#include "support/screen_pixels.h"
#include "support/leak_check.h"

namespace corvelle::test {
namespace {

// The answer is the system's button id less one: IDOK 1 gives 0, IDCANCEL 2 gives 1, IDYES 6 gives
// 5 and IDNO 7 gives 6.
TEST_F(MessageBoxTest, ReturnsTheSystemAnswerMinusOne) {
  HWND owner = CreateSkinnedOwner();
  struct Case {
    UINT type;
    int button;
    int expected;
  };
  for (const Case& c :
       {Case{MB_OK, IDOK, 0}, Case{MB_YESNO, IDYES, 5}, Case{MB_YESNO, IDNO, 6}, Case{MB_OKCANCEL, IDCANCEL, 1}}) {
    // Capturing the case by reference is sound because ShowDriven returns before the loop moves
    // on.
    const int result = ShowDriven(owner, "问题", c.type, "标题", [&c](HWND dialog) {
      Answer(dialog, c.button);
      return true;
    });
    EXPECT_EQ(c.expected, result) << "button " << c.button;
  }
}

TEST_F(MessageBoxTest, SkinnedBoxIsWidenedRoundedWithItsButtonsAtTheBottomRight) {
  HWND owner = CreateSkinnedOwner();
  ShowDriven(owner, "是否退出程序？", MB_YESNO, "是否关闭程序？", [owner](HWND dialog) {
    const RECT r = Rect(dialog);
    const int W = r.right - r.left;
    const int H = r.bottom - r.top;
    const RECT yes = ButtonRectInClient(dialog, IDYES);
    const RECT no = ButtonRectInClient(dialog, IDNO);
    const int yesWidth = yes.right - yes.left;
    const int noWidth = no.right - no.left;
    // Both buttons and their gap of 5 end 12 short of the right edge. With W = 300 and buttons 75
    // wide, Yes starts at 300 - 155 - 12 = 133, and No runs from 213 to 288.
    EXPECT_EQ(W - (yesWidth + noWidth + 5) - 12, yes.left);
    EXPECT_EQ(yes.right + 5, no.left);
    // The buttons end 33 above the bottom: with H = 150 and buttons 23 high, their top is at 150 -
    // 23 - 33 = 94.
    EXPECT_EQ(H - (yes.bottom - yes.top) - 33, yes.top);
    EXPECT_EQ(yes.top, no.top);

    const SkinnedWindow* record = SkinnedWindowOf(dialog);
    EXPECT_EQ(25, record->Title().Height());
    EXPECT_EQ(1, record->Caption().Count());
    // The step returns bool, so it can't use the ASSERT macros, which return nothing; this check
    // guards the lookups instead. Entries are addressed from 1.
    if (record->Caption().Count() >= 1) {
      EXPECT_EQ(kCaptionClose, record->Caption().At(1)->kind);
      EXPECT_EQ("关闭", record->Caption().At(1)->tooltipText);
      EXPECT_EQ(static_cast<float>(W - 36), record->Caption().At(1)->rect.x);
    }
    EXPECT_EQ(W - 36, record->Caption().Band().left);
    // The band begins 7 above the buttons: for H = 150 and a top of 94 it is 63 high and starts at
    // 87.
    EXPECT_EQ(H - yes.top + 7, record->ButtonBandHeight());
    EXPECT_NE(0, GetWindowLongPtrA(dialog, GWL_EXSTYLE) & WS_EX_LAYERED);
    EXPECT_NE(0, GetWindowLongPtrA(dialog, GWL_STYLE) & WS_SYSMENU);
    EXPECT_EQ(owner, GetWindow(dialog, GW_OWNER));

    // The rounded region: the corner pixel is cut off, the middle of the top edge is not.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    // GetWindowRgn copies into a region that must already exist and returns ERROR when the window
    // has none. The copy belongs to the test, which deletes it.
    EXPECT_NE(ERROR, GetWindowRgn(dialog, region));
    EXPECT_FALSE(PtInRegion(region, 0, 0));
    EXPECT_TRUE(PtInRegion(region, W / 2, 0));
    DeleteObject(region);

    // The shadow: 15 around the box.
    HWND shadow = record->Shadow().Window();
    EXPECT_NE(nullptr, shadow);
    const RECT s = Rect(shadow);
    EXPECT_EQ(r.left - 15, s.left);
    EXPECT_EQ(r.top - 15, s.top);
    // The margin of 15 counts on both sides, hence 30 more than the box.
    EXPECT_EQ(W + 30, s.right - s.left);
    EXPECT_EQ(20, ReadProp(shadow, prop::kShadowAlpha));
    Answer(dialog, IDNO);
    return true;
  });
}

TEST_F(MessageBoxTest, TitleBarHitTestDragsAtTwentyFiveButNotTwentySix) {
  HWND owner = CreateSkinnedOwner();
  ShowDriven(owner, "拖动", MB_OK, "标题", [](HWND dialog) {
    const RECT r = Rect(dialog);
    const int W = r.right - r.left;
    const int midX = r.left + 40;
    // The probe points are screen coordinates, so each offset is added to the box's own corner.
    // Row 25 still drags and row 26 is already client area.
    EXPECT_EQ(HTCAPTION, NcHit(dialog, midX, r.top + 25));
    EXPECT_EQ(HTCLIENT, NcHit(dialog, midX, r.top + 26));
    EXPECT_EQ(HTCAPTION, NcHit(dialog, midX, r.top + 1));
    // The close button: x past buttonsLeft, 3 < y <= 20.
    EXPECT_EQ(HTCLOSE, NcHit(dialog, r.left + W - 20, r.top + 10));
    EXPECT_EQ(HTCLOSE, NcHit(dialog, r.left + W - 20, r.top + 20));
    EXPECT_EQ(HTCAPTION, NcHit(dialog, r.left + W - 20, r.top + 21));
    EXPECT_EQ(HTCAPTION, NcHit(dialog, r.left + W - 20, r.top + 3));
    // The close area has a right limit as well: 5 in from the edge, at a height where the button
    // does answer, the title bar drags.
    EXPECT_EQ(HTCAPTION, NcHit(dialog, r.left + W - 5, r.top + 10));

    Answer(dialog, IDOK);
    return true;
  });
}

TEST_F(MessageBoxTest, CloseButtonClosesOnReleaseNotOnPress) {
  HWND owner = CreateSkinnedOwner();
  int phase = 0;
  // MB_OKCANCEL makes the close recognisable: Cancel gives 2 - 1 = 1, whereas OK would give 0. The
  // phase lives outside the step because it must last from one tick to the next.
  const int result = ShowDriven(owner, "关闭按钮", MB_OKCANCEL, "标题", [&phase](HWND dialog) {
    const RECT r = Rect(dialog);
    const LPARAM at = MAKELPARAM(static_cast<WORD>(r.right - 20), static_cast<WORD>(r.top + 10));
    if (phase == 0) {
      // Non-client mouse messages carry screen coordinates. They are sent, not posted, so the hot
      // state can be read as soon as the call returns.
      SendMessageA(dialog, WM_NCMOUSEMOVE, HTCLOSE, at);
      const MessageBoxSkin* skin = FindMessageBoxSkin(dialog);
      EXPECT_TRUE(skin != nullptr && skin->CloseHot());
      SendMessageA(dialog, WM_NCLBUTTONDOWN, HTCLOSE, at);
      // The release waits for a later tick, so the box's loop gets to handle what the press may
      // have posted.
      phase = 1;
      return false;  // look again at the next tick
    }
    EXPECT_TRUE(IsWindowVisible(dialog)) << "a press alone must not close the box";
    SendMessageA(dialog, WM_NCLBUTTONUP, HTCLOSE, at);
    return true;
  });
  EXPECT_EQ(1, phase);
  EXPECT_EQ(1, result) << "closing answers Cancel";
}

TEST_F(MessageBoxTest, CloseButtonTurnsHotOnceAndBackOnce) {
  HWND owner = CreateSkinnedOwner();
  ShowDriven(owner, "热点", MB_OK, "标题", [](HWND dialog) {
    const RECT r = Rect(dialog);
    const int W = r.right - r.left;
    const LPARAM over = MAKELPARAM(static_cast<WORD>(r.right - 20), static_cast<WORD>(r.top + 10));
    // The button's area {W - 36, 2, 36, 22}, before, hot and back again.
    auto area = [dialog, W] {
      // Takes 30 × 18 = 540 pixels, leaving out 2 at the left, top and bottom of the area and 4 at
      // the right. Both samplers walk the rows in the same order, so equal indexes mean the same
      // point and the lists can be compared pairwise.
      std::vector<COLORREF> pixels;
      for (int y = 4; y < 22; ++y) {
        for (int x = W - 34; x < W - 4; ++x) pixels.push_back(BackBufferPixel(dialog, x, y));
      }
      return pixels;
    };
    // The same area as the box's window shows it.
    auto shown = [dialog, W] {
      std::vector<COLORREF> pixels;
      WholeWindowDcScope dc(dialog);
      for (int y = 4; y < 22; ++y) {
        for (int x = W - 34; x < W - 4; ++x) pixels.push_back(GetPixel(dc.Dc(), x, y));
      }
      return pixels;
    };
    auto differences = [](const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
      int count = 0;
      for (size_t i = 0; i < a.size(); ++i) count += ColourDistance(a[i], b[i]) > 3 ? 1 : 0;
      return count;
    };
    const std::vector<COLORREF> normal = area();
    SendMessageA(dialog, WM_NCMOUSEMOVE, HTCLOSE, over);
    const std::vector<COLORREF> hot = area();
    EXPECT_EQ(0, differences(hot, shown())) << "the window shows the hot button";
    int reddened = 0;
    for (size_t i = 0; i < hot.size(); ++i) {
      // A pixel must both change clearly and have red more than 30 above green. Mere brightening
      // doesn't count: a grey of 240, 240, 240 fails the second test.
      if (ColourDistance(hot[i], normal[i]) > 30 && GetRValue(hot[i]) > GetGValue(hot[i]) + 30) ++reddened;
    }
    EXPECT_GT(reddened, 40) << "the hot close button is drawn red";
    // The hit code and the point both leave the button here, so the box is told of the move in the
    // same way as by a real mouse.
    SendMessageA(dialog, WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(static_cast<WORD>(r.left + 30), r.top + 10));
    const std::vector<COLORREF> back = area();
    int differing = 0;
    for (size_t i = 0; i < back.size(); ++i) {
      if (ColourDistance(back[i], normal[i]) > 3) ++differing;
    }
    EXPECT_EQ(0, differing);
    EXPECT_EQ(0, differences(back, shown())) << "the window shows the button normal again";
    const MessageBoxSkin* skin = FindMessageBoxSkin(dialog);
    EXPECT_TRUE(skin != nullptr && !skin->CloseHot());
    Answer(dialog, IDOK);
    return true;
  });
}

TEST_F(MessageBoxTest, FadesInToAlpha240OnTheScreen) {
  HWND owner = CreateSkinnedOwner();
  COLORREF below = 0;
  std::set<COLORREF> seen;
  int probeX = 0;
  int probeY = 0;
  ShowDriven(owner, "淡入", MB_OK, "标题", [&](HWND dialog) {
    const RECT r = Rect(dialog);
    // Zero means that the probe point hasn't been chosen yet. It is fixed on the first tick, so
    // that every later reading is of the same pixel.
    if (probeX == 0) {
      probeX = r.left + (r.right - r.left) / 2;
      probeY = r.top + 12;
      // The owner as it shows under the box before the box becomes visible.
      below = ScreenPixel(probeX, probeY);
    }
    // The set keeps distinct colours only. A box that jumped straight to its last alpha would add
    // too few for the count after the loop.
    seen.insert(ScreenPixel(probeX, probeY));
    if (MessageBoxFadeInRunning()) return false;
    EXPECT_EQ(240, LayeredAlpha(dialog));
    const COLORREF box = BackBufferPixel(dialog, probeX - r.left, probeY - r.top);
    // At alpha 240 the screen shows 240/255 of the box and 15/255 of what lies below: a channel of
    // 200 over 100 comes to about 188 + 6 = 194.
    const COLORREF expected = BlendColour(box, 240, below);
    // The compositor puts the last alpha on the screen in its own time; on a
    // loaded machine that can take seconds.
    EXPECT_TRUE(WaitForScreenPixel(probeX, probeY, expected, 4, 10000))
        << std::hex << "screen " << ScreenPixel(probeX, probeY) << " expected " << expected << " box " << box
        << " below " << below;
    Answer(dialog, IDOK);
    return true;
  });
  EXPECT_GE(seen.size(), 3u) << "the box should show at several alphas on its way in";
}

TEST_F(MessageBoxTest, TakesTheOwnersBodyColourOrTheProgramsBackdrop) {
  // A COLORREF holds blue in its high byte, then green, then red. The owner's 0x00E080 is
  // therefore blue 0, green 224, red 128, and the backdrop 0xB57933 is blue 181, green 121, red
  // 51. The margins checked are smaller than these gaps, which leaves room for shading.
  HWND skinned = CreateSkinnedOwner();
  COLORREF fromSkinned = 0;
  ShowDriven(skinned, "颜色", MB_OK, "标题", [&](HWND dialog) {
    fromSkinned = BackBufferPixel(dialog, 6, 60);
    Answer(dialog, IDOK);
    return true;
  });
  // Body colour 0x00E080: green over blue.
  EXPECT_GT(GetGValue(fromSkinned), GetBValue(fromSkinned) + 40) << std::hex << fromSkinned;

  // This owner never went through SkinWindow, so the expected colour is the engine-wide backdrop
  // that SetUp put in place.
  HWND plain = CreatePlainOwner();
  COLORREF fromPlain = 0;
  ShowDriven(plain, "颜色", MB_OK, "标题", [&](HWND dialog) {
    fromPlain = BackBufferPixel(dialog, 6, 60);
    Answer(dialog, IDOK);
    return true;
  });
  // The program's backdrop 0xB57933: blue over green.
  EXPECT_GT(GetBValue(fromPlain), GetRValue(fromPlain) + 20) << std::hex << fromPlain;
  EXPECT_GT(GetBValue(fromPlain), GetGValue(fromPlain)) << std::hex << fromPlain;
}

TEST_F(MessageBoxTest, HookIsGoneOnceTheBoxIsUpAndNothingIsLeftAfterIt) {
  HWND owner = CreateSkinnedOwner();
  PumpMessagesFor(20);
  // Counted with the owner already up, so any difference afterwards comes from the box alone.
  const int windows = ThreadWindowCount();
  const int records = SkinnedWindowCount();
  HWND shadow = nullptr;
  HWND box = nullptr;
  ShowDriven(owner, "钩子", MB_OK, "标题", [&](HWND dialog) {
    // Checked while the box is still open: the hook has to go once the box is skinned, not when it
    // closes.
    EXPECT_FALSE(MessageBoxHookInstalled());
    box = dialog;
    // Both handles are kept for the checks after the box has closed, when its record can no longer
    // be asked for them.
    shadow = SkinnedWindowOf(dialog)->Shadow().Window();
    EXPECT_TRUE(IsWindowVisible(shadow));
    Answer(dialog, IDOK);
    return true;
  });
  PumpMessagesFor(20);
  EXPECT_FALSE(MessageBoxHookInstalled());
  EXPECT_FALSE(IsWindow(box));
  EXPECT_FALSE(IsWindow(shadow));
  EXPECT_EQ(windows, ThreadWindowCount());
  EXPECT_EQ(records, SkinnedWindowCount());
  EXPECT_EQ(0, GetWindowLongPtrA(owner, GWL_EXSTYLE) & WS_EX_LAYERED);
}

TEST_F(MessageBoxTest, ABoxThatCannotBeSkinnedStillLosesTheHook) {
  HWND owner = CreateSkinnedOwner();
  ControlSkinTable& table = ControlSkins();
  // ControlSkins returns the table by reference, so this changes the one the engine uses. It is
  // put back before the later checks.
  const WNDPROC saved = table.messageBoxProc;
  table.messageBoxProc = nullptr;
  // ShowDriven wouldn't do here: its tick passes over a box without a skin record and back buffer,
  // so the step would never run and the box would wait for the 10 s limit.
  MessageBoxAnswerer answer(IDOK);
  EXPECT_EQ(0, ShowSkinnedMessageBox(owner, "系统外观", MB_OK, "标题"));
  table.messageBoxProc = saved;
  EXPECT_TRUE(answer.answered());
  EXPECT_FALSE(MessageBoxHookInstalled());
}

TEST_F(MessageBoxTest, ManyOpenAnswerCyclesLeaveNothingBehind) {
  HWND owner = CreateSkinnedOwner();
  // The owner is made once, outside the cycle, so only what a box creates and releases is
  // repeated. Each pass has its own answerer, which ends with it.
  auto cycle = [owner] {
    MessageBoxAnswerer answer(IDOK);
    ShowSkinnedMessageBox(owner, "复制成功,把店铺代码复制到宝贝详情代码编辑页面即可！", MB_OK, nullptr);
  };
  // Each cycle sleeps through the box's 145 ms closing animation, so the suite
  // runs 40; CORVELLE_FULL_SOAK=1 runs the full 1,000.
  const int kCycles = std::getenv("CORVELLE_FULL_SOAK") != nullptr ? 1000 : 40;
  // The pump passed last gives messages still queued a chance to be handled, so that windows on
  // their way out don't count as left behind.
  ExpectNothingLeaks(3, kCycles, cycle,
                     {ThreadWindowsRow(),
                      {"skin records", [] { return static_cast<long long>(SkinnedWindowCount()); }, 0, ""},
                      MemorySurfacesRow(),
                      GdiObjectsRow()},
                     [] { PumpMessagesFor(20); });
  EXPECT_FALSE(MessageBoxHookInstalled());
}

}  // namespace
}  // namespace corvelle::test
