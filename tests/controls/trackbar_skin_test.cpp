// Skinned trackbars: taken by the window skin, drawn whole by the skin (panel,
// channel, filled part up to the thumb, selection, round thumb), the thumb
// grows under the mouse, and the picture follows every change of position.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <utility>

#include "bar_skin_fixture.h"
#include "controls/progress_bar_skin.h"
#include "controls/trackbar_skin.h"
#include "graphics/window_subclass.h"
#include "skin/skin_state.h"
#include "skin/skin_window_setup.h"
#include "support/gdi_object_probe.h"
#include "support/message_pump.h"
#include "support/leak_check.h"

namespace corvelle::test {
namespace {

using TrackbarSkinTest = BarSkinTest;

WNDPROC ProcOf(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)); }

RECT Ask(HWND trackbar, UINT message) {
  RECT rect{};
  SendMessageA(trackbar, message, 0, reinterpret_cast<LPARAM>(&rect));
  return rect;
}

// Where the thumb's centre is along the channel.
int ThumbCentre(HWND trackbar, bool vertical) {
  const RECT t = Ask(trackbar, TBM_GETTHUMBRECT);
  return vertical ? (t.top + t.bottom) / 2 : (t.left + t.right) / 2;
}

// The channel's start along the trackbar, and its 4-pixel band's first row
// (column, vertical) across it.
struct Channel {
  int start;
  int band;
};
Channel ChannelOf(HWND trackbar, bool vertical) {
  const RECT c = Ask(trackbar, TBM_GETCHANNELRECT);
  if (vertical) return Channel{c.top, c.left + (c.right - c.left - 4) / 2};
  return Channel{c.left, c.top + (c.bottom - c.top - 4) / 2};
}

class TrackbarPaintTest : public TrackbarSkinTest {
 protected:
  // A skinned window with one trackbar, range 0..100, skinned and painted.
  HWND AddTrackbar(DWORD style, int x, int y, int width, int height, int position = 0) {
    if (window_ == nullptr) {
      window_ = CreateSkinnedWindow();
      Show(window_);
    }
    HWND trackbar = CreateChild(window_, TRACKBAR_CLASSA, "", style, x, y, width, height);
    SendMessageA(trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 100));
    SendMessageA(trackbar, TBM_SETPOS, TRUE, position);
    SkinTrackbars(RecordOf(window_), window_);
    // The system may have drawn the trackbar before it was skinned.
    InvalidateRect(trackbar, nullptr, FALSE);
    Flush(window_);
    return trackbar;
  }

  HWND window_ = nullptr;
};

TEST_F(TrackbarSkinTest, TheWindowSkinTakesEveryTrackbarWithItsStyle) {
  struct Case {
    DWORD style;
    bool vertical;
    int ticks;
    bool selection;
  };
  const Case cases[] = {
      {0, false, 1, false},
      {TBS_VERT, true, 1, false},
      {TBS_NOTICKS | TBS_TOP, false, 3, false},
      {TBS_TOP, false, 0, false},
      {TBS_LEFT | TBS_VERT | TBS_BOTH, true, 0, false},
      {TBS_BOTH | TBS_ENABLESELRANGE, false, 2, true},
  };
  HWND window = CreatePlainWindow();
  std::vector<HWND> trackbars;
  for (const Case& c : cases) {
    trackbars.push_back(CreateChild(window, TRACKBAR_CLASSA, "", c.style, 10, 10, 100, 30));
    ASSERT_NE(nullptr, trackbars.back());
  }
  const WNDPROC own = ProcOf(trackbars[0]);
  SkinWindow(window, SkinWindowOptions{});
  ASSERT_NE(nullptr, SkinnedWindowOf(window));
  SkinnedWindow& r = *SkinnedWindowOf(window);
  ASSERT_EQ(static_cast<int>(std::size(cases)), r.Trackbars().Count());
  for (size_t i = 0; i < trackbars.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "style 0x" << std::hex << cases[i].style);
    HWND t = trackbars[i];
    TrackbarSkin* entry = FindTrackbarSkin(t);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(entry, r.Trackbars().At(static_cast<int>(ReadProp(t, prop::kListId))));
    EXPECT_EQ(r.Number(), ReadProp(t, prop::kOwnerId));
    EXPECT_EQ(&TrackbarWndProc, ProcOf(t));
    EXPECT_EQ(own, SavedWindowProc(t, prop::kOldProc));
    EXPECT_EQ(own, entry->oldWndProc);
    EXPECT_EQ(cases[i].vertical, entry->Vertical());
    EXPECT_EQ(cases[i].ticks, entry->TickPlacement());
    EXPECT_EQ(cases[i].ticks, TrackbarTickPlacement(cases[i].style));
    EXPECT_EQ(cases[i].selection, entry->SelectionRange());
    EXPECT_FALSE(entry->UseImages());
    EXPECT_FALSE(entry->Hot());
  }
  // Handed over again, a trackbar is not put behind its own skin.
  SkinTrackbars(r, window);
  EXPECT_EQ(static_cast<int>(std::size(cases)), r.Trackbars().Count());
  EXPECT_EQ(own, SavedWindowProc(trackbars[0], prop::kOldProc));
  EXPECT_EQ(0, SendMessageA(trackbars[0], TBM_GETPOS, 0, 0));
}

