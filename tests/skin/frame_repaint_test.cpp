// Full repaints that follow each other: kept surfaces, cached pictures and the
// frame's outline must give the same picture as a first repaint.
#include <gtest/gtest.h>
#include <windows.h>

#include "frame_paint_fixture.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "graphics/image.h"
#include "skin/frame_painter.h"
#include "skin/surface_graphics.h"

namespace corvelle::test {
namespace {

// These tests paint a skinned popup several times through PaintSkinWindow and compare what its
// memory surfaces hold, pixel for pixel, with an earlier paint, an independently drawn reference
// or the paint of a fresh window. Between paints a test changes one kind of state: the device
// contexts, the window size, the pictures, the window region or the record's look. A result left
// over from the previous paint therefore shows as a wrong pixel, size or shape. The last argument
// of PaintSkinWindow decides whether the window itself is updated too or only the surfaces, and
// reading the surfaces needs a finished paint first.
struct Surfaces {
  PixelGrid back;
  PixelGrid composition;
  PixelGrid title;
  PixelGrid status;
};

Surfaces CaptureSurfaces(const SkinnedWindow& record, int width, int height) {
  return Surfaces{
      CaptureDc(record.BackBuffer().Dc(), 0, 0, width, height),
      CaptureDc(record.Composition().Dc(), 0, 0, width, height),
      CaptureDc(record.Title().Ground().Dc(), 0, 0, width, record.Title().Height()),
      CaptureDc(record.Status().Ground().Dc(), 0, 0, record.Status().Rect().width, record.Status().Rect().height)};
}

// Reads the size from the bitmap itself and not from the record's layout. A missing bitmap or a
// failed query gives 0 x 0, which fails the caller's size check.
SIZE SurfaceSize(const MemorySurface& surface) {
  BITMAP info{};
  HBITMAP bitmap = surface.Bitmap();
  if (bitmap == nullptr || GetObjectA(bitmap, sizeof info, &info) != static_cast<int>(sizeof info)) return SIZE{};
  return SIZE{info.bmWidth, info.bmHeight};
}

// What a careless user of a surface may leave behind: scribbles, a clip
// region and a moved origin.
void Disturb(HDC dc) {
  // The fill has to come before the clip and the origin. Afterwards it would reach only the 10 x
  // 10 pixel clip region and leave the old picture in place.
  RECT all{0, 0, 2000, 2000};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  UniqueRegion clip(CreateRectRgn(10, 10, 20, 20));
  // SelectClipRgn works with a copy, so the region may be deleted when this function returns while
  // the clip stays in force.
  SelectClipRgn(dc, clip.get());
  SetViewportOrgEx(dc, 7, 5, nullptr);
}

// A COLORREF keeps blue in the high byte: this is red 0x33, green 0x79, blue 0xB5. It is the
// colour expected when neither the record nor the engine holds a picture.
constexpr COLORREF kBackdrop = 0xB57933;

using FrameRepaintTest = FramePaintTest;

TEST_F(FrameRepaintTest, RepaintAtTheSameSizeDrawsTheSamePictureIntoTheSameSurfaces) {
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window, {}, {-1, 120});
  SetWindowTextA(window, "淘宝天猫店铺优惠券发放工具");
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
  const Surfaces first = CaptureSurfaces(record, kWidth, kHeight);
  const HDC dcs[4] = {record.BackBuffer().Dc(), record.Composition().Dc(), record.Title().Ground().Dc(),
                      record.Status().Ground().Dc()};
  for (HDC dc : dcs) Disturb(dc);

  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
  EXPECT_EQ(record.BackBuffer().Dc(), dcs[0]);
  EXPECT_EQ(record.Composition().Dc(), dcs[1]);
  EXPECT_EQ(GetPropA(window, "CK_Ggcj"), reinterpret_cast<HANDLE>(dcs[1]));
  const Surfaces second = CaptureSurfaces(record, kWidth, kHeight);
  EXPECT_TRUE(second.back.pixels == first.back.pixels);
  EXPECT_TRUE(second.composition.pixels == first.composition.pixels);
  EXPECT_TRUE(second.title.pixels == first.title.pixels);
  EXPECT_TRUE(second.status.pixels == first.status.pixels);
}

TEST_F(FrameRepaintTest, RepaintAfterAResizeGetsSurfacesOfTheNewSize) {
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window);
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
  struct Case {
    int width;
    int height;
  };
  for (const Case c : {Case{kWidth + 40, kHeight + 20}, Case{kWidth - 300, kHeight - 200}, Case{kWidth, kHeight}}) {
    SetWindowPos(window, nullptr, 0, 0, c.width, c.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(LayoutCaptionButtons(&record));
    ASSERT_TRUE(LayoutStatusBar(&record));
    ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
    for (const MemorySurface* surface : {&record.BackBuffer(), &record.Composition()}) {
      const SIZE size = SurfaceSize(*surface);
      EXPECT_EQ(size.cx, c.width);
      EXPECT_EQ(size.cy, c.height);
    }
    EXPECT_EQ(SurfaceSize(record.Title().Ground()).cx, c.width);
    EXPECT_EQ(SurfaceSize(record.Status().Ground()).cx, c.width - 6);
    // The outline follows the new edges; the body fills the rest.
    const PixelGrid back = CaptureDc(record.BackBuffer().Dc(), 0, 0, c.width, c.height);
    const COLORREF body = 0x00E080;
    EXPECT_NE(back.At(c.width - 1, c.height / 2), body) << c.width;
    EXPECT_NE(back.At(c.width / 2, c.height - 1), body) << c.width;
    EXPECT_EQ(back.At(c.width - 3, c.height / 2), body) << c.width;
    EXPECT_EQ(back.At(c.width / 2, c.height - 3), body) << c.width;
  }
}

TEST_F(FrameRepaintTest, FrameOutlinesAreThoseOfTheWholeRoundedPaths) {
  struct Case {
    int width;
    int height;
    bool shadow;
  };
  const Case cases[] = {{kWidth, kHeight, false}, {kWidth + 1, kHeight + 1, true},
                        {300, 40, false},         {40, 300, false},
                        {33, 33, false},          {20, 12, true}};
  constexpr COLORREF kBody = 0x4080C0;
  for (const Case& c : cases) {
    HWND window = CreatePopup(c.width, c.height);
    HWND shadow = c.shadow ? CreatePopup(20, 20) : nullptr;
    SkinnedWindow& record = AddRecord(window, [shadow](SkinnedWindow& r) {
      r.Shadow().Attach(r.Window(), shadow);
      r.Look().bodyColour = kBody;
      r.Title().SetShowsText(false);
      r.Caption().Clear();
      r.Status().SetHeight(0);
      r.Status().ClearItems();
    });
    ASSERT_TRUE(PaintSkinWindow(&record, nullptr, false));

    // The same outlines drawn as whole paths over the whole body.
    MemorySurface reference(c.width, c.height);
    RECT all{0, 0, c.width, c.height};
    UniqueBrush body(CreateSolidBrush(kBody));
    FillRect(reference.Dc(), &all, body.get());
    {
      SurfaceGraphics surface(reference.Dc());
      GraphicsPath outer(0);
      AddRoundedRectangle(outer, 0, 0, static_cast<float>(c.width - 1), static_cast<float>(c.height - 1), 7);
      surface.Get().DrawPath(Pen(ToArgb(0x000000, 155), 1.0f), outer);
      if (!c.shadow) {
        GraphicsPath inner(0);
        AddRoundedRectangle(inner, 1, 1, static_cast<float>(c.width - 3), static_cast<float>(c.height - 3), 6);
        surface.Get().DrawPath(Pen(ToArgb(0xFFFFFF, 140), 1.0f), inner);
      }
    }
    const PixelGrid expected = CaptureDc(reference.Dc(), 0, 0, c.width, c.height);
    const PixelGrid back = CaptureDc(record.BackBuffer().Dc(), 0, 0, c.width, c.height);
    int differing = 0;
    for (size_t i = 0; i < back.pixels.size(); ++i) differing += back.pixels[i] != expected.pixels[i] ? 1 : 0;
    EXPECT_EQ(differing, 0) << c.width << "x" << c.height;
    EXPECT_NE(back.At(0, c.height / 2), kBody);
  }
}

TEST_F(FrameRepaintTest, RepaintsDrawThePicturesTheRecordHoldsNow) {
  const PngBytes red = SolidPng(40, 40, 0xFFFF0000);
  const PngBytes blue = SolidPng(40, 40, 0xFF0000FF);
  const PngBytes green = SolidPng(40, 40, 0xFF00FF00);
  const PngBytes magenta = SolidPng(26, 18, 0xFFFF00FF);
  ASSERT_FALSE(red.empty() || blue.empty() || green.empty() || magenta.empty());
  SkinEngine().backdropMode = 2;  // centred
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window, [](SkinnedWindow& r) { r.Look().bodyColour = -1; });
  const CaptionButton& minimise = *record.Caption().At(1);
  const POINT glyph{static_cast<int>(minimise.rect.x) + 12, record.Caption().Band().top + 10};
  auto repaint = [&] {
    EXPECT_TRUE(PaintSkinWindow(&record, nullptr, false));
    return CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
  };

