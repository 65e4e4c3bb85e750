/*
 * Skins a window as a decorated panel: the background behind it, edge bands, picture, decoration,
 * border and extras are composed into a back buffer, and WM_PAINT copies that buffer to the
 * window. Attach fills the fields and then hooks the window's messages; Detach takes properties
 * and timers off while the window is still known, then lets the base clear the fields. Most
 * setters store a value and call RequestRepaint, so that the next OnPaint goes through PaintFull.
 * Animations take a cheaper way: OnTimer steps a frame and invalidates its place, and OnPaint
 * redraws just that part over cleanCopy_, the panel without its animations.
 */
#include "widgets/image_panel.h"

#include <algorithm>
#include <utility>

#include "controls/container_skin.h"
#include "graphics/gdi_handles.h"
#include "graphics/glow_text.h"
#include "graphics/image.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/skin_state.h"
#include "skin/surface_graphics.h"
#include "widgets/widget_drawing.h"

namespace corvelle {

namespace {

// Bits of one mask, so they add up: 5 is left and right, 15 is all four sides.
constexpr int kEdgeLeft = 1;
constexpr int kEdgeTop = 2;
constexpr int kEdgeRight = 4;
constexpr int kEdgeBottom = 8;
constexpr COLORREF kWhite = 0xFFFFFF;
// Animation timers are the panel's own, numbered above what the controls it
// takes over use for themselves.
constexpr UINT_PTR kFirstAnimationTimer = 0x4B50;
constexpr int kDefaultFrameDelay = 10;  // 1/100 s
constexpr int kMaxFrameDelay = 60000;   // ten minutes
// A strip that asks for more frames is refused, while a multi-frame picture is cut to its first
// 1024.
constexpr int kMaxFrames = 1024;
constexpr const char* kTextFamily = "宋体";
constexpr float kMaxFontSize = 400;
constexpr int kGlowRings = 8;

// Clamps before the cast: a plain cast would turn -5 into a huge unsigned number, where this gives
// 0, and 300 gives 255.
unsigned Alpha(int alpha) { return static_cast<unsigned>(std::clamp(alpha, 0, 255)); }

// With no class and no title given, the search matches the first direct child of whatever kind.
bool HasChildWindow(HWND window) { return FindWindowExA(window, nullptr, nullptr, nullptr) != nullptr; }

// A shape without a case of its own, such as the dividers, becomes a plain rectangle, so clipping
// to it leaves the whole area open. The corner value matters to the rounded shape alone.
void AddShape(GraphicsPath& path, int shape, float x, float y, float w, float h, int corner) {
  switch (shape) {
    case kPanelRounded: AddRoundedRectangle(path, x, y, w, h, corner); break;
    case kPanelEllipse: path.AddEllipse(x, y, w, h); break;
    default: path.AddRectangle(RectF{x, y, w, h}); break;
  }
}

// Mode 3 stretches and mode 4 tiles; modes 5 to 10 keep the picture's own size and differ in the
// side it is held to. Unlisted numbers, 0 among them, put it at the top left. A picture larger
// than the area gets a negative offset: in mode 9 a width of 140 in an area of 100 starts at x -
// 20, and the clip set by DrawInto cuts the overhang.
void DrawPicture(Graphics& g, const Image& picture, int mode, float x, float y, float w, float h) {
  const float pw = static_cast<float>(picture.Width());
  const float ph = static_cast<float>(picture.Height());
  switch (mode) {
    case 2: g.DrawImage(picture, (w - pw) / 2, (h - ph) / 2, pw, ph); break;
    case 3: g.DrawImage(picture, x, y, w, h); break;
    case 4: {
      TextureBrush tiles(picture);
      g.FillRectangle(tiles, x, y, w, h);
      break;
    }
    case 5: g.DrawImage(picture, x, y + h - ph, pw, ph); break;
    case 6: g.DrawImage(picture, x + w - pw, y + h - ph, pw, ph); break;
    case 7: g.DrawImage(picture, x + (w - pw) / 2, y + h - ph, pw, ph); break;
    case 8: g.DrawImage(picture, x + w - pw, y + (h - ph) / 2, pw, ph); break;
    case 9: g.DrawImage(picture, x + (w - pw) / 2, y, pw, ph); break;
    case 10: g.DrawImage(picture, x, y + (h - ph) / 2, pw, ph); break;
    default: g.DrawImage(picture, x, y, pw, ph); break;
  }
}

// The frames of an animation's picture, each a bitmap of its own: the one
// place that knows where frames come from (the cells of a strip, or the
// frames of a multi-frame picture). Empty when the picture does not decode or
// cannot be cut as asked. A multi-frame picture's own delays (1/100 s) go to
// `ownDelays`, empty when it keeps none.
std::vector<Bitmap> DecodeAnimationFrames(const std::vector<unsigned char>& picture, int stripFrames,
                                          std::vector<int>* ownDelays) {
  Bitmap source;
  // Zero strip frames means the picture is asked for its own frames; a positive count means equal
  // cells side by side. The count is checked first, so a refused one costs no decoding.
  if (stripFrames < 0 || stripFrames > kMaxFrames || !source.LoadFromBytes(picture)) return {};
  const float height = static_cast<float>(source.Height());
  std::vector<Bitmap> frames;
  if (stripFrames > 0) {
    // Whole pixels only: a strip 100 wide with 3 frames gives cells of 33 and leaves the last
    // column out. More frames than pixels gives 0 and is refused.
    const int frameWidth = source.Width() / stripFrames;
    if (frameWidth <= 0 || height <= 0) return {};
    for (int i = 0; i < stripFrames; ++i) {
      const RectF cell{static_cast<float>(i * frameWidth), 0.0f, static_cast<float>(frameWidth), height};
      frames.emplace_back();
      // One failed cell gives up the whole strip, so the caller sees either the full count or an
      // empty list.
      if (!source.ClonePart(cell, kPixelFormat32bppPArgb, frames.back())) return {};
    }
    return frames;
  }
  const std::vector<std::string> dimensions = source.FrameDimensions();
  // At least one frame is counted, so an ordinary still picture becomes an animation of a single
  // frame.
  const unsigned count =
      dimensions.empty() ? 1 : std::clamp(source.FrameCount(dimensions.front()), 1u, 1u * kMaxFrames);
  const RectF whole{0.0f, 0.0f, static_cast<float>(source.Width()), height};
  if (count > 1) *ownDelays = source.FrameDelays();
  for (unsigned i = 0; i < count; ++i) {
    // Selecting changes which frame the source shows, so it has to come before the clone that
    // copies that frame out.
    if (count > 1 && !source.SelectFrame(dimensions.front(), i)) return {};
    frames.emplace_back();
    if (!source.ClonePart(whole, kPixelFormat32bppPArgb, frames.back())) return {};
  }
  return frames;
}

// One delay per frame: the given ones, the last given repeated, clamped.
std::vector<int> FrameDelays(const std::vector<int>& given, std::size_t frames) {
  // Frames start at the default, which stands when nothing is given. Given {5, 0} for four frames,
  // the result is {5, 1, 1, 1}: the 0 is raised to 1 and then repeated. Surplus delays are
  // ignored. The lower bound keeps the timer period above zero.
  std::vector<int> delays(frames, kDefaultFrameDelay);
  for (std::size_t i = 0; i < frames && !given.empty(); ++i) {
    delays[i] = std::clamp(given[std::min(i, given.size() - 1)], 1, kMaxFrameDelay);
  }
  return delays;
}

// A picture that does not decode draws nothing; the rest of the panel still does.
void DrawExtraImage(Graphics& g, const PanelExtraImage& extra) {
  Image picture;
  if (!picture.LoadFromBytes(extra.picture)) return;
  const RECT& place = extra.place;
  const float pw = static_cast<float>(picture.Width());
  const float ph = static_cast<float>(picture.Height());
  // Each direction falls back by itself: a place with left and right both 10 takes the picture's
  // own width, even when its height is set.
  const float width = place.right > place.left ? static_cast<float>(place.right - place.left) : pw;
  const float height = place.bottom > place.top ? static_cast<float>(place.bottom - place.top) : ph;
  ImageAttributes fade;
  if (extra.alpha && fade.Create()) {
    // Five rows of five, starting as the identity. Index 18 is row 3, column 3 (3 * 5 + 3), so an
    // alpha of 51 puts 0.2 there and leaves the colours as they are.
    float matrix[25] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1};
    matrix[18] = static_cast<float>(Alpha(*extra.alpha)) / 255.0f;  // the alpha row's own factor
    fade.SetColourMatrix(matrix);
  }
  const RectF destination{static_cast<float>(place.left), static_cast<float>(place.top), width, height};
  g.DrawImage(picture, destination, RectF{0.0f, 0.0f, pw, ph}, kUnitPixel, fade.Native());
}

void DrawExtraText(Graphics& g, const PanelExtraText& extra) {
  const RECT& place = extra.place;
  const RectF box{static_cast<float>(place.left), static_cast<float>(place.top),
                  static_cast<float>(place.right - place.left), static_cast<float>(place.bottom - place.top)};
  // Text needs a real box to align in, so an empty place draws nothing here, unlike an extra
  // image, which falls back to its own size.
  if (box.width <= 0 || box.height <= 0 || extra.text.empty()) return;
  const int align = std::clamp(extra.align, static_cast<int>(kPanelTextLeft), static_cast<int>(kPanelTextRight));
  const float size = std::clamp(extra.fontSize, 1.0f, kMaxFontSize);
  if (extra.glow) {
    GlowTextOptions options;
    options.family = kTextFamily;
    options.size = size;
    options.hAlign = align;
    options.vAlign = kAlignCenter;
    DrawGlowText(g, extra.text.c_str(), box, extra.colour, *extra.glow, options);
    return;
  }
  Font font;
  StringFormat format;
  if (!font.Create(kTextFamily, size) || !format.Create()) return;
  format.SetAlignment(align);
  format.SetLineAlignment(kAlignCenter);
  SolidBrush brush(ToArgb(extra.colour));
  g.DrawString(extra.text, font, box, format, brush);
}

// `second` weighs `weight` of 255.
COLORREF MixColours(COLORREF first, COLORREF second, int weight) {
  // The two weights add up to 255, so 0 gives exactly the first colour and 255 exactly the second.
  // With 200, 100 and a weight of 127 the sum is 38300 / 255, cut to 150. A weight outside 0 to
  // 255 would leave the byte range.
  auto mix = [&](int a, int b) { return static_cast<BYTE>((a * (255 - weight) + b * weight) / 255); };
  return RGB(mix(GetRValue(first), GetRValue(second)), mix(GetGValue(first), GetGValue(second)),
             mix(GetBValue(first), GetBValue(second)));
}

void FillGradient(Graphics& g, float x, float y, float w, float h, Argb top, Argb bottom) {
  // Callers pass what is left after the edge bands are taken off, which on a small panel can be
  // zero or negative.
  if (w <= 0 || h <= 0) return;
  // The brush is one pixel taller than the area: its tiling never shows a
  // wrapped-round first row at the bottom.
  LinearGradientBrush brush(PointF{x, y - 1}, PointF{x, y + h + 1}, top, bottom);
  g.FillRectangle(brush, x, y, w, h);
}

}  // namespace

