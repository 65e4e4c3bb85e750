// Nine-grid slicing at magenta guides and drawing over a destination.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/drawing_primitives.h"
#include "graphics/image.h"
#include "graphics/nine_grid_image.h"
#include "graphics_test_util.h"

namespace corvelle {
namespace {

using test::Bytes;
using test::DibPixel;

constexpr Argb kGuide = 0xFFFF00FF;

// 12×10 source; every pixel names its position, guides on row 1 at x = 3, 8,
// on column 1 at y = 3, 6 and on the last column (11) at y = 3, 6.
Argb GuidedPixel(int x, int y) {
  if (y == 1 && (x == 3 || x == 8)) return kGuide;
  if ((x == 1 || x == 11) && (y == 3 || y == 6)) return kGuide;
  return 0xFF000000u | (static_cast<Argb>(x) << 16) | (static_cast<Argb>(y) << 8) | 0x20u;
}

TEST(NineGrid, SlicesAGuidedImageIntoExactRectangles) {
  const Bytes png = test::MakePng(12, 10, GuidedPixel);
  SizeI size;
  const std::vector<NinePiece> pieces = SliceNineGrid(png, &size);
  ASSERT_EQ(9u, pieces.size());
  EXPECT_EQ((SizeI{12, 10}), size);
  const RectI expected[9] = {
      {0, 0, 2, 2},  // 1 top-left
      {0, 7, 2, 3},  // 2 bottom-left
      {9, 0, 3, 2},  // 3 top-right
      {9, 7, 3, 3},  // 4 bottom-right
      {0, 4, 2, 2},  // 5 left edge
      {4, 0, 4, 2},  // 6 top edge
      {9, 4, 3, 2},  // 7 right edge
      {4, 7, 4, 3},  // 8 bottom edge
      {4, 4, 4, 2},  // 9 centre
  };
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i + 1);
    const RectI& r = expected[i];
    EXPECT_EQ(r.width, pieces[i].width);
    EXPECT_EQ(r.height, pieces[i].height);
    Bitmap piece;
    ASSERT_TRUE(piece.LoadFromBytes(pieces[i].png));
    ASSERT_EQ(r.width, piece.Width());
    ASSERT_EQ(r.height, piece.Height());
    for (int y = 0; y < r.height; ++y)
      for (int x = 0; x < r.width; ++x) EXPECT_EQ(GuidedPixel(r.x + x, r.y + y), piece.GetPixel(x, y));
  }
}

TEST(NineGrid, ImageWithoutGuidesHasWholeImageCornersAndEmptyEdges) {
  const Bytes png = test::MakePng(6, 5, [](int x, int y) { return 0xFF000000u | (x << 8) | y; });
  const std::vector<NinePiece> pieces = SliceNineGrid(png);
  ASSERT_EQ(9u, pieces.size());
  for (int i = 0; i < 4; ++i) {
    Bitmap corner;
    ASSERT_TRUE(corner.LoadFromBytes(pieces[i].png)) << i;
    EXPECT_EQ(6, corner.Width());
    EXPECT_EQ(5, corner.Height());
    EXPECT_EQ(0xFF000000u | (5 << 8) | 4, corner.GetPixel(5, 4));
  }
  for (int i = 4; i < 9; ++i) EXPECT_TRUE(pieces[i].png.empty()) << i;
}

TEST(NineGrid, LoadingStoresOwnerValuesAndFallsBackToTheNormalPieces) {
  const Bytes normal = test::MakePng(12, 10, GuidedPixel);
  const Bytes hover =
      test::MakePng(12, 10, [](int x, int y) { return GuidedPixel(x, y) == kGuide ? kGuide : 0xFF00FF00u; });
  const unsigned char junk[] = {1, 2, 3};

  NineGridImage grid;
  EXPECT_FALSE(grid.IsLoaded());
  EXPECT_EQ(10, grid.FirstOwnerValue());
  EXPECT_EQ(3, grid.SecondOwnerValue());
  ASSERT_TRUE(grid.LoadNineGrid(normal, hover, ByteSpan(junk, sizeof(junk)), {}, 7, 2));
  EXPECT_TRUE(grid.IsLoaded());
  EXPECT_EQ(7, grid.FirstOwnerValue());
  EXPECT_EQ(2, grid.SecondOwnerValue());
  EXPECT_EQ((SizeI{12, 10}), grid.NormalSize());
  EXPECT_EQ((SizeI{12, 10}), grid.HoverSize());
  EXPECT_NE(grid.Pieces(kNineGridNormal)[8].png, grid.Pieces(kNineGridHover)[8].png);
  EXPECT_EQ(grid.Pieces(kNineGridNormal)[8].png, grid.Pieces(kNineGridPressed)[8].png);
  EXPECT_EQ(grid.Pieces(kNineGridNormal)[8].png, grid.Pieces(kNineGridDisabled)[8].png);
  EXPECT_EQ((SizeI{12, 10}), grid.PressedSize());
  EXPECT_TRUE(grid.Pieces(9).empty());

  NineGridImage bad;
  EXPECT_FALSE(bad.LoadNineGrid(ByteSpan(junk, sizeof(junk)), normal));
  EXPECT_FALSE(bad.IsLoaded());
  EXPECT_TRUE(bad.Pieces(kNineGridNormal).empty());
  EXPECT_TRUE(bad.Pieces(kNineGridHover).empty());
  EXPECT_EQ((SizeI{0, 0}), bad.NormalSize());
}

