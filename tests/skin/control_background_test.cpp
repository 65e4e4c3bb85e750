#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "skin/control_background.h"
#include "skin/container_state.h"
#include "graphics/glow_text.h"
#include "frame_paint_fixture.h"
#include "graphics/drawing_primitives.h"
#include "graphics/image.h"
#include "skin/frame_painter.h"
#include "skin/surface_graphics.h"
#include "support/fake_canvas.h"

namespace corvelle::test {
namespace {

// A picture in which every pixel is different, so that copies from the wrong
// place show.
COLORREF PatternAt(int x, int y) { return RGB(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | ((y >> 8) << 6) | 3); }

// Writes the pattern into a bitmap's memory and copies it over in one blit, which avoids a GDI
// call for every pixel.
void FillPattern(HDC dc, int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  // A negative height makes the bitmap top-down, so row y starts at raw[y * width]; a positive one
  // would turn the pattern upside down.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap dib(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  ASSERT_TRUE(dib && bits != nullptr);
  auto* raw = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Red and green hold the low bytes of x and y, blue their higher bits: (333, 421) gives red
      // 77, green 165 and blue 16 + 64 + 3 = 83. A copy that is off by 256 pixels therefore shows
      // as well.
      const COLORREF c = PatternAt(x, y);
      // COLORREF keeps red in the low byte, a 32-bit bitmap keeps blue there, so the channels are
      // put in the other order.
      raw[y * width + x] = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
  }
  UniqueMemoryDc source(CreateCompatibleDC(nullptr));
  // Declared after the bitmap and the DC, so it is destroyed first and the bitmap is deselected
  // before it is deleted.
  SelectObjectScope select(source.get(), dib.get());
  BitBlt(dc, 0, 0, width, height, source.get(), 0, 0, SRCCOPY);
}

// Integer blend per channel, rounded down: 106 under 255 at alpha 160 gives (40800 + 10070) / 255
// = 199.
COLORREF Blend(COLORREF under, COLORREF over, int alpha) {
  auto mix = [alpha](int u, int o) { return (o * alpha + u * (255 - alpha)) / 255; };
  return RGB(mix(GetRValue(under), GetRValue(over)), mix(GetGValue(under), GetGValue(over)),
             mix(GetBValue(under), GetBValue(over)));
}

class ControlBackgroundTest : public FramePaintTest {
 protected:
  // A skinned window whose back buffer holds the pattern.
  SkinnedWindow& PatternWindow(HWND* window) {
    *window = CreatePopup(640, 480);
    SkinnedWindow& record = AddRecord(*window, [](SkinnedWindow& r) { r.Status().SetHeight(0); });
    EXPECT_TRUE(PaintSkinWindow(&record, nullptr, false));
    FillPattern(record.BackBuffer().Dc(), 640, 480);
    return record;
  }

  ContainerState& AddContainer(SkinnedWindow& record, HWND window, Colour colour, int alpha = 255, int kind = 0) {
    auto entry = std::make_unique<ContainerState>(static_cast<ContainerKind>(kind), colour, alpha);
    entry->hwnd = window;
    RECT client{};
    GetClientRect(window, &client);
    entry->SetPaintedSize(client.right, client.bottom);
    return record.Containers().Take(record, window, std::move(entry));
  }
};

TEST_F(ControlBackgroundTest, DirectChildGetsTheBackBufferUnderItAndFollowsAMove) {
  HWND window = nullptr;
  PatternWindow(&window);
  HWND control = CreateChild(window, "STATIC", 0, 100, 150, 60, 30);
  // The second place lies beyond 256 on both axes, so the pattern's high bits are tested too. The
  // move asks for no repaint, which leaves the pattern in the back buffer.
  for (POINT at : {POINT{100, 150}, POINT{333, 421}}) {
    MoveWindow(control, at.x, at.y, 60, 30, FALSE);
    MemorySurface surface = ComposeControlBackground(control, RECT{0, 0, 60, 30});
    ASSERT_TRUE(surface);
    const PixelGrid grid = CaptureDc(surface.Dc(), 0, 0, 60, 30);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 60; ++x) ASSERT_EQ(grid.At(x, y), PatternAt(at.x + x, at.y + y)) << x << "," << y;
    }
  }
  // A sub-rectangle starts at its own offset.
  MemorySurface part = ComposeControlBackground(control, RECT{5, 7, 25, 17});
  // Pixel (0, 0) of this surface is the control's (5, 7), that is (338, 428) in the window.
  EXPECT_EQ(GetPixel(part.Dc(), 0, 0), PatternAt(333 + 5, 421 + 7));
}