TEST_F(TrackbarSkinTest, NothingIsTakenWhileControlColourHandlingIsOffOrWithoutAParent) {
  HWND window = CreateSkinnedWindow();
  HWND trackbar = CreateChild(window, TRACKBAR_CLASSA, "", 0, 10, 40, 100, 30);
  const WNDPROC own = ProcOf(trackbar);
  SkinEngine().controlColourHandling = false;
  SkinTrackbars(RecordOf(window), window);
  SkinEngine().controlColourHandling = true;
  SkinTrackbars(RecordOf(window), nullptr);
  EXPECT_EQ(own, ProcOf(trackbar));
  EXPECT_EQ(0, RecordOf(window).Trackbars().Count());
  // Painting what is not there draws nothing and does not fail.
  PaintTrackbar(nullptr);
  PaintTrackbar(trackbar);
  PaintTrackbar(window);
}

// Horizontal: where the theme-coloured filled part reaches for a position.
struct FilledCase {
  int position;
  bool vertical;
};

class TrackbarFilledPart : public TrackbarPaintTest, public ::testing::WithParamInterface<FilledCase> {};

TEST_P(TrackbarFilledPart, RunsFromTheChannelStartToTheThumbCentre) {
  const FilledCase& c = GetParam();
  HWND trackbar =
      c.vertical ? AddTrackbar(TBS_VERT, 400, 60, 40, 300, c.position) : AddTrackbar(0, 20, 60, 300, 40, c.position);
  const Pixels picture = CaptureClient(trackbar);
  const Channel channel = ChannelOf(trackbar, c.vertical);
  const int centre = ThumbCentre(trackbar, c.vertical);
  const std::pair<int, int> filled = ExtentOf(picture, c.vertical, ThemeLike);
  SCOPED_TRACE(testing::Message() << "filled " << filled.first << ".." << filled.second << ", channel from "
                                  << channel.start << ", thumb centre " << centre);
  if (c.position == 0) {
    // Nothing beyond the channel start: the thumb sits on what there is.
    EXPECT_LE(filled.second, channel.start + 1);
  } else {
    ASSERT_GE(filled.first, 0);
    EXPECT_NEAR(channel.start, filled.first, 1);
    if (c.position == 100) {
      // At the maximum it runs 10 pixels past the thumb's centre.
      EXPECT_NEAR(centre + 10, filled.second, 1);
    } else {
      // Up to the centre, hidden under the thumb's second half.
      EXPECT_LT(filled.second, centre - 3);
      EXPECT_GE(filled.second, centre - 7);
    }
  }
  // The thumb: its white core sits on the channel's centre line at the thumb's centre.
  const POINT core = CentreOf(picture, ThumbCore);
  const int along = c.vertical ? core.y : core.x;
  const int across = c.vertical ? core.x : core.y;
  EXPECT_NEAR(centre, along, 1);
  EXPECT_NEAR(channel.band + 2, across, 1);
  // And the same picture went into the composition image.
  const COLORREF stored = CompositionAt(trackbar, core.x, core.y);
  EXPECT_LE(ChannelDistance(picture.At(core.x, core.y), stored), 2);
}

