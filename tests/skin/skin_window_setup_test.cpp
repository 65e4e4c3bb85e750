#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/assets.h"
#include "graphics/byte_span.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/image.h"
#include "graphics/nine_grid_image.h"
#include "skin/skin_state.h"
#include "skin/skin_window_proc.h"
#include "skin/skin_window_setup.h"
#include "skin_core_fixture.h"
#include "skin/tooltip.h"

namespace corvelle::test {
namespace {

using SkinWindowSetupTest = SkinCoreTest;

std::vector<int> Kinds(const SkinnedWindow& r) {
  std::vector<int> kinds;
  for (const CaptionButton& b : r.Caption()) kinds.push_back(b.kind);
  return kinds;
}

// A w x h PNG: `left` colour everywhere except the right-hand tenth, which is `right`.
PngBytes TwoColourPicture(int w, int h, Argb left, Argb right) {
  Bitmap bitmap;
  // An empty result means the bitmap could not be created, so callers can test the bytes before
  // relying on them.
  if (!bitmap.CreateEmpty(w, h, kPixelFormat32bppArgb)) return {};
  // Integer division sets the strip width: 100 pixels gives an edge at 90 and 60 gives one at 54.
  // Below 10 pixels the strip vanishes and the picture is all `left`.
  const int edge = w - w / 10;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) bitmap.SetPixel(x, y, x >= edge ? right : left);
  }
  return bitmap.EncodeToBytes(kPngFormat);
}

TEST_F(SkinWindowSetupTest, TitleHeightHasAFloorOf25) {
  struct Case {
    std::optional<int> given;
    int expected;
  };
  for (const Case& c : {Case{std::nullopt, 25}, Case{10, 25}, Case{25, 25}, Case{80, 80}}) {
    HWND hwnd = CreateTopWindow();
    SkinWindowOptions options;
    options.titleHeight = c.given;
    SkinnedWindow* r = Skin(hwnd, options);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(c.expected, r->Title().Height()) << c.given.value_or(-1);
  }
}

TEST_F(SkinWindowSetupTest, CaptionButtonsFollowStyleAndOptions) {
  struct Case {
    const char* name;
    DWORD style;
    bool help, menu, hideClose;
    std::optional<bool> framed;
    std::vector<int> kinds;
    int buttonsWidth;
  };
  const Case cases[] = {
      {"close only", kPlainStyle, false, false, false, true, {0}, 41},
      {"min max close", kMinMaxStyle, false, false, false, std::nullopt, {2, 1, 0}, 95},
      {"all five", kMinMaxStyle, true, true, false, true, {4, 3, 2, 1, 0}, 149},
      {"menu min max close", kMinMaxStyle, false, true, false, true, {3, 2, 1, 0}, 122},
      {"close hidden", kMinMaxStyle, false, false, true, true, {2, 1}, 56},
      {"not framed", kPlainStyle | WS_MINIMIZEBOX, false, false, false, false, {2}, 29},
  };
  for (const Case& c : cases) {
    HWND hwnd = CreateTopWindow(c.style);
    SkinWindowOptions options;
    options.helpButton = c.help;
    options.menuButton = c.menu;
    options.hideCloseButton = c.hideClose;
    options.framed = c.framed;
    SkinnedWindow* r = Skin(hwnd, options);
    ASSERT_NE(nullptr, r) << c.name;
    EXPECT_EQ(c.kinds, Kinds(*r)) << c.name;
    EXPECT_EQ(c.buttonsWidth, r->Caption().Band().width) << c.name;
    EXPECT_EQ(22, r->Caption().Band().height) << c.name;
    EXPECT_EQ(0, r->Caption().Band().top) << c.name;
  }
}

