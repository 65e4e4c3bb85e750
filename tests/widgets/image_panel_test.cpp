// The image panel over controls of a skinned window: the logo in its rounded
// clip, the page panel hiding a tab control's own drawing while its pages
// still show and hide, repaints after a move, and clean attach and detach.
#include "widgets/image_panel.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <vector>

#include "graphics/assets.h"
#include "graphics/drawing_primitives.h"
#include "skin/control_background.h"
#include "skin/skin_state.h"
#include "skinned_host.h"
#include "support/gdi_object_probe.h"
#include "support/message_pump.h"
#include "support/leak_check.h"

namespace corvelle::test {
namespace {

constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

std::vector<unsigned char> Bytes(ByteView view) { return std::vector<unsigned char>(view.data, view.data + view.size); }

class ImagePanelTest : public SkinnedHostTest {
 protected:
  COLORREF ScreenPixel(HWND window, int x, int y) {
    WindowDcScope dc(window);
    return CaptureDc(dc.Dc(), x, y, 1, 1).At(0, 0);
  }
  bool ShowsBackdrop(HWND window, int x, int y) {
    return ChannelDistance(ScreenPixel(window, x, y), BackdropUnder(window, x, y)) <= 2;
  }
  // Attaches a panel with a picture stretched over the canvas (the logo's set-up).
  void AttachPicture(ImagePanel& panel, HWND canvas, std::vector<unsigned char> picture) {
    ImagePanelOptions options;
    options.image = std::move(picture);
    options.imageMode = 3;
    ASSERT_GT(panel.Attach(canvas, options), 0);
    RedrawAll();
    ASSERT_TRUE(PumpUntil([&] { return panel.IsDirty() == 0; }, 2000));
  }
};

TEST_F(ImagePanelTest, TheLogosFourCornersAreCutByTheRoundedClip) {
  HWND canvas = CreateCanvas(568, 24, 192, 50);
  ImagePanel logo;
  AttachPicture(logo, canvas, Bytes(assets::LogoImage()));
  for (POINT corner : {POINT{0, 0}, POINT{191, 0}, POINT{0, 49}, POINT{191, 49}}) {
    EXPECT_TRUE(ShowsBackdrop(canvas, corner.x, corner.y)) << corner.x << "," << corner.y;
  }
  // The logo itself is there: a good part of the canvas differs from the backdrop.
  const Pixels shown = CaptureClient(canvas);
  const Pixels behind = BackdropBehind(canvas);
  int logoPixels = 0;
  for (int y = 0; y < 50; y += 2) {
    for (int x = 0; x < 192; x += 2) logoPixels += ChannelDistance(shown.At(x, y), behind.At(x, y)) > 20;
  }
  EXPECT_GT(logoPixels, 192 * 50 / 4 / 10);
}

TEST_F(ImagePanelTest, AnOpaquePictureFillsTheRoundedShapeUpToItsCorners) {
  HWND canvas = CreateCanvas(568, 24, 192, 50);
  ImagePanel panel;
  AttachPicture(panel, canvas, SolidPicture(192, 50, 0xFFFF00FF));
  const struct {
    int x, y;
    bool picture;
  } cases[] = {{0, 0, false},   {191, 0, false}, {0, 49, false}, {191, 49, false}, {96, 0, true},  {0, 25, true},
               {190, 25, true}, {96, 48, true},  {6, 0, true},   {0, 6, true},     {96, 25, true}, {3, 3, true}};
  for (const auto& c : cases) {
    const COLORREF shown = ScreenPixel(canvas, c.x, c.y);
    if (c.picture) {
      EXPECT_LE(ChannelDistance(shown, kMagenta), 8) << c.x << "," << c.y;
    } else {
      EXPECT_TRUE(ShowsBackdrop(canvas, c.x, c.y)) << c.x << "," << c.y;
    }
  }
  // The panel's picture is what the window's composition image now holds there.
  SkinnedWindow* record = record_;
  ASSERT_NE(nullptr, record);
  POINT centre{96, 25};
  ClientToScreen(canvas, &centre);
  RECT window{};
  GetWindowRect(host_, &window);
  const COLORREF composed =
      CaptureDc(record->Composition().Dc(), centre.x - window.left, centre.y - window.top, 1, 1).At(0, 0);
  EXPECT_LE(ChannelDistance(composed, kMagenta), 8);
}

TEST_F(ImagePanelTest, ATabControlUnderThePagePanelShowsNoHeaderOrFrameWhileItsPagesStillSwitch) {
  HWND tab = CreateTab(0, 87, 856, 536, 2);
  ASSERT_NE(nullptr, tab);
  HWND first = CreateSolidChild(tab, kRed, 40, 60, 300, 200);
  HWND second = CreateSolidChild(tab, kBlue, 40, 60, 300, 200);
  ShowWindow(second, SW_HIDE);
  ImagePanel pages;
  ASSERT_GT(pages.Attach(tab), 0);
  pages.Invalidate();
  RedrawAll();
  ASSERT_TRUE(PumpUntil([&] { return pages.IsDirty() == 0; }, 2000));

  EXPECT_TRUE(pages.IsContainer());
  EXPECT_EQ(1, ReadProp(tab, prop::kCanvasHost));
  EXPECT_EQ(0, ReadProp(tab, prop::kCanvasHostAncestor));
  EXPECT_EQ(pages.GetInstanceNumber(), ReadProp(tab, prop::kWidgetId));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(pages.GetBackBuffer()), ReadProp(tab, prop::kWidgetDc));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(pages.PreviousProc()), ReadProp(tab, prop::kWidgetOldProc));
  EXPECT_EQ(record_->Number(), ReadProp(tab, prop::kOwnerId));