TEST_F(ControlBackgroundTest, ControlInsideAContainerShowsItsTint) {
  struct Case {
    Colour colour;
    bool flat;
  };
  for (const Case c : {Case{0, false}, Case{0xFAF4E7, true}}) {
    HWND window = nullptr;
    SkinnedWindow& record = PatternWindow(&window);
    HWND box = CreateChild(window, "STATIC", WS_CLIPCHILDREN, 50, 100, 300, 200);
    AddContainer(record, box, c.colour);
    HWND control = CreateChild(box, "STATIC", 0, 20, 30, 50, 20);
    MemorySurface surface = ComposeControlBackground(control, RECT{0, 0, 50, 20});
    ASSERT_TRUE(surface);
    const PixelGrid grid = CaptureDc(surface.Dc(), 0, 0, 50, 20);
    for (POINT p : {POINT{0, 0}, POINT{25, 10}, POINT{49, 19}}) {
      EXPECT_EQ(grid.At(p.x, p.y), c.flat ? 0xFAF4E7u : PatternAt(70 + p.x, 130 + p.y)) << c.colour;
    }
  }
}

TEST_F(ControlBackgroundTest, GroupBoxTintStartsFivePixelsBelowItsTop) {
  HWND window = nullptr;
  SkinnedWindow& record = PatternWindow(&window);
  HWND group = CreateChild(window, "BUTTON", BS_GROUPBOX, 40, 60, 200, 100);
  AddContainer(record, group, 0xFAF4E7, 255, 1);
  MemorySurface surface = ComposeControlBackground(group, RECT{0, 0, 200, 100});
  ASSERT_TRUE(surface);
  const PixelGrid grid = CaptureDc(surface.Dc(), 0, 0, 200, 100);
  EXPECT_EQ(grid.At(100, 2), PatternAt(140, 62));
  EXPECT_EQ(grid.At(100, 50), 0xFAF4E7u);
  EXPECT_EQ(grid.At(100, 8), 0xFAF4E7u);
  EXPECT_EQ(grid.At(100, 99), PatternAt(140, 159));  // below the rounded frame
}

TEST_F(ControlBackgroundTest, InsetRoundedContainerKeepsTheCornersOfTheBackdrop) {
  HWND window = nullptr;
  SkinnedWindow& record = PatternWindow(&window);
  HWND box = CreateChild(window, "STATIC", 0, 10, 10, 120, 80);
  AddContainer(record, box, 0x102030);
  MemorySurface surface = ComposeControlBackground(box, RECT{0, 0, 120, 80}, 4, 10);
  ASSERT_TRUE(surface);
  EXPECT_EQ(GetPixel(surface.Dc(), 2, 40), PatternAt(12, 50));
  EXPECT_EQ(GetPixel(surface.Dc(), 4, 4), PatternAt(14, 14));  // outside the rounded corner
  EXPECT_EQ(GetPixel(surface.Dc(), 4, 40), 0x102030u);
  EXPECT_EQ(GetPixel(surface.Dc(), 60, 40), 0x102030u);
}