TEST_F(SkinWindowSetupTest, CaptionButtonsCarryTheirGlyphsSizesAndTips) {
  HWND hwnd = CreateTopWindow(kMinMaxStyle);
  SkinWindowOptions options;
  options.helpButton = true;
  options.menuButton = true;
  SkinnedWindow* r = Skin(hwnd, options);
  ASSERT_NE(nullptr, r);
  ASSERT_EQ(5, r->Caption().Count());
  struct Expect {
    int width;
    const char* tip;
    ByteView image;
  };
  const Expect expected[] = {{26, "帮助", assets::CaptionHelp()},
                             {26, "主菜单", assets::CaptionMenu()},
                             {26, "最小化", assets::CaptionMinimize()},
                             {26, "最大化", assets::CaptionMaximize()},
                             {38, "关闭", assets::CaptionClose()}};
  for (int i = 0; i < 5; ++i) {
    const CaptionButton& b = *r->Caption().At(i + 1);
    EXPECT_EQ(expected[i].width, b.width) << i;
    EXPECT_EQ(18, b.height) << i;
    EXPECT_EQ(std::string(expected[i].tip), b.tooltipText) << i;
    EXPECT_EQ(ByteSpan(expected[i].image).ToVector(), b.image) << i;
    EXPECT_EQ(i == 3, !b.alternateImage.empty()) << i;
  }
  EXPECT_EQ(ByteSpan(assets::CaptionRestore()).ToVector(), r->Caption().At(4)->alternateImage);
}

// 856-pixel-wide window with minimise, maximise and close.
TEST_F(SkinWindowSetupTest, CaptionLayoutOnAn856PixelWindow) {
  HWND hwnd = CreateTopWindow(kMinMaxStyle, 856, 600);
  SkinnedWindow* r = Skin(hwnd);
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(95, r->Caption().Band().width);
  EXPECT_EQ(762, r->Caption().Band().left);
  ASSERT_EQ(3, r->Caption().Count());
  const float xs[] = {764.0f, 791.0f, 818.0f};
  const float ws[] = {26.0f, 26.0f, 40.0f};
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(xs[i], r->Caption().At(i + 1)->rect.x) << i;
    EXPECT_FLOAT_EQ(1.0f, r->Caption().At(i + 1)->rect.y) << i;
    EXPECT_FLOAT_EQ(ws[i], r->Caption().At(i + 1)->rect.width) << i;
    EXPECT_FLOAT_EQ(18.0f, r->Caption().At(i + 1)->rect.height) << i;
  }
  EXPECT_FLOAT_EQ(858.0f, r->Caption().At(3)->rect.x + r->Caption().At(3)->rect.width);
}

TEST_F(SkinWindowSetupTest, StatusItemsShareTheWidthLeftByFixedOnes) {
  HWND hwnd = CreateTopWindow(kMinMaxStyle, 856, 600);
  SkinWindowOptions options;
  options.statusHeight = 25;
  StatusItem a, b, c;
  a.width = -1;
  a.text = "版本号：V2.0";
  b.width = -1;
  b.text = "第二项";
  c.width = 0;
  options.statusItems = std::vector<StatusItem>{a, b, c};
  SkinnedWindow* r = Skin(hwnd, options);
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(3, r->Status().Rect().left);
  EXPECT_EQ(600 - 25 - 3 - 1, r->Status().Rect().top);
  EXPECT_EQ(850, r->Status().Rect().width);
  EXPECT_EQ(25, r->Status().Rect().height);
  ASSERT_EQ(3, r->Status().ItemCount());
  ASSERT_NE(nullptr, r->Status().ItemRect(3));
  const int lefts[] = {3, 428, 853};
  const int widths[] = {425, 425, 0};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(lefts[i], r->Status().ItemRect(i + 1)->left) << i;
    EXPECT_EQ(widths[i], r->Status().ItemRect(i + 1)->width) << i;
    EXPECT_EQ(r->Status().Rect().top, r->Status().ItemRect(i + 1)->top) << i;
    EXPECT_EQ(25, r->Status().ItemRect(i + 1)->height) << i;
  }
  EXPECT_EQ("版本号：V2.0", r->Status().Item(1)->text);
  // The status text style starts at its defaults.
  EXPECT_FALSE(r->Status().Style().useInverse);
  EXPECT_FALSE(r->Status().Style().glow);
  EXPECT_EQ(0, r->Status().Style().textColour);
  EXPECT_EQ(0xFFFFFF, r->Status().Style().glowColour);
  EXPECT_EQ("宋体", r->Status().Style().font);
  EXPECT_EQ(12, r->Status().Style().fontSize);
}