ImagePanel::~ImagePanel() {
  // Has to happen in this destructor: Detach walks animations_ to stop their timers, and those
  // members are already gone when the base destructor runs.
  if (IsAttached()) Detach();
}

// Puts the fields back to what a fresh attachment starts from. Attach sets only some of them; edge
// style, border colour and decoration keep what is written here until a setter changes them, so a
// value left over would show up on the next window. Clearing animations_ also drops the timer ids,
// which is why the timers have to be stopped before this runs.
void ImagePanel::ReleaseMembers() noexcept {
  WidgetBase::ReleaseMembers();
  needsRepaint_ = pressed_ = 0;
  backBuffer_.Reset();
  cleanCopy_.Reset();
  shape_ = kPanelRounded;
  edges_ = 0;
  edgeColour_ = 0;
  edgeAlpha_ = 255;
  edgeSize_ = 6;
  drawBorder_ = 0;
  borderColour_ = 0;
  borderAlpha_ = 150;
  lineColour_ = 0;
  image_.clear();
  imageMode_ = 0;
  decoration_ = PanelDecorationStyle{};
  onEnter_ = nullptr;
  onLeave_ = nullptr;
  hovering_ = 0;
  animations_.clear();
  lastTimerId_ = 0;
  extraImages_.clear();
  extraTexts_.clear();
  hasNineGrid_ = 0;
  nineGrid_ = NineGridImage{};
  container_ = false;
}

