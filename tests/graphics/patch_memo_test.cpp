// Kept pictures of small areas: what comes back is what was kept, under the
// key and area it was kept for, and nothing survives a change of size or tag.
#include "graphics/patch_memo.h"

#include <gtest/gtest.h>

#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "support/gdi_object_probe.h"
#include "support/pixels.h"

namespace corvelle::test {
namespace {

// Side of both surfaces; the areas the tests fill and capture lie inside it.
constexpr int kSize = 64;

// FillRect leaves out the right and bottom edges, so an area of {20, 30, 30, 38} paints columns 20
// to 29 and rows 30 to 37. The tests count on this when they probe the borders.
void Fill(HDC dc, const RECT& area, COLORREF colour) {
  UniqueBrush brush(CreateSolidBrush(colour));
  FillRect(dc, &area, brush.get());
}

COLORREF At(HDC dc, int x, int y) { return CaptureDc(dc, x, y, 1, 1).At(0, 0); }

// GoogleTest builds a new fixture for each test, so no kept picture passes from one test to the
// next. Pictures are drawn on source_ and restored onto target_, which shows that the pixels came
// through the memo.
class PatchMemoTest : public ::testing::Test {
 protected:
  MemorySurface source_{kSize, kSize};
  MemorySurface target_{kSize, kSize};
  PatchMemo memo_;
};

TEST_F(PatchMemoTest, GivesBackWhatWasKeptForTheSameKeyAndArea) {
  // The cell size matches the area below: 30 - 20 = 10 wide and 38 - 30 = 8 high.
  ASSERT_TRUE(memo_.Prepare(10, 8, 4));
  const RECT area{20, 30, 30, 38};
  Fill(source_.Dc(), area, RGB(200, 10, 10));
  // This marks the last pixel of the area, so a copy one row or column short would be noticed.
  SetPixel(source_.Dc(), 29, 37, RGB(1, 2, 3));
  memo_.Store(7, source_.Dc(), area);
  Fill(target_.Dc(), RECT{0, 0, kSize, kSize}, RGB(0, 0, 0));

  ASSERT_TRUE(memo_.Restore(7, target_.Dc(), area));
  EXPECT_EQ(RGB(200, 10, 10), At(target_.Dc(), 20, 30));
  EXPECT_EQ(RGB(1, 2, 3), At(target_.Dc(), 29, 37));
  EXPECT_EQ(RGB(0, 0, 0), At(target_.Dc(), 30, 30)) << "wrote beyond the area";
  EXPECT_EQ(RGB(0, 0, 0), At(target_.Dc(), 20, 38)) << "wrote beyond the area";

  struct Miss {
    const char* name;
    std::uint64_t key;
    RECT area;
  };
  // Each row differs from the stored picture in one respect. The key alone is not enough: the
  // rectangle must match in position and size too.
  for (const Miss& miss : {Miss{"other key", 8, area}, Miss{"moved area", 7, RECT{21, 30, 31, 38}},
                           Miss{"smaller area", 7, RECT{20, 30, 29, 38}}}) {
    EXPECT_FALSE(memo_.Restore(miss.key, target_.Dc(), miss.area)) << miss.name;
  }
}

TEST_F(PatchMemoTest, TheOldestPictureMakesRoomAndAKeyKeptAgainIsReplaced) {
  ASSERT_TRUE(memo_.Prepare(4, 4, 3));
  const RECT area{0, 0, 4, 4};
  // Four pictures go into three cells, so storing key 4 pushes out key 1. Red is key * 10, which
  // lets each restored picture prove whose it is.
  for (int key = 1; key <= 4; ++key) {
    Fill(source_.Dc(), area, RGB(key * 10, 0, 0));
    memo_.Store(static_cast<std::uint64_t>(key), source_.Dc(), area);
  }
  EXPECT_EQ(3, memo_.Kept());
  EXPECT_FALSE(memo_.Restore(1, target_.Dc(), area));
  for (int key = 2; key <= 4; ++key) {
    ASSERT_TRUE(memo_.Restore(static_cast<std::uint64_t>(key), target_.Dc(), area));
    EXPECT_EQ(RGB(key * 10, 0, 0), At(target_.Dc(), 1, 1)) << key;
  }
  Fill(source_.Dc(), area, RGB(0, 99, 0));
  // Key 3 is still kept, so storing it again replaces its picture and the count stays at 3 instead
  // of pushing out another key.
  memo_.Store(3, source_.Dc(), area);
  ASSERT_TRUE(memo_.Restore(3, target_.Dc(), area));
  EXPECT_EQ(RGB(0, 99, 0), At(target_.Dc(), 1, 1));
  EXPECT_EQ(3, memo_.Kept());
}

TEST_F(PatchMemoTest, ADifferentTagOrSizeForgetsAndTheSameKeepsEverything) {
  const RECT area{0, 0, 4, 4};
  struct Step {
    const char* name;
    int width, height, cells;
    std::uint64_t tag;
    bool kept;
  };
  for (const Step& step : {Step{"same", 4, 4, 2, 5, true}, Step{"new tag", 4, 4, 2, 6, false},
                           Step{"wider", 5, 4, 2, 5, false}, Step{"more cells", 4, 4, 3, 5, false}}) {
    // Every row starts again from the same setup with a picture stored, because the row before may
    // have left another size or tag. The second Prepare then changes at most one value.
    ASSERT_TRUE(memo_.Prepare(4, 4, 2, 5));
    memo_.Store(1, source_.Dc(), area);
    ASSERT_TRUE(memo_.Prepare(step.width, step.height, step.cells, step.tag));
    EXPECT_EQ(step.kept, memo_.Restore(1, target_.Dc(), area)) << step.name;
  }
  memo_.Forget();
  EXPECT_FALSE(memo_.Restore(1, target_.Dc(), area));
}

TEST_F(PatchMemoTest, BadSizesAndAreasKeepNothingAndTheSurfaceGoesWithTheMemo) {
  // The pool is emptied before counting, so that surfaces left over from earlier work do not blur
  // the comparison at the end.
  ReleaseSurfacePool();
  const std::size_t surfaces = MemorySurfaceCount();
  const std::size_t objects = GdiObjectsInUse();
  {
    // A local memo is used instead of memo_ so that its destruction falls inside the test and can
    // be measured.
    PatchMemo memo;
    EXPECT_FALSE(memo.Prepare(0, 4, 2));
    EXPECT_FALSE(memo.Prepare(4, -1, 2));
    EXPECT_FALSE(memo.Prepare(4, 4, 0));
    EXPECT_EQ(surfaces, MemorySurfaceCount());
    memo.Store(1, source_.Dc(), RECT{0, 0, 4, 4});  // nowhere to keep it
    EXPECT_FALSE(memo.Restore(1, target_.Dc(), RECT{0, 0, 4, 4}));

    ASSERT_TRUE(memo.Prepare(4, 4, 2));
    // Both cells share one surface, so the count rises by one and not by two.
    EXPECT_EQ(surfaces + 1, MemorySurfaceCount());
    // In order: too wide for a cell, too high, zero width, and right and bottom lying before left
    // and top.
    for (const RECT& bad : {RECT{0, 0, 5, 4}, RECT{0, 0, 4, 5}, RECT{3, 3, 3, 4}, RECT{4, 4, 0, 0}}) {
      memo.Store(2, source_.Dc(), bad);
      EXPECT_FALSE(memo.Restore(2, target_.Dc(), bad));
    }
    memo.Store(3, nullptr, RECT{0, 0, 4, 4});
    EXPECT_FALSE(memo.Restore(3, nullptr, RECT{0, 0, 4, 4}));
    EXPECT_EQ(0, memo.Kept());
  }
  EXPECT_EQ(surfaces, MemorySurfaceCount());
  // The memo's surface may wait in the pool with its GDI handles, so the pool must be emptied
  // before the objects are counted.
  ReleaseSurfacePool();
  EXPECT_EQ(objects, GdiObjectsInUse());
}

}  // namespace
}  // namespace corvelle::test
