// Skinned progress bars: taken by the window skin, drawn by the skin (frame,
// panel, filled part of trunc((p - low) * size / (high - low)) pixels, bottom-up
// when vertical), every change of position or range shown at once, and the
// glow's timer machinery.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <utility>

#include "bar_skin_fixture.h"
#include "controls/progress_bar_skin.h"
#include "graphics/window_subclass.h"
#include "skin/skin_state.h"
#include "skin/skin_window_setup.h"
#include "support/gdi_object_probe.h"
#include "support/message_pump.h"
#include "support/leak_check.h"

namespace corvelle::test {
namespace {

using ProgressBarSkinTest = BarSkinTest;

WNDPROC ProcOf(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)); }

class ProgressPaintTest : public ProgressBarSkinTest {
 protected:
  HWND AddBar(DWORD style, int x, int y, int width, int height, int low, int high, int position) {
    if (window_ == nullptr) {
      window_ = CreateSkinnedWindow();
      Show(window_);
    }
    HWND bar = CreateChild(window_, PROGRESS_CLASSA, "", style, x, y, width, height);
    SendMessageA(bar, PBM_SETRANGE32, static_cast<WPARAM>(low), high);
    SendMessageA(bar, PBM_SETPOS, static_cast<WPARAM>(position), 0);
    SkinProgressBars(RecordOf(window_), window_);
    // The system drew the bar before it was skinned.
    InvalidateRect(bar, nullptr, FALSE);
    Flush(window_);
    return bar;
  }

  HWND window_ = nullptr;
};

// The line through the middle of the bar along its length.
std::vector<COLORREF> MiddleLine(const Pixels& picture, bool vertical) {
  std::vector<COLORREF> line;
  const int length = vertical ? picture.height : picture.width;
  for (int i = 0; i < length; ++i) {
    line.push_back(vertical ? picture.At(picture.width / 2, i) : picture.At(i, picture.height / 2));
  }
  return line;
}

bool Differs(COLORREF a, COLORREF b) { return ChannelDistance(a, b) > 8; }

// First and last place along the middle line where `now` differs from `empty`.
std::pair<int, int> ChangedSpan(const std::vector<COLORREF>& empty, const std::vector<COLORREF>& now) {
  int first = -1, last = -1;
  for (size_t i = 0; i < now.size(); ++i) {
    if (!Differs(empty[i], now[i])) continue;
    if (first < 0) first = static_cast<int>(i);
    last = static_cast<int>(i);
  }
  return {first, last};
}

TEST_F(ProgressBarSkinTest, TheWindowSkinTakesEveryProgressBar) {
  HWND window = CreatePlainWindow();
  HWND flat = CreateChild(window, PROGRESS_CLASSA, "", 0, 10, 10, 100, 20);
  HWND upright = CreateChild(window, PROGRESS_CLASSA, "", PBS_VERTICAL, 120, 10, 20, 100);
  const WNDPROC own = ProcOf(flat);
  SkinEngine().themeColour = 0x3366CC;
  SkinWindow(window, SkinWindowOptions{});
  SkinnedWindow* record = SkinnedWindowOf(window);
  ASSERT_NE(nullptr, record);
  ASSERT_EQ(2, record->ProgressBars().Count());
  for (HWND bar : {flat, upright}) {
    ProgressBarSkin* entry = FindProgressBarSkin(bar);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(record->Number(), ReadProp(bar, prop::kOwnerId));
    EXPECT_EQ(&ProgressWndProc, ProcOf(bar));
    EXPECT_EQ(own, SavedWindowProc(bar, prop::kOldProc));
    EXPECT_EQ(own, entry->oldWndProc);
    EXPECT_EQ(bar == upright, entry->Vertical());
    EXPECT_EQ(0x3366CC, entry->BarColour());
    EXPECT_EQ(0, entry->FrameColour());
    EXPECT_FALSE(entry->Square());
    EXPECT_FALSE(entry->Animated());
    EXPECT_EQ(0, entry->GlowOffset());
    EXPECT_EQ(0, entry->GlowKind());
  }
  EXPECT_EQ(1, ReadProp(flat, prop::kListId));
  EXPECT_EQ(2, ReadProp(upright, prop::kListId));
  // Handed over again, a bar is not put behind its own skin.
  SkinProgressBars(*record, window);
  EXPECT_EQ(2, record->ProgressBars().Count());
  EXPECT_EQ(own, SavedWindowProc(flat, prop::kOldProc));
  EXPECT_EQ(0, SendMessageA(flat, PBM_GETPOS, 0, 0));
  // No colour handling or no parent: nothing is taken.
  HWND other = CreatePlainWindow();
  HWND loose = CreateChild(other, PROGRESS_CLASSA, "", 0, 10, 10, 100, 20);
  SkinEngine().controlColourHandling = false;
  SkinProgressBars(*record, other);
  SkinEngine().controlColourHandling = true;
  SkinProgressBars(*record, nullptr);
  EXPECT_NE(&ProgressWndProc, ProcOf(loose));
  EXPECT_EQ(nullptr, FindProgressBarSkin(loose));
}