TEST_F(SkinWindowSetupTest, StatusBarWithoutItemsHasOneFlexibleItem) {
  HWND hwnd = CreateTopWindow(kMinMaxStyle, 400, 300);
  SkinWindowOptions options;
  options.statusHeight = 20;
  SkinnedWindow* r = Skin(hwnd, options);
  ASSERT_NE(nullptr, r);
  ASSERT_EQ(1, r->Status().ItemCount());
  EXPECT_EQ(-1, r->Status().Item(1)->width);
  EXPECT_TRUE(r->Status().Item(1)->text.empty());
  ASSERT_NE(nullptr, r->Status().ItemRect(1));
  EXPECT_EQ(3, r->Status().ItemRect(1)->left);
  EXPECT_EQ(394, r->Status().ItemRect(1)->width);
}

TEST_F(SkinWindowSetupTest, NoStatusBarWithoutAHeight) {
  HWND hwnd = CreateTopWindow();
  SkinWindowOptions options;
  options.statusItems = std::vector<StatusItem>{StatusItem{}};
  SkinnedWindow* r = Skin(hwnd, options);
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(0, r->Status().Height());
  EXPECT_EQ(0, r->Status().ItemCount());
}

// Tooltips only when `framed` is given non-zero.
TEST_F(SkinWindowSetupTest, CaptionTooltipsOnlyWhenFramedIsGiven) {
  struct Case {
    std::optional<bool> framed;
    bool tooltip;
    bool frame;
  };
  for (const Case& c : {Case{true, true, true}, Case{std::nullopt, false, true}, Case{false, false, false}}) {
    HWND hwnd = CreateTopWindow(kMinMaxStyle);
    SkinWindowOptions options;
    options.framed = c.framed;
    SkinnedWindow* r = Skin(hwnd, options);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(c.frame, r->Look().framed);
    EXPECT_EQ(c.frame, r->Caption().Wanted().close);
    EXPECT_EQ(c.tooltip, r->Caption().Tips() != nullptr);
    if (c.tooltip) {
      ASSERT_NE(nullptr, r->Caption().Tips()->GetWindow());
      EXPECT_EQ(r->Caption().Count(), r->Caption().Tips()->ToolCount());
    }
  }
}

TEST_F(SkinWindowSetupTest, SkinningReplacesTheProcedureAndAdjustsTheStyle) {
  HWND hwnd = CreateTopWindow(kMinMaxStyle);
  const int before = SkinnedWindowCount();
  SkinnedWindow* r = Skin(hwnd);
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(before + 1, SkinnedWindowCount());
  EXPECT_EQ(hwnd, r->Window());
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(&SkinWindowProc), GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(OwnProc()), ReadProp(hwnd, prop::kOldProc));
  EXPECT_EQ(OwnProc(), r->PreviousProc());
  EXPECT_EQ(r->Number(), ReadProp(hwnd, prop::kListId));
  EXPECT_GT(r->Number(), 0);
  const LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_STYLE);
  EXPECT_EQ(0, style & WS_CLIPCHILDREN);
  EXPECT_NE(0, style & WS_SYSMENU);
  EXPECT_TRUE(r->Caption().Wanted().minimise);
  EXPECT_TRUE(r->Caption().Wanted().maximise);
  EXPECT_TRUE(r->Repaint().FullDue());
  EXPECT_EQ(kWidth, r->Repaint().PaintedWidth());
  EXPECT_EQ(kHeight, r->Repaint().PaintedHeight());
  EXPECT_EQ(3, SkinEngine().frameBorderWidth);
}