INSTANTIATE_TEST_SUITE_P(Positions, TrackbarFilledPart,
                         ::testing::Values(FilledCase{0, false}, FilledCase{50, false}, FilledCase{100, false},
                                           FilledCase{0, true}, FilledCase{50, true}, FilledCase{100, true}));

// Rows (columns, vertical) across the channel where the thumb's line differs
// from a line far from the thumb: the thumb's diameter.
int ThumbSpan(const Pixels& picture, int centre, int away, bool vertical) {
  int first = -1, last = -1;
  const int across = vertical ? picture.width : picture.height;
  for (int i = 0; i < across; ++i) {
    const COLORREF at = vertical ? picture.At(i, centre) : picture.At(centre, i);
    const COLORREF elsewhere = vertical ? picture.At(i, away) : picture.At(away, i);
    if (ChannelDistance(at, elsewhere) <= 12) continue;
    if (first < 0) first = i;
    last = i;
  }
  return first < 0 ? 0 : last - first + 1;
}

TEST_F(TrackbarPaintTest, TheThumbGrowsUnderTheMouseAndShrinksWhenItLeaves) {
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    HWND trackbar = vertical ? AddTrackbar(TBS_VERT, 400, 60, 40, 300, 50) : AddTrackbar(0, 20, 60, 300, 40, 50);
    const int centre = ThumbCentre(trackbar, vertical);
    const int away = centre + 80;
    const int resting = ThumbSpan(CaptureClient(trackbar), centre, away, vertical);
    EXPECT_GE(resting, 10);
    EXPECT_LE(resting, 12);

    // The real pointer onto the trackbar, away from the thumb.
    POINT at = vertical ? POINT{20, away} : POINT{away, 20};
    ClientToScreen(trackbar, &at);
    int step = 0;
    const bool grew = PumpUntil(
        [&] {
          SetCursorPos(at.x + (step++ & 1), at.y);
          return ThumbSpan(CaptureClient(trackbar), centre, away, vertical) == resting + 2;
        },
        3000);
    EXPECT_TRUE(grew);
    EXPECT_TRUE(FindTrackbarSkin(trackbar)->Hot());
    EXPECT_EQ(2, RecordOf(trackbar).Hot().Kind());
    EXPECT_EQ(trackbar, RecordOf(trackbar).Hot().Control());

    ParkPointer();
    const bool shrank =
        PumpUntil([&] { return ThumbSpan(CaptureClient(trackbar), centre, away, vertical) == resting; }, 3000);
    EXPECT_TRUE(shrank);
    EXPECT_FALSE(FindTrackbarSkin(trackbar)->Hot());
    EXPECT_EQ(nullptr, RecordOf(trackbar).Hot().Control());
  }
}

// Pixels of the channel's inner rows between two columns that are close to white.
int LightChannelPixels(const Pixels& picture, const Channel& channel, int from, int to) {
  int count = 0;
  for (int x = from; x < to; ++x) {
    for (int y = channel.band + 1; y <= channel.band + 2; ++y) {
      const COLORREF p = picture.At(x, y);
      if (GetRValue(p) >= 200 && GetGValue(p) >= 200 && GetBValue(p) >= 200) ++count;
    }
  }
  return count;
}

