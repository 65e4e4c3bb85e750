// Cutting strips into cells at separator columns.
#include <gtest/gtest.h>

#include <vector>

#include "graphics/assets.h"
#include "graphics/image.h"
#include "graphics/image_strip.h"
#include "graphics_test_util.h"

namespace corvelle {
namespace {

using test::Bytes;

constexpr Argb kMagenta = 0xFFFF00FF;
constexpr Argb kGrey = 0xFF808080;

// width×height grey with separator columns (full height) at the given x.
Bytes StripPng(int width, int height, std::vector<int> separators, Argb mark = kMagenta) {
  // The row is ignored, so each mark runs the full height of the strip.
  return test::MakePng(width, height, [&](int x, int) {
    for (int s : separators)
      if (s == x) return mark;
    return kGrey;
  });
}

struct StripCase {
  const char* name;
  Bytes png;
  COLORREF separator;
  std::vector<int> widths;  // expected cell widths, in order
  int height;
};

TEST(ImageStrip, CutsCellsAsTheSeparatorsSay) {
  // A separator column belongs to no cell. With marks at 10 and 20 in 30 columns, the cells are
  // columns 0 to 9, 11 to 19 and 21 to 29, which gives widths 10, 9 and 9. Two marks side by side,
  // or one in the last column, leave a cell of width 0 that still counts and keeps its number.
  // Strips of fewer than three rows are not cut at all.
  const StripCase cases[] = {
      {"check-box strip asset",
       Bytes(assets::CheckBoxStrip().data, assets::CheckBoxStrip().data + assets::CheckBoxStrip().size),
       kDefaultSeparatorColour,
       {21, 21, 21, 21, 21, 21},
       16},
      {"no separators", StripPng(30, 8, {}), kDefaultSeparatorColour, {30}, 8},
      {"under three rows", StripPng(30, 2, {10, 20}), kDefaultSeparatorColour, {30}, 2},
      {"exactly three rows", StripPng(30, 3, {10, 20}), kDefaultSeparatorColour, {10, 9, 9}, 3},
      {"column 0 never separates", StripPng(12, 5, {0, 6}), kDefaultSeparatorColour, {6, 5}, 5},
      {"adjacent separators", StripPng(12, 5, {4, 5}), kDefaultSeparatorColour, {4, 0, 6}, 5},
      {"separator in the last column", StripPng(12, 5, {11}), kDefaultSeparatorColour, {11, 0}, 5},
      {"other separator colour", StripPng(12, 5, {5}, 0xFF00FF00), RGB(0, 255, 0), {5, 6}, 5},
      {"magenta is not the green separator", StripPng(12, 5, {5}), RGB(0, 255, 0), {12}, 5},
  };
  for (const StripCase& c : cases) {
    SCOPED_TRACE(c.name);
    ImageStrip strip;
    const int count = strip.LoadStrip(c.png, c.separator);
    ASSERT_EQ(static_cast<int>(c.widths.size()), count);
    EXPECT_EQ(count, strip.CellCount());
    EXPECT_EQ(c.height, strip.TotalHeight());
    EXPECT_EQ(c.separator, strip.SeparatorColour());
    // Cells are numbered from 1, so the expected widths are read one place lower.
    for (int i = 1; i <= count; ++i) {
      const int width = c.widths[static_cast<std::size_t>(i - 1)];
      EXPECT_EQ(width, strip.CellWidth(i)) << "cell " << i;
      EXPECT_EQ(c.height, strip.CellHeight(i)) << "cell " << i;
      Bitmap cell;
      // A cell without columns has no picture to decode, only empty bytes. Its height is still
      // that of the strip.
      if (width == 0) {
        EXPECT_TRUE(strip.CellImage(i).empty()) << "cell " << i;
      } else {
        ASSERT_TRUE(cell.LoadFromBytes(strip.CellImage(i))) << "cell " << i;
        EXPECT_EQ(width, cell.Width());
        EXPECT_EQ(c.height, cell.Height());
      }
    }
    // Numbers outside 1 to count are answered with 0 or empty bytes, so callers may ask without
    // checking first.
    EXPECT_EQ(0, strip.CellWidth(0));
    EXPECT_EQ(0, strip.CellWidth(count + 1));
    EXPECT_EQ(0, strip.CellHeight(-1));
    EXPECT_TRUE(strip.CellImage(count + 1).empty());
  }
}

TEST(ImageStrip, CheckBoxStripCellsHoldTheirPictures) {
  ImageStrip strip;
  ASSERT_EQ(6, strip.LoadStrip(assets::CheckBoxStrip()));
  // Six cells of 21 columns and five separators between them: 6 × 21 + 5 = 131.
  EXPECT_EQ(131, strip.TotalWidth());
  EXPECT_EQ(0, strip.CellWidth(7));
  EXPECT_EQ(0, strip.CellWidth(0));
  // Cell 2: box fill RGB(230, 234, 237) inside a RGB(131, 146, 157) border from pixel 2 to 15.
  Bitmap box;
  ASSERT_TRUE(box.LoadFromBytes(strip.CellImage(2)));
  EXPECT_EQ(0xFF83929Du, box.GetPixel(2, 2));
  EXPECT_EQ(0xFFE6EAEDu, box.GetPixel(8, 8));
  // Cell 5: the unhovered box at alpha 191.
  Bitmap faded;
  ASSERT_TRUE(faded.LoadFromBytes(strip.CellImage(5)));
  // The top byte of the pixel is its alpha, which must survive both the cutting and the new
  // encoding.
  EXPECT_EQ(191u, faded.GetPixel(8, 8) >> 24);
  // No cell carries a separator column.
  for (int i = 1; i <= 6; ++i) {
    Bitmap cell;
    ASSERT_TRUE(cell.LoadFromBytes(strip.CellImage(i)));
    // One row is enough, because a separator would fill its column from top to bottom.
    for (int x = 0; x < cell.Width(); ++x) EXPECT_NE(kMagenta, cell.GetPixel(x, 2)) << "cell " << i << " x " << x;
  }
}

TEST(ImageStrip, UndecodableBytesGiveOneEmptyCell) {
  const unsigned char junk[] = {1, 2, 3, 4};
  ImageStrip strip;
  // A failed load still reports one cell, the same count as an uncut strip, so the count alone
  // does not show failure. The zero width and the empty image do. Having no bytes at all gives the
  // same count.
  EXPECT_EQ(1, strip.LoadStrip(junk, sizeof(junk)));
  EXPECT_EQ(0, strip.CellWidth(1));
  EXPECT_TRUE(strip.CellImage(1).empty());
  EXPECT_EQ(0, strip.TotalWidth());
  EXPECT_EQ(1, strip.LoadStrip(Bytes()));
  // A good load after a bad one starts afresh.
  EXPECT_EQ(6, strip.LoadStrip(assets::CheckBoxStrip()));
}

}  // namespace
}  // namespace corvelle