int ImagePanel::Attach(HWND window, const ImagePanelOptions& options) {
  // Zero means refused, and the panel is unchanged. An attached panel has to be detached before it
  // can take another window.
  if (window == nullptr || !IsWindow(window) || IsAttached()) return 0;
  const int number = RegisterInstance(window);
  if (number == 0) return 0;
  WriteOwnerNumber(window);
  WriteProp(window, prop::kWidgetId, number);
  SetPaintsClientArea(true);

  shape_ = options.shape.value_or(kPanelRounded);
  edges_ = options.edges.value_or(0);
  drawBorder_ = options.drawBorder.value_or(0);
  lineColour_ = options.lineColour.value_or(0);
  image_ = options.image;
  imageMode_ = options.imageMode.value_or(0);
  // shape_ is already resolved, so leaving the shape out of the options counts as rounded and
  // still accepts the nine-grid. Once taken, it stands in for the edge bands and the border in
  // DrawInto.
  if (options.nineGrid != nullptr && options.nineGrid->IsLoaded() && shape_ == kPanelRounded) {
    nineGrid_ = *options.nineGrid;
    hasNineGrid_ = 1;
  }

  // Children are looked for once, at this moment; a child created later does not turn the panel
  // into a host through this code.
  if (HasChildWindow(window) && SkinEngine().controlColourHandling) {
    ContainerOptions container;
    container.skinPaints = false;
    container.colour = 0;
    SkinContainer(window, container);
    SetHostsControls(true, NearestCanvasHost(window));
    WriteProp(window, prop::kCanvasHost, 1);
    WriteProp(window, prop::kCanvasHostAncestor, reinterpret_cast<LONG_PTR>(HostAncestor()));
    // Remembers that the two host properties were written, so that Detach removes them only from a
    // window that got them here.
    container_ = true;
  }

  // Comes after the fields are filled, so that the first message routed to HandleMessage meets a
  // configured panel. If it fails, Detach takes back the properties and the registration made
  // above.
  if (!InstallMessageEntry()) {
    Detach();
    return 0;
  }
  // The previous procedure is known only once the entry is installed, hence this property is
  // written last.
  WriteProp(window, prop::kWidgetOldProc, reinterpret_cast<LONG_PTR>(PreviousProc()));
  return number;
}

// The order matters: removing properties and killing timers both need GetWindow(), which
// DetachFromWindow clears. Without a window the property step is skipped.
void ImagePanel::Detach() noexcept {
  HWND window = GetWindow();
  if (window != nullptr) {
    // The kWidgetDc property holds the back buffer's DC, so it goes before the buffer is released
    // below and does not outlive the handle it names.
    for (const char* name : {prop::kOwnerId, prop::kWidgetId, prop::kWidgetOldProc, prop::kWidgetDc}) {
      RemoveWindowProperty(window, name);
    }
    if (container_) {
      RemoveWindowProperty(window, prop::kCanvasHost);
      RemoveWindowProperty(window, prop::kCanvasHostAncestor);
    }
  }
  StopAllTimers();
  backBuffer_.Reset();
  cleanCopy_.Reset();
  DetachFromWindow();  // restores the procedure, frees the entry, clears every field
}

// The flag is what makes the next paint a full one; invalidating alone would merely copy the old
// back buffer out again. Without a window the flag is still set, and nothing is invalidated. No
// erase is requested, because the buffer covers the client area.
void ImagePanel::RequestRepaint() noexcept {
  needsRepaint_ = 1;
  if (GetWindow() != nullptr) InvalidateRect(GetWindow(), nullptr, FALSE);
}

