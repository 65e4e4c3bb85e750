// The image panel over controls of a skinned window: the logo in its rounded
// clip, the page panel hiding a tab control's own drawing while its pages
// still show and hide, repaints after a move, what each setter, decoration,
// further picture and text shows, animation frames drawn into their own
// rectangle only, and clean attach and detach.
#include "widgets/image_panel.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <initializer_list>
#include <vector>

#include "graphics/assets.h"
#include "graphics/drawing_primitives.h"
#include "graphics/image.h"
#include "skin/control_background.h"
#include "skin/skin_state.h"
#include "skinned_host.h"
#include "support/gdi_object_probe.h"
#include "support/message_pump.h"
#include "support/leak_check.h"

namespace corvelle::test {
namespace {

// COLORREF keeps red in the low byte, so kRed is 0x0000FF and kBlue is 0xFF0000, while the
// pictures below are given as ARGB, where 0xFFFF0000 is red. Magenta and green read the same in
// both orders. Mixing the two forms would swap red and blue without any compile error.
constexpr COLORREF kMagenta = 0xFF00FF;
constexpr COLORREF kRed = 0x0000FF;
constexpr COLORREF kBlue = 0xFF0000;

constexpr COLORREF kGreen = 0x00FF00;
constexpr COLORREF kBlack = 0x000000;
// An ARGB value, unlike kBlack: the top byte is the alpha, and with 0 there the picture would be
// fully transparent instead of black.
constexpr std::uint32_t kOpaqueBlack = 0xFF000000;
// Long enough that no real tick comes while a test drives the frames itself.
constexpr int kMinuteDelay = 6000;

// Copies the viewed bytes into a vector, because the panel options and SetImage are handed a
// picture that the caller owns.
std::vector<unsigned char> Bytes(ByteView view) { return std::vector<unsigned char>(view.data, view.data + view.size); }

// The colour checks are loose on purpose of use: gradients, gloss and decoded frames give shades,
// not exact values. The limits leave a gap (60 to 150), so no colour can pass two of the checks,
// and a half-blended shade passes none of the red, green and blue ones.
bool Reddish(COLORREF c) { return GetRValue(c) > 150 && GetGValue(c) < 60 && GetBValue(c) < 60; }
bool Greenish(COLORREF c) { return GetGValue(c) > 150 && GetRValue(c) < 60 && GetBValue(c) < 60; }
bool Bluish(COLORREF c) { return GetBValue(c) > 150 && GetRValue(c) < 60 && GetGValue(c) < 60; }
bool Blackish(COLORREF c) { return GetRValue(c) < 30 && GetGValue(c) < 30 && GetBValue(c) < 30; }

// A horizontal strip of equal frames, one colour each (ARGB), as PNG bytes.
std::vector<unsigned char> FrameStrip(int frameWidth, int height, std::initializer_list<std::uint32_t> colours) {
  Bitmap strip;
  // The strip is colours.size() frames wide: three frames of 20 pixels give 60 columns, with frame
  // 1 in columns 20 to 39. If the bitmap can't be made the result is empty, which AddAnimation
  // refuses, so the caller's check on its return value fails.
  if (!strip.CreateEmpty(frameWidth * static_cast<int>(colours.size()), height)) return {};
  int frame = 0;
  for (std::uint32_t colour : colours) {
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < frameWidth; ++x) strip.SetPixel(frame * frameWidth + x, y, colour);
    }
    ++frame;
  }
  return strip.EncodeToBytes(kPngFormat);
}

// A GIF of one solid-coloured frame per colour index (0 red, 1 green, 2 blue),
// width x height each. The image data is LZW with a clear code after every
// two pixels, so every code stays 3 bits wide.
std::vector<unsigned char> FramesGif(int width, int height, std::initializer_list<int> frames, int delay = 10) {
  // GIF stores 16-bit numbers low byte first, so 20 goes out as 0x14, 0x00. Sizes must stay below
  // 65536, as higher bits are cut off.
  auto word = [](std::vector<unsigned char>& out, int value) {
    out.push_back(static_cast<unsigned char>(value & 0xFF));
    out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
  };
  std::vector<unsigned char> gif = {'G', 'I', 'F', '8', '9', 'a'};
  word(gif, width);
  word(gif, height);
  gif.insert(gif.end(), {0xF1, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0});  // four colours
  const unsigned char loop[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1, 0, 0, 0};
  gif.insert(gif.end(), std::begin(loop), std::end(loop));
  // The values in `frames` go into the data as they are, so they must stay within the four
  // colours, 0 to 3. The next two codes, 4 and 5, are the clear and end codes written below, and a
  // larger index would be read as one of them.
  for (int colour : frames) {
    // `delay` hundredths of a second, kept when the next comes.
    gif.insert(gif.end(), {0x21, 0xF9, 4, 0x04, static_cast<unsigned char>(delay), 0, 0, 0});
    gif.push_back(0x2C);
    word(gif, 0);
    // With an offset of (0, 0) and the full width and height, every frame covers the whole
    // picture, so a frame shows nothing of the one before it even though earlier frames are kept.
    word(gif, 0);
    word(gif, width);
    word(gif, height);
    gif.push_back(0);
    std::vector<unsigned char> codes;
    unsigned bits = 0;
    int count = 0;
    // Packs 3-bit codes into bytes, lowest bits first, and holds what is left over in `bits` and
    // `count`. For colour 1 the first codes are 4, 1, 1: 4 + (1 << 3) + (1 << 6) = 76 with nine
    // bits held, so 76 is written and one bit waits for the next code.
    auto emit = [&](unsigned code) {
      bits |= code << count;
      count += 3;
      while (count >= 8) {
        codes.push_back(static_cast<unsigned char>(bits & 0xFF));
        bits >>= 8;
        count -= 8;
      }
    };
    for (int pixel = 0; pixel < width * height; ++pixel) {
      // A decoder adds a table entry as it reads codes and widens them once the 3-bit range is
      // full. After a clear, the first pixel adds none and the second adds one, so clearing on
      // every even pixel keeps the table far from that point, and emit can use a fixed width.
      if (pixel % 2 == 0) emit(4);  // clear
      emit(static_cast<unsigned>(colour));
    }
    emit(5);  // end of information
    // Writes the last incomplete byte, padded with zero bits. Without it the tail of the data, and
    // with it the end code, could be lost.
    if (count > 0) codes.push_back(static_cast<unsigned char>(bits & 0xFF));
    gif.push_back(2);  // minimum code size
    // GIF image data comes in blocks of at most 255 bytes, each led by its length, and a zero
    // length ends the list. A 20 x 20 frame has 400 pixels, 200 clears and one end code: 601
    // codes, 1803 bits, 226 bytes, so a single block. Larger frames are split here.
    for (std::size_t at = 0; at < codes.size(); at += 255) {
      const std::size_t block = std::min<std::size_t>(255, codes.size() - at);
      gif.push_back(static_cast<unsigned char>(block));
      gif.insert(gif.end(), codes.begin() + static_cast<std::ptrdiff_t>(at),
                 codes.begin() + static_cast<std::ptrdiff_t>(at + block));
    }
    gif.push_back(0);
  }
  gif.push_back(0x3B);
  return gif;
}