// Tints are blended into the pixels directly where the image library would
// fill whole pixels; the result must be the library's own, pixel for pixel.
TEST_F(ControlBackgroundTest, TranslucentTintsComeOutAsTheImageLibraryFillsThem) {
  INITCOMMONCONTROLSEX init{sizeof init, ICC_TAB_CLASSES};
  InitCommonControlsEx(&init);
  enum Shape { kWhole, kInsetRounded, kGroupBox, kTabPage };
  struct Case {
    const char* name;
    Shape shape;
    int alpha;
    int kW = 230;
    int kH = 150;
  };
  for (const Case& c :
       {Case{"whole", kWhole, 120}, Case{"whole opaque", kWhole, 255}, Case{"whole faint", kWhole, 1},
        Case{"inset rounded", kInsetRounded, 120}, Case{"group box", kGroupBox, 90}, Case{"tab page", kTabPage, 200},
        Case{"inset rounded, too small to blend inside", kInsetRounded, 120, 26, 24}}) {
    HWND window = nullptr;
    SkinnedWindow& record = PatternWindow(&window);
    const int kW = c.kW;
    const int kH = c.kH;
    const char* cls = c.shape == kTabPage ? WC_TABCONTROLA : (c.shape == kGroupBox ? "BUTTON" : "STATIC");
    HWND box = CreateChild(window, cls, c.shape == kGroupBox ? BS_GROUPBOX : 0, 37, 41, kW, kH);
    ASSERT_NE(nullptr, box) << c.name;
    if (c.shape == kTabPage) {
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      char text[] = "页";
      item.pszText = text;
      SendMessageA(box, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
    constexpr COLORREF kTint = RGB(200, 90, 17);
    AddContainer(record, box, kTint, c.alpha, c.shape == kGroupBox ? 1 : 0);
    const RECT all{0, 0, kW, kH};
    MemorySurface composed =
        c.shape == kInsetRounded ? ComposeControlBackground(box, all, 4, 10) : ComposeControlBackground(box, all);
    ASSERT_TRUE(composed) << c.name;

    MemorySurface expected(all);
    BitBlt(expected.Dc(), 0, 0, kW, kH, record.BackBuffer().Dc(), 37, 41, SRCCOPY);
    {
      SurfaceGraphics surface(expected.Dc());
      Graphics& g = surface.Get();
      SolidBrush brush(ToArgb(kTint, static_cast<unsigned>(c.alpha)));
      GraphicsPath path(0);
      if (c.shape == kWhole) {
        path.AddRectangle(RectF{0, 0, static_cast<float>(kW), static_cast<float>(kH)});
      } else if (c.shape == kInsetRounded) {
        AddEvenRoundedRectangle(path, 4, 4, kW - 8, kH - 8, 10);
      } else if (c.shape == kGroupBox) {
        AddRoundedRectangle(path, 0, 5, kW, kH - 6, 5);
      } else {
        const RECT page = TabPageRect(box);
        AddRoundedRectangle(path, static_cast<float>(page.left), static_cast<float>(page.top),
                            static_cast<float>(page.right - page.left - 1),
                            static_cast<float>(page.bottom - page.top - 1), 5);
      }
      if (c.shape != kWhole) g.SetClip(path);
      g.FillPath(brush, path);
    }
    const PixelGrid got = CaptureDc(composed.Dc(), 0, 0, kW, kH);
    const PixelGrid want = CaptureDc(expected.Dc(), 0, 0, kW, kH);
    int tinted = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        ASSERT_EQ(want.At(x, y), got.At(x, y)) << c.name << " at " << x << "," << y;
        if (got.At(x, y) != PatternAt(37 + x, 41 + y)) ++tinted;
      }
    }
    EXPECT_GT(tinted, kW * kH / 4) << c.name;
  }
}