TEST_F(SkinWindowSetupTest, OptionsReachTheirFields) {
  HWND hwnd = CreateTopWindow(kPlainStyle);
  SkinWindowOptions options;
  options.resizable = false;
  options.showTitle = false;
  options.colourBelowTitle = true;
  options.bodyColour = 0x00E080;
  options.bodyAlpha = 120;
  options.hideIcon = true;
  options.dragAnywhere = false;
  options.backdropMode = 7;
  SkinnedWindow* r = Skin(hwnd, options);
  ASSERT_NE(nullptr, r);
  EXPECT_FALSE(r->Look().resizable);
  EXPECT_FALSE(r->Title().ShowsText());
  EXPECT_TRUE(r->Look().colourBelowTitle);
  EXPECT_EQ(0x00E080, r->Look().bodyColour);
  EXPECT_EQ(120, r->Look().bodyAlpha);
  EXPECT_TRUE(r->Title().HidesIcon());
  EXPECT_FALSE(r->Look().dragAnywhere);
  EXPECT_EQ(7, r->Look().backdropMode);
  EXPECT_FALSE(r->Caption().Wanted().minimise);
  EXPECT_FALSE(r->Caption().Wanted().maximise);
  EXPECT_FALSE(r->HasNineGrid());
}

TEST_F(SkinWindowSetupTest, BackdropModeDefaultsToTheEngines) {
  const int saved = SkinEngine().backdropMode;
  SkinEngine().backdropMode = 9;
  HWND hwnd = CreateTopWindow();
  SkinnedWindow* r = Skin(hwnd);
  SkinEngine().backdropMode = saved;
  ASSERT_NE(nullptr, r);
  EXPECT_EQ(9, r->Look().backdropMode);
}

TEST_F(SkinWindowSetupTest, SkinningTwiceChangesNothing) {
  HWND hwnd = CreateTopWindow(kMinMaxStyle);
  SkinWindowOptions first;
  first.titleHeight = 40;
  SkinnedWindow* r = Skin(hwnd, first);
  ASSERT_NE(nullptr, r);
  const int size = SkinnedWindowCount();
  SkinWindowOptions second;
  second.titleHeight = 90;
  second.helpButton = true;
  second.framed = false;
  SkinWindow(hwnd, second);
  EXPECT_EQ(size, SkinnedWindowCount());
  EXPECT_EQ(r, SkinnedWindowOf(hwnd));
  EXPECT_EQ(40, r->Title().Height());
  EXPECT_EQ(3, r->Caption().Count());
  EXPECT_TRUE(r->Look().framed);
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(OwnProc()), ReadProp(hwnd, prop::kOldProc));
}

// Nothing draws with the button nine-grid yet; a given one, empty or loaded,
// must not keep the window from being skinned.
TEST_F(SkinWindowSetupTest, WindowsWithANineGridOptionAreSkinned) {
  NineGridImage empty;
  NineGridImage loaded;
  ASSERT_TRUE(loaded.LoadNineGrid(ByteSpan(assets::CaptionClose())));
  for (NineGridImage* grid : {&empty, &loaded}) {
    HWND hwnd = CreateTopWindow();
    SkinWindowOptions options;
    options.buttonNineGrid = grid;
    SkinnedWindow* r = Skin(hwnd, options);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(3, r->Caption().Count());
  }
}

TEST_F(SkinWindowSetupTest, OwnBackdropTakesItsEdgeColour) {
  const Argb left = 0xFF102030;
  const Argb right = 0xFF4080C0;  // R 0x40, G 0x80, B 0xC0
  const PngBytes picture = TwoColourPicture(100, 40, left, right);
  ASSERT_FALSE(picture.empty());
  EXPECT_EQ(0xC08040, PictureEdgeColour(picture));

  struct Case {
    int mode;
    bool blended;
  };
  for (const Case& c : {Case{0, true}, Case{1, true}, Case{4, false}}) {
    HWND hwnd = CreateTopWindow();
    SkinWindowOptions options;
    options.backdropImage = picture;
    options.backdropMode = c.mode;
    SkinnedWindow* r = Skin(hwnd, options);
    ASSERT_NE(nullptr, r);
    EXPECT_EQ(0xC08040, r->Look().backdropColour) << c.mode;
    EXPECT_EQ(c.mode, r->Look().backdropMode);
    if (!c.blended) {
      EXPECT_EQ(picture, r->Look().backdropImage);
      continue;
    }
    Bitmap blended;
    ASSERT_TRUE(blended.LoadFromBytes(r->Look().backdropImage)) << c.mode;
    EXPECT_EQ(100, blended.Width());
    EXPECT_EQ(40, blended.Height());
    // Mode 0 fades to the edge colour on the right, mode 1 on the left.
    const Argb faded = ToArgb(0xC08040);
    const Argb corner = blended.GetPixel(c.mode == 0 ? 99 : 0, 20);
    EXPECT_NEAR(static_cast<int>((faded >> 16) & 0xFF), static_cast<int>((corner >> 16) & 0xFF), 12) << c.mode;
    EXPECT_NEAR(static_cast<int>(faded & 0xFF), static_cast<int>(corner & 0xFF), 12) << c.mode;
    // The top middle keeps the picture.
    EXPECT_EQ(left, blended.GetPixel(c.mode == 0 ? 20 : 80, 2)) << c.mode;
  }
}