// Bytes that are present but are no picture, so the decoder's failure is tested apart from the
// empty picture, which is a case of its own.
std::vector<unsigned char> Undecodable() { return {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}; }

// Adds the panel's usual steps to the skinned host: attach, redraw, pump until the panel is no
// longer dirty, and only then read pixels. Tests that read earlier would compare against a window
// that has not been painted yet.
class ImagePanelTest : public SkinnedHostTest {
 protected:
  COLORREF ScreenPixel(HWND window, int x, int y) {
    // Reads through a DC of the window and not from the panel's back buffer, so a test can tell
    // what was really copied to the window from what the panel merely holds. Several tests below
    // depend on the two being different.
    WindowDcScope dc(window);
    return CaptureDc(dc.Dc(), x, y, 1, 1).At(0, 0);
  }
  // The skinned window's composition image under a point of `child`'s client area.
  COLORREF ComposedPixel(HWND child, int x, int y) {
    // The composition image starts at the corner of the host's window rectangle, not of its client
    // area. The point therefore goes through screen coordinates and has the window's left and top
    // taken off. record_ must not be null here.
    POINT point{x, y};
    ClientToScreen(child, &point);
    RECT window{};
    GetWindowRect(host_, &window);
    return CaptureDc(record_->Composition().Dc(), point.x - window.left, point.y - window.top, 1, 1).At(0, 0);
  }
  bool ShowsBackdrop(HWND window, int x, int y) {
    // A distance of up to 2 is allowed for rounding in blending, so this is a match of what is
    // seen and not of exact values.
    return ChannelDistance(ScreenPixel(window, x, y), BackdropUnder(window, x, y)) <= 2;
  }
  // Attaches a panel with a picture stretched over the canvas (the logo's set-up).
  void AttachPicture(ImagePanel& panel, HWND canvas, std::vector<unsigned char> picture) {
    ImagePanelOptions options;
    options.image = std::move(picture);
    options.imageMode = 3;
    // ASSERT returns from this helper only, so after a failed attach the calling test still goes
    // on, with the failure recorded.
    ASSERT_GT(panel.Attach(canvas, options), 0);
    RedrawAll();
    ASSERT_TRUE(PumpUntil([&] { return panel.IsDirty() == 0; }, 2000));
  }
  // A 120 x 60 rectangle panel in the body showing an opaque black picture.
  HWND AttachBlack(ImagePanel& panel, int shape = kPanelRectangle) {
    HWND canvas = CreateCanvas(300, 120, 120, 60);
    ImagePanelOptions options;
    options.shape = shape;
    options.image = SolidPicture(120, 60, kOpaqueBlack);
    options.imageMode = 3;
    // EXPECT is used here where AttachPicture uses ASSERT, because an ASSERT needs a function that
    // returns void and this one hands back the window.
    EXPECT_GT(panel.Attach(canvas, options), 0);
    RedrawAll();
    EXPECT_TRUE(PumpUntil([&] { return panel.IsDirty() == 0; }, 2000));
    return canvas;
  }
  // Paints what a setter asked for, checking that it asked for it.
  void ShowChange(ImagePanel& panel, HWND canvas, const char* what) {
    // UpdateWindow paints at once, but only when the window has an invalid area. So the pair of
    // checks proves both halves: the setter noted the need for a repaint, and it also invalidated
    // the window, as otherwise nothing would be painted and NeedsRepaint would stay true.
    EXPECT_TRUE(panel.NeedsRepaint()) << what;
    UpdateWindow(canvas);
    EXPECT_FALSE(panel.NeedsRepaint()) << what;
  }
  // The three-frame red, green, blue animation at (10, 10, 30, 30).
  int AddTrafficLight(ImagePanel& panel, int delay = kMinuteDelay, int loops = 0) {
    // Delays are in hundredths of a second, so the default of 6000 is one minute and a test that
    // sends WM_TIMER itself gets no extra steps. One delay in the list serves all three frames.
    // The place excludes its right and bottom edge: pixel (29, 29) belongs to it, (30, 30) does
    // not.
    PanelAnimationOptions animation;
    animation.picture = FrameStrip(20, 20, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF});
    animation.stripFrames = 3;
    animation.place = RECT{10, 10, 30, 30};
    animation.delays = {delay};
    animation.loops = loops;
    return panel.AddAnimation(animation);
  }
};

TEST_F(ImagePanelTest, TheLogosFourCornersAreCutByTheRoundedClip) {
  HWND canvas = CreateCanvas(568, 24, 192, 50);
  ImagePanel logo;
  AttachPicture(logo, canvas, Bytes(assets::LogoImage()));
  // The canvas is 192 x 50, so the last column is 191 and the last row 49. Only these outermost
  // pixels are sure to lie outside the rounding.
  for (POINT corner : {POINT{0, 0}, POINT{191, 0}, POINT{0, 49}, POINT{191, 49}}) {
    EXPECT_TRUE(ShowsBackdrop(canvas, corner.x, corner.y)) << corner.x << "," << corner.y;
  }
  // The logo itself is there: a good part of the canvas differs from the backdrop.
  const Pixels shown = CaptureClient(canvas);
  const Pixels behind = BackdropBehind(canvas);
  // Every second pixel in both directions is looked at, 96 x 25 = 2400 points. The limit below,
  // 192 * 50 / 4 / 10 = 240, asks for a tenth of them to differ, which leaves room for transparent
  // parts of the logo.
  int logoPixels = 0;
  for (int y = 0; y < 50; y += 2) {
    for (int x = 0; x < 192; x += 2) logoPixels += ChannelDistance(shown.At(x, y), behind.At(x, y)) > 20;
  }
  EXPECT_GT(logoPixels, 192 * 50 / 4 / 10);
}

TEST_F(ImagePanelTest, AnOpaquePictureFillsTheRoundedShapeUpToItsCorners) {
  HWND canvas = CreateCanvas(568, 24, 192, 50);
  ImagePanel panel;
  AttachPicture(panel, canvas, SolidPicture(192, 50, 0xFFFF00FF));
  // The points bound the rounding from both sides: the four corner pixels must be cut away, yet
  // (6, 0), (0, 6) and (3, 3) must already be filled. A radius much larger would fail the second
  // group, a square shape the first. The right and bottom middles are read one pixel in from the
  // edge, at 190 and 48.
  const struct {
    int x, y;
    bool picture;
  } cases[] = {{0, 0, false},   {191, 0, false}, {0, 49, false}, {191, 49, false}, {96, 0, true},  {0, 25, true},
               {190, 25, true}, {96, 48, true},  {6, 0, true},   {0, 6, true},     {96, 25, true}, {3, 3, true}};
  for (const auto& c : cases) {
    const COLORREF shown = ScreenPixel(canvas, c.x, c.y);
    if (c.picture) {
      EXPECT_LE(ChannelDistance(shown, kMagenta), 8) << c.x << "," << c.y;
    } else {
      EXPECT_TRUE(ShowsBackdrop(canvas, c.x, c.y)) << c.x << "," << c.y;
    }
  }
  // The panel's picture is what the window's composition image now holds there.
  ASSERT_NE(nullptr, record_);
  EXPECT_LE(ChannelDistance(ComposedPixel(canvas, 96, 25), kMagenta), 8);
}

