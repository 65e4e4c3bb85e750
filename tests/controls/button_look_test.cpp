// What skinned push buttons show on the screen, state by state, over the real
// back buffer of their skinned window.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <string>

#include "button_fixture.h"
#include "controls/button_skin.h"
#include "graphics/gdi_handles.h"
#include "graphics/drawing_primitives.h"
#include "graphics/image.h"

namespace corvelle::test {
namespace {

constexpr COLORREF kTheme = 0xDDCA22;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

// One end of a gradient.
struct Stop {
  COLORREF colour;
  int alpha;
};

int Lerp(int a, int b, double t) { return static_cast<int>(a + (b - a) * t + 0.5); }

// A gradient from `a` to `b` at share t of the way, laid over `under`.
COLORREF OverGradient(COLORREF under, Stop a, Stop b, double t) {
  const COLORREF colour =
      RGB(Lerp(GetRValue(a.colour), GetRValue(b.colour), t), Lerp(GetGValue(a.colour), GetGValue(b.colour), t),
          Lerp(GetBValue(a.colour), GetBValue(b.colour), t));
  return Blend(under, colour, Lerp(a.alpha, b.alpha, t));
}

int Brightness(COLORREF c) { return GetRValue(c) + GetGValue(c) + GetBValue(c); }

COLORREF Darkest(const PixelGrid& grid, int left, int top, int right, int bottom) {
  COLORREF darkest = 0xFFFFFF;
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (Brightness(grid.At(x, y)) < Brightness(darkest)) darkest = grid.At(x, y);
    }
  }
  return darkest;
}

#define EXPECT_NEAR_COLOUR(expected, actual, tolerance)                                 \
  EXPECT_LE(ChannelDistance((expected), (actual)), (tolerance))                         \
      << std::hex << "expected 0x" << static_cast<unsigned long>(expected) << " got 0x" \
      << static_cast<unsigned long>(actual)

class ButtonLook : public ButtonTest {
 protected:
  static constexpr int kW = 120;
  static constexpr int kH = 32;

  // One plain push button in a skinned window.
  HWND PlainButton(const char* text = "确定") {
    host_ = CreateHost();
    HWND button = CreateButton(host_, text, BS_PUSHBUTTON, 40, 60, kW, kH);
    Skin(host_);
    return button;
  }

  // What the plain look puts at (x, y) of the body before its state is drawn.
  static COLORREF PlainBody(COLORREF under, int y) {
    const COLORREF washed = Blend(under, kWhite, 160);
    return OverGradient(washed, {kWhite, 30}, {0x808080, 60}, y / double(kH - 1));
  }

  HWND host_ = nullptr;
};

TEST_F(ButtonLook, PlainButtonNormalIsAWashedRoundedBodyWithADarkOutline) {
  HWND button = PlainButton();
  const PixelGrid screen = Screen(button);
  const PixelGrid under = BackBuffer(button);
  ASSERT_EQ(kW, screen.width);
  // The back buffer under the button is the window's body colour.
  EXPECT_NEAR_COLOUR(kBodyColour, under.At(10, 16), 2);
  for (int y : {8, 16, 24}) {
    EXPECT_NEAR_COLOUR(PlainBody(under.At(10, y), y), screen.At(10, y), 6);
    EXPECT_NEAR_COLOUR(Blend(PlainBody(under.At(0, y), y), kBlack, 120), screen.At(0, y), 6);
  }
  // Top and bottom edges are outlined too; the rounded corner leaves the backdrop.
  EXPECT_NEAR_COLOUR(Blend(PlainBody(under.At(10, 0), 0), kBlack, 120), screen.At(10, 0), 6);
  EXPECT_EQ(under.At(0, 0), screen.At(0, 0));
  // The caption is drawn in black (no text colour given) in the middle.
  EXPECT_NEAR_COLOUR(kBlack, Darkest(screen, 30, 4, 90, 28), 16);
  // The finished picture is stored into the window's composition image.
  const PixelGrid stored = Composition(button);
  EXPECT_EQ(screen.pixels, stored.pixels);
}

