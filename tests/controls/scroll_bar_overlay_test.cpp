// Drawn scroll bars over skinned edit boxes: placement, look, hit zones,
// following the box, and the real scroll bar still taking the mouse.
#include <gtest/gtest.h>

#include <string>

#include "controls/scroll_bar_overlay.h"
#include "edit_skin_fixture.h"
#include "support/message_pump.h"

namespace corvelle::test {
namespace {

constexpr DWORD kLogStyle = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
constexpr DWORD kWideStyle = ES_MULTILINE | ES_AUTOHSCROLL | WS_HSCROLL | WS_BORDER;

std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text;
}

RECT OverlayRect(HWND overlay) {
  RECT rect{};
  GetWindowRect(overlay, &rect);
  return rect;
}

int FirstVisibleLine(HWND edit) { return static_cast<int>(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0)); }

using ScrollOverlayTest = EditSkinTest;

// Where the box sits: straight on the skinned window, in a plain child
// window, in a plain child window with a border of its own.
struct PlacementCase {
  const char* name;
  int panel;  // 0 none, 1 plain, 2 plain with border
  DWORD style;
  DWORD exStyle;
  bool vertical;
  bool horizontal;
};

class OverlayPlacementTest : public EditSkinTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(OverlayPlacementTest, OverlayCoversTheBarExactlyAndShowsTheSkin) {
  const PlacementCase& c = GetParam();
  HWND top = CreateTopWindow();
  HWND parent = top;
  if (c.panel > 0) parent = CreatePanel(top, 20, 60, 560, 360, c.panel == 2 ? WS_BORDER | WS_DLGFRAME : 0);
  HWND edit = CreateEdit(parent, c.style, c.exStyle, 30, 40, 350, 67, Lines(30).c_str());
  SkinnedWindow* record = Skin(top);
  ASSERT_NE(record, nullptr);
  if (parent != top) SkinEditBoxes(*SkinnedWindowOf(top), parent);
  Show(top);