  SkinEngine().backdropImage = red;
  EXPECT_EQ(repaint().At(kWidth / 2, kHeight / 2), RGB(255, 0, 0));
  SkinEngine().backdropImage = blue;
  EXPECT_EQ(repaint().At(kWidth / 2, kHeight / 2), RGB(0, 0, 255));
  record.Look().backdropImage = green;
  record.Look().backdropMode = 2;
  EXPECT_EQ(repaint().At(kWidth / 2, kHeight / 2), RGB(0, 255, 0));
  record.Look().backdropImage.clear();
  EXPECT_EQ(repaint().At(kWidth / 2, kHeight / 2), RGB(0, 0, 255));
  SkinEngine().backdropImage.clear();
  EXPECT_EQ(repaint().At(kWidth / 2, kHeight / 2), kBackdrop);

  const COLORREF plainGlyph = repaint().At(glyph.x, glyph.y);
  record.Caption().SetGlyph(1, magenta);
  const COLORREF magentaGlyph = repaint().At(glyph.x, glyph.y);
  EXPECT_NE(magentaGlyph, plainGlyph);
  EXPECT_GT(GetRValue(magentaGlyph), GetGValue(magentaGlyph) + 100);
  EXPECT_GT(GetBValue(magentaGlyph), GetGValue(magentaGlyph) + 100);
  record.Caption().SetGlyph(1, PngBytes{1, 2, 3});  // does not decode: no glyph
  EXPECT_NE(repaint().At(glyph.x, glyph.y), magentaGlyph);
}

