// The image-library wrappers: status recording, ownership, and drawing read
// back from DIB pixels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "graphics/drawing_primitives.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/image.h"
#include "graphics_test_util.h"
#include "support/other_thread.h"

namespace corvelle {
namespace {

using test::DibPixel;
using test::InstalledFamily;

// Argb has alpha in the top byte, then red, green and blue, so both colours are opaque. A COLORREF
// keeps red in the lowest byte and cannot be used in its place.
constexpr Argb kRed = 0xFFFF0000;
constexpr Argb kBlue = 0xFF0000FF;

// A 40×30 transparent surface with a graphics object on it.
struct Canvas {
  MemorySurface surface{40, 30};
  // Must stay below the surface: members are initialised in the order they are declared, and this
  // one needs the surface's DC. It is also destroyed first, while that DC still exists.
  Graphics graphics{surface.Dc()};
};

TEST(GdiplusWrappers, EmptyWrappersFailWithInvalidParameterAndDeleteNothing) {
  Pen pen;
  SolidBrush brush;
  GraphicsPath path;
  Graphics graphics;
  EXPECT_FALSE(pen.Delete());
  EXPECT_FALSE(graphics.FillPath(brush, path));
  EXPECT_EQ(Gdiplus::InvalidParameter, LastStatus());
  EXPECT_FALSE(path.AddLine(0, 0, 1, 1));
  EXPECT_EQ(Gdiplus::InvalidParameter, LastStatus());
  // A successful call overwrites the earlier error, so LastStatus tells about the latest wrapper
  // call and has to be read right after the call in question.
  EXPECT_TRUE(SolidBrush(kRed).IsValid());
  EXPECT_EQ(Gdiplus::Ok, LastStatus());
}

// Thread routine whose exit code carries the result: 0 when AddLine on the empty path failed as it
// should, 1 when it succeeded.
DWORD WINAPI FailOneCall(void*) {
  GraphicsPath path;
  return path.AddLine(0, 0, 1, 1) ? 1 : 0;
}

// A failed call on another thread leaves this thread's status as it was.
TEST(GdiplusWrappers, EachThreadHasItsOwnLastStatus) {
  // Sets this thread's status to Ok first. The other thread then records an error, which would
  // show up in the last check if the status were shared.
  ASSERT_TRUE(SolidBrush(kRed).IsValid());
  EXPECT_EQ(0u, test::ExitCodeOnOtherThread(FailOneCall, nullptr)) << "the other thread's call did not fail";
  EXPECT_EQ(Gdiplus::Ok, LastStatus());
}

TEST(GdiplusWrappers, MovingHandsOverTheNativeObjectOnce) {
  SolidBrush first(kRed);
  Gdiplus::GpBrush* native = first.Native();
  ASSERT_NE(nullptr, native);
  SolidBrush second(std::move(first));
  // The source gives up its pointer, so the brush has one owner and is deleted once, by the Delete
  // call on the second wrapper.
  EXPECT_EQ(nullptr, first.Native());
  EXPECT_EQ(native, second.Native());
  EXPECT_EQ(kRed, second.Colour());
  EXPECT_TRUE(second.Delete());
  EXPECT_FALSE(second.IsValid());
}

TEST(GdiplusWrappers, FillRectangleAndClearReachTheSurface) {
  Canvas canvas;
  ASSERT_TRUE(canvas.graphics.IsValid());
  EXPECT_TRUE(canvas.graphics.Clear(kBlue));
  SolidBrush red(kRed);
  EXPECT_TRUE(canvas.graphics.FillRectangle(red, 10.0f, 5.0f, 8.0f, 6.0f));
  ASSERT_TRUE(canvas.graphics.Flush());
  // The rectangle starts at (10, 5) and is 8 by 6, so it covers columns 10 to 17 and rows 5 to 10.
  // The checks take its first and last pixel and the neighbours just outside, at columns 9 and 18.
  EXPECT_EQ(kRed, DibPixel(canvas.surface.Dc(), 10, 5));
  EXPECT_EQ(kRed, DibPixel(canvas.surface.Dc(), 17, 10));
  EXPECT_EQ(kBlue, DibPixel(canvas.surface.Dc(), 18, 10));
  EXPECT_EQ(kBlue, DibPixel(canvas.surface.Dc(), 9, 5));
}

TEST(GdiplusWrappers, ClipToRectangleLimitsFillsUntilReset) {
  Canvas canvas;
  SolidBrush red(kRed);
  EXPECT_TRUE(canvas.graphics.SetClip(RectF{0, 0, 10, 30}));
  ASSERT_TRUE(canvas.graphics.FillRectangle(red, 0.0f, 0.0f, 40.0f, 30.0f));
  ASSERT_TRUE(canvas.graphics.Flush());
  EXPECT_EQ(kRed, DibPixel(canvas.surface.Dc(), 5, 5));
  // The surface starts transparent, so 0 means that the fill did not get here: the clip ends at
  // column 9.
  EXPECT_EQ(0u, DibPixel(canvas.surface.Dc(), 20, 5));
  EXPECT_TRUE(canvas.graphics.ResetClip());
  ASSERT_TRUE(canvas.graphics.FillRectangle(red, 0.0f, 0.0f, 40.0f, 30.0f));
  ASSERT_TRUE(canvas.graphics.Flush());
  EXPECT_EQ(kRed, DibPixel(canvas.surface.Dc(), 20, 5));
}

// A first clip over columns 0..19, combined with a second over columns
// 10..29: red shows at 5, 15, 25 and 35 as the mode says.
TEST(GdiplusWrappers, ClipCombineModesShapeTheFill) {
  // Column 5 lies in the first clip alone, 15 in both, 25 in the second alone and 35 in neither.
  // Exclude keeps the first without the second, so 5 remains; complement keeps the second without
  // the first, so 25 remains.
  struct Case {
    const char* name;
    int mode;
    bool shown[4];
  };
  const Case cases[] = {
      {"replace", kCombineReplace, {false, true, true, false}},
      {"intersect", kCombineIntersect, {false, true, false, false}},
      {"union", kCombineUnion, {true, true, true, false}},
      {"xor", kCombineXor, {true, false, true, false}},
      {"exclude", kCombineExclude, {true, false, false, false}},
      {"complement", kCombineComplement, {false, false, true, false}},
  };
  SolidBrush red(kRed);
  // SetClip takes the second shape as a path or as a rectangle, and both forms must give the same
  // result for every mode.
  for (bool asPath : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (asPath ? " path" : " rectangle"));
      // A new canvas for each case, so that neither the clip nor the red pixels of one mode carry
      // over to the next.
      Canvas canvas;
      ASSERT_TRUE(canvas.graphics.SetClip(RectF{0, 0, 20, 30}));
      GraphicsPath second(0);
      second.AddRectangle(RectF{10, 0, 20, 30});
      ASSERT_TRUE(asPath ? canvas.graphics.SetClip(second, c.mode)
                         : canvas.graphics.SetClip(RectF{10, 0, 20, 30}, c.mode));
      ASSERT_TRUE(canvas.graphics.FillRectangle(red, 0.0f, 0.0f, 40.0f, 30.0f));
      ASSERT_TRUE(canvas.graphics.Flush());
      const int columns[4] = {5, 15, 25, 35};
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.shown[i] ? kRed : 0u, DibPixel(canvas.surface.Dc(), columns[i], 12)) << "column " << columns[i];
      }
    }
  }
}