  EditBoxSkin* entry = EntryOf(edit);
  ASSERT_NE(entry, nullptr);
  struct Bar {
    bool wanted;
    HWND overlay;
    bool horizontal;
  } bars[] = {{c.vertical, entry->vScrollOverlay, false}, {c.horizontal, entry->hScrollOverlay, true}};
  for (const Bar& bar : bars) {
    SCOPED_TRACE(bar.horizontal ? "horizontal" : "vertical");
    if (!bar.wanted) {
      EXPECT_EQ(bar.overlay, nullptr);
      continue;
    }
    ASSERT_NE(bar.overlay, nullptr);
    EXPECT_TRUE(IsWindowVisible(bar.overlay));
    EXPECT_EQ(GetParent(bar.overlay), parent);
    const SCROLLBARINFO info = BarInfo(edit, bar.horizontal);
    const RECT rect = OverlayRect(bar.overlay);
    EXPECT_EQ(rect.left, info.rcScrollBar.left);
    EXPECT_EQ(rect.top, info.rcScrollBar.top);
    EXPECT_EQ(rect.right, info.rcScrollBar.right);
    EXPECT_EQ(rect.bottom, info.rcScrollBar.bottom);
    // Above the box in the z-order.
    bool overlayFirst = false;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
      if (child == bar.overlay) overlayFirst = true;
      if (child == edit) break;
    }
    EXPECT_TRUE(overlayFirst);
    // The track is the skin's: white at alpha 160 over the backdrop, then the
    // white sheen of 40..80 across the bar; the system's grey bar is gone.
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    const SCROLLBARINFO now = BarInfo(edit, bar.horizontal);
    // A track pixel away from the thumb and the arrows.
    int x = 0;
    int y = 0;
    if (bar.horizontal) {
      x = now.xyThumbTop > w / 2 ? 20 : w - 22;
      y = h / 2;
    } else {
      x = w / 2;
      y = now.xyThumbTop > h / 2 ? 19 : h - 19;
    }
    const int sheen = 40 + 40 * (2 * x + 1) / (2 * w);
    const COLORREF expected = Blend(Blend(kBackdrop, 0xFFFFFF, 160), 0xFFFFFF, sheen);
    const COLORREF seen = WaitForPixel(bar.overlay, x, y, expected, 4);
    EXPECT_LE(ChannelDistance(seen, expected), 4) << std::hex << seen << " vs " << expected;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, OverlayPlacementTest,
    ::testing::Values(PlacementCase{"direct_vertical", 0, kLogStyle, WS_EX_CLIENTEDGE, true, false},
                      PlacementCase{"direct_horizontal", 0, kWideStyle, 0, false, true},
                      PlacementCase{"direct_both", 0, kLogStyle | WS_HSCROLL | WS_BORDER, 0, true, true},
                      PlacementCase{"panel_vertical", 1, kLogStyle, WS_EX_CLIENTEDGE, true, false},
                      PlacementCase{"panel_horizontal", 1, kWideStyle, 0, false, true},
                      PlacementCase{"bordered_panel_both", 2, kLogStyle | WS_HSCROLL, WS_EX_CLIENTEDGE, true, true}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

// A skinned window holding one run-log-like box with a vertical scroll bar.
class LogBoxTest : public EditSkinTest {
 protected:
  void Build(const std::string& text, DWORD style = kLogStyle, DWORD exStyle = WS_EX_CLIENTEDGE) {
    top_ = CreateTopWindow();
    edit_ = CreateEdit(top_, style, exStyle, 40, 80, 350, 200, text.c_str());
    ASSERT_NE(Skin(top_), nullptr);
    Show(top_);
    entry_ = EntryOf(edit_);
    ASSERT_NE(entry_, nullptr);
    overlay_ = entry_->vScrollOverlay;
    ASSERT_NE(overlay_, nullptr);
    rect_ = OverlayRect(overlay_);
    // The first repaint has written the zones.
    ASSERT_TRUE(WaitFor([this] { return entry_->vScrollZones.firstArrow.bottom == 17; }));
  }
  int Width() const { return rect_.right - rect_.left; }
  int Height() const { return rect_.bottom - rect_.top; }
  std::vector<COLORREF> Column(int x) const {
    return CaptureScreen(RECT{rect_.left + x, rect_.top, rect_.left + x + 1, rect_.bottom});
  }
  LPARAM ScreenPoint(int x, int y) const {
    return MAKELPARAM(static_cast<WORD>(rect_.left + x), static_cast<WORD>(rect_.top + y));
  }

  HWND top_ = nullptr;
  HWND edit_ = nullptr;
  HWND overlay_ = nullptr;
  EditBoxSkin* entry_ = nullptr;
  RECT rect_{};
};

TEST_F(LogBoxTest, DisabledBarShowsTrackAndArrowsButNoThumbAndNeverTheHotLook) {
  Build("");
  EnableScrollBar(edit_, SB_VERT, ESB_DISABLE_BOTH);
  ASSERT_EQ(BarInfo(edit_).rgstate[0], static_cast<DWORD>(STATE_SYSTEM_UNAVAILABLE));
  PaintVScrollOverlay(edit_, kScrollHotNone);
  const int w = Width();
  const int h = Height();
  // Down the middle between the arrows there is only track.
  const std::vector<COLORREF> column = Column(w / 2);
  const int sheen = 40 + 40 * (2 * (w / 2) + 1) / (2 * w);
  const COLORREF track = Blend(Blend(kBackdrop, 0xFFFFFF, 160), 0xFFFFFF, sheen);
  for (int y = 18; y < h - 18; ++y) {
    ASSERT_LE(ChannelDistance(column[static_cast<size_t>(y)], track), 4) << "y " << y;
  }
  // The mouse over either arrow changes nothing.
  const std::vector<COLORREF> before = CaptureScreen(rect_);
  for (int hot : {kScrollHotFirstArrow, kScrollHotSecondArrow, kScrollHotThumb}) {
    PaintVScrollOverlay(edit_, hot);
    EXPECT_EQ(CaptureScreen(rect_), before) << "hot part " << hot;
  }
  MoveMouseTo(rect_.left + w / 2, rect_.top + 8);
  PumpMessagesFor(50);
  EXPECT_EQ(CaptureScreen(rect_), before);
}

// The colours the skin gives a pixel of the vertical bar at column x.
struct BarColours {
  int w;
  int b;
  COLORREF Track(int x) const {
    const int sheen = 40 + 40 * (2 * x + 1) / (2 * w);
    return Blend(Blend(EditSkinTest::kBackdrop, 0xFFFFFF, 160), 0xFFFFFF, sheen);
  }
  // Position along a gradient running from x = 1 to x = b - 2.
  double Along(int x) const { return (x + 0.5 - 1.0) / (b - 3.0); }
  COLORREF HotArrow(int x) const {
    return Blend(Blend(Track(x), 0xFFFFFF, 180), kThemeColour, static_cast<int>(20 + 60 * Along(x)));
  }
  COLORREF Thumb(int x) const {
    const double t = Along(x);
    const COLORREF mix = RGB(static_cast<int>(255 + (GetRValue(kThemeColour) - 255) * t),
                             static_cast<int>(255 + (GetGValue(kThemeColour) - 255) * t),
                             static_cast<int>(255 + (GetBValue(kThemeColour) - 255) * t));
    return Blend(Blend(Track(x), mix, 50), 0xFFFFFF, static_cast<int>(150 * t));
  }
  COLORREF HotThumb(int x) const {
    return Blend(Blend(Track(x), 0xFFFFFF, 100), kThemeColour, static_cast<int>(20 + 60 * Along(x)));
  }
  static constexpr COLORREF kThemeColour = 0xDDCA22;
};

TEST_F(LogBoxTest, HotArrowAndThumbFollowTheMouseOverTheRealBar) {
  Build(Lines(60));
  const int w = Width();
  const int h = Height();
  const SCROLLBARINFO info = BarInfo(edit_);
  ASSERT_NE(info.rgstate[0], static_cast<DWORD>(STATE_SYSTEM_UNAVAILABLE));
  const BarColours colours{w, w};
  constexpr int kTol = 6;
  MoveMouseTo(rect_.left - 60, rect_.top - 30);
  PumpMessagesFor(30);
  const std::vector<COLORREF> cold = CaptureScreen(rect_);
  auto at = [w](const std::vector<COLORREF>& pixels, int x, int y) { return pixels[static_cast<size_t>(y * w + x)]; };
  auto isNear = [](COLORREF seen, COLORREF want) { return ChannelDistance(seen, want) <= kTol; };

  // Inside the up arrow's button, clear of its chevron.
  const int ax = 3;
  const int ay = 3;
  const int thumbY = (info.xyThumbTop + info.xyThumbBottom) / 2;
  const int tx = w / 2;
  EXPECT_PRED2(isNear, at(cold, ax, ay), colours.Track(ax));
  EXPECT_PRED2(isNear, at(cold, tx, thumbY), colours.Thumb(tx));

  // Over the up arrow: the hit test says 3 and the arrow takes the theme colour.
  EXPECT_EQ(HitTestVScroll(edit_, ScreenPoint(w / 2, 8)), kScrollHotFirstArrow);
  MoveMouseTo(rect_.left + w / 2, rect_.top + 8);
  EXPECT_TRUE(WaitFor([&] { return isNear(at(CaptureScreen(rect_), ax, ay), colours.HotArrow(ax)); }))
      << std::hex << at(CaptureScreen(rect_), ax, ay) << " want " << colours.HotArrow(ax);

  // Onto the thumb: 1, the arrow goes back and the thumb lights up.
  EXPECT_EQ(HitTestVScroll(edit_, ScreenPoint(tx, thumbY)), kScrollHotThumb);
  MoveMouseTo(rect_.left + tx, rect_.top + thumbY);
  EXPECT_TRUE(WaitFor([&] { return isNear(at(CaptureScreen(rect_), tx, thumbY), colours.HotThumb(tx)); }))
      << std::hex << at(CaptureScreen(rect_), tx, thumbY) << " want " << colours.HotThumb(tx);
  EXPECT_PRED2(isNear, at(CaptureScreen(rect_), ax, ay), colours.Track(ax));

  // Away from the bar: the cold picture again.
  MoveMouseTo(rect_.left - 60, rect_.top + h / 2);
  EXPECT_TRUE(WaitFor([&] { return CaptureScreen(rect_) == cold; })) << "the hot look stayed after the mouse left";
}

struct ZonePoint {
  int x;  // overlay coordinates; negative counts from the right/bottom (-1 = w - 1)
  int y;
  int expected;
};

int Resolve(int v, int size) { return v < 0 ? size + v : v; }

TEST_F(LogBoxTest, VerticalZonesCountTheirBorderAsInside) {
  Build(Lines(60));
  const int w = Width();
  const int h = Height();
  // The thumb in the middle of the track, clear of both arrows.
  SendMessageA(edit_, EM_LINESCROLL, 0, 20);
  ASSERT_TRUE(WaitFor([this] { return entry_->vScrollZones.thumb.top > 20; }));
  const RECT thumb = entry_->vScrollZones.thumb;
  const ZonePoint points[] = {
      {1, 1, kScrollHotFirstArrow},    {-2, 17, kScrollHotFirstArrow}, {0, 1, kScrollHotNone},
      {1, 0, kScrollHotNone},          {-1, 1, kScrollHotNone},        {1, -17, kScrollHotSecondArrow},
      {-2, -1, kScrollHotSecondArrow}, {-1, -1, kScrollHotNone},       {1, -18, kScrollHotNone},
  };
  for (const ZonePoint& p : points) {
    const int x = Resolve(p.x, w);
    const int y = Resolve(p.y, h);
    EXPECT_EQ(HitTestVScroll(edit_, ScreenPoint(x, y)), p.expected) << "at " << x << "," << y;
  }
  // The thumb's own corners, and one pixel past them.
  EXPECT_EQ(HitTestVScroll(edit_, ScreenPoint(thumb.left, thumb.top)), kScrollHotThumb);
  EXPECT_EQ(HitTestVScroll(edit_, ScreenPoint(thumb.right, thumb.bottom)), kScrollHotThumb);
  EXPECT_EQ(HitTestVScroll(edit_, ScreenPoint(thumb.left - 1, thumb.top + 1)), kScrollHotNone);
  EXPECT_EQ(HitTestVScroll(edit_, ScreenPoint(thumb.left, thumb.top - 1)), kScrollHotNone);
  ASSERT_LT(thumb.bottom + 1, h - 17);
  EXPECT_EQ(HitTestVScroll(edit_, ScreenPoint(thumb.left, thumb.bottom + 1)), kScrollHotNone);
  // A window that is not a skinned box has no zones.
  EXPECT_EQ(HitTestVScroll(top_, ScreenPoint(1, 1)), kScrollHotNone);
  EXPECT_EQ(HitTestVScroll(nullptr, ScreenPoint(1, 1)), kScrollHotNone);
}

TEST_F(EditSkinTest, HorizontalSecondArrowZoneEndsFourPixelsShortOfTheRightEdge) {
  HWND top = CreateTopWindow();
  HWND edit = CreateEdit(top, kWideStyle, 0, 40, 80, 300, 60, std::string(200, 'x').c_str());
  ASSERT_NE(Skin(top), nullptr);
  Show(top);
  EditBoxSkin* entry = EntryOf(edit);
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(entry->hScrollOverlay, nullptr);
  // The thumb in the middle of the track, clear of both arrows.
  SendMessageA(edit, EM_LINESCROLL, 60, 0);
  PaintHScrollOverlay(edit, kScrollHotNone);
  ASSERT_GT(entry->hScrollZones.thumb.left, 20);
  const RECT rect = OverlayRect(entry->hScrollOverlay);
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  auto hit = [&](int x, int y) {
    return HitTestHScroll(edit, MAKELPARAM(static_cast<WORD>(rect.left + x), static_cast<WORD>(rect.top + y)));
  };
  const ZonePoint points[] = {
      {1, 1, kScrollHotFirstArrow},   {17, h - 2, kScrollHotFirstArrow},  {18, h - 2, kScrollHotNone},
      {17, h - 1, kScrollHotNone},    {w - 17, 1, kScrollHotSecondArrow}, {w - 4, h - 1, kScrollHotSecondArrow},
      {w - 3, h - 1, kScrollHotNone}, {w - 18, 1, kScrollHotNone},
  };
  for (const ZonePoint& p : points) EXPECT_EQ(hit(p.x, p.y), p.expected) << "at " << p.x << "," << p.y;
  // The vertical bar's second arrow reaches w - 2.
  HWND log = CreateEdit(top, kLogStyle, 0, 40, 200, 200, 120, Lines(40).c_str());
  SkinEditBoxes(*SkinnedWindowOf(top), top);
  EditBoxSkin* logEntry = EntryOf(log);
  ASSERT_NE(logEntry, nullptr);
  PaintVScrollOverlay(log, kScrollHotNone);
  const RECT v = OverlayRect(logEntry->vScrollOverlay);
  const int vw = v.right - v.left;
  const int vh = v.bottom - v.top;
  EXPECT_EQ(HitTestVScroll(log, MAKELPARAM(static_cast<WORD>(v.left + vw - 2), static_cast<WORD>(v.top + vh - 1))),
            kScrollHotSecondArrow);
}

TEST_F(LogBoxTest, HidingTheBoxOrLosingTheScrollStyleHidesTheOverlay) {
  Build(Lines(40));
  ASSERT_TRUE(IsWindowVisible(overlay_));
  ShowWindow(edit_, SW_HIDE);
  EXPECT_FALSE(IsWindowVisible(overlay_));
  // Where the bar was the window's backdrop shows again.
  RedrawWindow(top_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  const COLORREF where = WaitForPixel(overlay_, Width() / 2, Height() / 2, kBackdrop, 3);
  EXPECT_LE(ChannelDistance(where, kBackdrop), 3);

  ShowWindow(edit_, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(overlay_));
  const RECT back = OverlayRect(overlay_);
  const SCROLLBARINFO shown = BarInfo(edit_);
  EXPECT_TRUE(EqualRect(&back, &shown.rcScrollBar));

  // Moving the box takes the overlay along.
  SetWindowPos(edit_, nullptr, 120, 150, 300, 180, SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT moved = OverlayRect(overlay_);
  const SCROLLBARINFO there = BarInfo(edit_);
  EXPECT_TRUE(EqualRect(&moved, &there.rcScrollBar));

  ShowScrollBar(edit_, SB_VERT, FALSE);
  ASSERT_EQ(GetWindowLongPtrA(edit_, GWL_STYLE) & WS_VSCROLL, 0);
  EXPECT_FALSE(IsWindowVisible(overlay_));
}

// The mouse goes through the system's input queue to the screen point of the
// drawn bar; the real scroll bar underneath must do the scrolling.
TEST_F(LogBoxTest, RealClicksOnTheArrowsAndADragOfTheThumbScrollTheBox) {
  Build(Lines(100));
  const int w = Width();
  const int h = Height();
  POINT centre{rect_.left + w / 2, rect_.top + h / 2};
  EXPECT_EQ(WindowFromPoint(centre), edit_) << "the overlay must let the mouse through to the box";
  EXPECT_NE(GetWindowLongPtrA(overlay_, GWL_STYLE) & WS_DISABLED, 0);
  EXPECT_EQ(SendMessageA(overlay_, WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y)), HTTRANSPARENT);
  ASSERT_EQ(FirstVisibleLine(edit_), 0);

  ClickAt(rect_.left + w / 2, rect_.bottom - 8);  // down arrow
  EXPECT_TRUE(WaitFor([this] { return FirstVisibleLine(edit_) == 1; })) << FirstVisibleLine(edit_);
  ClickAt(rect_.left + w / 2, rect_.bottom - 8);
  EXPECT_TRUE(WaitFor([this] { return FirstVisibleLine(edit_) == 2; })) << FirstVisibleLine(edit_);
  ClickAt(rect_.left + w / 2, rect_.top + 8);  // up arrow
  EXPECT_TRUE(WaitFor([this] { return FirstVisibleLine(edit_) == 1; })) << FirstVisibleLine(edit_);

  // Drag the thumb to the bottom of the track.
  const SCROLLBARINFO before = BarInfo(edit_);
  const int grabY = (before.xyThumbTop + before.xyThumbBottom) / 2;
  const std::vector<COLORREF> oldColumn = Column(w / 2);
  const int x = rect_.left + w / 2;
  std::vector<MouseStep> drag{{MouseStep::Move, x, rect_.top + grabY, 40}, {MouseStep::Down, x, rect_.top + grabY, 60}};
  // Halfway down the thumb is looked at while the button is still held.
  std::vector<COLORREF> midway;
  for (int y = grabY; y < h / 2; y += 12) drag.push_back({MouseStep::Move, x, rect_.top + y, 25});
  drag.push_back({MouseStep::Move, x, rect_.top + h / 2, 250, [&] { midway = Column(w / 2); }});
  for (int y = h / 2; y <= h; y += 12) drag.push_back({MouseStep::Move, x, rect_.top + y, 25});
  drag.push_back({MouseStep::Move, x, rect_.bottom + 5, 60});
  drag.push_back({MouseStep::Up, x, rect_.bottom + 5, 40});
  PlayMouse(drag);
  ASSERT_EQ(midway.size(), static_cast<size_t>(h));
  EXPECT_LE(ChannelDistance(midway[static_cast<size_t>(h / 2)], oldColumn[static_cast<size_t>(grabY)]), 3)
      << "the drawn thumb did not follow the mouse during the drag";
  EXPECT_GT(ChannelDistance(midway[static_cast<size_t>(grabY)], oldColumn[static_cast<size_t>(grabY)]), 3);
  const int last = static_cast<int>(SendMessageA(edit_, EM_GETLINECOUNT, 0, 0)) - 1;
  EXPECT_TRUE(WaitFor([&] { return FirstVisibleLine(edit_) > last - 20; })) << FirstVisibleLine(edit_);

  // The drawn thumb went along: where it was is track now, and the thumb sits
  // at the bar's new thumb position.
  const SCROLLBARINFO after = BarInfo(edit_);
  ASSERT_GT(after.xyThumbTop, before.xyThumbBottom);
  const int newY = (after.xyThumbTop + after.xyThumbBottom) / 2;
  EXPECT_TRUE(WaitFor([&] {
    const std::vector<COLORREF> column = Column(w / 2);
    return ChannelDistance(column[static_cast<size_t>(grabY)], oldColumn[static_cast<size_t>(newY)]) <= 3 &&
           ChannelDistance(column[static_cast<size_t>(newY)], oldColumn[static_cast<size_t>(grabY)]) <= 3;
  })) << "the drawn thumb did not follow the drag";
}

TEST_F(EditSkinTest, ABoxDestroyedOnItsOwnTakesItsOverlaysAlong) {
  HWND top = CreateTopWindow();
  HWND panel = CreatePanel(top, 10, 50, 500, 400);
  ASSERT_NE(Skin(top), nullptr);
  SkinnedWindow& record = *SkinnedWindowOf(top);
  auto childCount = [panel] {
    int n = 0;
    for (HWND c = GetWindow(panel, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) ++n;
    return n;
  };
  const int start = childCount();
  for (int i = 0; i < 20; ++i) {
    HWND edit = CreateEdit(panel, kLogStyle | WS_HSCROLL, WS_EX_CLIENTEDGE, 10, 10, 300, 150, Lines(30).c_str());
    SkinEditBoxes(record, panel);
    ASSERT_EQ(childCount(), start + 3);
    DestroyWindow(edit);
    ASSERT_EQ(childCount(), start);
  }
  // The lone freed entry is taken again each time.
  EXPECT_EQ(record.Edits().Count(), 1);
}

}  // namespace
}  // namespace corvelle::test