TEST_F(ImagePanelTest, ATabControlUnderThePagePanelShowsNoHeaderOrFrameWhileItsPagesStillSwitch) {
  HWND tab = CreateTab(0, 87, 856, 536, 2);
  ASSERT_NE(nullptr, tab);
  HWND first = CreateSolidChild(tab, kRed, 40, 60, 300, 200);
  HWND second = CreateSolidChild(tab, kBlue, 40, 60, 300, 200);
  // Both pages lie at the same place, so one must be hidden for the colour at (100, 100) to tell
  // which page is showing.
  ShowWindow(second, SW_HIDE);
  ImagePanel pages;
  // Attached without options: it is the tab control under it that makes the panel a container, as
  // IsContainer confirms below.
  ASSERT_GT(pages.Attach(tab), 0);
  pages.Invalidate();
  RedrawAll();
  ASSERT_TRUE(PumpUntil([&] { return pages.IsDirty() == 0; }, 2000));

  EXPECT_TRUE(pages.IsContainer());
  // What is stored as properties on the tab window has to agree with the panel's own getters,
  // because a reader of the properties starts from the bare window handle and has no panel object
  // to ask.
  EXPECT_EQ(1, ReadProp(tab, prop::kCanvasHost));
  EXPECT_EQ(0, ReadProp(tab, prop::kCanvasHostAncestor));
  EXPECT_EQ(pages.GetInstanceNumber(), ReadProp(tab, prop::kWidgetId));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(pages.GetBackBuffer()), ReadProp(tab, prop::kWidgetDc));
  EXPECT_EQ(reinterpret_cast<LONG_PTR>(pages.PreviousProc()), ReadProp(tab, prop::kWidgetOldProc));
  EXPECT_EQ(record_->Number(), ReadProp(tab, prop::kOwnerId));

  // Everything of the tab control outside the visible page is the backdrop:
  // the header strip, the frame lines, the page area.
  auto onlyBackdropOutside = [&](HWND visiblePage, const char* when) {
    const Pixels shown = CaptureClient(tab);
    const Pixels behind = BackdropBehind(tab);
    RECT page{};
    GetWindowRect(visiblePage, &page);
    // GetWindowRect gives screen coordinates while the captured pixels are in the tab's client
    // area. Passing 2 points converts both corners of the rectangle in one call.
    MapWindowPoints(nullptr, tab, reinterpret_cast<POINT*>(&page), 2);
    int wrong = 0;
    // A grid of every third pixel is enough for areas, but a frame line one pixel wide can fall
    // between the samples. The two loops after this one therefore read whole rows and columns
    // where the header and the frame would be.
    for (int y = 0; y < shown.height; y += 3) {
      for (int x = 0; x < shown.width; x += 3) {
        const POINT p{x, y};
        if (PtInRect(&page, p)) continue;
        wrong += ChannelDistance(shown.At(x, y), behind.At(x, y)) > 2;
      }
    }
    // These rows and columns are checked without leaving out the page, so a visible page must stay
    // clear of them. The pages here do: they start at (40, 60), later at (400, 260), and are 300 x
    // 200 in a tab of 856 x 536.
    for (int x = 0; x < shown.width; ++x) {  // every pixel of the header strip and the frame's top, bottom rows
      for (int y : {0, 5, 10, 15, 20, 21, 22, 23, 24, shown.height - 1, shown.height - 2}) {
        wrong += ChannelDistance(shown.At(x, y), behind.At(x, y)) > 2;
      }
    }
    for (int y = 0; y < shown.height; ++y) {
      for (int x : {0, 1, 2, shown.width - 1, shown.width - 2, shown.width - 3}) {
        wrong += ChannelDistance(shown.At(x, y), behind.At(x, y)) > 2;
      }
    }
    EXPECT_EQ(0, wrong) << when;
  };
  EXPECT_EQ(kRed, ScreenPixel(tab, 100, 100));
  onlyBackdropOutside(first, "first page");

  // The page controls take their background from the panel's picture.
  pages.Invalidate();
  UpdateWindow(tab);
  // The repaint just before makes sure no pending paint wipes the mark. (50, 70) is the page's
  // position (40, 60) plus (10, 10), so finding magenta at the page's (10, 10) shows that the
  // control background was taken from the panel's back buffer and not built anew from the
  // backdrop.
  SetPixel(pages.GetBackBuffer(), 50, 70, kMagenta);  // under the first page, at its (10, 10)
  MemorySurface behind = ComposeControlBackground(first, RECT{0, 0, 300, 200});
  ASSERT_TRUE(behind);
  EXPECT_EQ(kMagenta, CaptureDc(behind.Dc(), 10, 10, 1, 1).At(0, 0));
  EXPECT_LE(ChannelDistance(CaptureDc(behind.Dc(), 20, 20, 1, 1).At(0, 0), BackdropUnder(first, 20, 20)), 2);
  // Rebuilds the back buffer so that the magenta mark is gone before the screen is compared with
  // the backdrop again.
  pages.Invalidate();
  UpdateWindow(tab);

  // Changing the selection by message sends the parent no change notice, so nothing would swap the
  // pages by itself. The test hides and shows them as a program's own handler would.
  SendMessageA(tab, TCM_SETCURSEL, 1, 0);
  ShowWindow(first, SW_HIDE);
  ShowWindow(second, SW_SHOWNA);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(tab, 100, 100) == kBlue; }, 2000));
  PumpMessagesFor(0);
  onlyBackdropOutside(second, "second page");

  // A page that moves away leaves the backdrop where it was.
  SetWindowPos(second, nullptr, 400, 260, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(PumpUntil([&] { return ShowsBackdrop(tab, 100, 100); }, 2000));
  onlyBackdropOutside(second, "page moved");
}