TEST_F(FrameRepaintTest, EveryRepaintToTheScreenLeavesTheWindowWithItsRoundedShape) {
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window);
  // Corners cut off, the rest of the client area inside.
  auto rounded = [window](int width, int height) {
    UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
    if (GetWindowRgn(window, region.get()) == ERROR) return false;
    for (POINT corner : {POINT{0, 0}, POINT{width - 1, 0}, POINT{0, height - 1}, POINT{width - 1, height - 1}}) {
      if (PtInRegion(region.get(), corner.x, corner.y)) return false;
    }
    for (POINT inside : {POINT{3, 3}, POINT{width - 4, 3}, POINT{width / 2, 0}, POINT{0, height / 2},
                         POINT{width - 1, height / 2}, POINT{width / 2, height - 1}, POINT{width - 4, height - 4}}) {
      if (!PtInRegion(region.get(), inside.x, inside.y)) return false;
    }
    return true;
  };
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
  EXPECT_TRUE(rounded(kWidth, kHeight));
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
  EXPECT_TRUE(rounded(kWidth, kHeight));

  // A shape taken away or changed by someone else comes back.
  SetWindowRgn(window, nullptr, TRUE);
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
  EXPECT_TRUE(rounded(kWidth, kHeight));
  SetWindowRgn(window, CreateRectRgn(0, 0, 100, 100), TRUE);
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
  EXPECT_TRUE(rounded(kWidth, kHeight));

  // A new size gets a new shape, for both a smaller and a larger window; a
  // repaint into the surfaces only leaves the shape alone.
  for (const SIZE size : {SIZE{kWidth - 100, kHeight - 50}, SIZE{kWidth + 20, kHeight + 10}}) {
    SetWindowPos(window, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(PaintSkinWindow(&record, nullptr, false));
    EXPECT_FALSE(rounded(size.cx, size.cy));
    ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
    EXPECT_TRUE(rounded(size.cx, size.cy)) << size.cx;
  }
}

TEST_F(FrameRepaintTest, RepaintAfterChangesDrawsWhatAFirstPaintOfTheChangedWindowDraws) {
  auto glowing = [](SkinnedWindow& r) {
    r.Status().SetStyle(GlowingStatusStyle());
    r.Status().SetItemText(1, "欢迎使用本软件");
    r.Status().SetItemText(2, "技术支持");
  };
  auto changed = [](SkinnedWindow& r) {
    StatusTextStyle style = r.Status().Style();
    style.glowColour = 0x3344FF;
    r.Status().SetStyle(style);
    r.Status().SetItemText(1, "改变了");
    r.Status().SetItemPicture(2, SolidPng(12, 12, 0xFF00FF00));
    r.Look().bodyColour = 0x404040;
    r.Placement().SetMaximised(true);
  };
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window, glowing, {-1, 200});
  SetWindowTextA(window, "标题一");
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
  changed(record);
  SetWindowTextA(window, "标题二");
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));

  HWND fresh = CreatePopup();
  SkinnedWindow& freshRecord = AddRecord(fresh,
                                         [&](SkinnedWindow& r) {
                                           glowing(r);
                                           changed(r);
                                         },
                                         {-1, 200});
  SetWindowTextA(fresh, "标题二");
  ASSERT_TRUE(PaintSkinWindow(&freshRecord, nullptr, true));

  const Surfaces repainted = CaptureSurfaces(record, kWidth, kHeight);
  const Surfaces first = CaptureSurfaces(freshRecord, kWidth, kHeight);
  EXPECT_TRUE(repainted.back.pixels == first.back.pixels);
  EXPECT_TRUE(repainted.title.pixels == first.title.pixels);
  EXPECT_TRUE(repainted.status.pixels == first.status.pixels);
}

}  // namespace
}  // namespace corvelle::test