// Save keeps the clip and the transform; Restore brings them back.
TEST(GdiplusWrappers, SaveAndRestoreBringBackClipAndTransform) {
  Canvas canvas;
  SolidBrush red(kRed);
  SolidBrush blue(kBlue);
  // The state has to be saved before the clip and the transform are set, as Restore goes back to
  // what was in force at this call.
  const unsigned state = canvas.graphics.Save();
  EXPECT_EQ(Gdiplus::Ok, LastStatus());
  ASSERT_TRUE(canvas.graphics.SetClip(RectF{0, 0, 14, 30}));
  ASSERT_TRUE(canvas.graphics.TranslateTransform(10.0f, 0.0f));
  ASSERT_TRUE(canvas.graphics.FillRectangle(red, 0.0f, 0.0f, 8.0f, 8.0f));  // at 10..17, clipped at 14
  ASSERT_TRUE(canvas.graphics.Restore(state));
  ASSERT_TRUE(canvas.graphics.FillRectangle(blue, 0.0f, 20.0f, 30.0f, 8.0f));  // neither moved nor clipped
  ASSERT_TRUE(canvas.graphics.Flush());
  const HDC dc = canvas.surface.Dc();
  // Column 5 is empty because the red fill was moved right by 10; column 12 is inside both the
  // moved fill and the clip, and column 15 is in the fill but past the clip's edge at 14.
  EXPECT_EQ(0u, DibPixel(dc, 5, 4));
  EXPECT_EQ(kRed, DibPixel(dc, 12, 4));
  EXPECT_EQ(0u, DibPixel(dc, 15, 4));
  // Column 2 would stay empty if the shift by 10 were still active, and column 25 would if the
  // clip at 14 were.
  EXPECT_EQ(kBlue, DibPixel(dc, 2, 24));
  EXPECT_EQ(kBlue, DibPixel(dc, 25, 24));
  Graphics empty;
  // 0 stands for a failed Save, and the status gives the reason.
  EXPECT_EQ(0u, empty.Save());
  EXPECT_EQ(Gdiplus::InvalidParameter, LastStatus());
  EXPECT_FALSE(empty.Restore(state));
}