  // Everything of the tab control outside the visible page is the backdrop:
  // the header strip, the frame lines, the page area.
  auto onlyBackdropOutside = [&](HWND visiblePage, const char* when) {
    const Pixels shown = CaptureClient(tab);
    const Pixels behind = BackdropBehind(tab);
    RECT page{};
    GetWindowRect(visiblePage, &page);
    MapWindowPoints(nullptr, tab, reinterpret_cast<POINT*>(&page), 2);
    int wrong = 0;
    for (int y = 0; y < shown.height; y += 3) {
      for (int x = 0; x < shown.width; x += 3) {
        const POINT p{x, y};
        if (PtInRect(&page, p)) continue;
        wrong += ChannelDistance(shown.At(x, y), behind.At(x, y)) > 2;
      }
    }
    for (int x = 0; x < shown.width; ++x) {  // every pixel of the header strip and the frame's top, bottom rows
      for (int y : {0, 5, 10, 15, 20, 21, 22, 23, 24, shown.height - 1, shown.height - 2}) {
        wrong += ChannelDistance(shown.At(x, y), behind.At(x, y)) > 2;
      }
    }
    for (int y = 0; y < shown.height; ++y) {
      for (int x : {0, 1, 2, shown.width - 1, shown.width - 2, shown.width - 3}) {
        wrong += ChannelDistance(shown.At(x, y), behind.At(x, y)) > 2;
      }
    }
    EXPECT_EQ(0, wrong) << when;
  };
  EXPECT_EQ(kRed, ScreenPixel(tab, 100, 100));
  onlyBackdropOutside(first, "first page");

  // The page controls take their background from the panel's picture.
  pages.Invalidate();
  UpdateWindow(tab);
  SetPixel(pages.GetBackBuffer(), 50, 70, kMagenta);  // under the first page, at its (10, 10)
  MemorySurface behind = ComposeControlBackground(first, RECT{0, 0, 300, 200});
  ASSERT_TRUE(behind);
  EXPECT_EQ(kMagenta, CaptureDc(behind.Dc(), 10, 10, 1, 1).At(0, 0));
  EXPECT_LE(ChannelDistance(CaptureDc(behind.Dc(), 20, 20, 1, 1).At(0, 0), BackdropUnder(first, 20, 20)), 2);
  pages.Invalidate();
  UpdateWindow(tab);

  SendMessageA(tab, TCM_SETCURSEL, 1, 0);
  ShowWindow(first, SW_HIDE);
  ShowWindow(second, SW_SHOWNA);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(tab, 100, 100) == kBlue; }, 2000));
  PumpMessagesFor(0);
  onlyBackdropOutside(second, "second page");

  // A page that moves away leaves the backdrop where it was.
  SetWindowPos(second, nullptr, 400, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(PumpUntil([&] { return ShowsBackdrop(tab, 100, 100); }, 2000));
  onlyBackdropOutside(second, "page moved");
}