TEST_F(TrackbarPaintTest, TheSelectionRangeIsDrawnOnlyForTrackbarsThatEnableIt) {
  struct Case {
    bool enabled;
    int expected;  // light pixels between 40 and 80
  };
  for (const Case& c : {Case{false, 0}, Case{true, 1}}) {
    SCOPED_TRACE(c.enabled ? "with TBS_ENABLESELRANGE" : "without");
    HWND trackbar = AddTrackbar(c.enabled ? TBS_ENABLESELRANGE : 0, 20, c.enabled ? 160 : 60, 300, 40, 0);
    const LONG_PTR style = GetWindowLongPtrA(trackbar, GWL_STYLE);
    // A selection is set on both (the system keeps one only while the style is on).
    SetWindowLongPtrA(trackbar, GWL_STYLE, style | TBS_ENABLESELRANGE);
    SendMessageA(trackbar, TBM_SETSEL, TRUE, MAKELPARAM(40, 80));
    SetWindowLongPtrA(trackbar, GWL_STYLE, style);
    ASSERT_EQ(40, SendMessageA(trackbar, TBM_GETSELSTART, 0, 0));
    ASSERT_EQ(80, SendMessageA(trackbar, TBM_GETSELEND, 0, 0));
    InvalidateRect(trackbar, nullptr, FALSE);
    Flush(trackbar);

    const Pixels picture = CaptureClient(trackbar);
    const Channel channel = ChannelOf(trackbar, false);
    const RECT c0 = Ask(trackbar, TBM_GETCHANNELRECT);
    const int length = c0.right - c0.left;
    const int from = channel.start + 40 * length / 100;
    const int to = channel.start + 80 * length / 100;
    const int inside = LightChannelPixels(picture, channel, from + 2, to - 2);
    const int outside = LightChannelPixels(picture, channel, to + 3, c0.right - 2) +
                        LightChannelPixels(picture, channel, channel.start + 14, from - 2);
    EXPECT_EQ(0, outside);
    if (c.expected == 0) {
      EXPECT_EQ(0, inside);
    } else {
      // Two light rows across the selection's whole length.
      EXPECT_GE(inside, 2 * (to - from - 4) - 4);
    }
  }
}

// The thumb's white core along the trackbar, as the screen shows it now.
int CoreAlong(HWND trackbar) { return CentreOf(CaptureClient(trackbar), ThumbCore).x; }

TEST_F(TrackbarPaintTest, ArrowKeysMoveThePositionAndThePictureFollowsAtOnce) {
  HWND trackbar = AddTrackbar(0, 20, 60, 300, 40, 50);
  SetFocus(trackbar);
  const int before = ThumbCentre(trackbar, false);
  ASSERT_NEAR(before, CoreAlong(trackbar), 1);
  struct Step {
    WPARAM key;
    int presses;
    int position;
  };
  for (const Step& s : {Step{VK_RIGHT, 10, 60}, Step{VK_LEFT, 30, 30}, Step{VK_END, 1, 100}, Step{VK_HOME, 1, 0}}) {
    SCOPED_TRACE(testing::Message() << "key " << s.key);
    for (int i = 0; i < s.presses; ++i) {
      SendMessageA(trackbar, WM_KEYDOWN, s.key, 1);
      SendMessageA(trackbar, WM_KEYUP, s.key, 0xC0000001);
    }
    EXPECT_EQ(s.position, SendMessageA(trackbar, TBM_GETPOS, 0, 0));
    // Before any paint message is dispatched the screen shows the new place.
    const int centre = ThumbCentre(trackbar, false);
    EXPECT_NEAR(centre, CoreAlong(trackbar), 1);
    const std::pair<int, int> filled = ExtentOf(CaptureClient(trackbar), false, ThemeLike);
    if (s.position == 100) {
      EXPECT_NEAR(centre + 10, filled.second, 1);
    } else if (s.position == 0) {
      EXPECT_LE(filled.second, ChannelOf(trackbar, false).start + 1);
    } else {
      EXPECT_NEAR(centre - 5, filled.second, 2);
    }
    // Nothing the system still wants to paint changes it.
    Flush(trackbar);
    EXPECT_NEAR(centre, CoreAlong(trackbar), 1);
  }
}

