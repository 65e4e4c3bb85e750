// Full repaints that follow each other: kept surfaces, cached pictures and the
// frame's outline must give the same picture as a first repaint.
#include <gtest/gtest.h>
#include <windows.h>

#include "frame_paint_fixture.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "skin/frame_painter.h"

namespace corvelle::test {
namespace {

struct Surfaces {
  PixelGrid back;
  PixelGrid composition;
  PixelGrid title;
  PixelGrid status;
};

Surfaces CaptureSurfaces(const SkinRecord& record, int width, int height) {
  return Surfaces{Capture(record.backBuffer.Get(), 0, 0, width, height),
                  Capture(record.backgroundCopy.Get(), 0, 0, width, height),
                  Capture(record.titleCache.Get(), 0, 0, width, record.titleHeight),
                  Capture(record.statusCache.Get(), 0, 0, record.statusRect.width, record.statusRect.height)};
}

SIZE SurfaceSize(HDC dc) {
  BITMAP info{};
  HBITMAP bitmap = MemorySurfaceBitmap(dc);
  if (bitmap == nullptr || GetObjectA(bitmap, sizeof info, &info) != static_cast<int>(sizeof info)) return SIZE{};
  return SIZE{info.bmWidth, info.bmHeight};
}

// What a careless user of a surface may leave behind: scribbles, a clip
// region and a moved origin.
void Disturb(HDC dc) {
  RECT all{0, 0, 2000, 2000};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  UniqueRegion clip(CreateRectRgn(10, 10, 20, 20));
  SelectClipRgn(dc, clip.get());
  SetViewportOrgEx(dc, 7, 5, nullptr);
}

using FrameRepaintTest = FramePaintTest;

TEST_F(FrameRepaintTest, RepaintAtTheSameSizeDrawsTheSamePictureIntoTheSameSurfaces) {
  HWND window = CreatePopup();
  const int index = AddRecord(window, {}, {-1, 120});
  SetWindowTextA(window, "淘宝天猫店铺优惠券发放工具");
  ASSERT_TRUE(PaintSkinWindow(index, nullptr, true));
  SkinRecord& record = Record(index);
  const Surfaces first = CaptureSurfaces(record, kWidth, kHeight);
  const HDC dcs[4] = {record.backBuffer.Get(), record.backgroundCopy.Get(), record.titleCache.Get(),
                      record.statusCache.Get()};
  for (HDC dc : dcs) Disturb(dc);

  ASSERT_TRUE(PaintSkinWindow(index, nullptr, true));
  EXPECT_EQ(record.backBuffer.Get(), dcs[0]);
  EXPECT_EQ(record.backgroundCopy.Get(), dcs[1]);
  EXPECT_EQ(GetPropA(window, "CK_Ggcj"), reinterpret_cast<HANDLE>(dcs[1]));
  const Surfaces second = CaptureSurfaces(record, kWidth, kHeight);
  EXPECT_TRUE(second.back.pixels == first.back.pixels);
  EXPECT_TRUE(second.composition.pixels == first.composition.pixels);
  EXPECT_TRUE(second.title.pixels == first.title.pixels);
  EXPECT_TRUE(second.status.pixels == first.status.pixels);
}

TEST_F(FrameRepaintTest, RepaintAfterAResizeGetsSurfacesOfTheNewSize) {
  HWND window = CreatePopup();
  const int index = AddRecord(window);
  ASSERT_TRUE(PaintSkinWindow(index, nullptr, true));
  struct Case {
    int width;
    int height;
  };
  for (const Case c : {Case{kWidth + 40, kHeight + 20}, Case{kWidth - 300, kHeight - 200}, Case{kWidth, kHeight}}) {
    SetWindowPos(window, nullptr, 0, 0, c.width, c.height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(LayoutCaptionButtons(index));
    ASSERT_TRUE(LayoutStatusBar(index));
    ASSERT_TRUE(PaintSkinWindow(index, nullptr, true));
    const SkinRecord& record = Record(index);
    for (HDC dc : {record.backBuffer.Get(), record.backgroundCopy.Get()}) {
      const SIZE size = SurfaceSize(dc);
      EXPECT_EQ(size.cx, c.width);
      EXPECT_EQ(size.cy, c.height);
    }
    EXPECT_EQ(SurfaceSize(record.titleCache.Get()).cx, c.width);
    EXPECT_EQ(SurfaceSize(record.statusCache.Get()).cx, c.width - 6);
    // The outline follows the new edges; the body fills the rest.
    const PixelGrid back = Capture(record.backBuffer.Get(), 0, 0, c.width, c.height);
    const COLORREF body = 0x00E080;
    EXPECT_NE(back.At(c.width - 1, c.height / 2), body) << c.width;
    EXPECT_NE(back.At(c.width / 2, c.height - 1), body) << c.width;
    EXPECT_EQ(back.At(c.width - 3, c.height / 2), body) << c.width;
    EXPECT_EQ(back.At(c.width / 2, c.height - 3), body) << c.width;
  }
}

}  // namespace
}  // namespace corvelle::test