TEST_F(ImagePanelTest, MovingThePanelRepaintsItFromTheBackdropAtItsNewPlace) {
  HWND canvas = CreateCanvas(300, 20, 60, 30);  // in the title band
  ImagePanel panel;
  ImagePanelOptions options;
  options.shape = kPanelRectangle;
  ASSERT_GT(panel.Attach(canvas, options), 0);
  RedrawAll();
  ASSERT_TRUE(PumpUntil([&] { return panel.IsDirty() == 0; }, 2000));
  const COLORREF before = ScreenPixel(canvas, 30, 15);
  EXPECT_TRUE(ShowsBackdrop(canvas, 30, 15));

  // Half over the status bar, whose backdrop is lighter than the body's.
  SetWindowPos(canvas, nullptr, 300, kHeight - 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_EQ(1, panel.IsDirty());
  EXPECT_TRUE(PumpUntil([&] { return panel.IsDirty() == 0; }, 2000));
  EXPECT_TRUE(ShowsBackdrop(canvas, 30, 15));
  EXPECT_GT(ChannelDistance(ScreenPixel(canvas, 30, 25), before), 10) << "the status bar differs from the body";
  EXPECT_TRUE(ShowsBackdrop(canvas, 30, 25));
}

TEST_F(ImagePanelTest, APaintWithoutChangesOnlyCopiesTheBackBuffer) {
  HWND canvas = CreateCanvas(568, 24, 192, 50);
  ImagePanel panel;
  AttachPicture(panel, canvas, Bytes(assets::LogoImage()));
  SetPixel(panel.GetBackBuffer(), 0, 0, kMagenta);
  InvalidateRect(canvas, nullptr, FALSE);
  UpdateWindow(canvas);
  EXPECT_EQ(kMagenta, ScreenPixel(canvas, 0, 0));
  panel.Invalidate();
  UpdateWindow(canvas);
  EXPECT_TRUE(ShowsBackdrop(canvas, 0, 0));
}

TEST_F(ImagePanelTest, PressAndHoverFollowTheMouseMessages) {
  HWND canvas = CreateCanvas(568, 24, 192, 50);
  ImagePanel panel;
  ASSERT_GT(panel.Attach(canvas), 0);
  std::vector<HWND> entered, left;
  panel.SetHoverCallbacks([&](HWND w) { entered.push_back(w); }, [&](HWND w) { left.push_back(w); });
  SendMessageA(canvas, WM_LBUTTONDOWN, 0, 0);
  EXPECT_TRUE(panel.IsPressed());
  SendMessageA(canvas, WM_LBUTTONUP, 0, 0);
  EXPECT_FALSE(panel.IsPressed());
  SendMessageA(canvas, WM_MOUSEHOVER, 0, 0);
  EXPECT_TRUE(panel.IsHovering());
  SendMessageA(canvas, WM_LBUTTONDOWN, 0, 0);
  SendMessageA(canvas, WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(panel.IsHovering());
  EXPECT_FALSE(panel.IsPressed());
  EXPECT_EQ(std::vector<HWND>{canvas}, entered);
  EXPECT_EQ(std::vector<HWND>{canvas}, left);
}

TEST_F(ImagePanelTest, BadWindowsAreRefusedAndDestroyingTheWindowDetaches) {
  ImagePanel panel;
  EXPECT_EQ(0, panel.Attach(nullptr));
  EXPECT_EQ(0, panel.Attach(reinterpret_cast<HWND>(0x7777)));
  HWND canvas = CreateCanvas(568, 24, 192, 50);
  const int number = panel.Attach(canvas);
  ASSERT_GT(number, 0);
  EXPECT_EQ(0, panel.Attach(canvas));
  EXPECT_EQ(&panel, WidgetInstanceForWindow(canvas));
  UpdateWindow(canvas);
  DestroyWindow(canvas);
  EXPECT_FALSE(panel.IsAttached());
  EXPECT_EQ(nullptr, panel.GetBackBuffer());
  EXPECT_EQ(nullptr, panel.GetWindow());
  EXPECT_EQ(nullptr, WidgetInstanceForWindow(canvas));
}

TEST_F(ImagePanelTest, AttachPaintAndDetachLeakNoGdiObjectsAndNoSurfaces) {
  auto cycle = [this] {
    HWND canvas = CreateCanvas(568, 24, 192, 50);
    HWND tab = CreateTab(0, 87, 856, 536, 2);
    CreateSolidChild(tab, kRed, 40, 60, 300, 200);
    ImagePanel logo, pages;
    ImagePanelOptions options;
    options.image = Bytes(assets::LogoImage());
    options.imageMode = 3;
    logo.Attach(canvas, options);
    pages.Attach(tab);
    UpdateWindow(canvas);
    UpdateWindow(tab);
    SetWindowPos(canvas, nullptr, 500, 24, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(canvas);
    logo.Detach();
    DestroyWindow(tab);  // detaches through its own destruction
    DestroyWindow(canvas);
  };
  ExpectNothingLeaks(1, 15, cycle, {MemorySurfacesRow(), GdiObjectsRow()}, [] { PumpMessagesFor(0); });
}

}  // namespace
}  // namespace corvelle::test
