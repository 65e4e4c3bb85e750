// What a drawing left in an area comes back only for the same drawing over the
// same pixels; anything else has the caller draw again.
#include "graphics/drawn_area.h"

#include <gtest/gtest.h>

#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "support/pixels.h"

namespace corvelle::test {
namespace {

constexpr int kSize = 64;
constexpr COLORREF kGround = RGB(10, 120, 30);
constexpr COLORREF kInk = RGB(250, 240, 5);

void Fill(HDC dc, const RECT& area, COLORREF colour) {
  UniqueBrush brush(CreateSolidBrush(colour));
  FillRect(dc, &area, brush.get());
}

// The drawing under test: a mark that depends on nothing but its key.
void Draw(HDC dc) {
  Fill(dc, RECT{12, 12, 20, 16}, kInk);
  GdiFlush();
}

TEST(DrawnAreaTest, TheSameDrawingOverTheSamePixelsComesBackAndAnythingElseDrawsAgain) {
  const RECT area{8, 8, 40, 24};
  struct Case {
    const char* name;
    std::uint64_t key;
    RECT underChange;  // a pixel block changed under the area before the second call
    RECT asked;
    bool replayed;
  };
  const Case cases[] = {
      {"same key, same pixels", 1, RECT{}, area, true},
      {"another key", 2, RECT{}, area, false},
      {"a pixel under it changed", 1, RECT{39, 23, 40, 24}, area, false},
      {"a pixel beside it changed", 1, RECT{40, 24, 41, 25}, area, true},
      {"another area", 1, RECT{}, RECT{8, 8, 40, 25}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MemorySurface surface(kSize, kSize);
    Fill(surface.Dc(), RECT{0, 0, kSize, kSize}, kGround);
    GdiFlush();
    DrawnArea drawn;
    ASSERT_FALSE(drawn.Replay(surface.Dc(), area, 1)) << "nothing kept yet";
    Draw(surface.Dc());
    drawn.Keep(surface.Dc());
    const Pixels first = CaptureDc(surface.Dc(), 0, 0, kSize, kSize);

    // The next repaint starts from the ground again.
    Fill(surface.Dc(), RECT{0, 0, kSize, kSize}, kGround);
    if (!IsRectEmpty(&c.underChange)) Fill(surface.Dc(), c.underChange, RGB(1, 2, 3));
    GdiFlush();
    EXPECT_EQ(c.replayed, drawn.Replay(surface.Dc(), c.asked, c.key));
    if (c.replayed) {
      EXPECT_EQ(first.At(12, 12), CaptureDc(surface.Dc(), 12, 12, 1, 1).At(0, 0));
      EXPECT_EQ(kInk, CaptureDc(surface.Dc(), 19, 15, 1, 1).At(0, 0));
    } else {
      EXPECT_EQ(kGround, CaptureDc(surface.Dc(), 12, 12, 1, 1).At(0, 0)) << "nothing put back";
    }
  }
}

TEST(DrawnAreaTest, AnAreaPastTheSurfaceIsClippedAndASurfaceWithoutPixelsKeepsNothing) {
  MemorySurface surface(kSize, kSize);
  Fill(surface.Dc(), RECT{0, 0, kSize, kSize}, kGround);
  GdiFlush();
  DrawnArea drawn;
  const RECT past{-10, -10, kSize + 10, 20};
  EXPECT_FALSE(drawn.Replay(surface.Dc(), past, 5));
  Draw(surface.Dc());
  drawn.Keep(surface.Dc());
  Fill(surface.Dc(), RECT{0, 0, kSize, kSize}, kGround);
  GdiFlush();
  EXPECT_TRUE(drawn.Replay(surface.Dc(), past, 5));
  EXPECT_EQ(kInk, CaptureDc(surface.Dc(), 12, 12, 1, 1).At(0, 0));

  // A DC with no DIB selected: nothing to read, nothing kept, no harm.
  UniqueMemoryDc plain(CreateCompatibleDC(nullptr));
  DrawnArea none;
  EXPECT_FALSE(none.Replay(plain.get(), RECT{0, 0, 8, 8}, 1));
  none.Keep(plain.get());
  EXPECT_FALSE(none.Replay(plain.get(), RECT{0, 0, 8, 8}, 1));
  drawn.Forget();
  EXPECT_FALSE(drawn.Replay(surface.Dc(), past, 5)) << "forgotten";
}

}  // namespace
}  // namespace corvelle::test
