#include "controls/trackbar_skin.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "graphics/caught_exception.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/control_message.h"
#include "skin/surface_graphics.h"

#ifndef TBM_SETPOSNOTIFY
#define TBM_SETPOSNOTIFY (WM_USER + 34)
#endif

namespace corvelle {

namespace {

using TrackbarMessage = TrackbarSkin::Message;

// Kept beside the window in the record's hotControl, so that OnMouseMove can tell the mouse
// entering from the mouse moving on.
constexpr int kTrackbarHotKind = 2;
constexpr int kChannelThickness = 4;
constexpr float kThumbDiameter = 10.0f;
constexpr float kHotThumbDiameter = 12.0f;
// At the maximum the filled part runs on past the thumb's centre.
constexpr float kFilledOvershoot = 10.0f;
constexpr int kInterpolationHighQualityBilinear = 6;

// Red, green and blue are equal in all three, so COLORREF's blue-first byte order makes no
// difference here.
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kGrey = 0x808080;

// The control writes through the pointer during the synchronous send; the rectangle starts zeroed,
// so an unanswered message yields an empty one.
RECT AskRect(HWND trackbar, UINT message) {
  RECT rect{};
  SendMessageA(trackbar, message, 0, reinterpret_cast<LPARAM>(&rect));
  return rect;
}

// The trackbar's picture laid out along and across its channel, so that one
// drawing serves both orientations.
class TrackbarLayout {
 public:
  TrackbarLayout(const TrackbarLook& look, bool vertical) : vertical_(vertical) {
    RECT c = look.channel;
    // A vertical trackbar's channel is reported as if the bar lay on its side;
    // one reported the way it stands is turned the same way first.
    if (vertical && c.bottom - c.top > c.right - c.left) c = RECT{c.top, c.left, c.bottom, c.right};
    // An upright channel {10, 8, 14, 92} has been turned to {8, 10, 92, 14} by now: it starts at 8
    // along, is 84 long and lies at 10 across.
    alongStart_ = c.left;
    length_ = c.right - c.left;
    // Centres the drawn channel in the reported one: top 20 and bottom 28 give 20 + (8 - 4) / 2 =
    // 22.
    acrossStart_ = c.top + (c.bottom - c.top - kChannelThickness) / 2;
    const RECT& t = look.thumb;
    // The thumb's rectangle is not turned like the channel's, so a vertical bar takes its place
    // along the channel from top and bottom.
    thumbCentre_ = vertical ? (t.top + t.bottom) / 2.0f : (t.left + t.right) / 2.0f;
  }

  // A box given along and across the channel, in the trackbar's coordinates.
  RectF Box(float along, float across, float alongSize, float acrossSize) const {
    // Position and size must swap together, or a vertical bar's parts would keep their horizontal
    // shape.
    return vertical_ ? RectF{across, along, acrossSize, alongSize} : RectF{along, across, alongSize, acrossSize};
  }
  PointF Point(float along, float across) const { return vertical_ ? PointF{across, along} : PointF{along, across}; }

  int AlongStart() const { return alongStart_; }
  int Length() const { return length_; }
  int AcrossStart() const { return acrossStart_; }
  float CentreLine() const { return acrossStart_ + kChannelThickness / 2.0f; }
  float ThumbCentre() const { return thumbCentre_; }