bool ImagePanel::SetShape(int shape) {
  if (shape < kPanelRectangle || shape > kPanelEllipse) return false;
  shape_ = shape;
  RequestRepaint();
  return true;
}

bool ImagePanel::SetEdges(int edges) {
  // Accepts 0 to 15, where 0 takes the bands away. A refused value leaves the present edges and
  // requests no paint.
  if (edges < 0 || edges > (kEdgeLeft | kEdgeTop | kEdgeRight | kEdgeBottom)) return false;
  edges_ = edges;
  RequestRepaint();
  return true;
}

void ImagePanel::SetEdgeStyle(COLORREF colour, int alpha, int size) {
  edgeColour_ = colour;
  edgeAlpha_ = alpha;
  // The size doubles as the corner value for AddShape, so changing it also alters a rounded panel
  // that has no edges at all.
  edgeSize_ = size;
  RequestRepaint();
}

void ImagePanel::SetBorder(int draw, COLORREF colour, int alpha) {
  // DrawInto compares with 1, so any other value hides the border but keeps its colour and alpha.
  drawBorder_ = draw;
  borderColour_ = colour;
  borderAlpha_ = alpha;
  RequestRepaint();
}

void ImagePanel::SetLineColour(COLORREF colour) {
  lineColour_ = colour;
  RequestRepaint();
}

void ImagePanel::SetImage(std::vector<unsigned char> picture) {
  // The encoded bytes are kept and decoded again in each full paint, so bytes that do not decode
  // are noticed only there, where the picture is left out. An empty vector removes the picture.
  image_ = std::move(picture);
  RequestRepaint();
}

void ImagePanel::SetImageMode(int mode) {
  imageMode_ = mode;
  RequestRepaint();
}

bool ImagePanel::SetDecoration(const PanelDecorationStyle& style) {
  // Only the kind is checked here; the alphas are clamped later, while drawing.
  if (style.kind < kDecorationNone || style.kind > kLastPanelDecoration) return false;
  decoration_ = style;
  RequestRepaint();
  return true;
}

void ImagePanel::AddExtraImage(PanelExtraImage image) {
  extraImages_.push_back(std::move(image));
  RequestRepaint();
}

void ImagePanel::ClearExtraImages() {
  extraImages_.clear();
  RequestRepaint();
}

void ImagePanel::AddExtraText(PanelExtraText text) {
  extraTexts_.push_back(std::move(text));
  RequestRepaint();
}

void ImagePanel::ClearExtraTexts() {
  extraTexts_.clear();
  RequestRepaint();
}

// --- animations ------------------------------------------------------------

int ImagePanel::AddAnimation(const PanelAnimationOptions& options) {
  // The timers belong to the window, so an animation cannot be added ahead of Attach.
  if (!IsAttached()) return 0;
  Animation animation;
  std::vector<int> ownDelays;
  // Decoding is done once, here, so that a timer tick only has to draw a finished bitmap.
  animation.frames = DecodeAnimationFrames(options.picture, options.stripFrames, &ownDelays);
  if (animation.frames.empty()) return 0;
  // Delays given by the caller replace the picture's own completely; the two are not merged frame
  // by frame.
  animation.delays = FrameDelays(options.delays.empty() ? ownDelays : options.delays, animation.frames.size());
  animation.place = options.place;
  animation.loops = std::max(0, options.loops);
  // The counter keeps rising after a removal, so a late tick of a removed animation cannot match a
  // newer one. The first id is one above kFirstAnimationTimer.
  animation.timerId = kFirstAnimationTimer + ++lastTimerId_;
  animations_.push_back(std::move(animation));
  // Works on the stored element, not on the local that was moved from, since the ticking flag has
  // to be set on the one in the list.
  StartTimer(animations_.back());
  RequestRepaint();
  return AnimationCount();
}

bool ImagePanel::StartAnimation(int number) {
  Animation* animation = AnimationAt(number);
  if (animation == nullptr) return false;
  // Only a finished animation rewinds; a stopped one goes on from the frame where it stood.
  if (animation->state == PanelAnimationState::kFinished) {
    animation->frame = 0;
    animation->passes = 0;
    // Without this mark the next partial paint would skip the animation and leave its last frame
    // on screen.
    animation->frameDue = true;
    InvalidateRect(GetWindow(), &animation->place, FALSE);
  }
  // Set ahead of StartTimer, which does nothing unless the state is running. On a hidden window
  // the state still changes, and OnShow starts the timer later.
  animation->state = PanelAnimationState::kRunning;
  StartTimer(*animation);
  return true;
}

bool ImagePanel::StopAnimation(int number) {
  Animation* animation = AnimationAt(number);
  if (animation == nullptr) return false;
  StopTimer(*animation);
  // A finished animation stays finished, so that StartAnimation still knows to begin at the first
  // frame.
  if (animation->state == PanelAnimationState::kRunning) animation->state = PanelAnimationState::kStopped;
  return true;
}

bool ImagePanel::RemoveAnimation(int number) {
  Animation* animation = AnimationAt(number);
  if (animation == nullptr) return false;
  StopTimer(*animation);
  // Numbers are positions in the list, so later ones move down: after removing 2 of 3, the former
  // 3 answers to 2. The full repaint that follows is needed because the removed frame is still in
  // the back buffer.
  animations_.erase(animations_.begin() + (number - 1));
  RequestRepaint();
  return true;
}