TEST_F(ImagePanelTest, MovingThePanelRepaintsItFromTheBackdropAtItsNewPlace) {
  HWND canvas = CreateCanvas(300, 20, 60, 30);  // in the title band
  ImagePanel panel;
  ImagePanelOptions options;
  options.shape = kPanelRectangle;
  ASSERT_GT(panel.Attach(canvas, options), 0);
  RedrawAll();
  ASSERT_TRUE(PumpUntil([&] { return panel.IsDirty() == 0; }, 2000));
  const COLORREF before = ScreenPixel(canvas, 30, 15);
  EXPECT_TRUE(ShowsBackdrop(canvas, 30, 15));

  // Half over the status bar, whose backdrop is lighter than the body's.
  SetWindowPos(canvas, nullptr, 300, kHeight - 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Checked before any message is pumped: the move itself must mark the panel as dirty, since its
  // old picture contains the backdrop of the old place.
  EXPECT_EQ(1, panel.IsDirty());
  EXPECT_TRUE(PumpUntil([&] { return panel.IsDirty() == 0; }, 2000));
  EXPECT_TRUE(ShowsBackdrop(canvas, 30, 15));
  // A panel that kept its old pixels would still look like the place it came from, so besides
  // matching the new backdrop the colour must have changed clearly.
  EXPECT_GT(ChannelDistance(ScreenPixel(canvas, 30, 25), before), 10) << "the status bar differs from the body";
  EXPECT_TRUE(ShowsBackdrop(canvas, 30, 25));
}

TEST_F(ImagePanelTest, APaintWithoutChangesOnlyCopiesTheBackBuffer) {
  HWND canvas = CreateCanvas(568, 24, 192, 50);
  ImagePanel panel;
  AttachPicture(panel, canvas, Bytes(assets::LogoImage()));
  // The mark tells the two kinds of paint apart. InvalidateRect on the window only makes the panel
  // copy its back buffer, so the mark reaches the screen. Invalidate on the panel makes it draw
  // the buffer again, so the corner is backdrop once more.
  SetPixel(panel.GetBackBuffer(), 0, 0, kMagenta);
  InvalidateRect(canvas, nullptr, FALSE);
  UpdateWindow(canvas);
  EXPECT_EQ(kMagenta, ScreenPixel(canvas, 0, 0));
  panel.Invalidate();
  UpdateWindow(canvas);
  EXPECT_TRUE(ShowsBackdrop(canvas, 0, 0));
}

TEST_F(ImagePanelTest, PressAndHoverFollowTheMouseMessages) {
  HWND canvas = CreateCanvas(568, 24, 192, 50);
  ImagePanel panel;
  ASSERT_GT(panel.Attach(canvas), 0);
  std::vector<HWND> entered, left;
  // The messages are sent straight to the window, so neither the real mouse nor its position
  // matters. The callbacks collect windows in lists, so a second call for one hover would be
  // noticed as well as a missing one.
  panel.SetHoverCallbacks([&](HWND w) { entered.push_back(w); }, [&](HWND w) { left.push_back(w); });
  SendMessageA(canvas, WM_LBUTTONDOWN, 0, 0);
  EXPECT_TRUE(panel.IsPressed());
  SendMessageA(canvas, WM_LBUTTONUP, 0, 0);
  EXPECT_FALSE(panel.IsPressed());
  SendMessageA(canvas, WM_MOUSEHOVER, 0, 0);
  EXPECT_TRUE(panel.IsHovering());
  // Pressed again while hovering and then left without a button-up: leaving must end the press
  // too, or the panel would stay pressed when the button is let go elsewhere.
  SendMessageA(canvas, WM_LBUTTONDOWN, 0, 0);
  SendMessageA(canvas, WM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(panel.IsHovering());
  EXPECT_FALSE(panel.IsPressed());
  EXPECT_EQ(std::vector<HWND>{canvas}, entered);
  EXPECT_EQ(std::vector<HWND>{canvas}, left);
}

TEST_F(ImagePanelTest, BadWindowsAreRefusedAndDestroyingTheWindowDetaches) {
  ImagePanel panel;
  EXPECT_EQ(0, panel.Attach(nullptr));
  EXPECT_EQ(0, panel.Attach(reinterpret_cast<HWND>(0x7777)));
  HWND canvas = CreateCanvas(568, 24, 192, 50);
  const int number = panel.Attach(canvas);
  ASSERT_GT(number, 0);
  // A second attach to a window that already has this panel is refused with 0 and must leave the
  // first one in place, as the lookup on the next line shows.
  EXPECT_EQ(0, panel.Attach(canvas));
  EXPECT_EQ(&panel, WidgetInstanceForWindow(canvas));
  UpdateWindow(canvas);
  DestroyWindow(canvas);
  // The panel object outlives its window here. It must notice the destruction and drop the handle
  // and the back buffer, so that its getters return null and not something stale.
  EXPECT_FALSE(panel.IsAttached());
  EXPECT_EQ(nullptr, panel.GetBackBuffer());
  EXPECT_EQ(nullptr, panel.GetWindow());
  EXPECT_EQ(nullptr, WidgetInstanceForWindow(canvas));
}

TEST_F(ImagePanelTest, EverySetterAsksForARepaintAndTheScreenShowsIt) {
  ImagePanel panel;
  HWND canvas = AttachBlack(panel);
  ASSERT_FALSE(panel.NeedsRepaint());
  struct Point {
    int x, y;
    std::function<bool(COLORREF shown, COLORREF backdrop)> looks;
  };
  auto backdrop = [](COLORREF shown, COLORREF behind) { return ChannelDistance(shown, behind) <= 2; };
  auto black = [](COLORREF shown, COLORREF) { return Blackish(shown); };
  auto red = [](COLORREF shown, COLORREF) { return Reddish(shown); };
  auto blue = [](COLORREF shown, COLORREF) { return Bluish(shown); };
  auto green = [](COLORREF shown, COLORREF) { return Greenish(shown); };
  // The cases build on each other and must stay in this order. "Centred", for example, relies on
  // the 20 x 20 red picture set by "natural size": in the 120 x 60 panel it then covers x 50 to 69
  // and y 20 to 39, so (60, 30) is red and (5, 5) is backdrop again.
  const struct {
    const char* what;
    std::function<void()> set;
    std::vector<Point> points;
  } cases[] = {
      {"ellipse", [&] { EXPECT_TRUE(panel.SetShape(kPanelEllipse)); }, {{2, 2, backdrop}, {60, 30, black}}},
      {"rectangle again", [&] { EXPECT_TRUE(panel.SetShape(kPanelRectangle)); }, {{2, 2, black}}},
      {"another picture", [&] { panel.SetImage(SolidPicture(120, 60, 0xFF0000FF)); }, {{60, 30, blue}, {0, 0, blue}}},
      {"natural size",
       [&] {
         panel.SetImage(SolidPicture(20, 20, 0xFFFF0000));
         panel.SetImageMode(0);
       },
       {{5, 5, red}, {60, 30, backdrop}}},
      {"centred", [&] { panel.SetImageMode(2); }, {{5, 5, backdrop}, {60, 30, red}}},
      {"edge bands",
       [&] {
         // 15 is the largest value SetEdges accepts, as 16 is refused further down. The bands are
         // 10 wide, so (3, 30), (60, 3) and (116, 56) lie in them, while (50, 20), the first pixel
         // of the centred picture, must stay red.
         EXPECT_TRUE(panel.SetEdges(15));
         panel.SetEdgeStyle(kGreen, 255, 10);
       },
       {{3, 30, green}, {60, 3, green}, {116, 56, green}, {50, 20, red}}},
      {"no edges", [&] { EXPECT_TRUE(panel.SetEdges(0)); }, {{3, 30, backdrop}}},
      {"border",
       [&] {
         panel.SetImage(SolidPicture(120, 60, kOpaqueBlack));
         panel.SetImageMode(3);
         panel.SetBorder(1, kRed, 255);
       },
       {{0, 30, [](COLORREF c, COLORREF) { return GetRValue(c) > 60 && GetGValue(c) < 60 && GetBValue(c) < 60; }},
        {60, 30, black}}},
      {"decoration",
       [&] {
         // The border is taken away first, as it would cover the outer rows where the gradient
         // comes closest to its pure colours.
         panel.SetBorder(0, 0, 150);
         PanelDecorationStyle style{kDecorationVerticalGradient, kRed, kBlue, 255, 255};
         EXPECT_TRUE(panel.SetDecoration(style));
       },
       {{60, 1, red}, {60, 58, blue}}},
      {"divider line",
       [&] {
         // The default decoration style removes the gradient. The picture is still set, yet (60,
         // 10) must show the backdrop: in this shape only the line is drawn. The line is judged
         // against the backdrop behind it and not by a fixed red.
         EXPECT_TRUE(panel.SetDecoration(PanelDecorationStyle{}));
         EXPECT_TRUE(panel.SetShape(kPanelHorizontalDivider));
         panel.SetLineColour(kRed);
       },
       {{60, 10, backdrop},
        {60, 30, [](COLORREF c, COLORREF behind) { return GetRValue(c) > GetRValue(behind) + 15; }}}},
  };
  for (const auto& c : cases) {
    c.set();
    ShowChange(panel, canvas, c.what);
    for (const Point& p : c.points) {
      const COLORREF shown = ScreenPixel(canvas, p.x, p.y);
      EXPECT_TRUE(p.looks(shown, BackdropUnder(canvas, p.x, p.y)))
          << c.what << " at " << p.x << "," << p.y << ": " << std::hex << shown;
    }
  }
  // Kinds outside their range change nothing and ask for nothing.
  EXPECT_FALSE(panel.SetShape(5));
  EXPECT_FALSE(panel.SetShape(-1));
  EXPECT_FALSE(panel.SetEdges(16));
  EXPECT_FALSE(panel.SetEdges(-1));
  EXPECT_FALSE(panel.SetDecoration(PanelDecorationStyle{kLastPanelDecoration + 1}));
  EXPECT_FALSE(panel.SetDecoration(PanelDecorationStyle{-1}));
  EXPECT_FALSE(panel.NeedsRepaint());
  // An undecodable picture draws nothing; the rest of the panel is still drawn.
  EXPECT_TRUE(panel.SetShape(kPanelRectangle));
  // The border gives the panel something to draw besides the picture. Without it a panel that gave
  // up on the bad bytes would look just like one that left out only the picture.
  panel.SetBorder(1, kRed, 255);
  panel.SetImage(Undecodable());
  ShowChange(panel, canvas, "undecodable picture");
  EXPECT_TRUE(ShowsBackdrop(canvas, 60, 30));
  EXPECT_GT(GetRValue(ScreenPixel(canvas, 0, 30)), GetRValue(BackdropUnder(canvas, 0, 30)) + 30);
}

TEST_F(ImagePanelTest, EachDecorationShowsItsColoursInsideTheShapeOnly) {
  using Check = bool (*)(COLORREF);
  // The panel is 120 x 60 over a black picture, so black means "not decorated here". The stripe
  // rows 1, 2, 5 and 7 fit two rows of the first colour followed by two of the second, over and
  // over.
  const struct {
    int kind;
    std::vector<std::pair<POINT, Check>> points;
  } cases[] = {
      {kDecorationTopGloss, {{{60, 2}, Reddish}, {{60, 45}, Blackish}}},
      {kDecorationBottomShade, {{{60, 57}, Bluish}, {{60, 10}, Blackish}}},
      {kDecorationDiagonalSheen, {{{6, 3}, Reddish}, {{40, 8}, Bluish}, {{60, 40}, Blackish}, {{110, 5}, Blackish}}},
      {kDecorationInnerGlow, {{{60, 1}, Reddish}, {{60, 30}, Blackish}}},
      {kDecorationStripes, {{{60, 1}, Reddish}, {{60, 2}, Bluish}, {{60, 5}, Reddish}, {{60, 7}, Bluish}}},
      {kDecorationVerticalGradient, {{{60, 1}, Reddish}, {{60, 58}, Bluish}}},
  };
  for (const auto& c : cases) {
    // A new panel and window for every kind, so no decoration shines through from the one before.
    // The window is destroyed at the end of the round, as the next one is created at the same
    // place.
    ImagePanel panel;
    HWND canvas = AttachBlack(panel, kPanelRounded);
    ASSERT_TRUE(panel.SetDecoration(PanelDecorationStyle{c.kind, kRed, kBlue, 255, 255}));
    ShowChange(panel, canvas, "decoration");
    for (POINT corner : {POINT{0, 0}, POINT{119, 0}, POINT{0, 59}, POINT{119, 59}}) {
      EXPECT_TRUE(ShowsBackdrop(canvas, corner.x, corner.y))
          << "kind " << c.kind << " corner " << corner.x << "," << corner.y;
    }
    for (const auto& [p, looks] : c.points) {
      const COLORREF shown = ScreenPixel(canvas, p.x, p.y);
      EXPECT_TRUE(looks(shown)) << "kind " << c.kind << " at " << p.x << "," << p.y << ": " << std::hex << shown;
    }
    DestroyWindow(canvas);
  }
}

TEST_F(ImagePanelTest, FurtherPicturesAreDrawnInListOrderAndAnUndecodableOneIsLeftOut) {
  ImagePanel panel;
  HWND canvas = AttachBlack(panel);
  // A place with no right and bottom edge keeps the picture's own size: 40 x 40 from (10, 10), so
  // up to 49. The second covers x 30 to 69 and overlaps it, and at (40, 20) the later one must
  // win.
  panel.AddExtraImage({SolidPicture(40, 40, 0xFFFF0000), RECT{10, 10, 0, 0}, std::nullopt});
  panel.AddExtraImage({SolidPicture(40, 40, 0xFF0000FF), RECT{30, 10, 70, 50}, std::nullopt});
  // Its place is the whole panel, so if anything were drawn for it, all the checks below would
  // suffer. It must also not stop the picture after it.
  panel.AddExtraImage({Undecodable(), RECT{0, 0, 120, 60}, std::nullopt});
  // An opacity of 128 out of 255 puts pure green over black at about 128, hence RGB(0, 128, 0)
  // with a little tolerance. The 20 x 20 picture fills 30 x 30, so (95, 25) is inside and (95, 50)
  // below it.
  panel.AddExtraImage({SolidPicture(20, 20, 0xFF00FF00), RECT{80, 10, 110, 40}, 128});  // stretched, half seen
  ShowChange(panel, canvas, "further pictures");
  EXPECT_TRUE(Reddish(ScreenPixel(canvas, 20, 20)));
  EXPECT_TRUE(Bluish(ScreenPixel(canvas, 40, 20))) << "the second over the first";
  EXPECT_TRUE(Bluish(ScreenPixel(canvas, 65, 45)));
  EXPECT_TRUE(Blackish(ScreenPixel(canvas, 75, 20)));
  EXPECT_LE(ChannelDistance(ScreenPixel(canvas, 95, 25), RGB(0, 128, 0)), 6);
  EXPECT_TRUE(Blackish(ScreenPixel(canvas, 95, 50)));
  panel.ClearExtraImages();
  ShowChange(panel, canvas, "cleared");
  for (POINT p : {POINT{20, 20}, POINT{40, 20}, POINT{95, 25}}) EXPECT_TRUE(Blackish(ScreenPixel(canvas, p.x, p.y)));
}

TEST_F(ImagePanelTest, FurtherTextsFollowTheirAlignmentAndGlow) {
  ImagePanel panel;
  HWND canvas = AttachBlack(panel);
  // Where the text's bright pixels are, and whether any reddish halo shows.
  struct Ink {
    // The start values mean "nothing found": without a bright pixel `right` stays -1, and `left`
    // stays so large that every upper limit in the cases fails.
    int left = INT_MAX, right = -1, halo = 0;
  };
  auto ink = [&] {
    const Pixels shown = CaptureClient(canvas);
    Ink found;
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const COLORREF c = shown.At(x, y);
        // Green separates the text from its glow: white text is high in green, a red glow is not.
        // The halo count asks for red well above green, and as the grey edges of white text have
        // equal channels they add nothing to it.
        if (GetGValue(c) > 128) {
          found.left = std::min(found.left, x);
          found.right = std::max(found.right, x);
        }
        found.halo += GetRValue(c) > GetGValue(c) + 40;
      }
    }
    return found;
  };
  // Each row brackets the first and last bright column of "88" in the 120 wide box, with the upper
  // limit before the lower one. Centred text, for instance, has to begin between 20 and 59 and end
  // between 61 and 100, so it must straddle the middle. The ranges are wide because glyph widths
  // depend on the font.
  const struct {
    int align;
    int leftAtMost, leftAtLeast, rightAtMost, rightAtLeast;
  } cases[] = {
      {kPanelTextLeft, 8, 0, 60, 10},
      {kPanelTextCentre, 59, 20, 100, 61},
      {kPanelTextRight, 110, 60, 119, 111},
  };
  for (const auto& c : cases) {
    panel.ClearExtraTexts();
    panel.AddExtraText({"88", RECT{0, 0, 120, 60}, 0xFFFFFF, 20, c.align, std::nullopt});
    ShowChange(panel, canvas, "text");
    const Ink found = ink();
    EXPECT_LE(found.left, c.leftAtMost) << "align " << c.align;
    EXPECT_GE(found.left, c.leftAtLeast) << "align " << c.align;
    EXPECT_LE(found.right, c.rightAtMost) << "align " << c.align;
    EXPECT_GE(found.right, c.rightAtLeast) << "align " << c.align;
    EXPECT_EQ(0, found.halo) << "align " << c.align;
  }
  panel.ClearExtraTexts();
  panel.AddExtraText({"88", RECT{0, 0, 120, 60}, 0xFFFFFF, 20, kPanelTextCentre, kRed});
  ShowChange(panel, canvas, "glowing text");
  const Ink glowing = ink();
  EXPECT_GT(glowing.halo, 20);
  EXPECT_LT(glowing.left, 60);
  panel.ClearExtraTexts();
  panel.AddExtraText({"88", RECT{30, 30, 20, 10}, 0xFFFFFF, 1e9f, 7, kRed});  // empty box, huge size, bad alignment
  ShowChange(panel, canvas, "texts cleared");
  // The panel must still repaint for such a text, as ShowChange demands, but no bright pixel may
  // appear, so `right` keeps its start value.
  EXPECT_EQ(-1, ink().right);
}