TEST(GdiplusWrappers, PathFillAndClipFollowThePath) {
  Canvas canvas;
  GraphicsPath path(0);
  ASSERT_TRUE(path.IsValid());
  EXPECT_TRUE(path.AddLine(0, 0, 20, 0));
  EXPECT_TRUE(path.AddLine(20, 0, 20, 20));
  // Closing adds the diagonal from (20, 20) back to (0, 0). The figure is the triangle above it,
  // where x is greater than y: (15, 5) is inside and (5, 15) is not.
  EXPECT_TRUE(path.CloseFigure());
  EXPECT_TRUE(path.IsVisible(15, 5));
  EXPECT_FALSE(path.IsVisible(5, 15));
  SolidBrush red(kRed);
  EXPECT_TRUE(canvas.graphics.FillPath(red, path));
  ASSERT_TRUE(canvas.graphics.Flush());
  EXPECT_EQ(kRed, DibPixel(canvas.surface.Dc(), 16, 4));
  EXPECT_EQ(0u, DibPixel(canvas.surface.Dc(), 4, 16));
  EXPECT_TRUE(path.Reset());
  EXPECT_EQ(0, path.PointCount());
}

TEST(GdiplusWrappers, PenDrawsLinesAndReportsItsSettings) {
  Canvas canvas;
  Pen pen(kRed, 2.0f, kUnitWorld);
  ASSERT_TRUE(pen.IsValid());
  EXPECT_FLOAT_EQ(2.0f, pen.Width());
  EXPECT_EQ(kRed, pen.Colour());
  EXPECT_TRUE(canvas.graphics.DrawLine(pen, 0.0f, 10.0f, 40.0f, 10.0f));
  ASSERT_TRUE(canvas.graphics.Flush());
  const Argb onLine = DibPixel(canvas.surface.Dc(), 20, 10);
  // The line is 2 wide and centred on y = 10. Alpha and red must be full here; green and blue are
  // not checked.
  EXPECT_EQ(0xFFu, onLine >> 24);
  EXPECT_EQ(0xFFu, (onLine >> 16) & 0xFF);
  EXPECT_EQ(0u, DibPixel(canvas.surface.Dc(), 20, 20));
}