TEST_F(ButtonLook, APaintGoesToTheGivenDcAndADcThatIsNoneToTheButtonsOwn) {
  HWND button = PlainButton();
  const PixelGrid shown = Screen(button);
  const RECT rect{0, 0, kW, kH};
  auto paintWindowMagenta = [&] {
    WindowDcScope dc(button);
    UniqueBrush magenta(CreateSolidBrush(0xFF00FF));
    FillRect(dc.Dc(), &rect, magenta.get());
  };

  paintWindowMagenta();
  MemorySurface memory(kW, kH);
  PaintPlainButton(button, memory.Dc(), 0, rect);
  EXPECT_EQ(shown.pixels, CaptureDc(memory.Dc(), 0, 0, kW, kH).pixels) << "a memory DC gets the look";
  EXPECT_EQ(0xFF00FFu, Screen(button).At(kW / 2, kH / 2)) << "and the window is left alone";

  HDC metafile = CreateEnhMetaFileA(nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(nullptr, metafile);
  PaintPlainButton(button, metafile, 0, rect);
  HENHMETAFILE recorded = CloseEnhMetaFile(metafile);
  EXPECT_GT(GetEnhMetaFileBits(recorded, 0, nullptr), 200u) << "a metafile DC records the drawing";
  DeleteEnhMetaFile(recorded);
  EXPECT_EQ(0xFF00FFu, Screen(button).At(kW / 2, kH / 2));

  for (HDC given : {static_cast<HDC>(nullptr), reinterpret_cast<HDC>(static_cast<INT_PTR>(0x7FF0))}) {
    paintWindowMagenta();
    PaintPlainButton(button, given, 0, rect);
    EXPECT_EQ(shown.pixels, Screen(button).pixels) << "no DC or a dead one: the button's own window";
  }
}

TEST_F(ButtonLook, DisabledPlainButtonIsSilverWithItsCaptionInTheDisabledColour) {
  HWND button = PlainButton("HH");
  EnableWindow(button, FALSE);
  Redraw(button);
  const PixelGrid screen = Screen(button);
  // Silver, lightened by the white gradient (alpha 10 -> 50), whatever lies behind.
  EXPECT_NEAR_COLOUR(OverGradient(0xC0C0C0, {kWhite, 10}, {kWhite, 50}, 16 / double(kH)), screen.At(10, 16), 4);
  EXPECT_NEAR_COLOUR(0x606060, Darkest(screen, 20, 4, 100, 28), 6);

  EnableWindow(button, TRUE);
  Redraw(button);
  EXPECT_NEAR_COLOUR(kBlack, Darkest(Screen(button), 20, 4, 100, 28), 16);
}

TEST_F(ButtonLook, FocusRingIsASoftInnerGlowInTheRingColour) {
  HWND button = PlainButton();
  const PixelGrid normal = Screen(button);
  SetFocus(button);  // the system repaints with ODS_FOCUS
  Redraw(button);
  ASSERT_EQ(button, GetFocus());
  ASSERT_TRUE(FindButtonSkin(button)->Focused());
  const PixelGrid focused = Screen(button);
  for (int y : {10, 16, 22}) {
    // One pixel in, only the widest stroke of the ring shows.
    EXPECT_NEAR_COLOUR(Blend(normal.At(1, y), 0xDDCA22, 120), focused.At(1, y), 4) << "y " << y;
    // The ring pulls the edge towards its colour; the inside is untouched.
    EXPECT_LT(ChannelDistance(focused.At(0, y), 0xDDCA22), ChannelDistance(normal.At(0, y), 0xDDCA22));
    EXPECT_EQ(normal.At(4, y), focused.At(4, y));
    EXPECT_EQ(normal.At(kW - 5, y), focused.At(kW - 5, y));
  }
  // The same ring along the top edge.
  EXPECT_NEAR_COLOUR(Blend(normal.At(10, 1), 0xDDCA22, 120), focused.At(10, 1), 4);

  // Focus leaves: the normal look comes back.
  SetFocus(host_);
  Redraw(button);
  EXPECT_FALSE(FindButtonSkin(button)->Focused());
  EXPECT_EQ(normal.pixels, Screen(button).pixels);
}

TEST_F(ButtonLook, PressedPlainButtonAddsAThemeGradientUntilTheMouseComesUp) {
  HWND button = PlainButton();
  const PixelGrid normal = Screen(button);
  SendMouse(button, WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
  Redraw(button);
  ASSERT_NE(0, SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  const PixelGrid pressed = Screen(button);
  for (int y : {8, 16, 24}) {
    // The body under the pressed gradient is the focused body (pressing focuses).
    const COLORREF body = PlainBody(BackBuffer(button).At(10, y), y);
    EXPECT_NEAR_COLOUR(OverGradient(body, {kTheme, 60}, {kWhite, 100}, (y - 2) / double(kH - 4)), pressed.At(10, y), 7)
        << "y " << y;
  }
  SendMouse(button, WM_LBUTTONUP, 10, 10);
  Redraw(button);
  const PixelGrid released = Screen(button);
  EXPECT_EQ(0, SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_EQ(normal.At(10, 16), released.At(10, 16));
  EXPECT_EQ(1, Clicks(button));
}

// A styled button: the two outlines over an untouched background.
TEST_F(ButtonLook, StyledFramedButtonShowsOnlyTwoOutlinesInTheNormalState) {
  HWND host = CreateHost();
  HWND button = CreateButton(host, "生成", BS_PUSHBUTTON, 40, 60, 100, 30);
  Skin(host);
  ButtonOptions options;
  options.imageBesideText = true;
  options.framed = true;
  ASSERT_EQ(1, SkinButton(button, options));
  Redraw(button);
  const PixelGrid screen = Screen(button);
  const PixelGrid under = BackBuffer(button);
  for (int y : {8, 15, 22}) {
    EXPECT_NEAR_COLOUR(Blend(under.At(0, y), kBlack, 60), screen.At(0, y), 3) << "y " << y;
    EXPECT_NEAR_COLOUR(Blend(under.At(1, y), kWhite, 120), screen.At(1, y), 3) << "y " << y;
    EXPECT_EQ(under.At(2, y), screen.At(2, y));
    EXPECT_EQ(under.At(12, y), screen.At(12, y));
    EXPECT_NEAR_COLOUR(Blend(under.At(97, y), kWhite, 120), screen.At(97, y), 3);
    EXPECT_NEAR_COLOUR(Blend(under.At(98, y), kBlack, 60), screen.At(98, y), 3);
    EXPECT_EQ(under.At(99, y), screen.At(99, y));
  }
  // Caption centred in the whole button.
  int left = 100, right = -1;
  for (int y = 4; y < 26; ++y) {
    for (int x = 3; x < 96; ++x) {
      if (Brightness(screen.At(x, y)) < Brightness(under.At(x, y)) - 150) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  ASSERT_LT(left, right);
  EXPECT_LE(std::abs((left + right) / 2 - 50), 3) << left << ".." << right;
}

TEST_F(ButtonLook, StyledButtonHoverHasAWhiteHighlightLineTwoPixelsWide) {
  HWND host = CreateHost();
  HWND button = CreateButton(host, "", BS_PUSHBUTTON, 40, 60, 100, 30);
  Skin(host);
  ButtonOptions options;
  options.imageBesideText = true;
  options.framed = true;
  ASSERT_EQ(1, SkinButton(button, options));
  SendMouse(button, WM_MOUSEMOVE, 50, 15);
  const PixelGrid screen = Screen(button);
  // Styled buttons show their hover look at once (no fade).
  EXPECT_EQ(0, ButtonFadeCount());
  int whiteRows = 0;
  for (int y = 22; y < 30; ++y) {
    if (ChannelDistance(screen.At(50, y), kWhite) <= 8) ++whiteRows;
  }
  EXPECT_EQ(2, whiteRows);
  EXPECT_NEAR_COLOUR(kWhite, screen.At(50, 27), 8);
  // Transparent towards the ends of the line.
  EXPECT_GT(ChannelDistance(screen.At(4, 27), kWhite), 40);
  EXPECT_GT(ChannelDistance(screen.At(96, 27), kWhite), 40);

  SendMouse(button, WM_MOUSELEAVE, 0, 0);
  EXPECT_GT(ChannelDistance(Screen(button).At(50, 27), kWhite), 40);
}

TEST_F(ButtonLook, StyledButtonPressedLooksAsFocused) {
  HWND host = CreateHost();
  HWND button = CreateButton(host, "确定", BS_PUSHBUTTON, 40, 60, 100, 30);
  Skin(host);
  ASSERT_EQ(1, SkinButton(button));
  const PixelGrid normal = Screen(button);
  SetFocus(button);
  Redraw(button);
  const PixelGrid focused = Screen(button);
  EXPECT_NE(normal.pixels, focused.pixels);
  SendMouse(button, WM_LBUTTONDOWN, 10, 10, MK_LBUTTON);
  Redraw(button);
  ASSERT_NE(0, SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
  EXPECT_EQ(focused.pixels, Screen(button).pixels);
  SendMouse(button, WM_LBUTTONUP, 10, 10);
}

struct ImageCase {
  int imageWidth;
  int imageHeight;
  const char* text;
  int drawnWidth;
  int drawnHeight;
  int left;  // -1: centred
  int top;
};

// Buttons 100 × 30: the picture beside the text is at most h - 8 = 22 high.
const ImageCase kImageCases[] = {
    {48, 48, "", 22, 22, -1, -1}, {48, 24, "", 44, 22, -1, -1}, {16, 16, "", 16, 16, -1, -1},
    {48, 48, "图", 22, 22, 3, 3}, {16, 16, "图", 16, 16, 3, 6},
};

class ButtonImages : public ButtonTest, public ::testing::WithParamInterface<ImageCase> {};

// A picture in four quarters (red on the left, green at the bottom, blue
// everywhere), so that its scale shows in where the quarters meet.
PngBytes QuarteredPng(int width, int height) {
  Bitmap bitmap;
  if (!bitmap.CreateEmpty(width, height)) return {};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Argb red = x < width / 2 ? 0xFF : 0x00;
      const Argb green = y < height / 2 ? 0x00 : 0xFF;
      bitmap.SetPixel(x, y, 0xFF0000FF | (red << 16) | (green << 8));
    }
  }
  return bitmap.EncodeToBytes(kPngFormat);
}

TEST_P(ButtonImages, PictureBesideTheTextIsScaledToTheButtonHeight) {
  const ImageCase& c = GetParam();
  HWND host = CreateHost();
  HWND button = CreateButton(host, c.text, BS_PUSHBUTTON, 40, 60, 100, 30);
  Skin(host);
  ButtonOptions options;
  options.imageBesideText = true;
  options.image = QuarteredPng(c.imageWidth, c.imageHeight);
  ASSERT_FALSE(options.image.empty());
  ASSERT_EQ(1, SkinButton(button, options));
  Redraw(button);
  const PixelGrid screen = Screen(button);
  ASSERT_EQ(0, GetBValue(BackBuffer(button).At(50, 15)));  // the body has no blue

  const int left = c.left >= 0 ? c.left : (100 - c.drawnWidth) / 2;
  const int top = c.top >= 0 ? c.top : (30 - c.drawnHeight) / 2;
  auto picture = [&](int x, int y) { return GetBValue(screen.At(x, y)) > 128; };
  int first = -1, last = -1, highest = -1, lowest = -1;
  const int row = top + c.drawnHeight / 4;
  const int column = left + c.drawnWidth / 4;
  for (int x = 0; x < 100; ++x) {
    if (!picture(x, row)) continue;
    if (first < 0) first = x;
    last = x;
  }
  for (int y = 0; y < 30; ++y) {
    if (!picture(column, y)) continue;
    if (highest < 0) highest = y;
    lowest = y;
  }
  ASSERT_GE(first, 0) << "no picture drawn";
  // Right and bottom edges exact; the library may leave the first column and
  // row of a scaled picture to the blend of its edge.
  EXPECT_EQ(left + c.drawnWidth - 1, last);
  EXPECT_EQ(top + c.drawnHeight - 1, lowest);
  EXPECT_GE(first, left);
  EXPECT_LE(first, left + 1);
  EXPECT_GE(highest, top);
  EXPECT_LE(highest, top + 1);
  // The quarters meet halfway: the whole picture is scaled into the box.
  int redEnds = -1;
  for (int x = first; x <= last; ++x) {
    if (GetRValue(screen.At(x, row)) > 128) redEnds = x + 1;
  }
  int greenStarts = -1;
  for (int y = lowest; y >= highest; --y) {
    if (GetGValue(screen.At(column, y)) > 128) greenStarts = y;
  }
  EXPECT_EQ(left + c.drawnWidth / 2, redEnds);
  EXPECT_EQ(top + c.drawnHeight / 2, greenStarts);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ButtonImages, ::testing::ValuesIn(kImageCases));

TEST_F(ButtonLook, UndecodablePictureStillShowsTheCaption) {
  HWND host = CreateHost();
  HWND button = CreateButton(host, "HH", BS_PUSHBUTTON, 40, 60, 100, 30);
  Skin(host);
  ButtonOptions options;
  options.imageBesideText = true;
  options.image = PngBytes{1, 2, 3, 4, 5};
  ASSERT_EQ(1, SkinButton(button, options));
  Redraw(button);
  EXPECT_NEAR_COLOUR(kBlack, Darkest(Screen(button), 0, 0, 100, 30), 16);
}

}  // namespace
}  // namespace corvelle::test