PanelAnimationState ImagePanel::AnimationState(int number) const noexcept {
  const Animation* animation = AnimationAt(number);
  return animation != nullptr ? animation->state : PanelAnimationState::kNone;
}

int ImagePanel::AnimationFrame(int number) const noexcept {
  const Animation* animation = AnimationAt(number);
  // Frames count from 0, so an unknown number has to answer -1 to differ from the first frame.
  return animation != nullptr ? animation->frame : -1;
}

int ImagePanel::AnimationFrameDelay(int number, int frame) const noexcept {
  const Animation* animation = AnimationAt(number);
  if (animation == nullptr || frame < 0 || static_cast<std::size_t>(frame) >= animation->delays.size()) return -1;
  // In 1/100 s and after clamping, so it can differ from the delay that was passed in.
  return animation->delays[static_cast<std::size_t>(frame)];
}

UINT_PTR ImagePanel::AnimationTimerId(int number) const noexcept {
  const Animation* animation = AnimationAt(number);
  return animation != nullptr ? animation->timerId : 0;
}

ImagePanel::Animation* ImagePanel::AnimationAt(int number) noexcept {
  // Numbers start at 1, so number 1 is element 0. The pointer is good only until an animation is
  // added or removed, since either can move the elements.
  return number >= 1 && number <= AnimationCount() ? &animations_[static_cast<std::size_t>(number - 1)] : nullptr;
}

const ImagePanel::Animation* ImagePanel::AnimationAt(int number) const noexcept {
  return number >= 1 && number <= AnimationCount() ? &animations_[static_cast<std::size_t>(number - 1)] : nullptr;
}

