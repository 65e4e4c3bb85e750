// Size changes of a skinned main window as the screen shows them: maximising,
// restoring and dragging an edge must each leave a fully drawn frame, with the
// caption buttons where the mouse finds them.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame_paint_fixture.h"
#include "graphics/gdi_handles.h"
#include "skin/skin_state.h"
#include "skin/skin_window_setup.h"
#include "support/message_pump.h"

namespace corvelle::test {
namespace {

constexpr char kClassName[] = "CorvelleResizeTestWindow";
constexpr int kLeft = 50;
constexpr int kTop = 50;
constexpr int kWidth = 856;
constexpr int kHeight = 645;
constexpr int kTitleHeight = 80;
constexpr int kStatusHeight = 25;
constexpr COLORREF kBody = 0x00E080;
// Generous: the window manager answers size and place changes of this managed
// window (a popup with a system menu) in its own time, and on a loaded machine
// with few cores that takes seconds.
constexpr DWORD kPaintTimeout = 15000;
// A caption button's tooltip from the test before may still be up over the
// title band: it goes by itself after the system's automatic-pop time (ten
// double-click times, 5 s by default), which the settling wait must outlast.
constexpr DWORD kSettleTimeout = 20000;

// Columns of the title band that hold the icon and title text, and those that
// hold the caption buttons and the right-hand corner.
constexpr int kTitleColumns = 200;
constexpr int kCaptionColumns = 140;
// Width of the left and right frame columns compared outside the title band.
constexpr int kEdgeColumns = 10;
constexpr int kBorder = 3;

LRESULT CALLBACK MainLikeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void RegisterOnce() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;  // as the main window's class: no redraw-on-resize styles
  wc.lpfnWndProc = MainLikeProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kClassName;
  registered = RegisterClassExA(&wc) != 0;
}

RECT WindowRect(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return rect;
}

RECT WorkArea() {
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  return work;
}

UniqueRegion WindowRegionOf(HWND window) {
  UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
  GetWindowRgn(window, region.get());
  return region;
}

// What the screen shows over the window's rectangle right now.
PixelGrid ScreenOf(HWND window) {
  const RECT rect = WindowRect(window);
  WindowDcScope screen(nullptr);
  return CaptureDc(screen.Dc(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// Inside the rounded window outline: corner pixels outside it show whatever is
// behind the window.
bool InsideOutline(int x, int y, int width, int height) {
  constexpr int kCorner = 3;
  const bool nearX = x < kCorner || x >= width - kCorner;
  const bool nearY = y < kCorner || y >= height - kCorner;
  return !(nearX && nearY);
}

// Differences between a screen picture of the frame at any size and the
// picture at the original size, as text (empty when they agree): the title
// band keeps its left and right parts and repeats one column in between; the
// left and right frame columns keep their look; the body is the body colour.
// Pixels inside `skip` are not compared.
std::string FrameDifferences(const PixelGrid& shown, const PixelGrid& reference, const RECT& skip = RECT{}) {
  const int w = shown.width;
  const int h = shown.height;
  const int rw = reference.width;
  std::string out;
  int reported = 0;
  auto expect = [&](int x, int y, COLORREF wanted, const char* part) {
    if (!InsideOutline(x, y, w, h) || shown.At(x, y) == wanted) return;
    if (x >= skip.left && x < skip.right && y >= skip.top && y < skip.bottom) return;
    if (reported++ < 8) {
      char line[160];
      wsprintfA(line, "%s at (%d, %d): shown %06X, expected %06X\n", part, x, y, static_cast<unsigned>(shown.At(x, y)),
                static_cast<unsigned>(wanted));
      out += line;
    }
  };
  const int middleColumn = rw / 2;
  for (int y = 0; y < kTitleHeight; ++y) {
    for (int x = 0; x < w; ++x) {
      if (x < kTitleColumns) {
        expect(x, y, reference.At(x, y), "title");
      } else if (x >= w - kCaptionColumns) {
        expect(x, y, reference.At(x - w + rw, y), "caption buttons");
      } else {
        expect(x, y, reference.At(middleColumn, y), "title band");
      }
    }
  }
  const int bodyBottom = h - kStatusHeight - kEdgeColumns;
  const int referenceRow = kTitleHeight + 20;
  for (int y = kTitleHeight; y < bodyBottom; ++y) {
    for (int x = 0; x < w; ++x) {
      if (x < kEdgeColumns) {
        expect(x, y, reference.At(x, referenceRow), "left edge");
      } else if (x >= w - kEdgeColumns) {
        expect(x, y, reference.At(x - w + rw, referenceRow), "right edge");
      } else {
        expect(x, y, kBody, "body");
      }
    }
  }
  // The bottom-right corner outside the status bar (whose items share the
  // width with truncation, so their last column depends on it).
  for (int y = h - kEdgeColumns; y < h; ++y) {
    for (int x = w - kEdgeColumns; x < w; ++x) {
      if (x < w - kBorder && y < h - kBorder - 1) continue;
      expect(x, y, reference.At(x - w + rw, y - h + reference.height), "corner");
    }
  }
  if (reported > 8) out += "... and more\n";
  return out;
}

// Pixels of the window's picture (inside its outline) that differ, as text.
std::string PictureDifferences(const PixelGrid& shown, const PixelGrid& reference) {
  if (shown.width != reference.width || shown.height != reference.height) return "the sizes differ";
  int count = 0;
  std::string first;
  for (int y = 0; y < shown.height; ++y) {
    for (int x = 0; x < shown.width; ++x) {
      if (!InsideOutline(x, y, shown.width, shown.height) || shown.At(x, y) == reference.At(x, y)) continue;
      if (count++ < 4) {
        char line[96];
        wsprintfA(line, "(%d, %d) %06X not %06X; ", x, y, static_cast<unsigned>(shown.At(x, y)),
                  static_cast<unsigned>(reference.At(x, y)));
        first += line;
      }
    }
  }
  return count == 0 ? std::string() : std::to_string(count) + " pixels differ: " + first;
}

class FrameResizeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SkinStartup();
    RegisterOnce();
    SkinEngineState& engine = SkinEngine();
    engine.backdropColour = 0xB57933;
    engine.backdropImage.clear();
    engine.themeColour = 0xDDCA22;
    // As right after program start: the first size change has not happened yet.
    engine.firstSize = true;

    window_ = CreateWindowExA(0, kClassName, "缩放",
                              WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN, kLeft, kTop,
                              kWidth, kHeight, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, window_);
    SkinWindowOptions options;
    options.titleHeight = kTitleHeight;
    options.framed = true;
    options.resizable = true;
    options.helpButton = false;
    options.menuButton = true;
    options.showTitle = true;
    options.colourBelowTitle = false;
    options.statusHeight = kStatusHeight;
    options.statusItems = std::vector<StatusItem>{{-1, "版本", {}, 0}, {-1, "", {}, 0}, {0, "", {}, 0}};
    options.bodyColour = kBody;
    SkinWindow(window_, options);
    ASSERT_NE(SkinnedWindowOf(window_), nullptr);
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
    SetForegroundWindow(window_);
    ASSERT_TRUE(PumpUntil(
        [&] {
          KeepAtHome();
          return FrameShown(AtHome(kWidth, kHeight));
        },
        kPaintTimeout))
        << "the first picture never showed: " << WhatCovers();
    // Wherever an earlier test left the mouse, it now rests on the body and
    // the picture settles without any caption button highlighted or tooltip.
    RestMouseOnBody();
    PixelGrid previous = ScreenOf(window_);
    ASSERT_TRUE(PumpUntil(
        [&] {
          KeepAtHome();
          PumpMessagesFor(100);
          PixelGrid now = ScreenOf(window_);
          // Settled: in place, unchanged since the last look, nothing (a
          // tooltip or a window still fading out) over the title band any
          // more, and the screen shows the window's own picture (the
          // compositor may hold an old one for longer than a look apart).
          const bool settled = HasPlace(AtHome(kWidth, kHeight)) && now.pixels == previous.pixels &&
                               now.At(kWidth - 30, kTitleHeight / 2) == kBody &&
                               PictureDifferences(now, BufferPicture()).empty();
          previous = std::move(now);
          return settled;
        },
        kSettleTimeout))
        << "the first picture never settled: " << WhatCovers() << "; "
        << PictureDifferences(ScreenOf(window_), BufferPicture());
    reference_ = std::move(previous);
    ASSERT_EQ(kBody, reference_.At(kWidth - 30, kTitleHeight / 2)) << "the title bar is covered";
  }

  void TearDown() override {
    if (IsWindow(window_)) DestroyWindow(window_);
    PumpMessagesFor(20);
  }

  SkinnedWindow& Record() { return *SkinnedWindowOf(window_); }

  // What the window last painted into its back buffer, as big as the window.
  PixelGrid BufferPicture() {
    const RECT rect = WindowRect(window_);
    return CaptureDc(Record().BackBuffer().Dc(), 0, 0, rect.right - rect.left, rect.bottom - rect.top);
  }

  bool HasPlace(const RECT& place) {
    const RECT rect = WindowRect(window_);
    return EqualRect(&place, &rect) != FALSE;
  }

  // The window manager may place the window anew once it is shown, even after
  // its first picture: it goes back where it was made, where the restore is
  // to bring it.
  void KeepAtHome() {
    if (!HasPlace(AtHome(kWidth, kHeight))) {
      SetWindowPos(window_, nullptr, kLeft, kTop, kWidth, kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }

  // The window's rectangle at the given size where it was made.
  static RECT AtHome(int width, int height) { return RECT{kLeft, kTop, kLeft + width, kTop + height}; }

  // Whether the window has the place and the screen shows a whole frame of
  // it (before the reference exists: the body colour in its middle). The
  // window manager answers a maximise or restore with the size and the
  // position one after the other: both must have arrived.
  bool FrameShown(const RECT& place) {
    if (!HasPlace(place)) return false;
    const PixelGrid shown = ScreenOf(window_);
    if (reference_.width == 0) {
      return shown.At((place.right - place.left) / 2, (place.bottom - place.top) / 2) == kBody;
    }
    return FrameDifferences(shown, reference_, GlyphArea()).empty();
  }

  bool WaitForFrame(const RECT& place) {
    return PumpUntil([&] { return FrameShown(place); }, kPaintTimeout);
  }

  // Explains what is wrong with the window's place and the picture on the screen.
  std::string ShownDifferences() {
    const RECT rect = WindowRect(window_);
    char place[96];
    wsprintfA(place, "window at (%ld, %ld)-(%ld, %ld)\n", rect.left, rect.top, rect.right, rect.bottom);
    return place + FrameDifferences(ScreenOf(window_), reference_, GlyphArea());
  }

  // The maximise button's area: a maximised window shows the restore glyph
  // there instead. Empty while the window is not maximised.
  RECT GlyphArea() {
    if (!Record().Placement().Maximised()) return RECT{};
    for (const CaptionButton& button : Record().Caption()) {
      if (button.kind == kCaptionMaxRestore) {
        const int x = static_cast<int>(button.rect.x);
        return RECT{x - 2, 0, x + static_cast<int>(button.rect.width) + 1, Record().Caption().Band().height};
      }
    }
    return RECT{};
  }

  POINT CaptionCentre(int kind) {
    for (const CaptionButton& button : Record().Caption()) {
      if (button.kind == kind) {
        return POINT{static_cast<int>(button.rect.x + button.rect.width / 2),
                     static_cast<int>(button.rect.y + button.rect.height / 2)};
      }
    }
    return POINT{-1, -1};
  }

  void Send(UINT message, POINT at) {
    SendMessageA(window_, message, 0, MAKELPARAM(static_cast<WORD>(at.x), static_cast<WORD>(at.y)));
  }

  // Puts the mouse over the window's client point and waits until the system
  // sees it there: the hover fade goes on only while the mouse is inside.
  void MoveMouseTo(POINT at) {
    const RECT rect = WindowRect(window_);
    const POINT screen{rect.left + at.x, rect.top + at.y};
    SetCursorPos(screen.x, screen.y);
    PumpUntil(
        [&] {
          POINT now{};
          return GetCursorPos(&now) && now.x == screen.x && now.y == screen.y && WindowFromPoint(screen) == window_;
        },
        kPaintTimeout);
  }

  // What the screen shows in the middle of the window, and whose window it is.
  std::string WhatCovers() {
    const RECT rect = WindowRect(window_);
    const POINT middle{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    char name[64] = {};
    GetClassNameA(WindowFromPoint(middle), name, sizeof name);
    char text[160];
    wsprintfA(text, "%06X at the middle, window class %s, visible %d",
              static_cast<unsigned>(ScreenOf(window_).At((rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2)),
              name, IsWindowVisible(window_));
    return text;
  }

  // The mouse moves away from the caption buttons onto the middle of the body.
  void RestMouseOnBody() {
    const RECT rect = WindowRect(window_);
    const POINT middle{(rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2};
    MoveMouseTo(middle);
    Send(WM_MOUSEMOVE, middle);
  }

  // A click on the caption button, the mouse first resting over it.
  void ClickCaption(int kind) {
    const POINT at = CaptionCentre(kind);
    MoveMouseTo(at);
    Send(WM_MOUSEMOVE, at);
    Send(WM_LBUTTONDOWN, at);
    Send(WM_LBUTTONUP, at);
    RestMouseOnBody();
  }

  void DoubleClickTitle() {
    const POINT at{kWidth / 2, kTitleHeight / 2};
    Send(WM_LBUTTONDOWN, at);
    Send(WM_LBUTTONUP, at);
    Send(WM_LBUTTONDBLCLK, at);
    Send(WM_LBUTTONUP, at);
  }

  // The steps of dragging the right or bottom edge: the size loop's messages
  // around size changes of `step` pixels, the queue served between them. As
  // in the system's size loop, a step starts once the one before has taken
  // effect: the window manager answers each size change later, and an answer
  // to an earlier step arriving after the last one would leave that size.
  void DragEdgeBy(int dx, int dy, int step) {
    SendMessageA(window_, WM_ENTERSIZEMOVE, 0, 0);
    const RECT start = WindowRect(window_);
    const int steps = std::max(1, std::max(std::abs(dx), std::abs(dy)) / step);
    const WPARAM edge = dx != 0 && dy != 0 ? WMSZ_BOTTOMRIGHT : (dx != 0 ? WMSZ_RIGHT : WMSZ_BOTTOM);
    for (int i = 1; i <= steps; ++i) {
      RECT next = start;
      next.right += dx * i / steps;
      next.bottom += dy * i / steps;
      SendMessageA(window_, WM_SIZING, edge, reinterpret_cast<LPARAM>(&next));
      SetWindowPos(window_, nullptr, 0, 0, next.right - next.left, next.bottom - next.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      PumpUntil([&] { return HasPlace(next); }, kPaintTimeout);
    }
    SendMessageA(window_, WM_EXITSIZEMOVE, 0, 0);
  }

  HWND window_ = nullptr;
  PixelGrid reference_;
};

enum class Toggle { kCaptionButton, kTitleDoubleClick };

class FrameMaximiseTest : public FrameResizeTest, public ::testing::WithParamInterface<Toggle> {
 protected:
  void ToggleMaximise() {
    if (GetParam() == Toggle::kCaptionButton) {
      ClickCaption(kCaptionMaxRestore);
    } else {
      DoubleClickTitle();
    }
  }
};

TEST_P(FrameMaximiseTest, MaximiseDrawsTheWholeWorkAreaAndRestoreGivesBackThePicture) {
  const RECT work = WorkArea();
  const int workWidth = work.right - work.left;
  ASSERT_GT(workWidth, kWidth + 100) << "the screen must be wider than the window";

  ToggleMaximise();
  ASSERT_TRUE(WaitForFrame(work)) << ShownDifferences();
  EXPECT_TRUE(Record().Placement().Maximised());
  // The restore glyph in place of the maximise glyph.
  const RECT glyph = GlyphArea();
  const PixelGrid maximised = ScreenOf(window_);
  int changed = 0;
  for (int y = glyph.top; y < glyph.bottom; ++y) {
    for (int x = glyph.left; x < glyph.right; ++x) {
      if (maximised.At(x, y) != reference_.At(x - workWidth + kWidth, y)) ++changed;
    }
  }
  EXPECT_GT(changed, 20) << "the maximise button still shows the maximise glyph";

  // The close button is drawn at the new right edge, and the mouse finds it there.
  const POINT close = CaptionCentre(kCaptionClose);
  EXPECT_GT(close.x, workWidth - 40);
  const CaptionButton& closeButton = *Record().Caption().At(Record().Caption().Count());
  const int redX = static_cast<int>(closeButton.rect.x) + 6;
  const int redY = 4;
  MoveMouseTo(close);
  Send(WM_MOUSEMOVE, close);
  // What the system sends once the mouse has rested there (hover time 1 ms);
  // sent at once, so that the fade's first step does not race it.
  Send(WM_MOUSEHOVER, close);
  const bool red = PumpUntil(
      [&] {
        const COLORREF c = ScreenOf(window_).At(redX, redY);
        return GetRValue(c) > GetGValue(c) + 40;
      },
      kPaintTimeout);
  const COLORREF hovered = ScreenOf(window_).At(redX, redY);
  EXPECT_TRUE(red) << "close button not red on hover: " << std::hex << hovered;
  RestMouseOnBody();
  EXPECT_TRUE(WaitForFrame(work)) << "after the hover fade: " << ShownDifferences();

  ToggleMaximise();
  ASSERT_TRUE(WaitForFrame(AtHome(kWidth, kHeight))) << ShownDifferences();
  EXPECT_FALSE(Record().Placement().Maximised());
  EXPECT_TRUE(PumpUntil([&] { return PictureDifferences(ScreenOf(window_), reference_).empty(); }, kPaintTimeout))
      << "restored picture differs from the first one: " << PictureDifferences(ScreenOf(window_), reference_);
  const RECT restored = WindowRect(window_);
  EXPECT_EQ(kLeft, restored.left);
  EXPECT_EQ(kTop, restored.top);
}

INSTANTIATE_TEST_SUITE_P(Ways, FrameMaximiseTest, ::testing::Values(Toggle::kCaptionButton, Toggle::kTitleDoubleClick),
                         [](const ::testing::TestParamInfo<Toggle>& info) {
                           return info.param == Toggle::kCaptionButton ? std::string("CaptionButton")
                                                                       : std::string("TitleDoubleClick");
                         });

TEST_F(FrameResizeTest, FirstSizeMessageSparesOnlyTheRepaintOfTheSizeAlreadyDrawn) {
  struct Case {
    int width;
    int height;
    bool fullRedraw;
  } cases[] = {{kWidth, kHeight, false}, {kWidth + 40, kHeight, true}, {kWidth, kHeight - 30, true}};
  for (const Case& c : cases) {
    SetWindowPos(window_, nullptr, 0, 0, kWidth, kHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(WaitForFrame(AtHome(kWidth, kHeight))) << ShownDifferences();
    SkinEngine().firstSize = true;
    ValidateRect(window_, nullptr);
    SetWindowPos(window_, nullptr, 0, 0, c.width, c.height,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSENDCHANGING);
    if (c.width == kWidth && c.height == kHeight) {
      SendMessageA(window_, WM_SIZE, SIZE_RESTORED, MAKELPARAM(kWidth, kHeight));
    }
    EXPECT_FALSE(SkinEngine().firstSize) << c.width << " x " << c.height;
    EXPECT_EQ(c.fullRedraw, Record().Repaint().FullDue()) << c.width << " x " << c.height;
    // A new size: the window already has the region of that size, and all of
    // it waits for the repaint.
    RECT update{};
    GetUpdateRect(window_, &update, FALSE);
    RECT shape{};
    GetRgnBox(WindowRegionOf(window_).get(), &shape);
    if (c.fullRedraw) {
      EXPECT_EQ(0, update.left);
      EXPECT_EQ(0, update.top);
      EXPECT_EQ(c.width, update.right) << c.width << " x " << c.height;
      EXPECT_EQ(c.height, update.bottom) << c.width << " x " << c.height;
      EXPECT_EQ(c.width, shape.right) << c.width << " x " << c.height;
      EXPECT_EQ(c.height, shape.bottom) << c.width << " x " << c.height;
    } else {
      EXPECT_TRUE(IsRectEmpty(&update)) << c.width << " x " << c.height;
    }
    EXPECT_TRUE(WaitForFrame(AtHome(c.width, c.height))) << c.width << " x " << c.height << ": " << ShownDifferences();
  }
}

TEST_F(FrameResizeTest, EdgeDragsLeaveAWholeFrameWithoutStalePixels) {
  struct Drag {
    int dx;
    int dy;
    int step;
  } drags[] = {
      {120, 0, 7},     // right edge outwards, the first size change of the window
      {-120, 0, 11},   // and back in
      {-230, 0, 23},   // inwards past the original size
      {230, 0, 23},    // and back out
      {0, 90, 9},      // bottom edge down
      {0, -90, 30},    // and up
      {61, 47, 5},     // the corner
      {-61, -47, 61},  // and back in one step
  };
  int width = kWidth;
  int height = kHeight;
  for (const Drag& drag : drags) {
    DragEdgeBy(drag.dx, drag.dy, drag.step);
    width += drag.dx;
    height += drag.dy;
    EXPECT_TRUE(WaitForFrame(AtHome(width, height))) << "after dragging by (" << drag.dx << ", " << drag.dy << "):\n"
                                                     << ShownDifferences();
  }
  EXPECT_TRUE(PumpUntil([&] { return PictureDifferences(ScreenOf(window_), reference_).empty(); }, kPaintTimeout))
      << "back at the first size the picture differs from the first one: "
      << PictureDifferences(ScreenOf(window_), reference_);
}

}  // namespace
}  // namespace corvelle::test