TEST_F(ControlBackgroundTest, TabPageStartsBelowOneRowOfTabs) {
  HWND window = CreatePopup(400, 300);
  INITCOMMONCONTROLSEX init{sizeof init, ICC_TAB_CLASSES};
  InitCommonControlsEx(&init);
  // With fixed-width tabs the size set below applies to the width as well as to the height.
  HWND tab = CreateChild(window, WC_TABCONTROLA, TCS_FIXEDWIDTH, 10, 10, 300, 200);
  ASSERT_NE(tab, nullptr);
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  char text[] = "页";
  item.pszText = text;
  SendMessageA(tab, TCM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  SendMessageA(tab, TCM_SETITEMSIZE, 0, MAKELPARAM(60, 20));
  RECT first{};
  SendMessageA(tab, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  // The expected page top rests on this height, so the test stops if the control did not take it:
  // 20 rows of tabs and one more give 21.
  ASSERT_EQ(first.bottom - first.top, 20);
  const RECT page = TabPageRect(tab);
  EXPECT_EQ(page.top, 21);
  EXPECT_EQ(page.left, 0);
  EXPECT_EQ(page.right, 300);
  EXPECT_EQ(page.bottom, 200);
}

TEST_F(ControlBackgroundTest, BackgroundOwnerIsFoundByWalkingUp) {
  HWND window = nullptr;
  SkinnedWindow& record = PatternWindow(&window);
  HWND direct = CreateChild(window, "STATIC", 0, 0, 0, 10, 10);
  HWND box = CreateChild(window, "STATIC", 0, 100, 100, 200, 200);
  AddContainer(record, box, 0xFAF4E7);
  HWND inBox = CreateChild(box, "STATIC", 0, 5, 5, 10, 10);
  HWND canvas = CreateChild(window, "STATIC", 0, 300, 0, 100, 100);
  FakeCanvas canvasWidget(canvas, FakeCanvas::Role::HostsControls);
  HWND onCanvas = CreateChild(canvas, "STATIC", 0, 5, 5, 10, 10);
  HWND pictureBox = CreateChild(canvas, "STATIC", 0, 20, 20, 50, 50);
  AddContainer(record, pictureBox, 0xFAF4E7);
  FindContainer(&record, pictureBox)->SetCanvasAncestor(canvas);
  HWND inPictureBox = CreateChild(pictureBox, "STATIC", 0, 1, 1, 5, 5);
  HWND lonely = CreatePopup(50, 50);
  HWND lonelyChild = CreateChild(lonely, "STATIC", 0, 1, 1, 5, 5);

  struct Case {
    HWND control;
    BackgroundOwnerKind kind;
    SkinnedWindow* record;
    ContainerState* container;
    HWND host;
  };
  ContainerState* boxEntry = FindContainer(&record, box);
  ASSERT_NE(boxEntry, nullptr);
  const Case cases[] = {
      {window, BackgroundOwnerKind::SkinnedWindow, &record, nullptr, nullptr},
      {direct, BackgroundOwnerKind::SkinnedWindow, &record, nullptr, nullptr},
      {box, BackgroundOwnerKind::SkinnedWindow, &record, nullptr, nullptr},
      {inBox, BackgroundOwnerKind::Container, &record, boxEntry, nullptr},
      {canvas, BackgroundOwnerKind::CanvasHost, nullptr, nullptr, canvas},
      {onCanvas, BackgroundOwnerKind::CanvasHost, nullptr, nullptr, canvas},
      {inPictureBox, BackgroundOwnerKind::CanvasHost, nullptr, nullptr, canvas},
      {lonelyChild, BackgroundOwnerKind::None, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const BackgroundOwner owner = FindBackgroundOwner(c.control);
    EXPECT_EQ(owner.kind, c.kind) << &c - cases;
    EXPECT_EQ(owner.record, c.record) << &c - cases;
    EXPECT_EQ(owner.container, c.container) << &c - cases;
    EXPECT_EQ(owner.canvasHost, c.host) << &c - cases;
  }
  EXPECT_EQ(FindSkinnedWindowFor(inPictureBox), &record);
  EXPECT_EQ(FindSkinnedWindowFor(lonelyChild), nullptr);
  ContainerState* pictureBoxEntry = FindContainer(&record, pictureBox);
  ASSERT_NE(pictureBoxEntry, nullptr);
  EXPECT_EQ(pictureBoxEntry->hwnd, pictureBox);
  EXPECT_EQ(FindContainer(&record, lonelyChild), nullptr);
  EXPECT_EQ(FindFilledContainerAncestor(&record, inPictureBox, nullptr), pictureBoxEntry);
  EXPECT_EQ(FindFilledContainerAncestor(&record, inPictureBox, pictureBox), nullptr);
}

TEST_F(ControlBackgroundTest, CanvasHostPictureIsTheBackgroundOfWhatLiesOnIt) {
  HWND window = nullptr;
  SkinnedWindow& record = PatternWindow(&window);
  HWND canvas = CreateChild(window, "STATIC", 0, 300, 40, 200, 200);
  MemorySurface picture(200, 200);
  FillPattern(picture.Dc(), 200, 200);
  FakeCanvas canvasWidget(canvas, FakeCanvas::Role::HostsControls, picture.Dc());
  HWND onCanvas = CreateChild(canvas, "STATIC", 0, 30, 40, 20, 20);
  MemorySurface surface = ComposeControlBackground(onCanvas, RECT{0, 0, 20, 20});
  ASSERT_TRUE(surface);
  EXPECT_EQ(GetPixel(surface.Dc(), 3, 4), PatternAt(33, 44));

  // A tinted box on the canvas tints what lies in it.
  HWND box = CreateChild(canvas, "STATIC", 0, 100, 100, 80, 80);
  AddContainer(record, box, 0x123456);
  HWND inBox = CreateChild(box, "STATIC", 0, 10, 10, 20, 20);
  MemorySurface tinted = ComposeControlBackground(inBox, RECT{0, 0, 20, 20});
  ASSERT_TRUE(tinted);
  EXPECT_EQ(GetPixel(tinted.Dc(), 5, 5), 0x123456u);
}

TEST_F(ControlBackgroundTest, NoSkinnedWindowGivesNoSurfaceAndLeaksNone) {
  HWND lonely = CreatePopup(50, 50);
  HWND child = CreateChild(lonely, "STATIC", 0, 1, 1, 20, 20);
  // Counts the live surfaces first, so that one which was created and then kept after the failed
  // composition would show.
  const size_t before = MemorySurfaceCount();
  EXPECT_FALSE(ComposeControlBackground(child, RECT{0, 0, 20, 20}));
  EXPECT_EQ(MemorySurfaceCount(), before);
}

TEST_F(ControlBackgroundTest, CommitStoresThePictureAndRefreshShowsIt) {
  HWND window = nullptr;
  SkinnedWindow& record = PatternWindow(&window);
  // The composition image starts as the frame picture; give it the pattern too.
  FillPattern(record.Composition().Dc(), 640, 480);
  HWND control = CreateChild(window, "STATIC", 0, 200, 100, 80, 40);
  HWND inner = CreateChild(control, "STATIC", 0, 10, 10, 10, 10);

  MemorySurface image(80, 40);
  RECT all{0, 0, 80, 40};
  UniqueBrush red(CreateSolidBrush(RGB(255, 0, 0)));
  FillRect(image.Dc(), &all, red.get());
  CommitControlImage(control, image.Dc(), true);
  HDC composition = record.Composition().Dc();
  EXPECT_EQ(GetPixel(composition, 200, 100), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(composition, 279, 139), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(composition, 215, 115), PatternAt(215, 115));  // the visible child is kept out
  EXPECT_EQ(GetPixel(composition, 280, 100), PatternAt(280, 100));

  ShowWindow(inner, SW_HIDE);
  RefreshFromComposition(control, false, nullptr);
  const PixelGrid screen = CaptureClient(control);
  EXPECT_EQ(screen.At(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(screen.At(15, 15), PatternAt(215, 115));

  // A control outside every skinned window changes nothing.
  SetParent(control, CreatePopup(100, 100));
  UniqueBrush blue(CreateSolidBrush(RGB(0, 0, 255)));
  FillRect(image.Dc(), &all, blue.get());
  CommitControlImage(control, image.Dc(), true);
  EXPECT_EQ(GetPixel(composition, 200, 100), RGB(255, 0, 0));
}

TEST_F(ControlBackgroundTest, ExcludeChildWindowsClipsChildrenOnlyWithinThePaintedSize) {
  HWND window = nullptr;
  SkinnedWindow& record = PatternWindow(&window);
  HWND box = CreateChild(window, "STATIC", 0, 10, 10, 300, 100);
  ContainerState& entry = AddContainer(record, box, 0xFAF4E7);
  entry.SetPaintedSize(100, entry.PaintedHeight());  // painted before it grew
  CreateChild(box, "STATIC", 0, 50, 20, 130, 30);
  CreateChild(box, "STATIC", 0, 10, 60, 20, 20, WS_EX_TRANSPARENT);
  HWND hidden = CreateChild(box, "STATIC", 0, 200, 60, 20, 20);
  ShowWindow(hidden, SW_HIDE);

  MemorySurface dc(300, 100);
  ASSERT_EQ(ExcludeChildWindows(box, dc.Dc()), dc.Dc());
  EXPECT_FALSE(PtVisible(dc.Dc(), 60, 30));
  EXPECT_FALSE(PtVisible(dc.Dc(), 99, 30));
  EXPECT_TRUE(PtVisible(dc.Dc(), 100, 30));  // past the painted width
  EXPECT_TRUE(PtVisible(dc.Dc(), 15, 65));   // click-through child
  EXPECT_TRUE(PtVisible(dc.Dc(), 205, 65));  // hidden child
  EXPECT_TRUE(PtVisible(dc.Dc(), 40, 30));
}

TEST_F(ControlBackgroundTest, ExcludeChildWindowsOfACanvasWidgetStopsAtItsClientSize) {
  HWND window = CreatePopup(400, 300);
  HWND canvas = CreateChild(window, "STATIC", 0, 10, 10, 100, 60);
  FakeCanvas canvasWidget(canvas, FakeCanvas::Role::PaintsClientArea);
  CreateChild(canvas, "STATIC", 0, 20, 10, 130, 30);
  MemorySurface dc(200, 100);
  ExcludeChildWindows(canvas, dc.Dc());
  EXPECT_FALSE(PtVisible(dc.Dc(), 99, 20));
  EXPECT_TRUE(PtVisible(dc.Dc(), 120, 20));
  EXPECT_TRUE(PtVisible(dc.Dc(), 10, 20));
}

// The visible child covers columns 100 to 149 and rows 100 to 139, with right and bottom edges
// exclusive. An area from (149, 139) shares one pixel with it, whereas one from (150, 140) just
// touches its corner and does not count.
TEST_F(ControlBackgroundTest, AChildCoversAnAreaOnlyWhereAVisibleChildThatIsExcludedLies) {
  struct Case {
    const char* name;
    DWORD parentStyle;
  };
  // The answers must be the same whether or not the parent's style already makes the system clip
  // its children.
  for (const Case& c : {Case{"children drawn over", 0}, Case{"children clipped by style", WS_CLIPCHILDREN}}) {
    HWND window = CreatePopup(400, 300);
    SetWindowLongPtrA(window, GWL_STYLE, GetWindowLongPtrA(window, GWL_STYLE) | c.parentStyle);
    HWND shown = CreateChild(window, "STATIC", 0, 100, 100, 50, 40);
    ASSERT_NE(nullptr, CreateChild(shown, "STATIC", 0, 5, 5, 10, 10));
    CreateChild(window, "STATIC", 0, 10, 200, 30, 30, WS_EX_TRANSPARENT);
    HWND hidden = CreateChild(window, "STATIC", 0, 300, 20, 40, 40);
    ShowWindow(hidden, SW_HIDE);
    struct Area {
      RECT rect;
      bool over;
    };
    for (const Area& a : {Area{RECT{0, 0, 60, 60}, false}, Area{RECT{140, 130, 160, 150}, true},
                          Area{RECT{149, 139, 151, 141}, true}, Area{RECT{150, 140, 200, 200}, false},
                          Area{RECT{310, 30, 320, 40}, false}, Area{RECT{0, 0, 400, 300}, true}}) {
      EXPECT_EQ(a.over, ChildWindowOver(window, a.rect))
          << c.name << ": " << a.rect.left << "," << a.rect.top << "-" << a.rect.right << "," << a.rect.bottom;
    }
    // Inside the area the DC is clipped exactly as the walk through the children clips it
    // (click-through children are never clipped out).
    HDC walked = ExcludeChildWindows(window, nullptr);
    // The three areas lie away from the children, across the visible child and over the
    // click-through one.
    for (const RECT& area : {RECT{0, 0, 60, 60}, RECT{90, 90, 200, 200}, RECT{0, 190, 60, 240}}) {
      HDC dc = GetDC(window);
      ASSERT_NE(nullptr, dc);
      ExcludeChildWindowsOver(window, area, dc);
      for (int y = area.top; y < area.bottom; y += 3) {
        for (int x = area.left; x < area.right; x += 3) {
          // Both sides are turned to the same question, whether the pixel can be drawn; sampling
          // every third pixel keeps the number of calls down.
          ASSERT_EQ(PtVisible(walked, x, y), PtVisible(dc, x, y)) << c.name << " at " << x << "," << y;
        }
      }
      ReleaseDC(window, dc);
    }
    ReleaseDC(window, walked);
  }
}

TEST_F(ControlBackgroundTest, SiblingsAboveAreKeptOutAsClipSiblingsWould) {
  HWND window = CreatePopup(300, 200);
  // Children are created below the ones before them.
  CreateChild(window, "STATIC", 0, 0, 0, 40, 40);
  HWND hidden = CreateChild(window, "STATIC", 0, 100, 0, 40, 40);
  ShowWindow(hidden, SW_HIDE);
  HWND target = CreateChild(window, "STATIC", 0, 20, 20, 200, 100);
  CreateChild(window, "STATIC", 0, 150, 50, 40, 40);
  // The target starts at (20, 20), so the first sibling covers its top left 20 x 20 pixels, the
  // hidden one would cover 80 to 119 across, and the later one starts at (130, 30).
  HDC dc = GetDC(target);
  ExcludeSiblingsAbove(target, dc);
  struct Spot {
    const char* what;
    int x, y;  // in the target's client area
    bool visible;
  };
  for (const Spot& s :
       {Spot{"under the sibling above", 5, 5, false}, Spot{"beside it", 30, 30, true},
        Spot{"under the hidden sibling above", 90, 5, true}, Spot{"under the sibling below", 140, 40, true}}) {
    EXPECT_EQ(s.visible, PtVisible(dc, s.x, s.y) != FALSE) << s.what;
  }
  ReleaseDC(target, dc);
  // Siblings of a kept class stay in.
  dc = GetDC(target);
  // A fresh DC is needed, since exclusions add up on the old one. The class given here keeps its
  // windows drawable, so (5, 5) can be painted again.
  ExcludeSiblingsAbove(target, dc, "Static");
  EXPECT_TRUE(PtVisible(dc, 5, 5));
  ReleaseDC(target, dc);
  // Null for both the window and the DC has to be accepted; there is nothing to check but that the
  // call returns.
  ExcludeSiblingsAbove(nullptr, nullptr);
}

TEST_F(ControlBackgroundTest, RefreshExclusionSkipsSkinnedControlsButEdits) {
  HWND window = CreatePopup(300, 200);
  HWND plain = CreateChild(window, "STATIC", 0, 0, 0, 20, 20);
  HWND skinned = CreateChild(window, "STATIC", 0, 50, 0, 20, 20);
  HWND skinnedEdit = CreateChild(window, "EDIT", 0, 100, 0, 20, 20);
  // This property marks a control as skinned. The refresh draws over such a control, except for an
  // edit, which stays clipped out like a plain one.
  WriteProp(skinned, prop::kOwnerId, 1);
  WriteProp(skinnedEdit, prop::kOwnerId, 1);
  (void)plain;
  MemorySurface dc(300, 200);
  ExcludeChildWindowsForRefresh(window, dc.Dc());
  EXPECT_FALSE(PtVisible(dc.Dc(), 5, 5));
  EXPECT_TRUE(PtVisible(dc.Dc(), 55, 5));
  EXPECT_FALSE(PtVisible(dc.Dc(), 105, 5));
}

TEST_F(ControlBackgroundTest, RectanglesRelativeToTheSkinnedWindow) {
  HWND window = nullptr;
  PatternWindow(&window);
  HWND box = CreateChild(window, "STATIC", 0, 30, 40, 200, 150);
  HWND edit = CreateChild(box, "STATIC", WS_BORDER | WS_VSCROLL, 10, 20, 100, 60);
  // The nested offsets add up: 30 + 10 = 40 and 40 + 20 = 60, with the border included in the 100
  // x 60.
  const RECT outer = ControlRectInWindow(edit);
  EXPECT_EQ(outer.left, 40);
  EXPECT_EQ(outer.top, 60);
  EXPECT_EQ(outer.right, 140);
  EXPECT_EQ(outer.bottom, 120);
  const RECT inner = ClientRectInWindow(edit);
  EXPECT_EQ(inner.left, 41);  // inside the one-pixel border, scroll bar included
  EXPECT_EQ(inner.top, 61);
  EXPECT_EQ(inner.right, 139);
  EXPECT_EQ(inner.bottom, 119);
  const RECT inBox = RectRelativeTo(box, edit);
  EXPECT_EQ(inBox.left, 10);
  EXPECT_EQ(inBox.top, 20);
  // This one is relative to the direct parent, so the bottom is 20 + 60 = 80 and the box's own
  // place does not count.
  const RECT child = ChildRectInParent(edit);
  EXPECT_EQ(child.left, 10);
  EXPECT_EQ(child.bottom, 80);
  // The skinned window relative to itself gives an empty rectangle, not its full size, so callers
  // cannot use this to measure the window.
  const RECT self = ControlRectInWindow(window);
  EXPECT_EQ(self.right - self.left, 0);
  EXPECT_EQ(self.bottom, 0);
}

// Corners are held between 1 and 100: 0 and -3 give the path of 1, and 150 gives that of 100.
TEST_F(ControlBackgroundTest, EvenRoundedRectangleClampsTheCorner) {
  auto points = [](int corner) {
    GraphicsPath path(0);
    AddEvenRoundedRectangle(path, 2, 3, 50, 40, corner);
    return path.Points();
  };
  const auto one = points(1);
  ASSERT_FALSE(one.empty());
  // Exact comparison of floats works here because equal corners go through the same arithmetic.
  auto same = [](const std::vector<PointF>& a, const std::vector<PointF>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
    }
    return true;
  };
  EXPECT_TRUE(same(points(0), one));
  EXPECT_TRUE(same(points(-3), one));
  EXPECT_TRUE(same(points(150), points(100)));
  GraphicsPath path(0);
  ASSERT_TRUE(AddEvenRoundedRectangle(path, 2, 3, 50, 40, 10));
  // Rounding the corners must not move the outer edges, so the bounds are still the given position
  // and size, up to float error.
  const RectF bounds = path.WorldBounds();
  EXPECT_NEAR(bounds.x, 2, 0.01);
  EXPECT_NEAR(bounds.y, 3, 0.01);
  EXPECT_NEAR(bounds.width, 50, 0.01);
  EXPECT_NEAR(bounds.height, 40, 0.01);
}

TEST_F(ControlBackgroundTest, GlowTextDrawsTheTextOverASoftHalo) {
  // The halo is made at a reduced size, 100 / 4 = 25 by 20 / 4 = 5. A factor of 0 leaves the size
  // as it is instead of dividing by it.
  const SIZE small = GlowHaloSize(100, 20, 4);
  EXPECT_EQ(small.cx, 25);
  EXPECT_EQ(small.cy, 5);
  EXPECT_EQ(GlowHaloSize(100, 20, 0).cx, 100);

  MemorySurface surface(120, 40);
  {
    // The scope ends the graphics object before the surface is captured.
    Graphics g(surface.Dc());
    GlowTextOptions options;
    options.size = 16;
    // Colours have red in the low byte, so 0x0000FF is a red halo behind white text, on a surface
    // that starts out black.
    DrawGlowText(g, "国国国", RectF{10, 10, 100, 20}, 0xFFFFFF, 0x0000FF, options);
  }
  const PixelGrid grid = CaptureDc(surface.Dc(), 0, 0, 120, 40);
  int white = 0;
  int halo = 0;
  for (COLORREF p : grid.pixels) {
    if (GetRValue(p) > 220 && GetGValue(p) > 220 && GetBValue(p) > 220) ++white;
    // A halo pixel is one where red is clearly present and more than twice as strong as green; the
    // white of the text and the black around it both fail that.
    if (GetRValue(p) > 30 && GetGValue(p) < GetRValue(p) / 2) ++halo;
  }
  EXPECT_GT(white, 30);
  EXPECT_GT(halo, 60);
  // Nothing far from the text.
  EXPECT_EQ(grid.At(115, 38), 0x000000u);
}

TEST_F(ControlBackgroundTest, ControlFontOrTheDefault) {
  HWND window = CreatePopup(200, 100);
  HWND plain = CreateChild(window, "STATIC", 0, 0, 0, 50, 20);
  // The control was never sent a font, so the fixed default comes back: size 12 and no style bits.
  const ControlFont none = ReadControlFont(plain);
  EXPECT_EQ(none.family, "宋体");
  EXPECT_EQ(none.size, 12);
  EXPECT_EQ(none.style, 0);

  UniqueFont font(CreateFontA(-16, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, GB2312_CHARSET, 0, 0, 0, 0, "宋体"));
  HWND withFont = CreateChild(window, "STATIC", 0, 0, 30, 50, 20);
  SendMessageA(withFont, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
  const ControlFont read = ReadControlFont(withFont);
  EXPECT_FALSE(read.family.empty());
  // Bit 0 of the style is bold, matching the FW_BOLD font that was set.
  EXPECT_EQ(read.style & 1, 1);
  EXPECT_GT(read.size, 0);
  // The control goes before the font does, because the font is deleted at the end of this test
  // while the window would still refer to it.
  DestroyWindow(withFont);
}

TEST_F(ControlBackgroundTest, BackgroundBitmapWashesTheComposedBackground) {
  HWND window = nullptr;
  PatternWindow(&window);
  HWND list = CreateChild(window, "LISTBOX", WS_BORDER, 100, 100, 80, 60);
  // The function returns a bitmap that the caller has to delete, which the wrapper takes care of.
  UniqueBitmap bitmap(ControlBackgroundBitmap(list));
  ASSERT_TRUE(bitmap);
  BITMAP info{};
  GetObjectA(bitmap.get(), sizeof info, &info);
  RECT client{};
  GetClientRect(list, &client);
  EXPECT_EQ(info.bmWidth, client.right);
  EXPECT_EQ(info.bmHeight, client.bottom);
  UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  SelectObjectScope select(dc.get(), bitmap.get());
  // The one-pixel border shifts the client area, so (5, 5) is window pixel 100 + 1 + 5 = 106.
  // White at alpha 160 lifts a channel of 106 to 199; a difference of 2 is allowed for rounding.
  EXPECT_LE(ChannelDistance(GetPixel(dc.get(), 5, 5), Blend(PatternAt(106, 106), 0xFFFFFF, 160)), 2);

  HWND lonely = CreatePopup(60, 40);
  UniqueBitmap plain(ControlBackgroundBitmap(lonely));
  ASSERT_TRUE(plain);
  UniqueMemoryDc plainDc(CreateCompatibleDC(nullptr));
  SelectObjectScope selectPlain(plainDc.get(), plain.get());
  // Outside a skinned window there is still a bitmap: a faint colour over white. Its red channel
  // comes to (51 * 30 + 255 * 225) / 255 = 231.
  EXPECT_LE(ChannelDistance(GetPixel(plainDc.get(), 5, 5), Blend(0xFFFFFF, 0xB57933, 30)), 2);
}

}  // namespace
}  // namespace corvelle::test