// Ticks while the window itself is shown; showing it again starts the timer.
// A child hears nothing when an ancestor is shown or hidden, so only its own
// visibility counts.
void ImagePanel::StartTimer(Animation& animation) noexcept {
  HWND window = GetWindow();
  // Reads the style bit because IsWindowVisible would ask the ancestors as well.
  if (window != nullptr && (GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0) StartTimerWhileShown(animation);
}

// Leaves the visibility check to its callers, as OnShow needs the timer before the window carries
// the visible style. Setting a timer under an id that is in use replaces it, so this also serves
// to change the period. A delay of 10 becomes 100 ms.
void ImagePanel::StartTimerWhileShown(Animation& animation) noexcept {
  HWND window = GetWindow();
  if (window == nullptr || animation.state != PanelAnimationState::kRunning) return;
  const UINT period = static_cast<UINT>(animation.delays[static_cast<std::size_t>(animation.frame)]) * 10u;
  animation.ticking = SetTimer(window, animation.timerId, period, nullptr) != 0;
}

// Leaves the state alone: an animation halted by hiding the window is still running in name, which
// is how OnShow knows to resume it.
void ImagePanel::StopTimer(Animation& animation) noexcept {
  if (animation.ticking && GetWindow() != nullptr) KillTimer(GetWindow(), animation.timerId);
  animation.ticking = false;
}

void ImagePanel::StopAllTimers() noexcept {
  for (Animation& animation : animations_) StopTimer(animation);
}

void ImagePanel::SetHoverCallbacks(PanelHoverCallback onEnter, PanelHoverCallback onLeave) {
  onEnter_ = std::move(onEnter);
  onLeave_ = std::move(onLeave);
}

void ImagePanel::DrawInto(HDC dc, int width, int height) {
  SurfaceGraphics surface(dc);
  Graphics& g = surface.Get();
  g.SetSmoothingMode(kSmoothingAntiAlias);
  g.SetInterpolationMode(kInterpolationHighQualityBicubic);

  float x = 0;
  float y = 0;
  float w = static_cast<float>(width);
  float h = static_cast<float>(height);
  const float band = static_cast<float>(edgeSize_);
  const int sides = edges_ == 15 ? (kEdgeLeft | kEdgeTop | kEdgeRight | kEdgeBottom) : edges_;
  // Each band narrows the area the shape gets. With edges 3 (left and top) and a size of 6, a
  // panel of 100 x 50 leaves x 6, y 6, w 94, h 44; right and bottom shrink the size without moving
  // the origin.
  if (sides & kEdgeLeft) {
    x += band;
    w -= band;
  }
  if (sides & kEdgeTop) {
    y += band;
    h -= band;
  }
  if (sides & kEdgeRight) w -= band;
  if (sides & kEdgeBottom) h -= band;
  // A nine-grid replaces the painted bands, yet the area inside stays reduced by them.
  if (sides != 0 && !hasNineGrid_) {
    SolidBrush edge(ToArgb(edgeColour_, static_cast<unsigned>(edgeAlpha_)));
    const float fw = static_cast<float>(width);
    const float fh = static_cast<float>(height);
    if (sides & kEdgeLeft) g.FillRectangle(edge, 0.0f, 0.0f, band, fh);
    if (sides & kEdgeRight) g.FillRectangle(edge, fw - band, 0.0f, band, fh);
    // Top and bottom run only between the side bands, through the reduced x and w. Otherwise a
    // translucent colour would be laid twice in the corners and look darker there.
    if (sides & kEdgeTop) g.FillRectangle(edge, x, 0.0f, w, band);
    if (sides & kEdgeBottom) g.FillRectangle(edge, x, fh - band, w, band);
  }

  GraphicsPath shape(0);
  AddShape(shape, shape_, x, y, w, h, edgeSize_);
  // The dividers take no picture, even when one is set.
  const bool pictureShape = shape_ == kPanelRectangle || shape_ == kPanelRounded || shape_ == kPanelEllipse;
  if (!image_.empty() && pictureShape) {
    Image picture;
    if (picture.LoadFromBytes(image_)) {
      // Saving and restoring keeps this clip from cutting off what is drawn after the picture.
      const unsigned state = g.Save();
      // The clip is a region: the picture's edge along the shape stays hard.
      g.SetClip(shape);
      DrawPicture(g, picture, imageMode_, x, y, w, h);
      g.Restore(state);
    }
  }
  if (shape_ == kPanelHorizontalDivider) {
    // A divider is a dark line with a light one a pixel above it, or to its left when vertical,
    // which gives an engraved look.
    const float middle = y + h / 2;
    Pen dark(ToArgb(lineColour_, 120), 1.0f);
    Pen light(ToArgb(kWhite, 100), 1.0f);
    g.DrawLine(dark, x, middle, x + w, middle);
    g.DrawLine(light, x, middle - 1, x + w, middle - 1);
  } else if (shape_ == kPanelVerticalDivider) {
    const float middle = x + w / 2;
    Pen dark(ToArgb(lineColour_, 120), 1.0f);
    Pen light(ToArgb(kWhite, 120), 1.0f);
    g.DrawLine(dark, middle, y, middle, y + h);
    g.DrawLine(light, middle - 1, y, middle - 1, y + h);
  }
  if (decoration_.kind != kDecorationNone) {
    const unsigned state = g.Save();
    g.SetClip(shape);
    DrawDecoration(g, x, y, w, h);
    g.Restore(state);
  }
  if (hasNineGrid_) {
    // The nine-grid covers the full client size, edge bands included, so it must not be held to
    // any clip.
    g.ResetClip();
    nineGrid_.SetDestination(0, 0, width, height);
    nineGrid_.DrawNormal(g);
  } else if (drawBorder_ == 1) {
    GraphicsPath outer(0);
    // A one-pixel line along a width of 100 falls on column 100, outside the area, hence the 1
    // taken off: it lands on 99. The white line begins at 1 and is 97 wide, ending at 98, just
    // inside the first on both sides.
    AddShape(outer, shape_, x, y, w - 1, h - 1, edgeSize_);
    Pen pen(ToArgb(borderColour_, static_cast<unsigned>(borderAlpha_)), 1.0f);
    g.DrawPath(pen, outer);
    GraphicsPath inner(0);
    AddShape(inner, shape_, x + 1, y + 1, w - 3, h - 3, edgeSize_);
    Pen white(ToArgb(kWhite, 100), 1.0f);
    g.DrawPath(white, inner);
  }
  // Extras come last and lie over the border; their places are measured from the client corner,
  // not from the area inside the bands.
  DrawExtras(g);
  surface.Sync();
}

void ImagePanel::DrawDecoration(Graphics& g, float x, float y, float w, float h) {
  const Argb first = ToArgb(decoration_.colour1, Alpha(decoration_.alpha1));
  const Argb second = ToArgb(decoration_.colour2, Alpha(decoration_.alpha2));
  // The clear ends keep their colour and drop only the alpha, so a gradient fades out without
  // drifting toward another hue.
  const Argb firstClear = ToArgb(decoration_.colour1, 0);
  const Argb secondClear = ToArgb(decoration_.colour2, 0);
  switch (decoration_.kind) {
    case kDecorationTopGloss: FillGradient(g, x, y, w, h / 2, first, firstClear); break;
    case kDecorationBottomShade: FillGradient(g, x, y + h / 2, w, h - h / 2, secondClear, second); break;
    case kDecorationDiagonalSheen: {
      // The triangle cut off by the line from the top edge's middle to the
      // left edge's middle, colour 1 in the corner into colour 2 at the cut.
      const float a = w / 2;
      const float b = h / 2;
      // Also keeps `across` from being zero in the division below.
      if (a <= 0 || b <= 0) break;
      GraphicsPath sheen(0);
      sheen.AddLine(x, y, x + a, y);
      sheen.AddLine(x + a, y, x, y + b);
      sheen.CloseFigure();
      // With w 80 and h 60, a is 40, b is 30 and across is 2500, so the brush ends at (14.4, 19.2)
      // from the corner. That point lies on the cut, and the line to it is square to the cut, so
      // all of the cut gets colour 2.
      const float across = a * a + b * b;  // the cut's nearest point to the corner is (a b², a² b) / across
      LinearGradientBrush brush(PointF{x, y}, PointF{x + a * b * b / across, y + a * a * b / across}, first, second);
      g.FillPath(brush, sheen);
      break;
    }
    case kDecorationInnerGlow: {
      // Outlines of the shape stepping inward, each fainter and nearer colour
      // 2 than the one outside it.
      const int rings = std::clamp(static_cast<int>(std::min(w, h) / 4), 0, kGlowRings);
      for (int ring = 0; ring < rings; ++ring) {
        const float inset = static_cast<float>(ring) + 0.5f;
        // Ring 2 of 8 mixes in 63 of 255 of colour 2 and keeps 6/8 of the alpha, so 200 becomes
        // 150. Ring 0 has colour 1 at full alpha 1.
        const int fade = 255 * ring / rings;
        const COLORREF colour = MixColours(decoration_.colour1, decoration_.colour2, fade);
        GraphicsPath outline(0);
        AddShape(outline, shape_, x + inset, y + inset, w - 2 * inset, h - 2 * inset, edgeSize_);
        Pen pen(ToArgb(colour,
                       Alpha(decoration_.alpha1) * static_cast<unsigned>(rings - ring) / static_cast<unsigned>(rings)),
                1.0f);
        g.DrawPath(pen, outline);
      }
      break;
    }
    case kDecorationStripes: {
      SolidBrush odd(first);
      SolidBrush even(second);
      // Each step lays two rows of either colour. The last step may reach past the area: at a
      // height of 10, the second stripe of the step at 8 covers 10 to 12, and the caller's clip
      // removes it.
      for (float row = y; row < y + h; row += 4) {
        g.FillRectangle(odd, x, row, w, 2.0f);
        g.FillRectangle(even, x, row + 2, w, 2.0f);
      }
      break;
    }
    case kDecorationVerticalGradient: FillGradient(g, x, y, w, h, first, second); break;
    default: break;
  }
}

void ImagePanel::DrawExtras(Graphics& g) {
  for (const PanelExtraImage& extra : extraImages_) DrawExtraImage(g, extra);
  for (const PanelExtraText& extra : extraTexts_) DrawExtraText(g, extra);
}

// Brings the back buffer up to date: all animations after a full paint, otherwise just those whose
// frame has changed. The result tells OnPaint whether the buffer changed and has to be committed
// again.
bool ImagePanel::DrawAnimationFrames(bool all) {
  if (!backBuffer_) return false;
  bool drawn = false;
  RECT client{};
  GetClientRect(GetWindow(), &client);
  for (Animation& animation : animations_) {
    if (!all && !animation.frameDue) continue;
    // Cleared before the place is tested, so an animation lying outside the client area does not
    // stay due forever.
    animation.frameDue = false;
    RECT band{};
    if (!IntersectRect(&band, &animation.place, &client)) continue;
    drawn = true;
    // Wipes the previous frame first; without this, the translucent parts of a new frame would
    // pile up over the old ones.
    if (cleanCopy_) {
      BitBlt(backBuffer_.Dc(), band.left, band.top, band.right - band.left, band.bottom - band.top, cleanCopy_.Dc(),
             band.left, band.top, SRCCOPY);
    }
    SurfaceGraphics surface(backBuffer_.Dc(), band);
    surface.Sync();
    Graphics& g = surface.Get();
    const RECT& place = animation.place;
    const Bitmap& frame = animation.frames[static_cast<std::size_t>(animation.frame)];
    // A frame that fits its place exactly needs no scaling, and nearest neighbour then copies its
    // pixels without softening them.
    const bool natural = frame.Width() == place.right - place.left && frame.Height() == place.bottom - place.top;
    g.SetInterpolationMode(natural ? kInterpolationNearestNeighbor : kInterpolationHighQualityBicubic);
    // Drawn at its whole place rather than at the visible band, so a partly hidden animation is
    // cut off instead of squeezed.
    g.DrawImage(frame, static_cast<float>(place.left), static_cast<float>(place.top),
                static_cast<float>(place.right - place.left), static_cast<float>(place.bottom - place.top));
    surface.Sync();
  }
  return drawn;
}

void ImagePanel::PaintFull(HDC target) {
  HWND window = GetWindow();
  RECT client{};
  GetClientRect(window, &client);
  backBuffer_ = ComposeControlBackground(window, client);
  // When no background could be composed, the panel is drawn on a plain surface of its own.
  if (!backBuffer_) backBuffer_ = MemorySurface(client);
  SetPicture(backBuffer_.Dc());
  // Each full paint makes a new buffer, so the DC published on the window has to be renewed along
  // with it.
  WriteProp(window, prop::kWidgetDc, reinterpret_cast<LONG_PTR>(backBuffer_.Dc()));
  if (backBuffer_) DrawInto(backBuffer_.Dc(), client.right, client.bottom);
  // The second surface is kept only while there are animations to restore from it.
  if (animations_.empty()) {
    cleanCopy_.Reset();
  } else {
    // Frame steps put this back under their animation instead of repainting the panel.
    cleanCopy_ = MemorySurface(client);
    // Must be copied before the frames are drawn: a copy that held a frame could not wipe it away
    // later.
    BitBlt(cleanCopy_.Dc(), 0, 0, client.right, client.bottom, backBuffer_.Dc(), 0, 0, SRCCOPY);
    DrawAnimationFrames(true);
  }
  CommitControlImage(window, backBuffer_.Dc(), false);
  PresentToPaintDc(window, target, backBuffer_.Dc(), client);
  SetPaintedSize(client.right, client.bottom);
}

// --- message handler -------------------------------------------------------

LRESULT ImagePanel::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY: return OnDestroy(window, message, wParam, lParam);
    case WM_MOVE: return OnMove(window, message, wParam, lParam);
    case WM_SIZE: return OnSize(window, message, wParam, lParam);
    case WM_PAINT: return OnPaint(window);
    case WM_ERASEBKGND: return OnEraseBackground(wParam);
    case WM_SHOWWINDOW: return OnShow(window, message, wParam, lParam);
    case WM_WINDOWPOSCHANGING: return OnPositionChanging(window, message, wParam, lParam);
    case WM_MOUSEMOVE: return OnMouseMoveMessage(window, message, wParam, lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP: return OnButton(window, message, wParam, lParam);
    case WM_MOUSEHOVER: return OnMouseHover(window, message, wParam, lParam);
    case WM_MOUSELEAVE: return OnMouseLeave(window, message, wParam, lParam);
    case WM_TIMER: return OnTimer(window, message, wParam, lParam);
    default: return CallPreviousProc(window, message, wParam, lParam);
  }
}