 private:
  bool vertical_;
  int alongStart_ = 0;
  int length_ = 0;
  int acrossStart_ = 0;
  float thumbCentre_ = 0.0f;
};

// The one-pixel outline is drawn on the box's edges, so the shape reaches about a pixel past its
// right and bottom; callers allow for that in their sizes.
void FillAndOutlineRect(Graphics& g, const RectF& box, Argb fill, Argb outline) {
  SolidBrush brush(fill);
  g.FillRectangle(brush, box.x, box.y, box.width, box.height);
  Pen pen(outline, 1.0f);
  g.DrawRectangle(pen, box.x, box.y, box.width, box.height);
}

void DrawPanel(Graphics& g, const TrackbarLook& look, bool vertical) {
  const float w = static_cast<float>(look.width);
  const float h = static_cast<float>(look.height);
  GraphicsPath outline(0);
  AddRoundedRectangle(outline, 0, 0, w - 1, h - 1, 5);
  Pen pen(ToArgb(kBlack, 30), 1.0f);
  g.DrawPath(pen, outline);
  // The gradient runs across the bar. A horizontal bar one pixel high would give (0, 0) for both
  // ends, and GDI+ cannot build a gradient between equal points.
  const PointF end = vertical ? PointF{w - 1, 0} : PointF{0, h - 1};
  if (end.x <= 0 && end.y <= 0) return;  // too small for a gradient
  GraphicsPath body(0);
  AddRoundedRectangle(body, 1, 1, w - 2, h - 2, 3);
  LinearGradientBrush brush(PointF{0, 0}, end, ToArgb(kWhite, 160), ToArgb(kBlack, 30));
  g.FillPath(brush, body);
}

void DrawChannel(Graphics& g, const TrackbarLayout& layout) {
  if (layout.Length() <= 0) return;
  const RectF box = layout.Box(static_cast<float>(layout.AlongStart()), static_cast<float>(layout.AcrossStart()),
                               static_cast<float>(layout.Length()), static_cast<float>(kChannelThickness));
  GraphicsPath path(0);
  AddRoundedRectangle(path, box.x, box.y, box.width, box.height, 1);
  SolidBrush white(ToArgb(kWhite, 200));
  g.FillPath(white, path);
  // The shade runs across the channel's thickness.
  const PointF from{box.x, box.y};
  // Same place along the channel as the start point: a vertical channel at 8 along and 10 across
  // is shaded from (10, 8) to (14, 8).
  const PointF to = layout.Point(static_cast<float>(layout.AlongStart()),
                                 static_cast<float>(layout.AcrossStart() + kChannelThickness));
  LinearGradientBrush shade(from, to, ToArgb(kBlack, 80), ToArgb(kBlack, 60));
  g.FillPath(shade, path);
  Pen pen(ToArgb(kBlack, 80), 1.0f);
  g.DrawPath(pen, path);
}

// The selection is placed by its share of the range, like the thumb; an
// empty range has no place for it.
void DrawSelection(Graphics& g, const TrackbarLook& look, const TrackbarLayout& layout) {
  // Widened before subtracting and multiplying, since LRESULT has 32 bits in a 32-bit build and
  // range or product could overflow there.
  const std::int64_t range = static_cast<std::int64_t>(look.maximum) - look.minimum;
  if (range <= 0 || look.selectionEnd <= look.selectionStart) return;
  const std::int64_t length = layout.Length();
  const std::int64_t start = (static_cast<std::int64_t>(look.selectionStart) - look.minimum) * length / range;
  const std::int64_t span = (static_cast<std::int64_t>(look.selectionEnd) - look.selectionStart) * length / range;
  // Three pixels go to the inset and the outline, so a selection of three pixels or fewer is not
  // drawn.
  if (span - 3 <= 0) return;
  // With range 0 to 100, selection 20 to 60 and a channel 200 long from 8, start is 40 and span
  // 80; s0 is 47 and the box begins at 49, 77 long.
  const std::int64_t s0 = layout.AlongStart() + start - 1;
  const RectF box = layout.Box(static_cast<float>(s0 + 2), static_cast<float>(layout.AcrossStart() + 1),
                               static_cast<float>(span - 3), 2.0f);
  FillAndOutlineRect(g, box, ToArgb(kWhite, 200), ToArgb(kWhite, 150));
}

// Runs from the channel's start to the thumb's centre, on the middle two of the channel's four
// pixels. A centre at or before the start gives an empty box, which both callers skip.
RectF FilledBox(const TrackbarLook& look, const TrackbarLayout& layout) {
  float end = layout.ThumbCentre();
  if (look.position == look.maximum) end += kFilledOvershoot;
  const float length = end - static_cast<float>(layout.AlongStart());
  if (length <= 0) return RectF{};
  return layout.Box(static_cast<float>(layout.AlongStart()), static_cast<float>(layout.AcrossStart() + 1), length,
                    2.0f);
}

void DrawFilled(Graphics& g, const TrackbarLook& look, const TrackbarLayout& layout) {
  const RectF box = FilledBox(look, layout);
  if (box.width <= 0 || box.height <= 0) return;
  // The theme colour is not part of TrackbarLook: a new one shows at the next paint, but
  // RepaintIfChanged does not notice it.
  const Argb theme = ToArgb(static_cast<COLORREF>(SkinEngine().themeColour), 200);
  FillAndOutlineRect(g, box, theme, theme);
}

// The circle sits on the channel's centre line, whatever the system thumb's height: around (60,
// 24) a hot thumb's box is (54, 18, 12, 12), a resting one's (55, 19, 10, 10).
RectF ThumbBox(const TrackbarLook& look, const TrackbarLayout& layout) {
  const float diameter = look.hot ? kHotThumbDiameter : kThumbDiameter;
  const PointF centre = layout.Point(layout.ThumbCentre(), layout.CentreLine());
  return RectF{centre.x - diameter / 2, centre.y - diameter / 2, diameter, diameter};
}

void DrawThumb(Graphics& g, const TrackbarLook& look, const TrackbarLayout& layout) {
  const RectF box = ThumbBox(look, layout);
  // An opaque disc goes first, because the shine's rim is translucent and the channel and filled
  // part would show through it.
  SolidBrush white(ToArgb(kWhite, 255));
  g.FillEllipse(white, box.x, box.y, box.width, box.height);
  GraphicsPath circle(0);
  circle.AddEllipse(box.x, box.y, box.width, box.height);
  PathGradientBrush shine(circle);
  shine.SetCentreColour(ToArgb(kWhite, 255));
  shine.SetSurroundColour(ToArgb(kGrey, 100));
  g.FillPath(shine, circle);
  Pen pen(ToArgb(kBlack, 80), 1.0f);
  g.DrawEllipse(pen, box.x, box.y, box.width, box.height);
}

// Fractions are cut off, so a filled part 52.5 long becomes 52 pixels.
void PlaceImage(NineGridImage& image, const RectF& box) {
  image.SetDestination(static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width),
                       static_cast<int>(box.height));
}

// The artwork look: the three images stand in for the channel, the filled
// part and the thumb, over the same places.
void DrawImages(Graphics& g, std::array<NineGridImage, 3>& images, const TrackbarLook& look,
                const TrackbarLayout& layout) {
  const RectF channel = layout.Box(static_cast<float>(layout.AlongStart()), static_cast<float>(layout.AcrossStart()),
                                   static_cast<float>(layout.Length()), static_cast<float>(kChannelThickness));
  PlaceImage(images[kTrackbarChannelImage], channel);
  images[kTrackbarChannelImage].DrawNormal(g);
  const RectF filled = FilledBox(look, layout);
  if (filled.width > 0 && filled.height > 0) {
    PlaceImage(images[kTrackbarFilledImage], filled);
    images[kTrackbarFilledImage].DrawNormal(g);
  }
  const RECT& t = look.thumb;
  PlaceImage(images[kTrackbarThumbImage],
             RectF{static_cast<float>(t.left), static_cast<float>(t.top), static_cast<float>(t.right - t.left),
                   static_cast<float>(t.bottom - t.top)});
  if (look.hot) {
    images[kTrackbarThumbImage].DrawHover(g);
  } else {
    images[kTrackbarThumbImage].DrawNormal(g);
  }
}

LRESULT Dispatch(const TrackbarMessage& m) {
  // Only the end of the trackbar's window reaches here without a skin.
  if (m.message == WM_NCDESTROY) return TrackbarSkin::Close(m);
  return m.entry->Handle(m);
}

}  // namespace

