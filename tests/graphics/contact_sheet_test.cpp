// Draws every embedded asset and a stretched nine-grid onto one sheet and
// saves it next to the test program, for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "graphics/assets.h"
#include "graphics/drawing_primitives.h"
#include "graphics/image.h"
#include "graphics/nine_grid_image.h"
#include "graphics_test_util.h"

namespace corvelle {
namespace {

constexpr int kColumns = 4;
constexpr int kCellWidth = 230;
constexpr int kCellHeight = 230;
constexpr int kGridHeight = 150;

// Tries the names in order and returns the first family that can be created on this machine, so
// the label font can differ between systems.
std::string LabelFamily() {
  for (const char* name : {"Tahoma", "宋体", "Arial"}) {
    FontFamily family;
    if (family.Create(name)) return name;
  }
  return std::string();
}

// A frame picture with guides: dark rounded border, light body, blue centre.
Argb FramePixel(int x, int y) {
  const int W = 24, H = 24;
  if (y == 1 && (x == 7 || x == 16)) return 0xFFFF00FF;
  if ((x == 1 || x == W - 1) && (y == 7 || y == 16)) return 0xFFFF00FF;
  if (x == 0 || y == 0 || x == W - 2 || y == H - 1) return 0xFF303A48;
  // The centre spans 8 to 15, strictly between the marks at 7 and 16. Its diagonal stripes make
  // stretching visible, which a flat colour would hide.
  if (x > 7 && x < 16 && y > 7 && y < 16) return (x + y) % 4 < 2 ? 0xFF4A90D9 : 0xFF7AB0E9;
  return 0xFFDDE4EC;
}

TEST(ContactSheet, AllAssetsAndAStretchedNineGrid) {
  std::size_t count = 0;
  const assets::NamedAsset* list = assets::AllAssets(&count);
  // A fixed number, so adding an asset fails here until it is updated. With 23 assets the rows
  // come to (23 + 3) / 4 = 6, and the sheet to 920 by 1530 pixels.
  ASSERT_EQ(23u, count);
  const int rows = static_cast<int>((count + kColumns - 1) / kColumns);
  const int width = kColumns * kCellWidth;
  const int height = rows * kCellHeight + kGridHeight;

  Bitmap sheet;
  ASSERT_TRUE(sheet.CreateEmpty(width, height, kPixelFormat32bppArgb));
  {
    // The Graphics lives only inside this block, so it is released before the sheet's pixels are
    // read and saved.
    Graphics graphics;
    ASSERT_TRUE(graphics.CreateFromImage(sheet));
    graphics.Clear(0xFFF4F4F4);
    // Keeps enlarged pixels sharp and unblended; the exact colour check after the block relies on
    // it.
    graphics.SetInterpolationMode(kInterpolationNearestNeighbor);
    graphics.SetPixelOffsetMode(4);  // half: whole pixels stay whole when scaled
    SolidBrush checker(0xFFD0D0D0);
    SolidBrush ink(0xFF202020);
    Font font(LabelFamily(), 12.0f, kFontRegular, kUnitPixel);
    StringFormat format;
    for (std::size_t i = 0; i < count; ++i) {
      const int cx = static_cast<int>(i % kColumns) * kCellWidth;
      const int cy = static_cast<int>(i / kColumns) * kCellHeight;
      Image image;
      ASSERT_TRUE(image.LoadFromBytes(list[i].bytes)) << list[i].name;
      // The size sets a whole-number enlargement that fits 200 by 100: a 13x12 image gets min(15,
      // 8) = 8, while the 131x16 strip gets min(1, 6) = 1.
      const int w = image.Width(), h = image.Height();
      // Checkerboard behind the enlarged copy shows transparency.
      const int scale = std::max(1, std::min(200 / w, 100 / h));
      for (int y = 0; y < h * scale; y += 8)
        for (int x = 0; x < w * scale; x += 8)
          if (((x + y) / 8) % 2 == 0)
            graphics.FillRectangle(checker, static_cast<float>(cx + 10 + x), static_cast<float>(cy + 10 + y),
                                   static_cast<float>(std::min(8, w * scale - x)),
                                   static_cast<float>(std::min(8, h * scale - y)));
      graphics.DrawImage(image, static_cast<float>(cx + 10), static_cast<float>(cy + 10), static_cast<float>(w * scale),
                         static_cast<float>(h * scale));
      // The enlarged copy ends by 110 for images up to 100 high, so this unscaled one at 122 stays
      // clear of it.
      graphics.DrawImage(image, static_cast<float>(cx + 10), static_cast<float>(cy + 122), static_cast<float>(w),
                         static_cast<float>(h));
      const std::string label = std::string(list[i].name) + "  " + std::to_string(w) + "x" + std::to_string(h);
      graphics.DrawString(label, font, RectF{static_cast<float>(cx + 10), static_cast<float>(cy + 200), 220, 20},
                          format, ink);
    }
    NineGridImage grid;
    ASSERT_TRUE(grid.LoadNineGrid(test::MakePng(24, 24, FramePixel)));
    // With six rows the grid fills 900 by 110 pixels from y 1390 to 1500, just above its caption
    // at 1504.
    grid.SetDestination(10, rows * kCellHeight + 10, width - 20, kGridHeight - 40);
    grid.DrawNormal(graphics);
    graphics.DrawString("nine-grid 24x24 stretched", font, RectF{10, static_cast<float>(height - 26), 400, 20}, format,
                        ink);
  }
  // The check-box strip's first separator column survives at 1:1 (row 122 + 2).
  EXPECT_EQ(0xFFFF00FFu, sheet.GetPixel(10 + 21, 122 + 2));
  const std::string path = test::ProgramDirectory() + "graphics_contact_sheet.png";
  ASSERT_TRUE(sheet.SaveToFile(path, kPngFormat));
  // Loading the file again shows that what was written decodes at the full size.
  Bitmap saved;
  ASSERT_TRUE(saved.LoadFromFile(path));
  EXPECT_EQ(width, saved.Width());
  EXPECT_EQ(height, saved.Height());
}

}  // namespace
}  // namespace corvelle