TEST_F(ImagePanelTest, AFrameStepRedrawsOnlyTheAnimationsRectangleFromTheCleanCopy) {
  ImagePanel panel;
  HWND canvas = AttachBlack(panel);
  // The clean copy, the finished picture without any frame, exists only for animations. It is what
  // a frame step restores the rectangle from, so the next frame isn't drawn over the last one.
  EXPECT_EQ(nullptr, panel.GetCleanCopy());
  ASSERT_EQ(1, AddTrafficLight(panel));
  EXPECT_EQ(PanelAnimationState::kRunning, panel.AnimationState(1));
  const UINT_PTR timer = panel.AnimationTimerId(1);
  ASSERT_NE(0u, timer);
  ShowChange(panel, canvas, "animation added");
  EXPECT_TRUE(Reddish(ScreenPixel(canvas, 20, 20)));
  EXPECT_TRUE(Blackish(ScreenPixel(canvas, 9, 9)));
  EXPECT_TRUE(Blackish(ScreenPixel(canvas, 30, 30)));
  ASSERT_NE(nullptr, panel.GetCleanCopy());
  EXPECT_TRUE(Blackish(CaptureDc(panel.GetCleanCopy(), 20, 20, 1, 1).At(0, 0))) << "the clean picture has no frame";

  // A mark in the back buffer outside the animation stays: no full repaint,
  // and the screen outside the rectangle is not copied again either.
  SetPixel(panel.GetBackBuffer(), 100, 50, kMagenta);
  // Column 9 is right beside the animation, which starts at 10, so a step that restores one column
  // too many would wipe this mark. The mark at (100, 50) catches a full repaint.
  SetPixel(panel.GetBackBuffer(), 9, 20, kMagenta);
  const COLORREF expected[] = {kGreen, kBlue, kRed, kGreen};
  for (int step = 0; step < 4; ++step) {
    SendMessageA(canvas, WM_TIMER, timer, 0);
    // The animation starts on frame 0, so the sent ticks lead to frames 1, 2, 0, 1, which is the
    // order of the expected colours.
    EXPECT_EQ((step + 1) % 3, panel.AnimationFrame(1));
    EXPECT_FALSE(panel.NeedsRepaint());
    EXPECT_EQ(0, panel.IsDirty());
    UpdateWindow(canvas);
    EXPECT_LE(ChannelDistance(ScreenPixel(canvas, 20, 20), expected[step]), 8) << "step " << step;
    // (10, 29) is the first column and last row of the place, so the frame has to fill the
    // rectangle up to its edge. (30, 20), the first column past it, must stay black.
    EXPECT_LE(ChannelDistance(ScreenPixel(canvas, 10, 29), expected[step]), 8) << "step " << step;
    EXPECT_EQ(kMagenta, CaptureDc(panel.GetBackBuffer(), 100, 50, 1, 1).At(0, 0));
    EXPECT_EQ(kMagenta, CaptureDc(panel.GetBackBuffer(), 9, 20, 1, 1).At(0, 0));
    // The back buffer is magenta here but the screen is still black: only the animation's
    // rectangle was invalidated, and the copy was limited to it.
    EXPECT_TRUE(Blackish(ScreenPixel(canvas, 100, 50)));
    EXPECT_TRUE(Blackish(ScreenPixel(canvas, 30, 20)));
    EXPECT_LE(ChannelDistance(ComposedPixel(canvas, 20, 20), expected[step]), 8)
        << "the window's composition, step " << step;
  }
  // A full repaint starts from the finished picture again, frame on top.
  panel.Invalidate();
  // The step position belongs to the animation and not to the drawn picture, so the full repaint
  // wipes the marks but keeps showing frame 1, green.
  UpdateWindow(canvas);
  EXPECT_TRUE(Blackish(CaptureDc(panel.GetBackBuffer(), 100, 50, 1, 1).At(0, 0)));
  EXPECT_TRUE(Greenish(ScreenPixel(canvas, 20, 20)));
}