TEST(GdiplusWrappers, LinearGradientRunsFromFirstToSecondColour) {
  Canvas canvas;
  LinearGradientBrush gradient(PointF{0, 0}, PointF{40, 0}, kRed, kBlue);
  ASSERT_TRUE(gradient.IsValid());
  ASSERT_TRUE(canvas.graphics.FillRectangle(gradient, 0.0f, 0.0f, 40.0f, 30.0f));
  ASSERT_TRUE(canvas.graphics.Flush());
  const Argb left = DibPixel(canvas.surface.Dc(), 0, 5);
  const Argb right = DibPixel(canvas.surface.Dc(), 39, 5);
  // The end columns need not have the pure colours. Column 39 is 39/40 of the way along, which
  // gives blue about 249 and red about 6, within the limits of 0xF0 and 0x10.
  EXPECT_GT((left >> 16) & 0xFF, 0xF0u);
  EXPECT_LT(left & 0xFF, 0x10u);
  EXPECT_GT(right & 0xFF, 0xF0u);
  EXPECT_LT((right >> 16) & 0xFF, 0x10u);
}

// The channels come back as signed ints from 0 to 255, so they compare with int literals without a
// signedness mismatch. Red(0xFF0000FF) is 0.
int Red(Argb pixel) { return static_cast<int>((pixel >> 16) & 0xFF); }
int Green(Argb pixel) { return static_cast<int>((pixel >> 8) & 0xFF); }
int Blue(Argb pixel) { return static_cast<int>(pixel & 0xFF); }

// An ellipse over the whole canvas filled red at its centre point, blue at its
// outline, after `adjust` changed the brush.
Canvas PathGradientEllipse(const std::function<bool(PathGradientBrush&)>& adjust) {
  Canvas canvas;
  GraphicsPath ellipse(0);
  ellipse.AddEllipse(0, 0, 40, 30);
  PathGradientBrush brush(ellipse);
  // EXPECT and not ASSERT in this helper: the ASSERT macros return without a value, which does not
  // compile in a function that returns a Canvas.
  EXPECT_TRUE(brush.IsValid());
  EXPECT_TRUE(brush.SetCentreColour(kRed));
  EXPECT_TRUE(brush.SetSurroundColour(kBlue));
  EXPECT_TRUE(adjust(brush));
  // The rectangle covers the whole canvas, but the brush paints within its ellipse, so the corners
  // stay transparent.
  EXPECT_TRUE(canvas.graphics.FillRectangle(brush, 0.0f, 0.0f, 40.0f, 30.0f));
  EXPECT_TRUE(canvas.graphics.Flush());
  return canvas;
}

TEST(GdiplusWrappers, PathGradientRunsFromItsCentreToItsOutline) {
  Canvas plain = PathGradientEllipse([](PathGradientBrush&) { return true; });
  const Argb centre = DibPixel(plain.surface.Dc(), 20, 15);
  EXPECT_GT(Red(centre), 0xE0);
  EXPECT_LT(Blue(centre), 0x20);
  const Argb nearEdge = DibPixel(plain.surface.Dc(), 1, 15);
  EXPECT_GT(Blue(nearEdge), Red(nearEdge));
  EXPECT_EQ(0u, DibPixel(plain.surface.Dc(), 0, 0));  // outside the ellipse
  // 8 of the 20 pixels from the centre to the outline, so still about 60% red. Kept for comparison
  // with the brush that has focus scales.
  const Argb between = DibPixel(plain.surface.Dc(), 12, 15);

  // A centre moved left makes the left side red.
  Canvas moved = PathGradientEllipse([](PathGradientBrush& brush) { return brush.SetCentrePoint(PointF{6, 15}); });
  EXPECT_GT(Red(DibPixel(moved.surface.Dc(), 6, 15)), 0xE0);
  // With the centre at 20, column 30 is 10/20 = 50% of the way to the outline; with the centre at
  // 6 it is 24/34, about 71%, and so bluer.
  EXPECT_GT(Blue(DibPixel(moved.surface.Dc(), 30, 15)), Blue(DibPixel(plain.surface.Dc(), 30, 15)));

  // Focus scales widen the centre colour towards half the ellipse (Wine's
  // library takes them and draws as without; never less red).
  Canvas focused = PathGradientEllipse([](PathGradientBrush& brush) { return brush.SetFocusScales(0.5f, 0.5f); });
  // With a focus of 0.5 the centre colour reaches 10 pixels out, which takes in column 12. Equal
  // is accepted for a library that ignores the scales.
  EXPECT_GE(Red(DibPixel(focused.surface.Dc(), 12, 15)), Red(between));
  EXPECT_GT(Red(DibPixel(focused.surface.Dc(), 20, 15)), 0xE0);
}