// Source of distinct regions: corners red, green, blue, yellow; left edge and
// right edge two-column stripes; top/bottom edges; centre in two halves, so
// tiling (not stretching) and its origin show in the result.
constexpr Argb kTopLeft = 0xFFFF0000, kBottomLeft = 0xFF00FF00, kTopRight = 0xFF0000FF, kBottomRight = 0xFFFFFF00;
constexpr Argb kEdgeA = 0xFF102030, kEdgeB = 0xFF405060, kCentreA = 0xFF808000, kCentreB = 0xFF008080;

Argb RegionPixel(int x, int y) {
  // Same geometry as GuidedPixel: columns 0-1 | 4-7 | 9-11, rows 0-1 | 4-5 | 7-9.
  if (GuidedPixel(x, y) == kGuide) return kGuide;
  const int column = x <= 2 ? 0 : (x <= 8 ? 1 : 2);
  const int row = y <= 2 ? 0 : (y <= 6 ? 1 : 2);
  if (row == 0 && column == 0) return kTopLeft;
  if (row == 2 && column == 0) return kBottomLeft;
  if (row == 0 && column == 2) return kTopRight;
  if (row == 2 && column == 2) return kBottomRight;
  if (row == 1 && column == 1) return x < 6 ? kCentreA : kCentreB;
  return (x + y) % 2 == 0 ? kEdgeA : kEdgeB;
}

TEST(NineGrid, DrawingPutsCornersAtTheirSizeAndTilesEdgesAndCentre) {
  NineGridImage grid;
  ASSERT_TRUE(grid.LoadNineGrid(test::MakePng(12, 10, RegionPixel)));
  MemorySurface surface(60, 40);
  Graphics graphics(surface.Dc());
  ASSERT_TRUE(graphics.IsValid());
  grid.SetDestination(5, 4, 40, 30);  // X=5, Y=4, Wd=40, Hd=30
  EXPECT_EQ((RectI{5, 4, 40, 30}), grid.Destination());
  grid.DrawNormal(graphics);
  graphics.Flush();
  HDC dc = surface.Dc();
  // Corners: 2×2 top-left at (5,4); 2×3 bottom-left at (5, 4+30-3); 3×2 top-right at (5+40-3, 4); 3×3 bottom-right.
  EXPECT_EQ(kTopLeft, DibPixel(dc, 5, 4));
  EXPECT_EQ(kTopLeft, DibPixel(dc, 6, 5));
  EXPECT_EQ(kBottomLeft, DibPixel(dc, 5, 31));
  EXPECT_EQ(kBottomLeft, DibPixel(dc, 6, 33));
  EXPECT_EQ(kTopRight, DibPixel(dc, 42, 4));
  EXPECT_EQ(kTopRight, DibPixel(dc, 44, 5));
  EXPECT_EQ(kBottomRight, DibPixel(dc, 42, 31));
  EXPECT_EQ(kBottomRight, DibPixel(dc, 44, 33));
  // Centre over {X+w1, Y+h1, Wd-w1-w3, Hd-h1-h2} = {7, 6, 35, 25}, tiled from (7, 6):
  // a 4-wide tile whose left half is A and right half B.
  for (int x = 7; x < 42; ++x) {
    const Argb expected = ((x - 7) % 4) < 2 ? kCentreA : kCentreB;
    EXPECT_EQ(expected, DibPixel(dc, x, 15)) << "x " << x;
  }
  // Edges keep their stripes (tiled, so both stripe colours repeat along the edge).
  const Argb leftEdgeTop = DibPixel(dc, 5, 6);
  const Argb leftEdgeNext = DibPixel(dc, 5, 7);
  EXPECT_TRUE(leftEdgeTop == kEdgeA || leftEdgeTop == kEdgeB);
  EXPECT_TRUE(leftEdgeNext == kEdgeA || leftEdgeNext == kEdgeB);
  EXPECT_NE(leftEdgeTop, leftEdgeNext);
  EXPECT_EQ(leftEdgeTop, DibPixel(dc, 5, 8));
  // Nothing outside the destination.
  EXPECT_EQ(0u, DibPixel(dc, 4, 4));
  EXPECT_EQ(0u, DibPixel(dc, 45, 20));
  EXPECT_EQ(0u, DibPixel(dc, 20, 34));
}

TEST(NineGrid, AnUnloadedImageDrawsNothing) {
  NineGridImage grid;
  MemorySurface surface(20, 20);
  Graphics graphics(surface.Dc());
  grid.SetDestination(0, 0, 20, 20);
  grid.DrawHover(graphics);
  graphics.Flush();
  EXPECT_EQ(0u, DibPixel(surface.Dc(), 10, 10));
}

}  // namespace
}  // namespace corvelle