TEST_F(ImagePanelTest, AMultiFramePictureAnimatesFrameByFrame) {
  ImagePanel panel;
  HWND canvas = AttachBlack(panel);
  PanelAnimationOptions animation;
  // stripFrames is left at its default, so the frames come from the picture itself. It gives the
  // same colours as the strip, and the loop below checks the frame before each tick.
  animation.picture = FramesGif(20, 20, {0, 1, 2});
  animation.place = RECT{10, 10, 30, 30};
  animation.delays = {kMinuteDelay};
  ASSERT_EQ(1, panel.AddAnimation(animation));
  ShowChange(panel, canvas, "animation added");
  const UINT_PTR timer = panel.AnimationTimerId(1);
  using Check = bool (*)(COLORREF);
  const Check frames[] = {Reddish, Greenish, Bluish, Reddish};
  for (int step = 0; step < 4; ++step) {
    EXPECT_EQ(step % 3, panel.AnimationFrame(1));
    EXPECT_TRUE(frames[step](ScreenPixel(canvas, 20, 20))) << "step " << step;
    SendMessageA(canvas, WM_TIMER, timer, 0);
    UpdateWindow(canvas);
  }
  // The same bytes cut as a strip of frames narrower than a pixel.
  animation.stripFrames = 40;
  EXPECT_EQ(0, panel.AddAnimation(animation));
}