TrackbarSkin::TrackbarSkin(LONG_PTR style) noexcept
    : vertical_((style & TBS_VERT) != 0),
      tickPlacement_(TrackbarTickPlacement(style)),
      selectionRange_((style & TBS_ENABLESELRANGE) != 0) {}

LRESULT TrackbarSkin::Close(const Message& m) {
  return CloseControlSkin(m, [](TrackbarSkin& skin) {
    skin.hot_ = false;
    skin.painted_ = false;
  });
}

void TrackbarSkin::Repaint() {
  if (hwnd != nullptr) RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

TrackbarLook TrackbarSkin::ReadLook() const {
  TrackbarLook look;
  RECT window{};
  GetWindowRect(hwnd, &window);
  look.width = window.right - window.left;
  look.height = window.bottom - window.top;
  look.position = SendMessageA(hwnd, TBM_GETPOS, 0, 0);
  look.maximum = SendMessageA(hwnd, TBM_GETRANGEMAX, 0, 0);
  look.minimum = SendMessageA(hwnd, TBM_GETRANGEMIN, 0, 0);
  look.channel = AskRect(hwnd, TBM_GETCHANNELRECT);
  look.thumb = AskRect(hwnd, TBM_GETTHUMBRECT);
  if (selectionRange_ && !useImages_) {
    look.selectionStart = SendMessageA(hwnd, TBM_GETSELSTART, 0, 0);
    look.selectionEnd = SendMessageA(hwnd, TBM_GETSELEND, 0, 0);
  }
  look.hot = hot_;
  return look;
}

void TrackbarSkin::Draw(HDC surface, const TrackbarLook& look) {
  SurfaceGraphics canvas(surface);
  Graphics& g = canvas.Get();
  g.SetSmoothingMode(kSmoothingAntiAlias);
  g.SetInterpolationMode(kInterpolationHighQualityBilinear);
  if (SkinEngine().themeColourEnabled) DrawPanel(g, look, vertical_);
  const TrackbarLayout layout(look, vertical_);
  if (useImages_) {
    DrawImages(g, images_, look, layout);
    return;
  }
  DrawChannel(g, layout);
  if (selectionRange_) DrawSelection(g, look, layout);
  DrawFilled(g, look, layout);
  DrawThumb(g, look, layout);
}

// The trackbar's look covers its frame too, so both paints draw the whole
// window.
void TrackbarSkin::PaintWhole() {
  if (hwnd == nullptr || !IsWindow(hwnd)) return;
  const TrackbarLook look = ReadLook();
  if (look.width < 1 || look.height < 1) return;
  MemorySurface surface = ComposeControlBackground(hwnd, RECT{0, 0, look.width, look.height});
  if (!surface) return;
  Draw(surface.Dc(), look);
  // The surface is the whole window's picture, border included.
  CommitControlImage(hwnd, surface.Dc(), true);
  WholeWindowDcScope dc(hwnd);
  if (!dc) return;
  BitBlt(dc.Dc(), 0, 0, look.width, look.height, surface.Dc(), 0, 0, SRCCOPY);
  painted_ = true;
  paintedLook_ = look;
}

// The system control may have drawn only the places it changed, or drawn
// them itself: once its state no longer matches the picture on the screen,
// the whole picture is drawn again at once.
void TrackbarSkin::RepaintIfChanged() {
  if (hwnd == nullptr || !IsWindow(hwnd)) return;
  if (painted_ && ReadLook() == paintedLook_) return;
  Repaint();
}

LRESULT TrackbarSkin::PassOnThenRepaint(const Message& m) {
  const LRESULT result = m.PassOn();
  if (TrackbarSkin* after = m.Again().entry) after->RepaintIfChanged();
  return result;
}

// Range, position and selection messages carry the caller's redraw wish.
LRESULT TrackbarSkin::PassOnThenRepaintIfAsked(const Message& m) {
  return m.wParam != 0 ? PassOnThenRepaint(m) : m.PassOn();
}

LRESULT TrackbarSkin::OnPaint(const Message& m) {
  {
    PaintScope paint(m.hwnd);
    PaintWhole();
  }
  return 0;
}

LRESULT TrackbarSkin::OnNcPaint(const Message&) {
  PaintWhole();
  return 1;
}

LRESULT TrackbarSkin::OnMouseMove(const Message& m) {
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m.hwnd, 0};
  TrackMouseEvent(&track);
  HotControl& hotControl = m.record->Hot();
  if (!hotControl.Is(m.hwnd, kTrackbarHotKind)) {
    hot_ = true;
    Repaint();
  }
  hotControl.Set(m.hwnd, kTrackbarHotKind);
  // A drag moves the thumb.
  return PassOnThenRepaint(m);
}