// Bytes that cannot be decoded, and no bytes at all, give colour 0 instead of an error; blending
// such a picture returns empty bytes.
TEST_F(SkinWindowSetupTest, UndecodablePictureHasEdgeColourZero) {
  EXPECT_EQ(0, PictureEdgeColour(PngBytes{1, 2, 3, 4}));
  EXPECT_EQ(0, PictureEdgeColour(PngBytes{}));
  EXPECT_TRUE(BlendBackdropPicture(PngBytes{1, 2, 3}, 0x123456, false).empty());
}

// The engine state outlives a test, so everything these tests overwrite is saved on entry and put
// back in TearDown, which GoogleTest runs even after a failed ASSERT. Restoring comes before the
// base TearDown, mirroring the order of SetUp.
class SkinBackgroundTest : public SkinCoreTest {
 protected:
  void SetUp() override {
    SkinCoreTest::SetUp();
    SkinEngineState& e = SkinEngine();
    savedColour_ = e.backdropColour;
    savedImage_ = e.backdropImage;
    savedMode_ = e.backdropMode;
    savedTheme_ = e.themeColour;
  }
  void TearDown() override {
    SkinEngineState& e = SkinEngine();
    e.backdropColour = savedColour_;
    e.backdropImage = savedImage_;
    e.backdropMode = savedMode_;
    e.themeColour = savedTheme_;
    SkinCoreTest::TearDown();
  }

 private:
  Colour savedColour_ = 0;
  PngBytes savedImage_;
  int savedMode_ = 0;
  Colour savedTheme_ = 0;
};

TEST_F(SkinBackgroundTest, ColourOnlyClearsThePictureAndKeepsTheMode) {
  SkinEngine().backdropImage = PngBytes{1, 2, 3};
  SkinEngine().backdropMode = 6;
  SkinBackgroundOptions options;
  // A colour without a picture replaces the whole backdrop, so the old bytes must go. The mode was
  // not given and stays 6, while the omitted theme falls back to 0xDDCA22.
  options.backdropColour = 0xB57933;
  SetSkinBackground(options);
  EXPECT_EQ(0xB57933, SkinEngine().backdropColour);
  EXPECT_TRUE(SkinEngine().backdropImage.empty());
  EXPECT_EQ(6, SkinEngine().backdropMode);
  EXPECT_EQ(0xDDCA22, SkinEngine().themeColour);
}

TEST_F(SkinBackgroundTest, ThemeColourByPresence) {
  struct Case {
    std::optional<Colour> theme;
    Colour expected;
  };
  // An omitted theme gives the default 0xDDCA22, a normal colour is used as it is, and -1 means
  // follow the backdrop colour. Because -1 has a meaning, the failure message shows -2 for the
  // omitted case.
  for (const Case& c : {Case{std::nullopt, 0xDDCA22}, Case{0x0000FF, 0x0000FF}, Case{-1, 0x123456}}) {
    // Starts from a colour that no case expects, so a call that leaves the theme alone cannot
    // pass.
    SkinEngine().themeColour = 0x777777;
    SkinBackgroundOptions options;
    options.backdropColour = 0x123456;
    options.themeColour = c.theme;
    SetSkinBackground(options);
    EXPECT_EQ(c.expected, SkinEngine().themeColour) << c.theme.value_or(-2);
  }
}