TEST_F(ImagePanelTest, AMultiFramePictureKeepsItsOwnDelaysUnlessOthersAreGiven) {
  ImagePanel panel;
  AttachBlack(panel);
  PanelAnimationOptions animation;
  animation.picture = FramesGif(20, 20, {0, 1, 2}, 25);
  animation.place = RECT{10, 10, 30, 30};
  ASSERT_EQ(1, panel.AddAnimation(animation));
  for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(25, panel.AnimationFrameDelay(1, frame)) << frame;
  // Given delays replace those in the picture. With two delays for three frames the last one is
  // used again, so frame 2 gets 9. Frames count from 0 and animations from 1, so frame 3 and
  // animation 3 don't exist and give -1.
  animation.delays = {7, 9};
  ASSERT_EQ(2, panel.AddAnimation(animation));
  EXPECT_EQ(7, panel.AnimationFrameDelay(2, 0));
  EXPECT_EQ(9, panel.AnimationFrameDelay(2, 2));
  EXPECT_EQ(-1, panel.AnimationFrameDelay(2, 3));
  EXPECT_EQ(-1, panel.AnimationFrameDelay(3, 0));
}

TEST_F(ImagePanelTest, AnAnimationWithLoopsFinishesOnItsLastFrameAndStartsAgainWhenAsked) {
  ImagePanel panel;
  HWND canvas = AttachBlack(panel);
  ASSERT_EQ(1, AddTrafficLight(panel, kMinuteDelay, 1));
  UpdateWindow(canvas);
  const UINT_PTR timer = panel.AnimationTimerId(1);
  // With one loop, the first two ticks lead to frames 1 and 2, and the third ends the animation
  // where it stands. It must not wrap round to frame 0.
  for (int step = 0; step < 3; ++step) SendMessageA(canvas, WM_TIMER, timer, 0);
  UpdateWindow(canvas);
  EXPECT_EQ(PanelAnimationState::kFinished, panel.AnimationState(1));
  EXPECT_EQ(2, panel.AnimationFrame(1));
  EXPECT_TRUE(Bluish(ScreenPixel(canvas, 20, 20)));
  // KillTimer fails when there is no such timer, so its result serves as a probe. If the timer did
  // exist the probe would end it, so it is used only where none is expected.
  EXPECT_FALSE(KillTimer(canvas, timer)) << "a finished animation's timer is gone";
  // A tick can still be in the queue when its timer ends. It must be ignored, both here and after
  // StopAnimation.
  SendMessageA(canvas, WM_TIMER, timer, 0);
  EXPECT_EQ(2, panel.AnimationFrame(1));

  ASSERT_TRUE(panel.StartAnimation(1));
  EXPECT_EQ(PanelAnimationState::kRunning, panel.AnimationState(1));
  UpdateWindow(canvas);
  EXPECT_TRUE(Reddish(ScreenPixel(canvas, 20, 20)));
  ASSERT_TRUE(panel.StopAnimation(1));
  EXPECT_EQ(PanelAnimationState::kStopped, panel.AnimationState(1));
  // The restart began at frame 0 and the stop came before any tick, so a tick that still counted
  // would show as frame 1.
  SendMessageA(canvas, WM_TIMER, timer, 0);
  UpdateWindow(canvas);
  EXPECT_EQ(0, panel.AnimationFrame(1));
  EXPECT_TRUE(Reddish(ScreenPixel(canvas, 20, 20))) << "a stopped animation keeps showing its frame";
  EXPECT_FALSE(KillTimer(canvas, timer));
}

TEST_F(ImagePanelTest, HidingStopsTheTimersAndShowingRestartsTheRunningOnes) {
  ImagePanel panel;
  HWND canvas = AttachBlack(panel);
  ASSERT_EQ(1, AddTrafficLight(panel, 1));  // every 10 ms
  PanelAnimationOptions held;
  held.picture = FrameStrip(10, 10, {0xFF00FF00, 0xFF0000FF});
  held.stripFrames = 2;
  held.place = RECT{80, 10, 90, 20};
  held.delays = {1};
  ASSERT_EQ(2, panel.AddAnimation(held));
  // Stopped by hand, this second animation is the counterpart to the first: showing the window
  // again may restart only what was running when it was hidden.
  ASSERT_TRUE(panel.StopAnimation(2));
  UpdateWindow(canvas);
  const COLORREF first = ScreenPixel(canvas, 20, 20);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(canvas, 20, 20) != first; }, 3000)) << "the frames run by themselves";

  ShowWindow(canvas, SW_HIDE);
  EXPECT_FALSE(KillTimer(canvas, panel.AnimationTimerId(1))) << "hidden: no timer";
  // Hiding takes away the timer but not the state, which is how the panel knows what to start
  // again when it is shown.
  EXPECT_EQ(PanelAnimationState::kRunning, panel.AnimationState(1));
  const int frame = panel.AnimationFrame(1);
  PumpMessagesFor(0);
  EXPECT_EQ(frame, panel.AnimationFrame(1));

  ShowWindow(canvas, SW_SHOWNA);
  EXPECT_TRUE(PumpUntil([&] { return panel.AnimationFrame(1) != frame; }, 3000)) << "shown: ticking again";
  const COLORREF now = ScreenPixel(canvas, 20, 20);
  EXPECT_TRUE(PumpUntil([&] { return ScreenPixel(canvas, 20, 20) != now; }, 3000));
  EXPECT_FALSE(KillTimer(canvas, panel.AnimationTimerId(2))) << "a stopped animation stays stopped";
  EXPECT_TRUE(Greenish(ScreenPixel(canvas, 85, 15)));

  // Added while a parent is hidden (as at start-up, before the main window
  // shows): it runs once the parent shows, which the panel is not told.
  HWND parent = CreateCanvas(300, 300, 200, 100);
  ShowWindow(parent, SW_HIDE);
  HWND inner = CreateCanvas(10, 10, 120, 60, parent);
  ImagePanel hidden;
  ASSERT_GT(hidden.Attach(inner), 0);
  ASSERT_EQ(1, AddTrafficLight(hidden, 1));
  ShowWindow(parent, SW_SHOWNA);
  EXPECT_TRUE(PumpUntil([&] { return hidden.AnimationFrame(1) != 0; }, 3000));
}

