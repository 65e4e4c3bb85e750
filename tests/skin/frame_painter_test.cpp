/*
 * Paints windows from hand-filled records and checks the resulting pixels, layouts and cached
 * surfaces. A typical test creates a popup, adjusts its record in the callback given to AddRecord,
 * runs PaintSkinWindow to build the surfaces and then captures the back buffer. The tests of the
 * partial painters for a caption button, the title and a status item start from such a full paint,
 * whose caches those painters restore from. To check the screen, tests pass true as the last
 * argument of PaintSkinWindow or read through Shown, which first runs the pending paint. Caption
 * buttons and status items are numbered from 1.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "frame_paint_fixture.h"
#include "graphics/assets.h"
#include "graphics/drawing_primitives.h"
#include "graphics/image.h"
#include "skin/backdrop_painter.h"
#include "skin/background_restore.h"
#include "skin/container_state.h"
#include "skin/frame_paint_support.h"
#include "skin/frame_painter.h"

namespace corvelle::test {
namespace {

// These repeat the body colour that AddRecord sets and the backdrop colour that SetUp gives the
// engine; a change there must be made here too. As COLORREFs, the body is red 0x80, green 0xE0,
// blue 0, and the backdrop is red 0x33, green 0x79, blue 0xB5.
constexpr COLORREF kBody = 0x00E080;
constexpr COLORREF kBackdrop = 0xB57933;

// Blends `over` at `alpha` onto `under`, channel by channel.
COLORREF Blend(COLORREF under, COLORREF over, int alpha) {
  // Alpha 0 gives `u` and 255 gives `o`. The integer division rounds down: 0x80 at alpha 150 over
  // 0 is 128 * 150 / 255 = 75. Painters may round differently, which is why comparisons with a
  // blend allow a small distance.
  auto mix = [alpha](int u, int o) { return (o * alpha + u * (255 - alpha)) / 255; };
  return RGB(mix(GetRValue(under), GetRValue(over)), mix(GetGValue(under), GetGValue(over)),
             mix(GetBValue(under), GetBValue(over)));
}

// First column in [from, to) whose pixels in rows [top, bottom) differ from `plain`; -1 if none.
int FirstChangedColumn(const PixelGrid& grid, int from, int to, int top, int bottom, COLORREF plain) {
  // Columns are the outer loop, so the first hit is the leftmost one whatever its row. A distance
  // of up to 8 still counts as plain, which keeps faint rounding differences from being taken for
  // text.
  for (int x = from; x < to; ++x) {
    for (int y = top; y < bottom; ++y) {
      if (ChannelDistance(grid.At(x, y), plain) > 8) return x;
    }
  }
  return -1;
}

using FramePainterTest = FramePaintTest;

TEST_F(FramePainterTest, BodyColourCoversTitleBarAndBodyWhateverTheBackdrop) {
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window);
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, false));
  const PixelGrid back = CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
  // The first three points lie in the 80-pixel title bar and the last two in the body. They keep
  // clear of the icon and text at the left, the buttons at the right and the status bar at the
  // bottom, since those draw over the plain colour.
  for (POINT p : {POINT{400, 60}, POINT{400, 40}, POINT{700, 70}, POINT{20, 300}, POINT{428, 500}}) {
    EXPECT_EQ(back.At(p.x, p.y), kBody) << p.x << "," << p.y;
  }
}

TEST_F(FramePainterTest, BackdropColourShowsWithoutBodyColour) {
  HWND window = CreatePopup();
  // A body colour of -1 means none, so nothing covers the backdrop. SetUp leaves the engine
  // without a backdrop picture, which makes the plain backdrop colour the expected result in both
  // the title bar and the body.
  SkinnedWindow& record = AddRecord(window, [](SkinnedWindow& r) { r.Look().bodyColour = -1; });
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, false));
  const PixelGrid back = CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
  EXPECT_EQ(back.At(400, 60), kBackdrop);
  EXPECT_EQ(back.At(400, 300), kBackdrop);
}

TEST_F(FramePainterTest, BlackBodyBelowTitleGivesAWhiteGlossOnTheTitleBar) {
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window, [](SkinnedWindow& r) {
    r.Look().bodyColour = 0;
    r.Look().colourBelowTitle = true;
  });
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, false));
  const PixelGrid back = CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
  // White at alpha 150 at the top (row 0 is the frame's outline), fading out
  // towards the bottom of the title bar.
  EXPECT_LE(ChannelDistance(back.At(400, 4), Blend(kBackdrop, 0xFFFFFF, 150 * 76 / 80)), 6);
  // Two rows above the bottom of the title bar the gloss is down to about 150 * 2 / 80 = 3 of 255,
  // so the backdrop is almost unchanged.
  EXPECT_LE(ChannelDistance(back.At(400, 78), kBackdrop), 6);
  // Red shows the fade best, as the backdrop has just 0x33 of it while white has 255. It must fall
  // from row 20 to row 60 and still be above the backdrop there.
  EXPECT_GT(GetRValue(back.At(400, 20)), GetRValue(back.At(400, 60)));
  EXPECT_GT(GetRValue(back.At(400, 60)), GetRValue(kBackdrop));
  // The title bar takes rows 0 to 79, so row 81 is already body and must be solid black with no
  // gloss.
  EXPECT_EQ(back.At(400, 81), 0x000000u);
  EXPECT_EQ(back.At(400, 400), 0x000000u);
}

TEST_F(FramePainterTest, ColouredBodyBelowTitleFadesTheBodyColourIntoTheTitleBar) {
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window, [](SkinnedWindow& r) { r.Look().colourBelowTitle = true; });
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, false));
  const PixelGrid back = CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
  // The alpha rises from 51 at the top to 255 at the bottom of the title bar. At row 4 it is 51 +
  // 204 * 4 / 80 = 61.
  EXPECT_LE(ChannelDistance(back.At(400, 4), Blend(kBackdrop, kBody, 51 + (255 - 51) * 4 / 80)), 6);
  // At row 79 the same ramp gives 51 + 204 * 79 / 80 = 252, close to the full body colour but not
  // equal to it, hence the distance of 8.
  EXPECT_LE(ChannelDistance(back.At(400, 79), kBody), 8);
  EXPECT_EQ(back.At(400, 300), kBody);
}

TEST_F(FramePainterTest, TranslucentBodyIsBlendedOverTheBackdrop) {
  HWND window = CreatePopup();
  // Alpha 128 mixes about half of each colour: red 89, green 172 and blue 90 is what Blend expects
  // in the body.
  SkinnedWindow& record = AddRecord(window, [](SkinnedWindow& r) { r.Look().bodyAlpha = 128; });
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, false));
  const PixelGrid back = CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
  EXPECT_LE(ChannelDistance(back.At(400, 300), Blend(kBackdrop, kBody, 128)), 3);
}

TEST_F(FramePainterTest, OuterOutlineAlwaysInnerWhiteLineOnlyWithoutShadow) {
  struct Case {
    bool shadow;
    bool innerLine;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    HWND window = CreatePopup();
    HWND shadow = c.shadow ? CreatePopup(20, 20) : nullptr;
    // Attaching a null shadow window stands for a window without a shadow. It happens in the
    // callback, so the record already has its final state when it is painted.
    SkinnedWindow& record = AddRecord(window, [shadow](SkinnedWindow& r) { r.Shadow().Attach(r.Window(), shadow); });
    ASSERT_TRUE(PaintSkinWindow(&record, nullptr, false));
    const PixelGrid back = CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
    const int y = 300;
    // Black at alpha 155 leaves 100 / 255 of the body colour: red 128 becomes 50 and green 224
    // becomes 87.
    EXPECT_LE(ChannelDistance(back.At(0, y), Blend(kBody, 0x000000, 155)), 3) << "shadow " << c.shadow;
    EXPECT_LE(ChannelDistance(back.At(kWidth - 1, y), Blend(kBody, 0x000000, 155)), 3);
    EXPECT_LE(ChannelDistance(back.At(400, kHeight - 1), Blend(kBody, 0x000000, 155)), 3);
    // White at alpha 140 over the body gives red 197, green 241, blue 140, far enough from the
    // plain body colour for a distance of 3 to tell the two cases apart.
    const COLORREF inner = c.innerLine ? Blend(kBody, 0xFFFFFF, 140) : kBody;
    EXPECT_LE(ChannelDistance(back.At(1, y), inner), 3) << "shadow " << c.shadow;
    EXPECT_LE(ChannelDistance(back.At(kWidth - 2, y), inner), 3) << "shadow " << c.shadow;
    // Column 2 is plain again, which proves that the inner line is one pixel wide.
    EXPECT_EQ(back.At(2, y), kBody);
  }
}

TEST_F(FramePainterTest, TitleTextStartsAtTheIconsRightOrInItsPlaceWithoutIcon) {
  // Index 0 holds the run with the icon and index 1 the run without it. Starting at -1 matches the
  // value FirstChangedColumn returns when it finds no text.
  int firstColumn[2] = {-1, -1};
  for (int hide = 0; hide < 2; ++hide) {
    HWND window = CreatePopup();
    SkinnedWindow& record = AddRecord(window, [hide](SkinnedWindow& r) {
      r.Title().SetHidesIcon(hide != 0);
      r.Status().SetHeight(0);
    });
    ASSERT_TRUE(PaintSkinWindow(&record, nullptr, false));
    const PixelGrid back = CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
    // Past the icon (9..25) when there is one; the frame's lines end at x = 1.
    firstColumn[hide] = FirstChangedColumn(back, hide ? 2 : 27, 200, 5, 30, kBody);
    if (!hide) {
      // The icon comes from the engine's shared state. Without this check a missing icon would
      // show up merely as an icon area that was not drawn.
      ASSERT_NE(SkinEngine().appIcon, nullptr);
      EXPECT_NE(FirstChangedColumn(back, 9, 26, 4, 21, kBody), -1) << "icon drawn";
    }
  }
  ASSERT_NE(firstColumn[0], -1);
  ASSERT_NE(firstColumn[1], -1);
  // Both runs draw the same text, so the bearing of the first glyph cancels out and the difference
  // is that of the text boxes' left edges: 29 with the icon, 6 without.
  EXPECT_EQ(firstColumn[0] - firstColumn[1], 29 - 6);
  // The outline is one pixel left of the box; glyphs add a small bearing.
  EXPECT_GE(firstColumn[1], 5);
  EXPECT_LE(firstColumn[1], 9);
}

TEST_F(FramePainterTest, TitleTextIsWhiteWithAGreyOutline) {
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window, [](SkinnedWindow& r) { r.Look().bodyColour = 0x000000; });
  // Painting takes the title from the window itself, so setting the text after AddRecord is early
  // enough.
  SetWindowTextA(window, "国国国");
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, false));
  const PixelGrid back = CaptureDc(record.BackBuffer().Dc(), 29, 7, 80, 20);
  int white = 0;
  int grey = 0;
  // On a black body the outline colour is 0x808080 at alpha 150, which is 75 in each channel. The
  // two ranges, within 30 of white and within 12 of that grey, do not overlap; the blended edge
  // pixels between them are not counted.
  for (COLORREF p : back.pixels) {
    if (ChannelDistance(p, 0xFFFFFF) < 30) ++white;
    if (ChannelDistance(p, Blend(0, 0x808080, 150)) < 12) ++grey;
  }
  EXPECT_GT(white, 20);
  EXPECT_GT(grey, 10);
}

TEST_F(FramePainterTest, PartialTitleRedrawReplacesTheTextFromTheTitleCache) {
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window);
  SetWindowTextA(window, "WWWWWWWWWWWWWWWWWWWW");
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
  // The text passed in is drawn in place of the window's own title, which is still the long row of
  // letters. A painter that drew over the old title without restoring the background first would
  // leave that row visible beyond column 60.
  ASSERT_TRUE(PaintTitle(&record, nullptr, false, "i"));
  const PixelGrid back = CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
  // The long text is gone beyond the short one; the window and the
  // composition image show the same.
  EXPECT_EQ(FirstChangedColumn(back, 60, 300, 5, 30, kBody), -1);
  const PixelGrid screen = Shown(window);
  EXPECT_EQ(FirstChangedColumn(screen, 60, 300, 5, 30, kBody), -1);
  const PixelGrid composition = CaptureDc(record.Composition().Dc(), 0, 0, kWidth, kHeight);
  EXPECT_EQ(FirstChangedColumn(composition, 60, 300, 5, 30, kBody), -1);
  // The short text must really be there; otherwise a painter that just erased the title would pass
  // the checks above.
  EXPECT_NE(FirstChangedColumn(back, 27, 45, 5, 30, kBody), -1);
}

TEST_F(FramePainterTest, MaximisedWindowDrawsTheRestoreGlyph) {
  PixelGrid patches[2];
  PixelGrid minimise[2];
  for (int maximised = 0; maximised < 2; ++maximised) {
    HWND window = CreatePopup();
    // The popup itself keeps its size. The maximised flag in the record alone selects the glyph,
    // so the button patches of both runs can be compared pixel by pixel.
    SkinnedWindow& record =
        AddRecord(window, [maximised](SkinnedWindow& r) { r.Placement().SetMaximised(maximised != 0); });
    ASSERT_TRUE(PaintSkinWindow(&record, nullptr, false));
    const CaptionButton& max = *record.Caption().At(2);
    const CaptionButton& min = *record.Caption().At(1);
    patches[maximised] = CaptureDc(record.BackBuffer().Dc(), static_cast<int>(max.rect.x), 1, 24, 18);
    minimise[maximised] = CaptureDc(record.BackBuffer().Dc(), static_cast<int>(min.rect.x), 1, 24, 18);
  }
  EXPECT_NE(patches[0].pixels, patches[1].pixels);
  // The minimise button is the control: the maximised state may change the middle button's glyph
  // but not its neighbour's pixels.
  EXPECT_EQ(minimise[0].pixels, minimise[1].pixels);
}

TEST_F(FramePainterTest, HoverStepRedrawsOnlyTheButtonFromTheTitleCache) {
  HWND window = CreatePopup();
  // A neutral grey has equal channels, so a tint shows as a difference between the channels.
  SkinnedWindow& record = AddRecord(window, [](SkinnedWindow& r) { r.Look().bodyColour = 0x404040; });
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
  const PixelGrid before = CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
  const CaptionButton& button = *record.Caption().At(2);
  // The painted button starts one pixel left of its layout rectangle and one row below the top of
  // the band. With the default width the rectangle starts at 791, so x is 790.
  const int x = static_cast<int>(button.rect.x) - 1;
  const int y = record.Caption().Band().top + 1;

  ASSERT_TRUE(PaintCaptionButton(&record, 2, nullptr, false, false, 240));
  const PixelGrid hovered = CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
  int changed = 0;
  for (int py = 0; py < kHeight; ++py) {
    for (int px = 0; px < kWidth; ++px) {
      if (hovered.At(px, py) == before.At(px, py)) continue;
      ++changed;
      // The permitted reach is one column beyond the button on the left and one column and one row
      // beyond its last pixels on the right and at the bottom. A change elsewhere means that the
      // step touched a neighbour or the title.
      ASSERT_TRUE(px >= x - 1 && px <= x + button.width && py >= y && py <= y + button.height)
          << "pixel outside the button changed: " << px << "," << py;
    }
  }
  // A step that drew nothing would pass the loop above, so a minimum of changed pixels is required
  // as well.
  EXPECT_GT(changed, 50);
  // Tinted with the theme colour (blue and green rise above red).
  const COLORREF tint = hovered.At(x + 3, y + 2);
  EXPECT_GT(GetBValue(tint), GetRValue(tint) + 30);
  EXPECT_GT(GetGValue(tint), GetRValue(tint) + 30);
  // The window shows the same pixels.
  const PixelGrid screen = Shown(window);
  for (int py = y; py < y + button.height; ++py) {
    // Shown runs the repaint that the hover step asked for, so this fails if the step changed the
    // back buffer without invalidating the button's area.
    for (int px = x; px < x + button.width; ++px) ASSERT_EQ(screen.At(px, py), hovered.At(px, py));
  }

  // Fading back to alpha 0 restores the plain look inside the button.
  ASSERT_TRUE(PaintCaptionButton(&record, 2, nullptr, false, false, 0));
  const PixelGrid plain = CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
  for (int py = y; py < y + button.height; ++py) {
    // The comparison leaves out the button's first column and its last two.
    for (int px = x + 1; px < x + button.width - 2; ++px) {
      ASSERT_LE(ChannelDistance(plain.At(px, py), before.At(px, py)), 2) << px << "," << py;
    }
  }
}

TEST_F(FramePainterTest, AHoverLookShownAgainIsTheFirstDrawingUntilTheThemeOrTheTitleBarChanges) {
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window, [](SkinnedWindow& r) { r.Look().bodyColour = 0x404040; });
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
  const CaptionButton& button = *record.Caption().At(2);
  const int x = static_cast<int>(button.rect.x) - 1;
  const int y = record.Caption().Band().top + 1;
  // The step's whole reach in the back buffer, and the button on the screen.
  auto hover = [&](int alpha) {
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so does not
    // compile in a lambda that returns one.
    EXPECT_TRUE(PaintCaptionButton(&record, 2, nullptr, false, false, alpha));
    const PixelGrid back = CaptureDc(record.BackBuffer().Dc(), x - 1, y, button.width + 2, button.height + 1);
    const PixelGrid screen = Shown(window);
    for (int py = 0; py < button.height; ++py) {
      // The capture starts one column left of the button, so button column px is capture column px
      // + 1.
      for (int px = 0; px < button.width; ++px) EXPECT_EQ(screen.At(x + px, y + py), back.At(px + 1, py));
    }
    return back.pixels;
  };

  const std::vector<COLORREF> first = hover(120);
  // The stronger look in between overwrites the first one, so the next comparison checks a look
  // that is really shown again and not pixels left standing.
  hover(240);
  EXPECT_EQ(first, hover(120));

  // Theme colour from cyan to red: the highlight follows at once.
  const std::vector<COLORREF> cyan = hover(240);
  // There is no full repaint between the two calls, so a highlight kept from the earlier theme
  // colour would make both results equal. As a COLORREF, 0x0000FF is pure red.
  SkinEngine().themeColour = 0x0000FF;
  const std::vector<COLORREF> red = hover(240);
  // The pixels are stored row by row, button.width + 2 to a row. Row 2, column 4 of the capture is
  // window pixel (x + 3, y + 2).
  const COLORREF tint = red[static_cast<size_t>(2 * (button.width + 2) + 4)];
  EXPECT_NE(cyan, red);
  EXPECT_GT(GetRValue(tint), GetBValue(tint) + 30);
  EXPECT_GT(GetRValue(tint), GetGValue(tint) + 30);

  // A repaint with a new body colour: the plain look stands on the new colour.
  record.Look().bodyColour = 0x00C000;
  // The full repaint renews the title background from which the button is restored; the hover step
  // with alpha 0 then has to show the new colour.
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
  const std::vector<COLORREF> plain = hover(0);
  // Last row of the button, capture column 3, which is window column x + 2.
  const COLORREF bottom = plain[static_cast<size_t>((button.height - 1) * (button.width + 2) + 3)];
  EXPECT_LE(ChannelDistance(bottom, 0x00C000), 8);
}

TEST_F(FramePainterTest, AHoverStepLeavesAChildWindowOverTheButtonAlone) {
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window, [](SkinnedWindow& r) { r.Look().bodyColour = 0x404040; });
  const CaptionButton& button = *record.Caption().At(2);
  const int x = static_cast<int>(button.rect.x) - 1;
  const int y = record.Caption().Band().top + 1;
  // A child over the right half of the button, painting itself magenta.
  HWND child = CreateChild(window, "STATIC", SS_BLACKRECT, x + button.width / 2, y, button.width, button.height);
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
  // Going back to 240 after 90 also covers a look that has been drawn before, which must respect
  // the child as well.
  for (int alpha : {240, 90, 240}) {
    {
      // The child is filled again in each round, and the inner scope ends the use of its DC before
      // the button is painted.
      WindowDcScope dc(child);
      UniqueBrush magenta(CreateSolidBrush(0xFF00FF));
      RECT all{0, 0, button.width, button.height};
      FillRect(dc.Dc(), &all, magenta.get());
    }
    ASSERT_TRUE(PaintCaptionButton(&record, 2, nullptr, false, false, alpha));
    // Shown excludes children, so the black static control does not repaint itself here. Magenta
    // that survives therefore shows that the button's drawing and the window's repaint both stayed
    // off the child.
    const PixelGrid screen = Shown(window);
    const PixelGrid back = CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
    for (int py = y; py < y + button.height; ++py) {
      for (int px = x; px < x + button.width; ++px) {
        // The child starts at half the button's width: left of that the screen must follow the
        // back buffer, and from there on it must keep the child's own pixels.
        if (px < x + button.width / 2) {
          ASSERT_EQ(back.At(px, py), screen.At(px, py)) << "alpha " << alpha << " at " << px << "," << py;
        } else {
          ASSERT_EQ(0xFF00FFu, screen.At(px, py)) << "drawn over the child at " << px << "," << py;
        }
      }
    }
  }
}

TEST_F(FramePainterTest, CloseButtonHighlightsRedWhenHoveredAndPressed) {
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window, [](SkinnedWindow& r) { r.Look().bodyColour = 0x404040; });
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
  const CaptionButton& close = *record.Caption().At(3);
  const int x = static_cast<int>(close.rect.x) - 1;
  const int y = record.Caption().Band().top + 1;
  // The engine's theme colour has little red, 0x22 against 0xCA green and 0xDD blue, so a clearly
  // red top shows that the close button does not use it.
  for (bool pressed : {false, true}) {
    ASSERT_TRUE(PaintCaptionButton(&record, 3, nullptr, false, pressed, 240));
    const PixelGrid screen = Shown(window);
    const COLORREF top = screen.At(x + 3, y + 2);
    EXPECT_GT(GetRValue(top), GetGValue(top) + 60) << "pressed " << pressed;
    EXPECT_GT(GetRValue(top), GetBValue(top) + 60) << "pressed " << pressed;
  }
  // A pressed plain button darkens at the top instead.
  ASSERT_TRUE(PaintCaptionButton(&record, 1, nullptr, false, true, 0));
  const CaptionButton& min = *record.Caption().At(1);
  const PixelGrid screen = Shown(window);
  const COLORREF top = screen.At(static_cast<int>(min.rect.x) + 2, y + 1);
  EXPECT_LT(GetRValue(top), 0x40);
  // Black at alpha 80 over 0x40 leaves 64 * 175 / 255 = 43 in each channel.
  EXPECT_LE(ChannelDistance(top, Blend(0x404040, 0, 80)), 6);
}

TEST_F(FramePainterTest, GlowingStatusTextHasAHaloAroundLightText) {
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window, [](SkinnedWindow& r) {
    r.Look().bodyColour = 0x000000;
    r.Status().SetStyle(GlowingStatusStyle());
    r.Status().SetItemText(1, "欢迎使用");
  });
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
  const IntBox item = *record.Status().ItemRect(1);
  const PixelGrid screen = CaptureClient(window);
  int light = 0;
  int halo = 0;
  for (int y = item.top; y < item.top + item.height; ++y) {
    // The item takes up all the space left in the bar, so just its first 90 columns, where the
    // text begins, are counted.
    for (int x = item.left; x < item.left + 90; ++x) {
      const COLORREF p = screen.At(x, y);
      if (GetRValue(p) > 200 && GetGValue(p) > 200 && GetBValue(p) > 200) ++light;
      // The glow 0xFF8800 is a COLORREF with blue 255, green 136 and red 0, so the halo has more
      // blue than red. The white text and the black body have equal channels and do not count
      // here.
      if (GetBValue(p) > GetRValue(p) + 40) ++halo;
    }
  }
  EXPECT_GT(light, 15);
  EXPECT_GT(halo, 40);
}

TEST_F(FramePainterTest, StatusItemRedrawRestoresFromTheStatusCache) {
  HWND window = CreatePopup();
  // Item 1 has width -1 and takes what the fixed 200 pixels of item 2 leave. The long text reaches
  // well past column 40, the region checked after the redraw.
  SkinnedWindow& record =
      AddRecord(window, [](SkinnedWindow& r) { r.Status().SetItemText(1, "WWWWWWWWWWWWWWWWWW"); }, {-1, 200});
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
  const IntBox item = *record.Status().ItemRect(1);
  const PixelGrid before = CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
  // This changes just the record; the pixels stay as they are until the item is painted.
  record.Status().SetItemText(1, "i");
  ASSERT_TRUE(PaintStatusItem(&record, nullptr, false, 1));
  const PixelGrid after = CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
  const PixelGrid screen = Shown(window);
  // Past the short text only the gloss over the body remains; the second item is untouched.
  const COLORREF plainGloss = after.At(item.left + item.width - 5, item.top + item.height / 2);
  for (int x = item.left + 40; x < item.left + 200; ++x) {
    ASSERT_EQ(after.At(x, item.top + item.height / 2), plainGloss) << x;
    ASSERT_EQ(screen.At(x, item.top + item.height / 2), plainGloss) << x;
  }
  const IntBox second = *record.Status().ItemRect(2);
  for (int x = second.left; x < second.left + second.width; ++x) {
    // Row 5 of the second item is compared with the picture from before, so a restore that reached
    // past the first item would be noticed.
    ASSERT_EQ(after.At(x, second.top + 5), before.At(x, second.top + 5));
  }
}

// A full repaint puts the title and status text back from what the last one
// drew when nothing under them changed, and draws them when something did: the
// pixels are those a fresh drawing gives either way.
TEST_F(FramePainterTest, AFullRepaintGivesTheSamePixelsWhetherItDrawsOrPutsBackTheTitleAndStatus) {
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window, [](SkinnedWindow& r) {
    r.Status().SetStyle(GlowingStatusStyle(12));
    r.Status().SetItemText(1, "欢迎使用");
  });
  SetWindowTextA(window, "标题");
  auto repaint = [&] {
    EXPECT_TRUE(PaintSkinWindow(&record, nullptr, false));
    return CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight).pixels;
  };
  // Forgetting what was drawn for the title and for every status item forces the next repaint to
  // draw them. Its result is the reference for a repaint that may put stored pixels back.
  auto drawnAfresh = [&] {
    record.Title().Drawn().Forget();
    for (int i = 1; i <= record.Status().ItemCount(); ++i) record.Status().Drawn(i).Forget();
    return repaint();
  };
  const auto drawn = repaint();
  // Nothing has changed between these two repaints, so this one can use the stored text.
  EXPECT_EQ(drawn, repaint()) << "put back";
  EXPECT_EQ(drawn, drawnAfresh());

  // A new title, a new status text, a new body colour: each is drawn anew.
  SetWindowTextA(window, "另一个标题");
  const auto newTitle = repaint();
  // Both checks are needed. A stale title would equal the old picture and fail here, while a title
  // drawn over leftovers would differ from the fresh drawing below.
  EXPECT_NE(drawn, newTitle);
  EXPECT_EQ(newTitle, drawnAfresh());
  record.Status().SetItemText(1, "再见");
  const auto newStatus = repaint();
  EXPECT_NE(newTitle, newStatus);
  EXPECT_EQ(newStatus, drawnAfresh());
  record.Look().bodyColour = 0x4080C0;
  const auto newBody = repaint();
  // The text is the same but the colour beneath it is not. Putting the old pixels back would bring
  // the old body colour with them and differ from a fresh drawing.
  EXPECT_EQ(newBody, drawnAfresh());
}

TEST_F(FramePainterTest, CaptionButtonsAreLaidOutFromTheRightEdge) {
  // The fixture's record has the main window's buttons (strip 95 wide, as
  // skinning makes it); the layout places them against the window's width.
  struct Case {
    int width;
    int buttonsLeft;
    float x[3];
  };
  // The positions depend on the right edge alone: 856 - 94 = 762 and 640 - 94 = 546 for the strip,
  // with the buttons 2, 29 and 56 pixels further right.
  for (const Case c : {Case{kWidth, 762, {764, 791, 818}}, Case{640, 546, {548, 575, 602}}}) {
    HWND window = CreatePopup(c.width);
    SkinnedWindow& record = AddRecord(window);
    EXPECT_EQ(record.Caption().Band().left, c.buttonsLeft) << c.width;
    EXPECT_EQ(record.Caption().Band().height, 22);
    const float expectedWidth[3] = {26, 26, 40};
    for (int i = 1; i <= 3; ++i) {
      const CaptionButton& b = *record.Caption().At(i);
      EXPECT_EQ(b.rect.x, c.x[i - 1]) << c.width << " button " << i;
      EXPECT_EQ(b.rect.y, 1.0f);
      EXPECT_EQ(b.rect.width, expectedWidth[i - 1]);
      EXPECT_EQ(b.rect.height, 18.0f);
    }
    // The close button reaches two pixels past the right edge.
    EXPECT_EQ(record.Caption().At(3)->rect.x + record.Caption().At(3)->rect.width, c.width + 2.0f);
  }
}

TEST_F(FramePainterTest, StatusLayoutSharesTheSpaceLeftByFixedItems) {
  struct Case {
    bool framed;
    int top;
    int lefts[3];
    int widths[3];
  };
  // A width of -1 asks for an equal share. Framed, 3 pixels go on either side, so 856 - 6 = 850 is
  // split into 425 and 425, and the zero-width item lands at 3 + 850 = 853. Unframed, 856 is split
  // into 428 and 428. The frame also lifts the bar by 3 pixels, from row 619 to 616.
  for (const Case c : {Case{true, kHeight - 25 - 3 - 1, {3, 428, 853}, {425, 425, 0}},
                       Case{false, kHeight - 25 - 1, {0, 428, 856}, {428, 428, 0}}}) {
    HWND window = CreatePopup();
    SkinnedWindow& record = AddRecord(window, [&c](SkinnedWindow& r) { r.Look().framed = c.framed; }, {-1, -1, 0});
    EXPECT_EQ(record.Status().Rect().top, c.top);
    EXPECT_EQ(record.Status().Rect().left, c.framed ? 3 : 0);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(record.Status().ItemRect(i + 1)->left, c.lefts[i]) << i;
      EXPECT_EQ(record.Status().ItemRect(i + 1)->width, c.widths[i]) << i;
      EXPECT_EQ(record.Status().ItemRect(i + 1)->top, c.top);
    }
  }
}

TEST_F(FramePainterTest, FullRepaintToScreenShapesTheWindowAndKeepsTheSurfaces) {
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window);
  // With a full repaint already due, the check after painting shows that the painter clears the
  // request.
  record.Repaint().AskFull();
  // The painter records the size it painted at.
  record.Repaint().SetPaintedSize(0, 0);
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
  EXPECT_FALSE(record.Repaint().FullDue());
  EXPECT_EQ(record.Repaint().PaintedWidth(), kWidth);
  EXPECT_EQ(record.Repaint().PaintedHeight(), kHeight);
  // A full paint to the screen leaves the composition image's DC in a window property, where it
  // can be looked up from the window handle alone.
  EXPECT_EQ(GetPropA(window, "CK_Ggcj"), reinterpret_cast<HANDLE>(record.Composition().Dc()));

  const PixelGrid back = CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
  EXPECT_EQ(CaptureDc(record.Composition().Dc(), 0, 0, kWidth, kHeight).pixels, back.pixels);
  // The title cache is exactly the title bar: full width, title height.
  BITMAP titleBitmap{};
  // GetObject returns the number of bytes it filled in, so a full-size result confirms that a
  // bitmap is selected into the cache's DC before its size is read.
  ASSERT_EQ(static_cast<int>(sizeof titleBitmap),
            GetObjectA(GetCurrentObject(record.Title().Ground().Dc(), OBJ_BITMAP), sizeof titleBitmap, &titleBitmap));
  EXPECT_EQ(titleBitmap.bmWidth, kWidth);
  EXPECT_EQ(titleBitmap.bmHeight, 80);
  const PixelGrid title = CaptureDc(record.Title().Ground().Dc(), 0, 0, kWidth, 80);
  EXPECT_EQ(title.At(800, 10), kBody);  // no buttons in the cache
  const PixelGrid screen = CaptureClient(window);
  // One point each in the body, on the maximise button, in the title text area and in the status
  // bar, so the screen is compared in all the separately drawn parts.
  for (POINT p : {POINT{400, 300}, POINT{800, 10}, POINT{30, 12}, POINT{100, kHeight - 15}}) {
    EXPECT_EQ(screen.At(p.x, p.y), back.At(p.x, p.y)) << p.x << "," << p.y;
  }

  UniqueRegion region(CreateRectRgn(0, 0, 0, 0));
  // GetWindowRgn copies into a region that must already exist, hence the empty one above. ERROR
  // would mean that the window was given no shape.
  ASSERT_NE(GetWindowRgn(window, region.get()), ERROR);
  // The corner pixel is cut away while (3, 3) is inside. At the bottom, row kHeight is the first
  // row below the window.
  EXPECT_FALSE(PtInRegion(region.get(), 0, 0));
  EXPECT_TRUE(PtInRegion(region.get(), 3, 3));
  EXPECT_TRUE(PtInRegion(region.get(), kWidth / 2, kHeight / 2));
  EXPECT_FALSE(PtInRegion(region.get(), kWidth - 1, kHeight));
}

TEST_F(FramePainterTest, ScreenCopyLeavesChildWindowsAlone) {
  HWND window = CreatePopup();
  // The popup is created without WS_CLIPCHILDREN, so Windows does not keep drawing in the parent
  // off this child; the painter has to leave it out itself.
  HWND child = CreateChild(window, "STATIC", 0, 300, 200, 60, 40);
  SkinnedWindow& record = AddRecord(window);
  {
    WindowDcScope dc(child);
    RECT all{0, 0, 60, 40};
    UniqueBrush red(CreateSolidBrush(RGB(255, 0, 0)));
    FillRect(dc.Dc(), &all, red.get());
  }
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, true));
  EXPECT_EQ(CaptureClient(child).At(30, 20), RGB(255, 0, 0));
  const PixelGrid screen = CaptureClient(window);
  EXPECT_EQ(screen.At(330, 220), RGB(255, 0, 0));
  // Five pixels left of the child the body must be painted, so skipping the copy altogether would
  // fail.
  EXPECT_EQ(screen.At(295, 220), kBody);

  // Through a caller's DC, which stays usable afterwards.
  HDC dc = GetDC(window);
  ASSERT_TRUE(PaintSkinWindow(&record, dc, true));
  EXPECT_EQ(CaptureClient(window).At(330, 220), RGB(255, 0, 0));
  // GetPixel returns CLR_INVALID outside the clipping region, so this also notices a caller's DC
  // handed back with (10, 300) clipped away.
  EXPECT_NE(GetPixel(dc, 10, 300), CLR_INVALID);
  ReleaseDC(window, dc);
}

TEST_F(FramePainterTest, RefreshSkinnedChildrenMarksAndInvalidatesTheWindowsOwnControls) {
  HWND window = CreatePopup();
  HWND box = CreateChild(window, "STATIC", 0, 20, 100, 200, 200);
  HWND inBox = CreateChild(box, "STATIC", 0, 10, 10, 50, 20);
  HWND button = CreateChild(window, "BUTTON", 0, 300, 100, 80, 24);
  HWND panel = CreateChild(window, "STATIC", 0, 400, 300, 200, 100);
  HWND nested = CreateChild(panel, "BUTTON", 0, 10, 50, 80, 24);
  SkinnedWindow& record = AddRecord(window);
  // Adds an entry for a control to one of the record's lists and returns a pointer to it. The list
  // takes ownership, so the reference is taken before the move. The repaint mark starts out false,
  // so a true value later can be put down to the refresh.
  auto add = [](ControlList& list, HWND hwnd) {
    auto entry = std::make_unique<ContainerState>();
    entry->hwnd = hwnd;
    entry->needsRepaint = false;
    ControlEntry& added = *entry;
    list.Add(std::move(entry));
    return &added;
  };
  ControlEntry* boxEntry = add(record.Containers(), box);
  add(record.Buttons(), button);
  ControlEntry* nestedEntry = add(record.Buttons(), nested);
  // New windows have a pending update area of their own. Clearing it means that what GetUpdateRect
  // reports later comes from the refresh.
  for (HWND w : {box, inBox, button, panel, nested}) ValidateRect(w, nullptr);

  ASSERT_TRUE(RefreshSkinnedChildren(&record));
  EXPECT_TRUE(boxEntry->needsRepaint);
  EXPECT_FALSE(nestedEntry->needsRepaint);  // buttons keep no cached picture
  RECT update{};
  EXPECT_TRUE(GetUpdateRect(box, &update, FALSE));
  // This static has no entry of its own; it is invalidated because it lies inside the skinned
  // container.
  EXPECT_TRUE(GetUpdateRect(inBox, &update, FALSE));
  EXPECT_TRUE(GetUpdateRect(button, &update, FALSE));
  EXPECT_FALSE(GetUpdateRect(nested, &update, FALSE));  // not a direct child of the window
  EXPECT_FALSE(GetUpdateRect(panel, &update, FALSE));   // not skinned
}

TEST_F(FramePainterTest, BlitBackBufferCopiesTheStoredPicture) {
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window);
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, false));
  {
    WindowDcScope dc(window);
    RECT all{0, 0, kWidth, kHeight};
    FillRect(dc.Dc(), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  // The window was blacked out first, so the body colour on the screen can come only from the
  // stored picture.
  ASSERT_TRUE(BlitBackBuffer(&record, nullptr));
  EXPECT_EQ(CaptureClient(window).At(400, 300), kBody);
  EXPECT_FALSE(BlitBackBuffer(nullptr, nullptr));
}

TEST_F(FramePainterTest, BackdropPictureIsPlacedByMode) {
  struct Case {
    int mode;
    RectF expected;
  };
  // A 30 x 20 picture in a 100 x 100 area: right-aligned x is 100 - 30 = 70, centred x is 70 / 2 =
  // 35, bottom y is 80 and middle y is 40. Mode 3 fills the whole area, and mode 4 spans the full
  // width at the picture's own height.
  const Case cases[] = {
      {0, {0, 0, 30, 20}},   {1, {70, 0, 30, 20}}, {2, {35, 40, 30, 20}}, {3, {0, 0, 100, 100}},
      {4, {0, 0, 100, 20}},  {5, {0, 80, 30, 20}}, {6, {70, 80, 30, 20}}, {7, {35, 80, 30, 20}},
      {8, {70, 40, 30, 20}}, {9, {35, 0, 30, 20}}, {10, {0, 40, 30, 20}},
  };
  for (const Case& c : cases) {
    const RectF r = BackdropPlacement(c.mode, 100, 100, 30, 20);
    EXPECT_TRUE(r == c.expected) << "mode " << c.mode << ": " << r.x << "," << r.y << " " << r.width << "x" << r.height;
  }
  // An odd remainder keeps its half pixel: (101 - 30) / 2 is 35.5, where integer division would
  // give 35.
  const RectF odd = BackdropPlacement(2, 101, 101, 30, 20);
  EXPECT_FLOAT_EQ(odd.x, 35.5f);
}

TEST_F(FramePainterTest, OwnBackdropPictureIsDrawnAndABadOneDrawsNothing) {
  const PngBytes red = SolidPng(10, 10, 0xFFFF0000);
  ASSERT_FALSE(red.empty());
  struct Case {
    PngBytes picture;
    bool drawn;
  };
  // Four arbitrary bytes are not a PNG. The paint must still succeed and show the record's own
  // backdrop colour where the picture would have been.
  for (const Case& c : {Case{red, true}, Case{PngBytes{1, 2, 3, 4}, false}}) {
    HWND window = CreatePopup();
    SkinnedWindow& record = AddRecord(window, [&c](SkinnedWindow& r) {
      r.Look().bodyColour = -1;
      r.Look().backdropImage = c.picture;
      // Mode 6 puts the 10 x 10 picture in the bottom right corner, columns 846 to 855 and rows
      // 635 to 644, so the point five pixels in from both edges lies on it.
      r.Look().backdropMode = 6;
      r.Look().backdropColour = 0x203040;
      // Without a status bar nothing is drawn over that corner.
      r.Status().SetHeight(0);
    });
    ASSERT_TRUE(PaintSkinWindow(&record, nullptr, false));
    const PixelGrid back = CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
    EXPECT_EQ(back.At(kWidth - 5, kHeight - 5), c.drawn ? RGB(255, 0, 0) : 0x203040u);
    EXPECT_EQ(back.At(400, 300), 0x203040u);
  }
}

TEST_F(FramePainterTest, EngineBackdropPictureTilesMirroredAcrossTheTop) {
  Bitmap picture;
  ASSERT_TRUE(picture.CreateEmpty(10, 4));
  for (int y = 0; y < 4; ++y) {
    // Red on the left and blue on the right make a mirrored copy distinguishable from a plain one.
    // Bitmap pixels are 0xAARRGGBB, the reverse of a COLORREF's order of red and blue.
    for (int x = 0; x < 10; ++x) picture.SetPixel(x, y, x < 5 ? 0xFFFF0000 : 0xFF0000FF);
  }
  SkinEngine().backdropImage = picture.EncodeToBytes(kPngFormat);
  SkinEngine().backdropMode = 4;
  HWND window = CreatePopup();
  // The record has no picture of its own and no body colour, so the engine's picture shows.
  SkinnedWindow& record = AddRecord(window, [](SkinnedWindow& r) { r.Look().bodyColour = -1; });
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, false));
  const PixelGrid back = CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
  SkinEngine().backdropImage.clear();
  // Copy 1 red|blue, copy 2 mirrored blue|red, copy 3 red|blue ...
  EXPECT_EQ(back.At(202, 2), RGB(255, 0, 0));
  // Copies are 10 pixels wide. Columns 202 and 207 fall in an unmirrored copy, at offsets 2 and 7;
  // 212 and 217 fall in the next one, which is mirrored, so the same offsets give the opposite
  // colours.
  EXPECT_EQ(back.At(207, 2), RGB(0, 0, 255));
  EXPECT_EQ(back.At(212, 2), RGB(0, 0, 255));
  EXPECT_EQ(back.At(217, 2), RGB(255, 0, 0));
  // The picture is 4 rows high and is not repeated downwards, so row 10 shows the backdrop colour.
  EXPECT_EQ(back.At(400, 10), kBackdrop);
}

TEST_F(FramePainterTest, RestoreOperationsCopyFromTheirCaches) {
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window);
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, false));
  HDC back = record.BackBuffer().Dc();
  RECT scribble{300, 2, 340, 40};
  FillRect(back, &scribble, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // Just the left half of the black patch is restored. Column 310 must return to the body colour
  // while column 330 stays black, which shows that the copy keeps to the given rectangle.
  RestoreFromBackground(&record, RECT{300, 2, 320, 40});
  EXPECT_EQ(GetPixel(back, 310, 20), kBody);
  EXPECT_EQ(GetPixel(back, 330, 20), 0x000000u);

  const IntBox bar = record.Status().Rect();
  RECT statusScribble{bar.left + 500, bar.top, bar.left + 520, bar.top + bar.height};
  FillRect(back, &statusScribble, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  RestoreFromStatusSurface(&record, RECT{bar.left + 500, bar.top, bar.left + 510, bar.top + bar.height});
  // The status cache holds the bar before its items: the plain body colour.
  EXPECT_EQ(GetPixel(back, bar.left + 505, bar.top + 12), kBody);
  // This point lies in the right half of the patch, outside the restored rectangle.
  EXPECT_EQ(GetPixel(back, bar.left + 515, bar.top + 12), 0x000000u);

  // No record leaves the back buffer as it was.
  const PixelGrid before = CaptureDc(back, 0, 0, kWidth, kHeight);
  RestoreFromBackground(nullptr, scribble);
  RestoreFromStatusSurface(nullptr, statusScribble);
  EXPECT_EQ(CaptureDc(back, 0, 0, kWidth, kHeight).pixels, before.pixels);
  EXPECT_EQ(GetPixel(back, 330, 20), 0x000000u);
}

TEST_F(FramePainterTest, NoRecordAndInvalidItemsDrawNothing) {
  HWND window = CreatePopup();
  SkinnedWindow& record = AddRecord(window);
  EXPECT_FALSE(PaintSkinWindow(nullptr, nullptr, false));
  EXPECT_FALSE(PaintCaptionButton(&record, 1, nullptr, false, false, 0));  // no surfaces yet
  ASSERT_TRUE(PaintSkinWindow(&record, nullptr, false));
  const PixelGrid before = CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight);
  // The record has three buttons and one status item, so button 4, button 0 and item 2 are just
  // outside the valid ranges. They must be refused without touching the back buffer, as the
  // comparison below confirms.
  EXPECT_FALSE(PaintCaptionButton(&record, 4, nullptr, false, false, 100));
  EXPECT_FALSE(PaintCaptionButton(&record, 0, nullptr, false, true, 0));
  EXPECT_FALSE(PaintStatusItem(&record, nullptr, false, 2));
  EXPECT_FALSE(PaintTitle(nullptr, nullptr, false));
  EXPECT_EQ(CaptureDc(record.BackBuffer().Dc(), 0, 0, kWidth, kHeight).pixels, before.pixels);
  EXPECT_FALSE(LayoutCaptionButtons(nullptr));
  EXPECT_FALSE(LayoutStatusBar(nullptr));
}

}  // namespace
}  // namespace corvelle::test