TEST(GdiplusWrappers, EmptyPathGradientRecordsInvalidParameter) {
  GraphicsPath noPath;
  // A path without a native object gives a brush without one, so each call in the table has to
  // fail, Create included.
  PathGradientBrush brush(noPath);
  const std::vector<std::pair<const char*, std::function<bool()>>> cases = {
      {"Create", [&] { return brush.Create(noPath); }},
      {"SetCentreColour", [&] { return brush.SetCentreColour(kRed); }},
      {"SetSurroundColour", [&] { return brush.SetSurroundColour(kRed); }},
      {"SetCentrePoint",
       [&] {
         return brush.SetCentrePoint(PointF{1, 1});
       }},
      {"SetFocusScales", [&] { return brush.SetFocusScales(0.5f, 0.5f); }},
  };
  for (const auto& [name, call] : cases) {
    SCOPED_TRACE(name);
    // Reset before each call; otherwise the InvalidParameter left by the previous case would let a
    // call pass that records nothing.
    SetLastStatus(Gdiplus::Ok);
    EXPECT_FALSE(call());
    EXPECT_EQ(Gdiplus::InvalidParameter, LastStatus());
    EXPECT_FALSE(brush.IsValid());
  }
}

// A colour matrix that scales alpha fades an image drawn over white; an empty
// attributes wrapper draws it unchanged.
TEST(GdiplusWrappers, ImageAttributesColourMatrixFadesADrawnImage) {
  Bitmap red;
  ASSERT_TRUE(red.CreateEmpty(4, 4));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) ASSERT_TRUE(red.SetPixel(x, y, kRed));
  ImageAttributes half;
  ASSERT_TRUE(half.Create());
  // clang-format off
  const float matrix[25] = {1, 0, 0, 0,    0,
                            0, 1, 0, 0,    0,
                            0, 0, 1, 0,    0,
                            0, 0, 0, 0.5f, 0,
                            0, 0, 0, 0,    1};
  // clang-format on
  ASSERT_TRUE(half.SetColourMatrix(matrix));
  ImageAttributes none;
  Canvas canvas;
  // The faded image needs a known opaque background. At half alpha red stays at 255, while green
  // and blue become 0 * 0.5 + 255 * 0.5, about 0x80.
  ASSERT_TRUE(canvas.graphics.Clear(0xFFFFFFFF));
  EXPECT_TRUE(canvas.graphics.DrawImage(red, RectF{0, 0, 4, 4}, RectF{0, 0, 4, 4}, half));
  EXPECT_TRUE(canvas.graphics.DrawImage(red, RectF{10, 0, 4, 4}, RectF{0, 0, 4, 4}, none));
  ASSERT_TRUE(canvas.graphics.Flush());
  const Argb faded = DibPixel(canvas.surface.Dc(), 2, 2);
  EXPECT_EQ(0xFF, Red(faded));
  EXPECT_NEAR(0x80, Green(faded), 4);
  EXPECT_NEAR(0x80, Blue(faded), 4);
  EXPECT_EQ(kRed, DibPixel(canvas.surface.Dc(), 12, 2));
  // Column 7 lies between the two images, at columns 0 to 3 and 10 to 13, and keeps the white.
  EXPECT_EQ(0xFFFFFFFFu, DibPixel(canvas.surface.Dc(), 7, 2));
  // An empty attributes wrapper is accepted for drawing but cannot take settings: Create has to
  // come first, as it did for the other one.
  EXPECT_FALSE(none.SetColourMatrix(matrix));
  EXPECT_EQ(Gdiplus::InvalidParameter, LastStatus());
}

