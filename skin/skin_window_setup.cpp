#include "skin/skin_window_setup.h"

#include <algorithm>
#include <random>

#include "graphics/drawing_primitives.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/image.h"
#include "graphics/nine_grid_image.h"
#include "skin/container_refresh.h"
#include "skin/control_dispatch.h"
#include "skin/frame_painter.h"
#include "skin/skin_window_proc.h"
#include "graphics/window_subclass.h"

namespace corvelle {

namespace {

constexpr int kMinTitleHeight = 25;
constexpr int kFrameBorder = 3;
constexpr int kEdgeSamples = 2000;
constexpr Colour kDefaultThemeColour = 0xDDCA22;
constexpr int kDefaultSheetMode = 4;  // tiled across the top

// Averages randomly chosen pixels of the right-hand tenth. A 200-pixel-wide picture is sampled in
// columns 180 to 199, an 8-pixel-wide one in column 7 only. An empty picture or a sample count of
// 0 gives 0, which is also the value for black.
Colour EdgeColourOf(const Bitmap& picture, int samples) {
  const int w = picture.Width();
  const int h = picture.Height();
  if (w <= 0 || h <= 0 || samples <= 0) return 0;
  // A picture narrower than ten pixels still has its last column sampled.
  const int margin = std::max(1, static_cast<int>(w * 0.1));
  // Seeded the same each call: a picture always gives the same colour.
  std::mt19937 generator(0x5EED);
  // Both bounds are inclusive, hence the -1 on each upper end.
  std::uniform_int_distribution<int> columns(w - margin, w - 1);
  std::uniform_int_distribution<int> rows(0, h - 1);
  long long red = 0, green = 0, blue = 0;
  for (int i = 0; i < samples; ++i) {
    const Argb pixel = picture.GetPixel(columns(generator), rows(generator));
    red += (pixel >> 16) & 0xFF;
    green += (pixel >> 8) & 0xFF;
    blue += pixel & 0xFF;
  }
  // Argb holds red in bits 16-23 while Colour holds it in the low byte, so the channels change
  // places: averages of red 0x10, green 0x20 and blue 0x30 give 0x302010.
  return static_cast<Colour>((red / samples) | ((green / samples) << 8) | ((blue / samples) << 16));
}

// Draws the picture on a new canvas, then a side fade and a bottom fade over it. Both fades are
// 30% of the width deep: at 400 x 300 the right fade covers x 280 to 400 and the bottom one y 180
// to 300. Any failure before encoding gives empty bytes.
PngBytes BlendPicture(const ImageObject& picture, Colour fade, bool leftFade) {
  const int w = picture.Width();
  const int h = picture.Height();
  if (w <= 0 || h <= 0) return {};
  Bitmap canvas;
  if (!canvas.CreateEmpty(w, h, kPixelFormat32bppArgb)) return {};
  {
    // The block ends the graphics object before the canvas is encoded, so that no drawing is still
    // pending on it.
    Graphics g;
    if (!g.CreateFromImage(canvas)) return {};
    g.DrawImage(picture, 0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
    const int f = static_cast<int>(w * 0.3);
    const float fw = static_cast<float>(f);
    float x0 = 0.0f;
    if (leftFade) {
      LinearGradientBrush side(PointF{0.0f, 0.0f}, PointF{fw, 0.0f}, ToArgb(fade, 255), ToArgb(0xFFFFFF, 0));
      g.FillRectangle(side, 0.0f, 0.0f, fw, static_cast<float>(h));
    } else {
      LinearGradientBrush side(PointF{static_cast<float>(w - f), 0.0f}, PointF{static_cast<float>(w), 0.0f},
                               ToArgb(0xFFFFFF, 0), ToArgb(fade, 255));
      // GDI+ gradients repeat beyond their line by default. Starting one pixel inside keeps the
      // opaque end colour from showing as a stripe at the transparent end; the bottom fill does
      // the same.
      g.FillRectangle(side, static_cast<float>(w - f + 1), 0.0f, fw, static_cast<float>(h));
      x0 = static_cast<float>(w - f);
    }
    // The gradient line runs diagonally across the corner square of side f on the faded side; x0
    // is that square's left edge.
    LinearGradientBrush bottom(PointF{x0, static_cast<float>(h - f)}, PointF{x0 + fw, static_cast<float>(h)},
                               ToArgb(fade, 0), ToArgb(fade, 255));
    g.FillRectangle(bottom, 0.0f, static_cast<float>(h - f + 1), static_cast<float>(w), fw);
  }
  return canvas.EncodeToBytes(kPngFormat);
}

// Backdrop picture for a mode: blended for 0 and 1, the bytes themselves otherwise.
PngBytes BackdropForMode(const PngBytes& bytes, const ImageObject& decoded, Colour colour, int mode) {
  if (mode == 0) return BlendPicture(decoded, colour, false);
  if (mode == 1) return BlendPicture(decoded, colour, true);
  return bytes;
}

void RefreshSkinnedWindow(SkinnedWindow* record) {
  if (record == nullptr || !IsWindowVisible(record->Window())) return;
  for (ControlList* list : {&record->Edits(), &record->Scrollables()}) {
    for (const auto& entry : *list) {
      if (!entry || entry->hwnd == nullptr) continue;
      HGDIOBJ brush = reinterpret_cast<HGDIOBJ>(ReadProp(entry->hwnd, prop::kBackgroundBrush));
      if (brush != nullptr) DeleteObject(brush);
      WriteProp(entry->hwnd, prop::kBackgroundBrush, 0);
    }
  }
  PaintSkinWindow(record, nullptr, false);
  InvalidateRect(record->Window(), nullptr, FALSE);
  MarkContainersDirty(record->Window(), false);
  for (HWND child = GetWindow(record->Window(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsWindowVisible(child)) InvalidateRect(child, nullptr, TRUE);
  }
}

}  // namespace

Colour PictureEdgeColour(const PngBytes& bytes, int samples) {
  Bitmap picture;
  if (bytes.empty() || !picture.LoadFromBytes(bytes)) return 0;
  return EdgeColourOf(picture, samples);
}

PngBytes BlendBackdropPicture(const PngBytes& bytes, Colour fade, bool leftFade) {
  Bitmap picture;
  if (bytes.empty() || !picture.LoadFromBytes(bytes)) return {};
  return BlendPicture(picture, fade, leftFade);
}

void SkinWindow(HWND hwnd, const SkinWindowOptions& options) {
  if (hwnd == nullptr || !IsWindow(hwnd)) return;
  if (SkinnedWindowOf(hwnd) != nullptr) return;
  SkinEngineState& engine = SkinEngine();

  const LONG_PTR style = GetWindowLongPtrA(hwnd, GWL_STYLE);
  SetWindowLongPtrA(hwnd, GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_CLIPCHILDREN));
  RECT client = {0, 0, 0, 0};
  GetClientRect(hwnd, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;

  engine.frameBorderWidth = kFrameBorder;

  auto record = std::make_unique<SkinnedWindow>(hwnd);
  record->Title().SetHeight(std::max(options.titleHeight.value_or(kMinTitleHeight), kMinTitleHeight));
  record->Look().framed = options.framed.value_or(true);
  record->Look().resizable = options.resizable.value_or(true);
  record->Title().SetShowsText(options.showTitle.value_or(true));
  record->Look().colourBelowTitle = options.colourBelowTitle.value_or(false);
  record->Status().SetHeight(options.statusHeight.value_or(0));
  record->Look().backdropMode = options.backdropMode.value_or(engine.backdropMode);
  record->Look().bodyColour = options.bodyColour.value_or(-1);
  record->Look().bodyAlpha = options.bodyAlpha.value_or(255);
  record->Title().SetHidesIcon(options.hideIcon.value_or(false));
  record->Look().dragAnywhere = options.dragAnywhere.value_or(true);
  CaptionButtonSet buttons;
  buttons.help = options.helpButton.value_or(false);
  buttons.menu = options.menuButton.value_or(false);
  buttons.minimise = (style & WS_MINIMIZEBOX) != 0;
  buttons.maximise = (style & WS_MAXIMIZEBOX) != 0;
  buttons.close = options.hideCloseButton.value_or(false) ? false : record->Look().framed;
  record->Caption().SetWanted(buttons);
  record->Look().minTrackWidth = 200;
  record->Look().minTrackHeight = 150;
  record->Title().SetStyle(TitleTextStyle{});
  if (options.buttonNineGrid != nullptr && options.buttonNineGrid->IsLoaded()) {
    record->UseNineGrid(NineGridPtr(new NineGridImage(*options.buttonNineGrid)));
  }

  if (options.backdropImage && !options.backdropImage->empty()) {
    Bitmap picture;
    if (picture.LoadFromBytes(*options.backdropImage)) {
      record->Look().backdropColour = EdgeColourOf(picture, kEdgeSamples);
      record->Look().backdropImage =
          BackdropForMode(*options.backdropImage, picture, record->Look().backdropColour, record->Look().backdropMode);
    } else {
      // Undecodable bytes are kept; drawing them simply shows nothing.
      record->Look().backdropImage = *options.backdropImage;
    }
  }

  record->Caption().Build();

  SetWindowLongPtrA(hwnd, GWL_STYLE, GetWindowLongPtrA(hwnd, GWL_STYLE) | WS_SYSMENU);

  SkinnedWindow& stored = *AddSkinnedWindow(std::move(record));
  // Until the first paint the children clip against the window's size.
  stored.Repaint().SetPaintedSize(width, height);
  stored.Repaint().AskFull();

  if (options.framed.has_value() && *options.framed) stored.Caption().CreateTips(hwnd);
  LayoutCaptionButtons(&stored);
  if (stored.Status().Height() > 0) {
    stored.Status().Build(options.statusItems, stored.Look().framed ? kFrameBorder : 0, width, height);
  }
  LayoutStatusBar(&stored);

  InstallControlSkins(stored, hwnd, InstallerSequence::Window);
  stored.SetPreviousProc(InstallWindowProc(hwnd, &SkinWindowProc, prop::kOldProc));
}

// Settles the theme colour, then the backdrop, then refreshes the windows. A theme colour that is
// not given goes back to the default even when only the backdrop is being changed.
void SetSkinBackground(const SkinBackgroundOptions& options) {
  SkinEngineState& engine = SkinEngine();
  const bool themeFromBackdrop = options.themeColour.has_value() && *options.themeColour == -1;
  if (!options.themeColour.has_value()) {
    engine.themeColour = kDefaultThemeColour;
  } else if (!themeFromBackdrop) {
    engine.themeColour = *options.themeColour;
  }

  const bool hasFile = options.imageFile.has_value() && !options.imageFile->empty();
  const bool hasBytes = options.imageBytes.has_value() && !options.imageBytes->empty();
  // With neither picture nor colour given, the stored backdrop stays and -1 takes the theme from
  // the colour already there.
  if (!hasFile && !hasBytes && !options.backdropColour.has_value()) {
    if (themeFromBackdrop) engine.themeColour = engine.backdropColour;
    return;
  }

  if (hasFile || hasBytes) {
    Bitmap picture;
    // A file takes precedence when bytes are given as well.
    const bool decoded =
        hasFile ? picture.LoadFromFile(*options.imageFile) : picture.LoadFromBytes(*options.imageBytes);
    // A given colour beats the sampled one, and the fade below uses it too. An undecodable picture
    // without a given colour yields 0.
    const Colour colour = options.backdropColour.has_value() ? *options.backdropColour
                                                             : (decoded ? EdgeColourOf(picture, kEdgeSamples) : 0);
    const int mode = options.backdropMode.value_or(kDefaultSheetMode);
    engine.backdropColour = colour;
    engine.backdropMode = mode;
    if (!decoded) {
      engine.backdropImage = hasFile ? PngBytes() : *options.imageBytes;
    } else if (mode == 0 || mode == 1) {
      engine.backdropImage = BlendPicture(picture, colour, mode == 1);
    } else {
      // The engine keeps encoded bytes, not a path, so a picture from a file is encoded here and
      // the file is not needed again.
      engine.backdropImage = hasFile ? picture.EncodeToBytes(kPngFormat) : *options.imageBytes;
    }
  } else {
    engine.backdropImage.clear();
    engine.backdropColour =
        options.backdropColour.has_value() ? *options.backdropColour : static_cast<Colour>(GetSysColor(COLOR_BTNFACE));
  }
  // Has to follow the branches above, so that the theme takes the new backdrop colour and not the
  // previous one.
  if (themeFromBackdrop) engine.themeColour = engine.backdropColour;

  // By position: a refresh adds and removes no skinned window, but the list is not held across it.
  auto& windows = engine.skinnedWindows;
  for (size_t i = 0; i < windows.size(); ++i) RefreshSkinnedWindow(windows[i].get());
}

int SetCloseAnimation(HWND hwnd, int kind) {
  SkinnedWindow* record = SkinnedWindowOf(hwnd);
  if (record == nullptr) return 0;
  record->ChooseCloseAnimation(kind);
  return 1;
}

int SetStatusBarStyle(HWND hwnd, const StatusBarStyleOptions& options) {
  SkinnedWindow* record = SkinnedWindowOf(hwnd);
  if (record == nullptr) return 0;
  StatusTextStyle style = record->Status().Style();
  style.useInverse = options.useInverse.value_or(true);
  style.glow = options.glow.value_or(false);
  style.textColour = options.textColour.value_or(0);
  style.glowColour = options.glowColour.value_or(0xFFFFFF);
  if (options.font.has_value()) style.font = *options.font;
  if (options.fontSize.has_value()) style.fontSize = *options.fontSize;
  record->Status().SetStyle(std::move(style));
  return 1;
}

}  // namespace corvelle