TEST_F(TrackbarPaintTest, DraggingTheThumbMovesThePositionAndThePictureFollows) {
  for (const bool vertical : {false, true}) {
    SCOPED_TRACE(vertical ? "vertical" : "horizontal");
    HWND trackbar = vertical ? AddTrackbar(TBS_VERT, 400, 60, 40, 300, 20) : AddTrackbar(0, 20, 60, 300, 40, 20);
    const Channel channel = ChannelOf(trackbar, vertical);
    const int start = ThumbCentre(trackbar, vertical);
    auto at = [&](int along) {
      return vertical ? MAKELPARAM(channel.band + 2, along) : MAKELPARAM(along, channel.band + 2);
    };
    SendMessageA(trackbar, WM_LBUTTONDOWN, MK_LBUTTON, at(start));
    int previous = 20;
    for (const int offset : {40, 120, 200}) {
      SendMessageA(trackbar, WM_MOUSEMOVE, MK_LBUTTON, at(start + offset));
      const int position = static_cast<int>(SendMessageA(trackbar, TBM_GETPOS, 0, 0));
      EXPECT_GT(position, previous) << "offset " << offset;
      previous = position;
      const POINT core = CentreOf(CaptureClient(trackbar), ThumbCore);
      EXPECT_NEAR(ThumbCentre(trackbar, vertical), vertical ? core.y : core.x, 1) << "offset " << offset;
      const std::pair<int, int> filled = ExtentOf(CaptureClient(trackbar), vertical, ThemeLike);
      EXPECT_NEAR(ThumbCentre(trackbar, vertical) - 5, filled.second, 2) << "offset " << offset;
    }
    SendMessageA(trackbar, WM_LBUTTONUP, 0, at(start + 200));
    Flush(trackbar);
    EXPECT_EQ(previous, SendMessageA(trackbar, TBM_GETPOS, 0, 0));
    const POINT core = CentreOf(CaptureClient(trackbar), ThumbCore);
    EXPECT_NEAR(ThumbCentre(trackbar, vertical), vertical ? core.y : core.x, 1);
  }
}

TEST_F(TrackbarPaintTest, SetPosWithRedrawShowsAtOnceAndWithoutRedrawWaitsForAPaint) {
  HWND trackbar = AddTrackbar(0, 20, 60, 300, 40, 10);
  const int first = CoreAlong(trackbar);
  SendMessageA(trackbar, TBM_SETPOS, FALSE, 90);
  EXPECT_EQ(first, CoreAlong(trackbar));
  InvalidateRect(trackbar, nullptr, FALSE);
  Flush(trackbar);
  EXPECT_NEAR(ThumbCentre(trackbar, false), CoreAlong(trackbar), 1);
  SendMessageA(trackbar, TBM_SETPOS, TRUE, 40);
  EXPECT_NEAR(ThumbCentre(trackbar, false), CoreAlong(trackbar), 1);
  // A new range moves the thumb as well.
  SendMessageA(trackbar, TBM_SETRANGE, TRUE, MAKELPARAM(0, 50));
  EXPECT_NEAR(ThumbCentre(trackbar, false), CoreAlong(trackbar), 1);
  EXPECT_NEAR(ThumbCentre(trackbar, false) - 5, ExtentOf(CaptureClient(trackbar), false, ThemeLike).second, 2);
}

TEST_F(TrackbarPaintTest, RepaintingLeaksNoGdiObjectsAndADestroyedTrackbarLeavesAnEmptyEntry) {
  HWND trackbar = AddTrackbar(TBS_ENABLESELRANGE, 20, 60, 300, 40, 30);
  SkinnedWindow& record = RecordOf(trackbar);
  const int index = static_cast<int>(ReadProp(trackbar, prop::kListId));
  TrackbarSkin* entry = FindTrackbarSkin(trackbar);
  ASSERT_NE(nullptr, entry);
  const WNDPROC own = SavedWindowProc(trackbar, prop::kOldProc);
  int position = 0;
  ExpectNothingLeaks(1, 100,
                     [&] {
                       SendMessageA(trackbar, TBM_SETPOS, TRUE, position++);
                       PaintTrackbar(trackbar);
                     },
                     {GdiObjectsRow()});
  DestroyWindow(trackbar);
  EXPECT_EQ(entry, record.Trackbars().AtAs<TrackbarSkin>(index));
  EXPECT_EQ(nullptr, entry->hwnd);
  PaintTrackbar(*entry);
  // The entry is a placeholder the next trackbar takes.
  HWND next = AddTrackbar(0, 20, 160, 300, 40, 0);
  EXPECT_EQ(index, ReadProp(next, prop::kListId));
  EXPECT_EQ(next, record.Trackbars().At(index)->hwnd);
  EXPECT_NE(nullptr, own);
}

}  // namespace
}  // namespace corvelle::test