TEST(GdiplusWrappers, FontFromMissingFamilyFailsAndDrawsOrMeasuresNothing) {
  Font missing;
  EXPECT_FALSE(missing.Create("No Such Family Corvelle", 12.0f));
  EXPECT_EQ(Gdiplus::FontFamilyNotFound, LastStatus());
  EXPECT_FALSE(missing.IsValid());
  Canvas canvas;
  SolidBrush red(kRed);
  StringFormat defaultFormat;
  EXPECT_FALSE(canvas.graphics.DrawString("abc", missing, RectF{0, 0, 40, 30}, defaultFormat, red));
  // A failed measurement returns a box of zero size, so a caller that needs the reason has to look
  // at LastStatus.
  const RectF box = canvas.graphics.MeasureString("abc", missing, RectF{}, defaultFormat);
  EXPECT_EQ(0.0f, box.width);
  EXPECT_EQ(0.0f, box.height);
}

TEST(GdiplusWrappers, DrawStringWithEmptyFormatUsesTheDefaultAndPaints) {
  const std::string family = InstalledFamily();
  ASSERT_FALSE(family.empty());
  Font font(family, 16.0f, kFontBold, kUnitPixel);
  ASSERT_TRUE(font.IsValid());
  EXPECT_FLOAT_EQ(16.0f, font.Size());
  EXPECT_EQ(kFontBold, font.Style());
  EXPECT_EQ(FontFamily(family).Name(), font.FamilyName());  // the face the name resolves to
  Canvas canvas;
  SolidBrush red(kRed);
  // Has no native format behind it, unlike one built with flags and a language; the text calls
  // accept it and use the library's default.
  StringFormat empty;
  EXPECT_TRUE(canvas.graphics.DrawString("WWW", font, RectF{0, 0, 40, 30}, empty, red));
  ASSERT_TRUE(canvas.graphics.Flush());
  int painted = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) painted += DibPixel(canvas.surface.Dc(), x, y) != 0 ? 1 : 0;
  EXPECT_GT(painted, 20);
  // The empty layout rectangle sets no limit on the text: the box still comes out wider than 20
  // and higher than 10.
  const RectF box = canvas.graphics.MeasureString("WWW", font, RectF{}, empty);
  EXPECT_GT(box.width, 20.0f);
  EXPECT_GT(box.height, 10.0f);
}

TEST(GdiplusWrappers, StringFormatSettingsAndPathStrings) {
  StringFormat format(0, 0);
  ASSERT_TRUE(format.IsValid());
  EXPECT_TRUE(format.SetAlignment(kAlignCenter));
  EXPECT_TRUE(format.SetLineAlignment(kAlignCenter));
  EXPECT_TRUE(format.SetFlags(0x1000));  // no wrap
  EXPECT_EQ(0x1000, format.Flags());
  GraphicsPath path(0);
  EXPECT_TRUE(path.AddString("Hi", InstalledFamily(), kFontRegular, 20.0f, RectF{0, 0, 100, 40}, format));
  // More points than a plain rectangle has, so the path holds letter outlines.
  EXPECT_GT(path.PointCount(), 4);
  EXPECT_FALSE(path.AddString("Hi", "No Such Family Corvelle", 0, 20.0f, RectF{0, 0, 100, 40}, format));
}

// Pixels of a text drawn black over the 40×30 canvas with the format.
std::vector<Argb> DrawnText(const std::wstring& text, StringFormat& format) {
  Canvas canvas;
  Font font(InstalledFamily(), 16.0f, kFontRegular, kUnitPixel);
  SolidBrush black(0xFF000000);
  // An empty vector stands for a failed drawing; a successful one gives 40 * 30 = 1200 pixels, so
  // pictures of different texts or formats can be compared index by index.
  if (!canvas.graphics.DrawString(text, font, RectF{0, 0, 40, 30}, format, black) || !canvas.graphics.Flush()) {
    return {};
  }
  std::vector<Argb> pixels;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) pixels.push_back(DibPixel(canvas.surface.Dc(), x, y));
  return pixels;
}