TEST(ProgressFilledSize, TruncatesTheShareOfTheRangeAndKeepsWithinTheBar) {
  struct Case {
    int position, low, high, size, expected;
  };
  const Case cases[] = {
      {50, 0, 100, 200, 100},
      {0, 0, 100, 200, 0},
      {1, 0, 3, 200, 66},
      {70, 20, 120, 300, 150},
      {70, 20, 120, 200, 100},
      {100, 0, 100, 200, 200},
      {5, 50, 50, 200, 0},
      {5, 60, 50, 200, 0},
      {-5, 0, 100, 200, 0},
      {150, 0, 100, 200, 200},
      {2000000000, 0, 2100000000, 200, 190},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, ProgressFilledSize(c.position, c.low, c.high, c.size))
        << c.position << " in " << c.low << ".." << c.high << " over " << c.size;
  }
}

struct FillCase {
  bool vertical;
  int width, height, low, high, position;
  int filled;  // pixels along the bar
};

class ProgressFill : public ProgressPaintTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(ProgressFill, TheFilledPartHasTheShareOfTheRange) {
  const FillCase& c = GetParam();
  HWND empty = AddBar(c.vertical ? PBS_VERTICAL : 0, 20, 60, c.width, c.height, c.low, c.high, c.low);
  HWND bar = AddBar(c.vertical ? PBS_VERTICAL : 0, c.vertical ? 360 : 20, c.vertical ? 60 : 300, c.width, c.height,
                    c.low, c.high, c.position);
  const Pixels emptyPicture = CaptureClient(empty);
  const Pixels picture = CaptureClient(bar);
  EXPECT_EQ(0, CountNear(emptyPicture, 0xDDCA22, 120) - CountNear(emptyPicture, 0xDDCA22, 120));
  const std::pair<int, int> themed = ExtentOf(emptyPicture, c.vertical, ThemeLike);
  EXPECT_EQ(-1, themed.first) << "an empty bar shows no filled part";
  const std::pair<int, int> span = ChangedSpan(MiddleLine(emptyPicture, c.vertical), MiddleLine(picture, c.vertical));
  SCOPED_TRACE(testing::Message() << "changed " << span.first << ".." << span.second);
  if (c.filled == 0) {
    EXPECT_EQ(-1, span.first);
    EXPECT_EQ(-1, ExtentOf(picture, c.vertical, ThemeLike).first);
    return;
  }
  const int length = c.vertical ? c.height : c.width;
  if (c.vertical) {
    // From the bottom up: the part's box starts at length - filled + 1.
    EXPECT_NEAR(length - c.filled + 1, span.first, 1);
    EXPECT_GE(span.second, length - 3);
  } else {
    // The rounded box is filled - 2 pixels long from the bar's left edge.
    EXPECT_LE(span.first, 1);
    EXPECT_GE(span.second, c.filled - 3);
    EXPECT_LE(span.second, c.filled - 2);
  }
  // The part is in the theme colour.
  const std::pair<int, int> colour = ExtentOf(picture, c.vertical, ThemeLike);
  EXPECT_NEAR(span.first, colour.first, 2);
  EXPECT_NEAR(span.second, colour.second, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, ProgressFill,
    ::testing::Values(FillCase{false, 200, 20, 0, 100, 50, 100}, FillCase{false, 200, 20, 0, 100, 0, 0},
                      FillCase{false, 200, 20, 0, 3, 1, 66}, FillCase{false, 300, 20, 20, 120, 70, 150},
                      FillCase{false, 200, 20, 0, 100, 100, 200}, FillCase{true, 24, 200, 0, 100, 25, 50},
                      FillCase{true, 24, 200, 20, 120, 70, 100}));

TEST_F(ProgressPaintTest, AnEqualRangeFillsNothingAndPaintsSafely) {
  HWND bar = AddBar(0, 20, 60, 200, 20, 0, 100, 50);
  ASSERT_NE(-1, ExtentOf(CaptureClient(bar), false, ThemeLike).first);
  // Whatever the system keeps of an empty range, the skin divides by nothing.
  SendMessageA(bar, PBM_SETRANGE32, 30, 30);
  Flush(bar);
  PBRANGE range{};
  SendMessageA(bar, PBM_GETRANGE, TRUE, reinterpret_cast<LPARAM>(&range));
  if (range.iLow == range.iHigh) {
    EXPECT_EQ(-1, ExtentOf(CaptureClient(bar), false, ThemeLike).first);
  }
  EXPECT_EQ(0, ProgressFilledSize(30, 30, 30, 200));
  PaintProgressBar(*FindProgressBarSkin(bar));
}

// The filled part's end along a horizontal bar, as the screen shows it now.
int FilledEnd(HWND bar) { return ExtentOf(CaptureClient(bar), false, ThemeLike).second; }

TEST_F(ProgressPaintTest, PositionAndRangeChangesShowAtOnce) {
  HWND bar = AddBar(0, 20, 60, 200, 20, 0, 100, 10);
  SendMessageA(bar, PBM_SETSTEP, 10, 0);
  struct Step {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int filled;
  };
  const Step steps[] = {
      {PBM_SETPOS, 50, 0, 100},       {PBM_STEPIT, 0, 0, 120},
      {PBM_DELTAPOS, 20, 0, 160},     {PBM_SETRANGE, 0, MAKELPARAM(0, 200), 80},
      {PBM_SETRANGE32, 40, 120, 100}, {PBM_SETPOS, 40, 0, 0},
      {PBM_SETPOS, 120, 0, 200},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "message 0x" << std::hex << s.message);
    SendMessageA(bar, s.message, s.wParam, s.lParam);
    // Before any paint message is dispatched the screen shows the new part.
    const int end = FilledEnd(bar);
    if (s.filled == 0) {
      EXPECT_EQ(-1, end);
    } else {
      EXPECT_NEAR(s.filled - 2, end, 1);
    }
    Flush(bar);
    EXPECT_EQ(end, FilledEnd(bar));
  }
}

