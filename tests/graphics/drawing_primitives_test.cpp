// Memory surfaces, colour conversion, rounded rectangles,
// text measuring, layered style.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "graphics/assets.h"
#include "graphics/drawing_primitives.h"
#include "graphics/image.h"
#include "graphics_test_util.h"

namespace corvelle {
namespace {

using test::DibPixel;

// A COLORREF holds red in its low byte and an Argb holds blue there, so RGB(0x11, 0x22, 0x33),
// which is 0x00332211, must come out as 0x112233 under the alpha byte. The grey-free colours in
// the table make a missing swap show.
TEST(ToArgb, SwapsRedAndBlueAndSetsAlpha) {
  struct Case {
    COLORREF colour;
    unsigned alpha;
    Argb expected;
  };
  const Case cases[] = {
      {RGB(0x11, 0x22, 0x33), 255, 0xFF112233},
      {RGB(0x11, 0x22, 0x33), 128, 0x80112233},
      {0xAB332211, 255, 0xFF112233},  // the colour's own top byte is ignored
      {0x00FF00FF, 255, 0xFFFF00FF},
      {0, 0, 0},
      {0x00FFFFFF, 0, 0x00FFFFFF},
  };
  for (const Case& c : cases) EXPECT_EQ(c.expected, ToArgb(c.colour, c.alpha)) << std::hex << c.colour;
  // With no alpha argument the result is opaque. Pure blue is 0x00FF0000 as a COLORREF and ends up
  // with FF in the low byte.
  EXPECT_EQ(0xFF0000FFu, ToArgb(RGB(0, 0, 255)));
}

// Start and end points of the four arcs, read from the path.
struct Arc {
  PointF start, end;
};

// GDI+ stores an arc of up to 90° as one Bézier curve of four points: start, two control points,
// end. Stepping by four and taking the first and last of each group therefore gives the arc's
// ends. This holds only while the path has nothing but such arcs, which the caller checks through
// the point count; a trailing group of fewer than four points is dropped.
std::vector<Arc> ArcsOf(GraphicsPath& path) {
  const std::vector<PointF> points = path.Points();
  std::vector<Arc> arcs;
  for (std::size_t i = 0; i + 3 < points.size(); i += 4) arcs.push_back(Arc{points[i], points[i + 3]});
  return arcs;
}

// The points went through float trigonometry inside the library, so they are compared within a
// thousandth of a unit instead of exactly.
void ExpectPoint(const PointF& expected, const PointF& actual, const char* what) {
  EXPECT_NEAR(expected.x, actual.x, 1e-3) << what;
  EXPECT_NEAR(expected.y, actual.y, 1e-3) << what;
}

TEST(AddRoundedRectangle, ClampsTheCornerAndPlacesTheFourArcSquares) {
  struct Case {
    int given;
    float used;
  };
  // The corner value is held between 1 and 100: 0 and -5 are used as 1, 150 as 100, and 12 stays
  // 12. The value used is the side of the arc's square, so the corner radius is half of it.
  const Case cases[] = {{0, 1}, {-5, 1}, {1, 1}, {12, 12}, {100, 100}, {150, 100}};
  const float x = 10, y = 20, w = 300, h = 250;
  // Right and bottom edges, here 310 and 270. The expected points below are all measured from
  // these or from x and y.
  const float R = x + w, B = y + h;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    GraphicsPath path(0);
    EXPECT_TRUE(AddRoundedRectangle(path, x, y, w, h, c.given));
    const std::vector<unsigned char> types = path.Types();
    // Four arcs of four points each. Joining lines add no points of their own, since each runs
    // from one arc's end to the next arc's start. This is asserted first because ArcsOf relies on
    // it.
    ASSERT_EQ(16u, types.size());
    EXPECT_EQ(0x80, types.back() & 0x80);  // closed
    const std::vector<Arc> arcs = ArcsOf(path);
    ASSERT_EQ(4u, arcs.size());
    const float d = c.used;
    // Top-right: square (R-d, y, d, d) from 270° for 90°.
    ExpectPoint({R - d / 2, y}, arcs[0].start, "top-right start");
    ExpectPoint({R, y + d / 2}, arcs[0].end, "top-right end");
    // Bottom-right: square (R-d-1, B-d-1, d+1, d+1) from 0°.
    const float e = d + 1;
    // This square is one unit larger but also starts one unit earlier, so it still ends on the
    // right and bottom edges. For d = 12 it starts at (297, 257) with side 13 and reaches (310,
    // 270); the arc begins halfway down it, at y = 263.5.
    ExpectPoint({R, B - d - 1 + e / 2}, arcs[1].start, "bottom-right start");
    ExpectPoint({R - d - 1 + e / 2, B}, arcs[1].end, "bottom-right end");
    // Bottom-left: square (x, B-d, d, d) from 90°.
    ExpectPoint({x + d / 2, B}, arcs[2].start, "bottom-left start");
    ExpectPoint({x, B - d / 2}, arcs[2].end, "bottom-left end");
    // Top-left: square (x, y, d, d) from 180°.
    ExpectPoint({x, y + d / 2}, arcs[3].start, "top-left start");
    ExpectPoint({x + d / 2, y}, arcs[3].end, "top-left end");
  }
}

TEST(AddRoundedRectangle, FillCoversTheInsideAndLeavesTheCornersOut) {
  MemorySurface surface(60, 60);
  Graphics graphics(surface.Dc());
  GraphicsPath path(0);
  // The shape covers pixels 5 to 54 both ways, and a corner value of 20 gives a radius of about
  // 10.
  AddRoundedRectangle(path, 5, 5, 50, 50, 20);
  SolidBrush red(0xFFFF0000);
  graphics.FillPath(red, path);
  // GDI+ may hold drawing back, so it is flushed before the bits are read directly.
  graphics.Flush();
  EXPECT_EQ(0xFFFF0000u, DibPixel(surface.Dc(), 30, 30));
  // A new surface is all zero, so 0 means that the fill never touched the pixel. (5, 5) and (54,
  // 54) are the outermost corner pixels, cut off by the arcs, while (30, 6) lies just under the
  // straight top edge between two arcs.
  EXPECT_EQ(0u, DibPixel(surface.Dc(), 5, 5));
  EXPECT_EQ(0u, DibPixel(surface.Dc(), 54, 54));
  EXPECT_EQ(0xFFFF0000u, DibPixel(surface.Dc(), 30, 6));
}

// Gives the first of these families that the library can open, or an empty string when none is
// installed. Callers assert on the empty result, because without a real font the measurements
// would only show the fallback width.
std::string AnyInstalledFamily() {
  for (const char* name : {"Tahoma", "宋体", "SimSun", "Arial"}) {
    FontFamily family;
    if (family.Create(name)) return name;
  }
  return std::string();
}

TEST(MeasureTextWidth, EmptyTextAndMissingFontGiveOne) {
  const std::string family = AnyInstalledFamily();
  ASSERT_FALSE(family.empty());
  // The width never drops to 0 in these two cases: empty text and an unknown family both report 1.
  EXPECT_EQ(1, MeasureTextWidth("", family, 12.0f, 0));
  EXPECT_EQ(1, MeasureTextWidth("abc", "No Such Family Corvelle", 12.0f, 0));
  const int short_ = MeasureTextWidth("ab", family, 12.0f, 0);
  const int long_ = MeasureTextWidth("abababab", family, 12.0f, 0);
  EXPECT_GT(short_, 5);
  // Four times as many letters must take more than twice the width. The loose factor leaves room
  // for fixed padding around the text, yet fails if the text is wrapped or cut off.
  EXPECT_GT(long_, short_ * 2);
  EXPECT_GT(MeasureTextWidth("abababab", family, 24.0f, 0), long_);
}

TEST(MemorySurfaces, RectSurfaceIsZeroedCountedAndGoesOnce) {
  // Surfaces kept from earlier tests would add to the number that ReleaseSurfacePool returns at
  // the end, so the pool is emptied first.
  ReleaseSurfacePool();
  const std::size_t before = MemorySurfaceCount();
  // Only the extent of the rectangle matters: 50 - 10 gives 40 columns and 45 - 20 gives 25 rows.
  MemorySurface surface(RECT{10, 20, 50, 45});
  ASSERT_TRUE(surface);
  EXPECT_EQ(before + 1, MemorySurfaceCount());
  HDC dc = surface.Dc();
  const SIZE size = test::SelectedBitmapSize(dc);
  EXPECT_EQ(40, size.cx);
  EXPECT_EQ(25, size.cy);
  HBITMAP bitmap = surface.Bitmap();
  EXPECT_EQ(bitmap, GetCurrentObject(dc, OBJ_BITMAP));
  DIBSECTION dib{};
  // GetObject fills a whole DIBSECTION only for a DIB section; for an ordinary bitmap it returns
  // the smaller size of a BITMAP.
  ASSERT_EQ(static_cast<int>(sizeof(dib)), GetObjectA(bitmap, sizeof(dib), &dib));
  EXPECT_EQ(32, dib.dsBmih.biBitCount);
  EXPECT_GT(dib.dsBmih.biHeight, 0);  // bottom-up
  EXPECT_EQ(0u, DibPixel(dc, 0, 0));
  EXPECT_EQ(0u, DibPixel(dc, 39, 24));

  // Moving hands the surface over whole; the moved-from one is empty.
  MemorySurface moved = std::move(surface);
  EXPECT_FALSE(surface);
  EXPECT_EQ(dc, moved.Dc());
  EXPECT_EQ(bitmap, moved.Bitmap());
  EXPECT_EQ(before + 1, MemorySurfaceCount());

  moved.Reset();
  EXPECT_FALSE(moved);
  // The count covers surfaces that are held, so it falls at Reset even though the DC and bitmap
  // still exist in the pool.
  EXPECT_EQ(before, MemorySurfaceCount());
  moved.Reset();  // twice is harmless
  surface.Reset();
  EXPECT_EQ(before, MemorySurfaceCount());
  EXPECT_EQ(1u, ReleaseSurfacePool());  // kept for reuse until now
  // GetObjectType gives 0 for a handle that no longer exists, which shows that emptying the pool
  // destroyed both objects.
  EXPECT_EQ(0u, GetObjectType(bitmap));
  EXPECT_EQ(0u, GetObjectType(dc));
}

TEST(MemorySurfaces, ASizeAskedForAgainGetsTheReleasedSurfaceBlankWithItsDcStateReset) {
  ReleaseSurfacePool();
  // A DC nobody has touched supplies the default font and brush to compare the reused DC with.
  HDC fresh = CreateCompatibleDC(nullptr);
  const HGDIOBJ defaultFont = GetCurrentObject(fresh, OBJ_FONT);
  const HGDIOBJ defaultBrush = GetCurrentObject(fresh, OBJ_BRUSH);
  DeleteDC(fresh);

  MemorySurface first(RECT{0, 0, 30, 20});
  ASSERT_TRUE(first);
  HDC dc = first.Dc();
  const HBITMAP bitmap = first.Bitmap();
  UniqueFont font(CreateFontA(20, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial"));
  UniqueBrush brush(CreateSolidBrush(RGB(1, 2, 3)));
  // From here to Reset the DC is left as dirty as a careless caller could leave it: other objects
  // selected, another background colour, a moved origin, a narrow clip and a painted pixel.
  SelectObject(dc, font.get());
  SelectObject(dc, brush.get());
  SetBkColor(dc, RGB(9, 9, 9));
  SetViewportOrgEx(dc, 5, 5, nullptr);
  IntersectClipRect(dc, 0, 0, 3, 3);
  SetPixel(dc, 1, 1, RGB(255, 0, 0));
  first.Reset();

  // Another position but the same 30×20 size, which is what decides whether a kept surface fits.
  MemorySurface again(RECT{100, 100, 130, 120});
  ASSERT_EQ(dc, again.Dc()) << "the kept surface was not reused";
  EXPECT_EQ(bitmap, again.Bitmap());
  EXPECT_EQ(bitmap, GetCurrentObject(dc, OBJ_BITMAP));
  EXPECT_EQ(defaultFont, GetCurrentObject(dc, OBJ_FONT));
  EXPECT_EQ(defaultBrush, GetCurrentObject(dc, OBJ_BRUSH));
  EXPECT_EQ(RGB(255, 255, 255), GetBkColor(dc));
  POINT origin{};
  GetViewportOrgEx(dc, &origin);
  EXPECT_EQ(0, origin.x);
  RECT clip{};
  // With no clip region left and the origin back at zero, the clip box is the full bitmap. The 3×3
  // clip or the shifted origin would give other numbers here.
  GetClipBox(dc, &clip);
  EXPECT_EQ(30, clip.right);
  EXPECT_EQ(20, clip.bottom);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 30; ++x) ASSERT_EQ(0u, DibPixel(dc, x, y)) << x << "," << y;
  }
  // One column wider, and requested while the first surface is still held, so it must have a DC of
  // its own. Both then return to the pool, hence the two released below.
  MemorySurface other(RECT{0, 0, 31, 20});
  EXPECT_NE(dc, other.Dc());
  other.Reset();
  again.Reset();
  EXPECT_EQ(2u, ReleaseSurfacePool());
  EXPECT_EQ(0u, GetObjectType(bitmap));
}

TEST(MemorySurfaces, KeptSurfacesAreBoundedInNumberAndBytes) {
  ReleaseSurfacePool();
  struct Case {
    const char* name;
    int count, width, height;
    std::size_t atMost;
  };
  for (const Case& c : {Case{"many small", 40, 10, 10, 24}, Case{"a few of 9 MB", 3, 1500, 1500, 1}}) {
    std::vector<MemorySurface> surfaces;
    // Every surface gets a different width, 10 to 49 in the first case, so no two are the same
    // size. In the second case each takes at least 1500 × 1500 × 4 = 9,000,000 bytes, and no more
    // than one may be kept.
    for (int i = 0; i < c.count; ++i) surfaces.emplace_back(RECT{0, 0, c.width + i, c.height});
    surfaces.clear();
    // The call reports how many were kept and also empties the pool for the next case.
    EXPECT_LE(ReleaseSurfacePool(), c.atMost) << c.name;
  }
  // Surfaces not made blank here are freed at once.
  MemorySurface::FromImage(8, 8, nullptr, 0, false).Reset();
  MemorySurface(RECT{0, 0, 0, 5}).Reset();
  EXPECT_EQ(0u, ReleaseSurfacePool());
}

TEST(MemorySurfaces, ZeroSizedRectGivesADcThatStillGoes) {
  const std::size_t before = MemorySurfaceCount();
  {
    MemorySurface surface(RECT{5, 5, 5, 5});
    ASSERT_TRUE(surface);
    // The surface counts as valid because it has a DC, although there is no bitmap of zero size to
    // go with it. Code that uses Bitmap() has to allow for null here.
    EXPECT_EQ(nullptr, surface.Bitmap());
    Graphics graphics(surface.Dc());
    SolidBrush red(0xFFFF0000);
    graphics.FillRectangle(red, 0.0f, 0.0f, 10.0f, 10.0f);
    // The graphics object is deleted while its DC still exists; the surface itself stays counted
    // until the block ends.
    graphics.Delete();
    EXPECT_EQ(before + 1, MemorySurfaceCount());
  }
  EXPECT_EQ(before, MemorySurfaceCount());
}

TEST(MemorySurfaces, SurfaceFromImageHasTheImageOrTheGivenSize) {
  const std::size_t before = MemorySurfaceCount();
  // A single red pixel off the middle column shows a shifted or left-to-right mirrored copy, which
  // a plain image would hide.
  const test::Bytes png =
      test::MakePng(9, 7, [](int x, int y) { return x == 2 && y == 3 ? 0xFFFF0000u : 0xFF0000FFu; });
  {
    // The decoded image decides the size, 9×7, and the requested 100×100 is not used. The
    // requested size counts when there are no bytes, as in the 30×20 surface below.
    MemorySurface fromImage = MemorySurface::FromImage(100, 100, png, true);
    ASSERT_TRUE(fromImage);
    EXPECT_EQ(9, test::SelectedBitmapSize(fromImage.Dc()).cx);
    EXPECT_EQ(7, test::SelectedBitmapSize(fromImage.Dc()).cy);
    EXPECT_EQ(0xFFFF0000u, DibPixel(fromImage.Dc(), 2, 3));
    EXPECT_EQ(0xFF0000FFu, DibPixel(fromImage.Dc(), 3, 3));
    MemorySurface empty = MemorySurface::FromImage(30, 20, nullptr, 0, false);
    ASSERT_TRUE(empty);
    EXPECT_EQ(30, test::SelectedBitmapSize(empty.Dc()).cx);
    EXPECT_EQ(20, test::SelectedBitmapSize(empty.Dc()).cy);
    EXPECT_EQ(0u, DibPixel(empty.Dc(), 10, 10));
    MemorySurface asset = MemorySurface::FromImage(0, 0, assets::LogoImage(), true);
    EXPECT_EQ(192, test::SelectedBitmapSize(asset.Dc()).cx);
    EXPECT_EQ(before + 3, MemorySurfaceCount());
  }
  EXPECT_EQ(before, MemorySurfaceCount());
  const unsigned char junk[] = {9, 9, 9};
  MemorySurface blank = MemorySurface::FromImage(10, 10, junk, sizeof(junk), true);
  ASSERT_TRUE(blank);
  // Bytes that cannot be decoded leave a DC without a bitmap. It still counts as a held surface
  // and has to be released like the others.
  EXPECT_EQ(nullptr, blank.Bitmap());
  EXPECT_EQ(before + 1, MemorySurfaceCount());
  blank.Reset();
  EXPECT_EQ(before, MemorySurfaceCount());
}

TEST(ClearLayeredStyle, RemovesOnlyTheLayeredBit) {
  UniqueWindow window(CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW, "STATIC", "", WS_POPUP, 0, 0, 20, 20, nullptr,
                                      nullptr, nullptr, nullptr));
  ASSERT_TRUE(window);
  // Makes sure the bit is there to begin with, or the check after the call would prove nothing.
  // WS_EX_TOOLWINDOW is the neighbour that must survive.
  ASSERT_NE(0, GetWindowLongPtrA(window.get(), GWL_EXSTYLE) & WS_EX_LAYERED);
  ClearLayeredStyle(window.get());
  const LONG_PTR style = GetWindowLongPtrA(window.get(), GWL_EXSTYLE);
  EXPECT_EQ(0, style & WS_EX_LAYERED);
  EXPECT_NE(0, style & WS_EX_TOOLWINDOW);
}

}  // namespace
}  // namespace corvelle