// "&" drawn as itself, as an underline under the next letter, or not at all:
// three different pictures; hidden and shown differ by the underline alone.
TEST(GdiplusWrappers, HotkeyPrefixChangesHowTheAmpersandIsDrawn) {
  std::vector<std::vector<Argb>> drawn;
  for (int prefix : {kHotkeyPrefixNone, kHotkeyPrefixShow, kHotkeyPrefixHide}) {
    SCOPED_TRACE(prefix);
    // Without wrapping, a text wider than the 40-pixel canvas is not continued on a second line,
    // so the pictures differ by the prefix handling.
    StringFormat format(kStringFormatNoWrap, 0);
    ASSERT_TRUE(format.SetHotkeyPrefix(prefix));
    drawn.push_back(DrawnText(L"&Save", format));
    // Has to stop the test here: an empty picture would differ from the others for the wrong
    // reason, and the loop below indexes two pictures with the size of one.
    ASSERT_FALSE(drawn.back().empty());
  }
  EXPECT_NE(drawn[0], drawn[1]);
  EXPECT_NE(drawn[0], drawn[2]);
  EXPECT_NE(drawn[1], drawn[2]);
  int onlyShown = 0;
  // Counts pixels painted with the prefix shown (index 1) and blank with it hidden (index 2). The
  // letters are the same in both.
  for (std::size_t i = 0; i < drawn[1].size(); ++i) onlyShown += drawn[1][i] != 0 && drawn[2][i] == 0 ? 1 : 0;
  EXPECT_GT(onlyShown, 2);  // the underline
}

TEST(GdiplusWrappers, FontFromDcAndFontHandleKeepsTheFace) {
  const std::string family = InstalledFamily();
  LOGFONTA logfont{};
  // A negative height asks for the character height; a positive one would mean the cell height,
  // which includes internal leading, and the em-size would come out smaller than 20.
  logfont.lfHeight = -20;
  // Copies at most LF_FACESIZE - 1 characters and adds the terminator, so a long family name is
  // cut and cannot run past the array.
  lstrcpynA(logfont.lfFaceName, family.c_str(), LF_FACESIZE);
  UniqueFont handle(CreateFontIndirectA(&logfont));
  MemorySurface surface(8, 8);
  Font font;
  ASSERT_TRUE(font.CreateFromHdc(surface.Dc(), handle.get()));
  EXPECT_EQ(FontFamily(family).Name(), font.FamilyName());
  EXPECT_NEAR(20.0f, font.Size(), 1.5f);  // em-size from a 20-pixel character height
  Font gui;
  EXPECT_TRUE(gui.CreateFromDefaultGuiFont());
  EXPECT_GT(gui.Size(), 0.0f);
}

TEST(GdiplusWrappers, AllocatorRoundTrip) {
  auto* memory = static_cast<unsigned char*>(GdiplusAlloc(64));
  ASSERT_NE(nullptr, memory);
  // The highest value is 63 * 3 = 189, so nothing wraps in a byte and all 64 values differ; a
  // shifted or overwritten byte shows up in the count.
  for (int i = 0; i < 64; ++i) memory[i] = static_cast<unsigned char>(i * 3);
  int intact = 0;
  for (int i = 0; i < 64; ++i) intact += memory[i] == static_cast<unsigned char>(i * 3) ? 1 : 0;
  EXPECT_EQ(64, intact);
  GdiplusFree(memory);
  // Freeing nothing is allowed and leaves the allocator working.
  GdiplusFree(nullptr);
  void* again = GdiplusAlloc(16);
  EXPECT_NE(nullptr, again);
  GdiplusFree(again);
}

}  // namespace
}  // namespace corvelle