LRESULT ImagePanel::OnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Taken first, because Detach clears it; the message still has to reach the control's own
  // procedure afterwards.
  const WNDPROC previous = PreviousProc();
  Detach();
  return CallPreviousWindowProc(previous, window, message, wParam, lParam);
}

LRESULT ImagePanel::OnMove(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = CallPreviousProc(window, message, wParam, lParam);
  // What lies behind the panel at its new place is another picture.
  Invalidate();
  return result;
}

LRESULT ImagePanel::OnSize(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The back buffer has the old size, so copying it would not do and the next paint has to compose
  // anew.
  SetDirty(1);
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT ImagePanel::OnPaint(HWND window) {
  PaintScope paint(window);
  // Any of the three forces a full paint: the base's dirty mark from a move or resize, a setter's
  // request, or no buffer yet. The marks are cleared after the drawing.
  if (IsDirty() || needsRepaint_ || !backBuffer_) {
    PaintFull(paint.Dc());
    SetDirty(0);
    needsRepaint_ = 0;
  } else {
    // What lies over the panel and is translucent finds the new frame too.
    if (DrawAnimationFrames(false)) CommitControlImage(window, backBuffer_.Dc(), false);
    // Only the invalidated rectangle is copied, so a frame step touches little more than its
    // animation's place.
    PresentToPaintDc(window, paint.Dc(), backBuffer_.Dc(), paint.Paint().rcPaint);
  }
  return 0;
}

LRESULT ImagePanel::OnEraseBackground(WPARAM wParam) {
  SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
  // Reports the background as erased, so Windows does not fill it before the paint and the panel
  // does not flicker.
  return 1;
}

LRESULT ImagePanel::OnShow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (wParam != FALSE) {
    // The window is not visible yet while it is told it will be.
    for (Animation& animation : animations_) StartTimerWhileShown(animation);
  } else {
    // Nothing ticks while hidden; frame and passes are kept, so showing the window resumes where
    // the animation stood.
    StopAllTimers();
  }
  InvalidateRect(window, nullptr, FALSE);
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT ImagePanel::OnPositionChanging(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  NoteParentMoved(window);
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT ImagePanel::OnMouseMoveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A tracking request ends once the pointer leaves, so it is made anew on moves until a hover
  // sets hovering_. OnMouseLeave clears the flag, which lets the next visit ask again.
  if (!hovering_) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = window;
    // One millisecond makes the hover message follow almost at once, so it can serve as the sign
    // that the pointer has entered.
    track.dwHoverTime = 1;
    TrackMouseEvent(&track);
  }
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT ImagePanel::OnButton(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  pressed_ = message == WM_LBUTTONDOWN ? 1 : 0;
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT ImagePanel::OnMouseHover(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  hovering_ = 1;
  if (onEnter_) onEnter_(window);
  // If the callback detached the panel, the previous procedure is no longer known here, so the
  // message ends.
  if (!IsAttached()) return 0;
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT ImagePanel::OnMouseLeave(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A button released outside the panel normally sends it no WM_LBUTTONUP, so leaving also ends
  // the press.
  pressed_ = 0;
  hovering_ = 0;
  if (onLeave_) onLeave_(window);
  if (!IsAttached()) return 0;
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT ImagePanel::OnTimer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto owner = std::find_if(animations_.begin(), animations_.end(),
                                  [&](const Animation& animation) { return animation.timerId == wParam; });
  // Another timer is the control's own; ours the previous procedure never set.
  if (owner == animations_.end()) return CallPreviousProc(window, message, wParam, lParam);
  Animation& animation = *owner;
  // Killing a timer does not remove a tick already in the queue; such a tick is swallowed here.
  if (animation.state != PanelAnimationState::kRunning) return 0;
  const int count = static_cast<int>(animation.frames.size());
  int next = animation.frame + 1;
  if (next >= count) {
    // A pass ends when the last frame's time is up. Three frames with loops 2 show 0, 1, 2, 0, 1,
    // 2, and the next tick finishes. A loops value of 0 repeats without end.
    ++animation.passes;
    if (animation.loops > 0 && animation.passes >= animation.loops) {
      animation.state = PanelAnimationState::kFinished;  // stays at its last frame
      StopTimer(animation);
      return 0;
    }
    next = 0;
  }
  const int delay = animation.delays[static_cast<std::size_t>(animation.frame)];
  // True for a single frame: its passes are counted above, but there is nothing new to draw.
  if (next == animation.frame) return 0;
  animation.frame = next;
  // The timer repeats by itself, so it is set again only when the new frame's delay differs from
  // that of the frame just left. The ticking test keeps a late tick from restarting a timer that
  // hiding has stopped.
  if (animation.ticking && animation.delays[static_cast<std::size_t>(next)] != delay) StartTimerWhileShown(animation);
  animation.frameDue = true;
  // needsRepaint_ stays untouched, so OnPaint can take the short way and redraw just the frames
  // that are due.
  InvalidateRect(window, &animation.place, FALSE);
  return 0;
}

}  // namespace corvelle