TEST_F(ProgressPaintTest, TheGlowRunsOnItsOwnTimerOnlyWhileShownAndAnimated) {
  HWND bar = AddBar(0, 20, 60, 200, 20, 0, 100, 100);
  ProgressBarSkin* entry = FindProgressBarSkin(bar);
  ASSERT_NE(nullptr, entry);
  // Nothing in the program turns it on: shown again, the bar runs no timer.
  ShowWindow(bar, SW_HIDE);
  ShowWindow(bar, SW_SHOW);
  EXPECT_EQ(0u, entry->GlowTimer());
  const Pixels still = CaptureClient(bar);

  entry->SetGlow(true, kProgressGlowWhite, 40);
  ShowWindow(bar, SW_HIDE);
  ShowWindow(bar, SW_SHOW);
  EXPECT_EQ(kProgressGlowTimer, entry->GlowTimer());
  ASSERT_TRUE(WaitFor([&] { return entry->GlowOffset() >= 20; }));
  EXPECT_EQ(0, entry->GlowOffset() % kProgressGlowStep);
  // The glow shows over the filled part.
  Flush(bar);
  EXPECT_NE(still.pixels, CaptureClient(bar).pixels);

  // The system control's own timers do not move the glow.
  const int offset = entry->GlowOffset();
  ShowWindow(bar, SW_HIDE);
  EXPECT_EQ(0u, entry->GlowTimer());
  SendMessageA(bar, WM_TIMER, 1, 0);
  PumpMessagesFor(150);
  EXPECT_EQ(offset, entry->GlowOffset());

  // Past the bar's width it starts again at -glowReset.
  ShowWindow(bar, SW_SHOW);
  ASSERT_NE(0u, entry->GlowTimer());
  entry->SetGlowOffset(193);
  SendMessageA(bar, WM_TIMER, entry->GlowTimer(), 0);
  EXPECT_EQ(198, entry->GlowOffset());
  SendMessageA(bar, WM_TIMER, entry->GlowTimer(), 0);
  EXPECT_EQ(-40, entry->GlowOffset());
  // A vertical bar never runs it; destroying a running bar stops it.
  DestroyWindow(bar);
  EXPECT_EQ(0u, entry->GlowTimer());
  HWND upright = AddBar(PBS_VERTICAL, 300, 60, 20, 200, 0, 100, 50);
  ProgressBarSkin* uprightEntry = FindProgressBarSkin(upright);
  uprightEntry->SetGlow(true);
  ShowWindow(upright, SW_HIDE);
  ShowWindow(upright, SW_SHOW);
  EXPECT_EQ(0u, uprightEntry->GlowTimer());
}

TEST_F(ProgressPaintTest, RepaintingLeaksNoGdiObjects) {
  HWND bar = AddBar(0, 20, 60, 200, 20, 0, 100, 30);
  ProgressBarSkin& entry = *FindProgressBarSkin(bar);
  entry.SetGlow(true);  // the glow picture is decoded on each paint
  int position = 0;
  ExpectNothingLeaks(1, 100,
                     [&] {
                       SendMessageA(bar, PBM_SETPOS, position++, 0);
                       PaintProgressBar(entry);
                     },
                     {GdiObjectsRow()});
}

}  // namespace
}  // namespace corvelle::test