TEST_F(SkinBackgroundTest, NothingGivenOnlyResetsTheTheme) {
  SkinEngine().backdropColour = 0x445566;
  SkinEngine().backdropImage = PngBytes{9};
  SkinEngine().themeColour = 0x777777;
  // The theme is the one setting that does not survive omission: colour and picture are kept, but
  // the theme returns to its default.
  SetSkinBackground({});
  EXPECT_EQ(0x445566, SkinEngine().backdropColour);
  EXPECT_EQ(PngBytes{9}, SkinEngine().backdropImage);
  EXPECT_EQ(0xDDCA22, SkinEngine().themeColour);
}

TEST_F(SkinBackgroundTest, PictureBytesGiveEdgeColourAndMode4) {
  const PngBytes picture = TwoColourPicture(60, 30, 0xFF000000, 0xFF336699);
  SkinBackgroundOptions options;
  options.imageBytes = picture;
  SetSkinBackground(options);
  // The strip colour 0xFF336699 becomes 0x996633 in Colour order. With no mode given, a picture
  // selects mode 4, which keeps its bytes unchanged.
  EXPECT_EQ(0x996633, SkinEngine().backdropColour);
  EXPECT_EQ(4, SkinEngine().backdropMode);
  EXPECT_EQ(picture, SkinEngine().backdropImage);

  // An explicit colour wins over the picture's edge colour. Mode 0 counts as given despite being
  // zero, and it blends, so the stored bytes now differ from the source while the size stays the
  // same.
  options.backdropColour = 0x010203;
  options.backdropMode = 0;
  SetSkinBackground(options);
  EXPECT_EQ(0x010203, SkinEngine().backdropColour);
  EXPECT_EQ(0, SkinEngine().backdropMode);
  Bitmap blended;
  ASSERT_TRUE(blended.LoadFromBytes(SkinEngine().backdropImage));
  EXPECT_EQ(60, blended.Width());
  EXPECT_NE(picture, SkinEngine().backdropImage);
}

TEST_F(SkinBackgroundTest, PictureFileIsReencodedAsPng) {
  char dir[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, dir);
  const std::string path = std::string(dir) + "corvelle_backdrop_test.png";
  const PngBytes picture = TwoColourPicture(50, 20, 0xFFFFFFFF, 0xFF0000FF);
  // Share mode 0 keeps others from opening the file while this handle is open, so it has to be
  // closed before SetSkinBackground reads the path. CREATE_ALWAYS overwrites a copy left by an
  // earlier run.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  DWORD written = 0;
  WriteFile(file, picture.data(), static_cast<DWORD>(picture.size()), &written, nullptr);
  CloseHandle(file);

  SkinBackgroundOptions options;
  options.imageFile = path;
  options.backdropMode = 3;
  SetSkinBackground(options);
  // The file can go before the checks because the engine holds the picture as bytes in memory, not
  // as a path.
  DeleteFileA(path.c_str());
  EXPECT_EQ(0xFF0000, SkinEngine().backdropColour);
  EXPECT_EQ(3, SkinEngine().backdropMode);
  Bitmap reencoded;
  ASSERT_TRUE(reencoded.LoadFromBytes(SkinEngine().backdropImage));
  EXPECT_EQ(50, reencoded.Width());
  // x = 49 lies in the strip, which starts at 50 - 5 = 45, so the re-encoded picture must keep its
  // exact colour there.
  EXPECT_EQ(0xFF0000FFu, reencoded.GetPixel(49, 10));
}