LRESULT TrackbarSkin::OnMouseLeave(const Message& m) {
  m.record->Hot().Clear();
  hot_ = false;
  Repaint();
  return m.PassOn();
}

LRESULT TrackbarSkin::Handle(const Message& m) {
  switch (m.message) {
    case WM_MOVE: Repaint(); return m.PassOn();
    case WM_PAINT: return OnPaint(m);
    case WM_ERASEBKGND: SetBkMode(reinterpret_cast<HDC>(m.wParam), TRANSPARENT); return 1;
    case WM_WINDOWPOSCHANGING: NoteParentContainerMoved(m.hwnd); return m.PassOn();
    case WM_NCPAINT: return OnNcPaint(m);
    case WM_MOUSEMOVE: return OnMouseMove(m);
    case WM_MOUSELEAVE: return OnMouseLeave(m);
    // Whatever moves the thumb or changes the range: the picture follows.
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_TIMER:
    case WM_CAPTURECHANGED:
    case WM_SIZE:
    case TBM_SETPOSNOTIFY:
    case TBM_SETTHUMBLENGTH: return PassOnThenRepaint(m);
    case TBM_SETPOS:
    case TBM_SETRANGE:
    case TBM_SETRANGEMIN:
    case TBM_SETRANGEMAX:
    case TBM_SETSEL:
    case TBM_SETSELSTART:
    case TBM_SETSELEND:
    case TBM_CLEARSEL: return PassOnThenRepaintIfAsked(m);
    default: return m.PassOn();
  }
}