TEST_F(ImagePanelTest, BadAnimationsAndNumbersAreRefusedAndThePanelStillDraws) {
  // The options are valid in themselves, so the missing window is the only reason left for the
  // refusal.
  ImagePanel loose;
  PanelAnimationOptions animation;
  animation.picture = FrameStrip(20, 20, {0xFFFF0000, 0xFF00FF00});
  animation.stripFrames = 2;
  EXPECT_EQ(0, loose.AddAnimation(animation)) << "not attached";

  ImagePanel panel;
  HWND canvas = AttachBlack(panel);
  // The strip is 2 x 20 = 40 pixels wide, so 41 is the first count that leaves less than a pixel
  // for a frame.
  for (int frames : {-1, 41, 5000}) {
    animation.stripFrames = frames;
    EXPECT_EQ(0, panel.AddAnimation(animation)) << frames << " frames";
  }
  animation.stripFrames = 0;
  animation.picture = Undecodable();
  EXPECT_EQ(0, panel.AddAnimation(animation));
  animation.picture.clear();
  EXPECT_EQ(0, panel.AddAnimation(animation));
  EXPECT_EQ(0, panel.AnimationCount());
  // No animation was kept from the refused calls, so 1 is as invalid as the extremes. All of these
  // numbers must give the "none" answer without touching the list.
  for (int number : {0, -1, 1, 2, INT_MAX, INT_MIN}) {
    EXPECT_FALSE(panel.StartAnimation(number));
    EXPECT_FALSE(panel.StopAnimation(number));
    EXPECT_FALSE(panel.RemoveAnimation(number));
    EXPECT_EQ(PanelAnimationState::kNone, panel.AnimationState(number));
    EXPECT_EQ(-1, panel.AnimationFrame(number));
    EXPECT_EQ(0u, panel.AnimationTimerId(number));
  }

  // Huge delays and loop counts, a place partly and one wholly off the panel.
  animation.picture = FrameStrip(20, 20, {0xFFFF0000, 0xFF00FF00});
  animation.stripFrames = 2;
  animation.delays = {INT_MAX, -5};
  animation.loops = INT_MAX;
  // The panel is 120 x 60, so only the top left 10 x 10 pixels of this place can be seen. The odd
  // places and delays are accepted and numbered like others. They only must not draw anywhere
  // else.
  animation.place = RECT{110, 50, 130, 70};
  ASSERT_EQ(1, panel.AddAnimation(animation));
  animation.place = RECT{500, 500, 520, 520};
  ASSERT_EQ(2, panel.AddAnimation(animation));
  animation.place = RECT{40, 40, 20, 20};  // upside down: nothing to draw into
  ASSERT_EQ(3, panel.AddAnimation(animation));
  ShowChange(panel, canvas, "animations added");
  EXPECT_TRUE(Reddish(ScreenPixel(canvas, 115, 55)));
  for (int number = 1; number <= 3; ++number) SendMessageA(canvas, WM_TIMER, panel.AnimationTimerId(number), 0);
  // The first animation has two frames, so if this foreign timer number stepped it as well, it
  // would be back at red and the green check below would fail.
  SendMessageA(canvas, WM_TIMER, 0x7FFF, 0);  // not the panel's
  UpdateWindow(canvas);
  EXPECT_TRUE(Greenish(ScreenPixel(canvas, 115, 55)));
  EXPECT_TRUE(Blackish(ScreenPixel(canvas, 60, 30)));
  EXPECT_TRUE(Blackish(ScreenPixel(canvas, 30, 30)));

  // Removing one renumbers the later ones; the panel repaints without it.
  const UINT_PTR firstTimer = panel.AnimationTimerId(1);
  // Timer ids are read before the removal because the numbers shift afterwards. Animation 3
  // becomes 2 but keeps its timer, so an id belongs to the animation and cannot be worked out from
  // its number.
  const UINT_PTR lastTimer = panel.AnimationTimerId(3);
  ASSERT_TRUE(panel.RemoveAnimation(1));
  EXPECT_EQ(2, panel.AnimationCount());
  EXPECT_EQ(lastTimer, panel.AnimationTimerId(2));
  ShowChange(panel, canvas, "animation removed");
  EXPECT_TRUE(Blackish(ScreenPixel(canvas, 115, 55)));
  EXPECT_FALSE(KillTimer(canvas, firstTimer));
  // Removed from the end, since removing 1 first would turn 2 into 1 and leave number 2 empty.
  ASSERT_TRUE(panel.RemoveAnimation(2));
  ASSERT_TRUE(panel.RemoveAnimation(1));
  UpdateWindow(canvas);
  EXPECT_EQ(nullptr, panel.GetCleanCopy()) << "no animation, no clean copy";

  // Destroying the window ends the animations with it.
  ASSERT_EQ(1, AddTrafficLight(panel, 1));
  DestroyWindow(canvas);
  EXPECT_EQ(0, panel.AnimationCount());
  EXPECT_EQ(nullptr, panel.GetCleanCopy());
}

TEST_F(ImagePanelTest, AttachPaintAndDetachLeakNoGdiObjectsAndNoSurfaces) {
  auto cycle = [this] {
    HWND canvas = CreateCanvas(568, 24, 192, 50);
    HWND tab = CreateTab(0, 87, 856, 536, 2);
    CreateSolidChild(tab, kRed, 40, 60, 300, 200);
    ImagePanel logo, pages;
    ImagePanelOptions options;
    options.image = Bytes(assets::LogoImage());
    options.imageMode = 3;
    logo.Attach(canvas, options);
    pages.Attach(tab);
    UpdateWindow(canvas);
    UpdateWindow(tab);
    // Moving the painted canvas makes the panel draw its picture again for the new place, so the
    // cycle also covers surfaces that are replaced and not only those from the first paint.
    SetWindowPos(canvas, nullptr, 500, 24, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateWindow(canvas);
    // The two ways out are both used: the logo is detached while its window lives on, the pages
    // panel loses its window. Both must give back the same things.
    logo.Detach();
    DestroyWindow(tab);  // detaches through its own destruction
    DestroyWindow(canvas);
  };
  // Memory surfaces and GDI objects are counted separately, and the last argument pumps the
  // messages that a cycle may have left in the queue.
  ExpectNothingLeaks(1, 15, cycle, {MemorySurfacesRow(), GdiObjectsRow()}, [] { PumpMessagesFor(0); });
}

TEST_F(ImagePanelTest, APanelWithAnimationsAndFurtherLayersLeavesNothingBehindWhenDestroyed) {
  auto cycle = [this] {
    ImagePanel panel;
    HWND canvas = AttachBlack(panel, kPanelRounded);
    // One animation ticks by itself every 10 ms, the other is stepped by hand below, so both ways
    // of drawing a frame are part of the cycle.
    AddTrafficLight(panel, 1);
    AddTrafficLight(panel);
    panel.SetDecoration(PanelDecorationStyle{kDecorationInnerGlow});
    panel.AddExtraImage({SolidPicture(20, 20, 0xFF00FF00), RECT{80, 10, 110, 40}, 128});
    panel.AddExtraText({"88", RECT{0, 0, 120, 60}, 0xFFFFFF, 20, kPanelTextCentre, kRed});
    UpdateWindow(canvas);
    for (int step = 0; step < 5; ++step) {
      SendMessageA(canvas, WM_TIMER, panel.AnimationTimerId(2), 0);
      UpdateWindow(canvas);
    }
    // Gives the 10 ms timer time to fire, so the window is then destroyed with a running timer and
    // every layer still set. Nothing is cleared or detached by hand, which leaves all the cleaning
    // up to the destruction.
    PumpMessagesFor(20);
    DestroyWindow(canvas);
  };
  ExpectNothingLeaks(1, 10, cycle, {MemorySurfacesRow(), GdiObjectsRow()}, [] { PumpMessagesFor(0); });
}

}  // namespace
}  // namespace corvelle::test