TEST_F(SkinBackgroundTest, VisibleWindowsAreRepaintedAtOnce) {
  HWND shown = CreateTopWindow();
  HWND hidden = CreateTopWindow();
  SkinnedWindow* visible = Skin(shown);
  SkinnedWindow* invisible = Skin(hidden);
  ASSERT_NE(nullptr, visible);
  ASSERT_NE(nullptr, invisible);
  ShowWindow(shown, SW_SHOWNOACTIVATE);
  ASSERT_TRUE(visible->BackBuffer());
  EXPECT_FALSE(invisible->BackBuffer());
  HWND edit = CreateChild(shown, "Edit", WS_VISIBLE, 10, 40, 100, 20);
  auto entry = std::make_unique<ControlEntry>();
  entry->hwnd = edit;
  visible->Edits().Add(std::move(entry));
  HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
  WriteProp(edit, prop::kBackgroundBrush, reinterpret_cast<LONG_PTR>(brush));

  SkinBackgroundOptions options;
  options.backdropColour = 0x123456;
  SetSkinBackground(options);
  EXPECT_EQ(static_cast<COLORREF>(0x123456), GetPixel(visible->BackBuffer().Dc(), 400, 300));
  EXPECT_FALSE(invisible->BackBuffer());
  EXPECT_EQ(0u, static_cast<unsigned>(GetObjectType(brush)));
  EXPECT_EQ(0, ReadProp(edit, prop::kBackgroundBrush));
  EXPECT_TRUE(GetUpdateRect(shown, nullptr, FALSE));
}

// Both setters answer 0 for an unskinned window and for a null handle alike, so callers need no
// check of their own.
TEST_F(SkinWindowSetupTest, SettingsOnAnUnskinnedWindowReturnZero) {
  HWND hwnd = CreateTopWindow();
  StatusBarStyleOptions style;
  style.glow = true;
  EXPECT_EQ(0, SetCloseAnimation(hwnd, 4));
  EXPECT_EQ(0, SetStatusBarStyle(hwnd, style));
  EXPECT_EQ(0, SetCloseAnimation(nullptr, 4));
  EXPECT_EQ(0, SetStatusBarStyle(nullptr, style));
}

// No close animation is drawn yet; the setting answers whether the window is skinned.
TEST_F(SkinWindowSetupTest, CloseAnimationIsAcceptedOnASkinnedWindow) {
  HWND hwnd = CreateTopWindow();
  ASSERT_NE(nullptr, Skin(hwnd));
  EXPECT_EQ(1, SetCloseAnimation(hwnd, 4));
}

TEST_F(SkinWindowSetupTest, StatusBarStyleJudgesEachOptionByItself) {
  HWND hwnd = CreateTopWindow();
  SkinWindowOptions skin;
  skin.statusHeight = 25;
  SkinnedWindow* r = Skin(hwnd, skin);
  ASSERT_NE(nullptr, r);

  StatusBarStyleOptions start;
  start.useInverse = false;
  start.glow = true;
  start.textColour = 0xFFFFFF;
  start.glowColour = 0xFF8800;
  start.font = "宋体";
  start.fontSize = 15;
  ASSERT_EQ(1, SetStatusBarStyle(hwnd, start));
  EXPECT_FALSE(r->Status().Style().useInverse);
  EXPECT_TRUE(r->Status().Style().glow);
  EXPECT_EQ(0xFFFFFF, r->Status().Style().textColour);
  EXPECT_EQ(0xFF8800, r->Status().Style().glowColour);
  EXPECT_EQ(15, r->Status().Style().fontSize);

  // Omitted options: inverse on, glow off, colours back to their defaults, font kept.
  ASSERT_EQ(1, SetStatusBarStyle(hwnd, {}));
  EXPECT_TRUE(r->Status().Style().useInverse);
  EXPECT_FALSE(r->Status().Style().glow);
  EXPECT_EQ(0, r->Status().Style().textColour);
  EXPECT_EQ(0xFFFFFF, r->Status().Style().glowColour);
  EXPECT_EQ("宋体", r->Status().Style().font);
  EXPECT_EQ(15, r->Status().Style().fontSize);
}

TEST_F(SkinWindowSetupTest, InvalidWindowIsNotSkinned) {
  const int size = SkinnedWindowCount();
  SkinWindow(nullptr);
  SkinWindow(reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7FFF0001)));
  EXPECT_EQ(size, SkinnedWindowCount());
}

}  // namespace
}  // namespace corvelle::test