// A field added to TrackbarLook must be compared here too, or its changes will not cause a
// repaint.
bool operator==(const TrackbarLook& a, const TrackbarLook& b) {
  return a.width == b.width && a.height == b.height && a.position == b.position && a.minimum == b.minimum &&
         a.maximum == b.maximum && a.selectionStart == b.selectionStart && a.selectionEnd == b.selectionEnd &&
         EqualRect(&a.channel, &b.channel) && EqualRect(&a.thumb, &b.thumb) && a.hot == b.hot;
}

int TrackbarTickPlacement(LONG_PTR style) {
  // Tested first, so no ticks wins over a side given with it. Bottom or right has the style value
  // 0 and cannot be tested, hence the final 1.
  if (style & TBS_NOTICKS) return 3;
  if (style & TBS_TOP) return 0;
  if (style & TBS_BOTH) return 2;
  return 1;
}

void SkinTrackbars(SkinnedWindow& record, HWND parent) {
  if (!SkinEngine().controlColourHandling || parent == nullptr || !IsWindow(parent)) return;
  for (HWND child = FindWindowExA(parent, nullptr, TRACKBAR_CLASSA, nullptr); child != nullptr;
       child = FindWindowExA(parent, child, TRACKBAR_CLASSA, nullptr)) {
    // Taking a trackbar twice would put the skin behind itself.
    if (GetWindowLongPtrA(child, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&TrackbarWndProc)) continue;
    const LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
    TrackbarSkin& skin = record.Trackbars().Take(record, child, std::make_unique<TrackbarSkin>(style));
    skin.oldWndProc = InstallWindowProc(child, &TrackbarWndProc, prop::kOldProc);
  }
}

LRESULT CALLBACK TrackbarWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlSkin<TrackbarSkin>("TrackbarWndProc", &TrackbarWndProc, &Dispatch, hwnd, message, wParam, lParam);
}

void PaintTrackbar(TrackbarSkin& skin) { skin.Repaint(); }

void PaintTrackbar(HWND trackbar) {
  if (TrackbarSkin* skin = FindTrackbarSkin(trackbar)) skin->Repaint();
}

TrackbarSkin* FindTrackbarSkin(HWND trackbar) { return ControlEntryOfAs<TrackbarSkin>(trackbar); }

}  // namespace corvelle
