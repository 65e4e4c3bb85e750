// The two push-button looks. Each repaint draws the whole button afresh over
// the picture behind it, stores the result in the window's composition image
// and copies it to the button (a plain button under the mouse fades it in).
#include <string>

#include "controls/button_skin.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/glow_text.h"
#include "graphics/image.h"
#include "skin/control_background.h"
#include "skin/surface_graphics.h"

namespace corvelle {

namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kSilver = 0xC0C0C0;
// A COLORREF keeps red in its lowest byte, so 0xDDCA22 is red 0x22, green 0xCA, blue 0xDD.
constexpr COLORREF kFocusRingColour = 0xDDCA22;
constexpr int kFocusRingAlpha = 120;
constexpr int kPixelOffsetHighQuality = 2;
constexpr int kTrimEllipsisCharacter = 3;
constexpr int kHotkeyPrefixShow = 1;

// Puts a finished button picture on the DC its paint was given. A paint
// with no DC to draw into (none, or one that is gone) asks the button to
// repaint itself instead: the skin never draws on a window outside its paint.
void ShowButtonPicture(HWND button, HDC hdc, HDC picture, const RECT& rect) {
  // GetObjectType returns 0 for a handle that is no longer valid, which a null test alone would
  // miss. RDW_UPDATENOW sends the paint before RedrawWindow returns, so the button's own paint
  // runs nested inside the caller; callers therefore do this last.
  if (hdc == nullptr || GetObjectType(hdc) == 0) {
    RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return;
  }
  // The picture starts at 0,0 in its own DC and rect gives just the size, not a position on the
  // target.
  BitBlt(hdc, 0, 0, rect.right - rect.left, rect.bottom - rect.top, picture, 0, 0, SRCCOPY);
}

// A colour with its alpha, as the looks name them.
struct Tint {
  COLORREF colour;
  int alpha;
  // The member hides the free function of the same name, so the call needs its namespace in front.
  Argb ToArgb() const { return corvelle::ToArgb(colour, static_cast<unsigned>(alpha)); }
};

// Everything a painter needs about the button and its drawing surface.
class ButtonCanvas {
 public:
  // Drawing starts on the picture of what lies behind the button, so translucent fills blend with
  // that background. Members are set up in the order they are declared, not in the order written
  // here.
  ButtonCanvas(HWND button, const RECT& rect)
      : surface_(ComposeControlBackground(button, rect)),
        graphics_(surface_.Dc()),
        x(static_cast<float>(rect.left)),
        y(static_cast<float>(rect.top)),
        w(static_cast<float>(rect.right - rect.left)),
        h(static_cast<float>(rect.bottom - rect.top)) {}

  // Test it before drawing: without a surface there is nothing to paint on, and both painters
  // leave without touching the button.
  explicit operator bool() const { return static_cast<bool>(surface_); }
  Graphics& G() { return graphics_.Get(); }
  // Before GDI reads the surface.
  void Sync() { graphics_.Sync(); }
  MemorySurface& Surface() { return surface_; }

  void FillRounded(float left, float top, float width, float height, int corner, const Brush& brush) {
    GraphicsPath path(0);
    AddRoundedRectangle(path, left, top, width, height, corner);
    G().FillPath(brush, path);
  }
  void FillEven(float left, float top, float width, float height, int corner, const Brush& brush) {
    GraphicsPath path(0);
    AddEvenRoundedRectangle(path, left, top, width, height, corner);
    G().FillPath(brush, path);
  }
  void OutlineRounded(float left, float top, float width, float height, int corner, Tint tint) {
    GraphicsPath path(0);
    AddRoundedRectangle(path, left, top, width, height, corner);
    Pen pen(tint.ToArgb(), 1.0f);
    G().DrawPath(pen, path);
  }
  // The clip stays on the Graphics after the path is gone and limits all later drawing until
  // ResetClip.
  void ClipEven(float left, float top, float width, float height, int corner) {
    GraphicsPath path(0);
    AddEvenRoundedRectangle(path, left, top, width, height, corner);
    G().SetClip(path);
  }

 private:
  // The order of these two matters: the graphics object draws on the surface's DC, so the surface
  // must be built first and destroyed last.
  MemorySurface surface_;
  SurfaceGraphics graphics_;

 public:
  const float x, y, w, h;
};

// The colour is from at p and to at q, changing along the line between them; two points with the
// same x give a purely vertical gradient.
LinearGradientBrush Gradient(Tint from, Tint to, PointF p, PointF q) {
  return LinearGradientBrush(p, q, from.ToArgb(), to.ToArgb());
}

// Both modes stay set on the Graphics, so shapes drawn later in the same paint are smoothed too.
void SmoothEdges(Graphics& g) {
  g.SetSmoothingMode(kSmoothingAntiAlias);
  g.SetPixelOffsetMode(kPixelOffsetHighQuality);
}

Colour PropColour(HWND button, const char* name) { return static_cast<Colour>(ReadProp(button, name)); }

// Rounded rectangle whose corner ellipses are a share of its width and height.
void OutlinePercentRounded(Graphics& g, float x, float y, float width, float height, float share, Tint tint) {
  // These are whole ellipse sizes, twice the corner radius: a width of 100 with share 0.08 gives
  // ellipses 8 wide, so the corner curves over 4 pixels.
  const float cw = width * share;
  const float ch = height * share;
  GraphicsPath path(0);
  // The arcs run clockwise from the top left. GDI+ joins the end of each arc to the start of the
  // next with a straight line, and CloseFigure adds the left edge, so another order would cross
  // the shape.
  path.AddArc(x, y, cw, ch, 180.0f, 90.0f);
  path.AddArc(x + width - cw, y, cw, ch, 270.0f, 90.0f);
  path.AddArc(x + width - cw, y + height - ch, cw, ch, 0.0f, 90.0f);
  path.AddArc(x, y + height - ch, cw, ch, 90.0f, 90.0f);
  path.CloseFigure();
  Pen pen(tint.ToArgb(), 1.0f);
  g.DrawPath(pen, path);
}

// A line transparent at both ends and opaque white in the middle.
void HighlightLine(Graphics& g, float x1, float x2, float lineY, float brushY) {
  // Both points share brushY, so the gradient runs horizontally and the line's own height does not
  // affect it. By itself it would rise from transparent on the left to opaque on the right; the
  // blend set below moves the peak to the middle (0.5) and lets it fall again.
  LinearGradientBrush brush(PointF{x1, brushY}, PointF{x2, brushY}, ToArgb(kWhite, 0), ToArgb(kWhite, 255));
  if (brush.Native() != nullptr) {
    RecordStatus(
        Gdiplus::DllExports::GdipSetLineLinearBlend(static_cast<Gdiplus::GpLineGradient*>(brush.Native()), 0.5f, 1.0f));
  }
  Pen pen;
  // The pen is made from the brush after the blend is set, so the stroke carries the finished
  // gradient.
  pen.Create(brush, 2.0f);
  GraphicsPath path(0);
  path.AddLine(x1, lineY, x2, lineY);
  g.DrawPath(pen, path);
}

// Strokes of width 1, 2 and 3 lie on top of each other, so the ring is strongest on the path and
// fades outwards. At alpha 120 one stroke covers about 47%; where all three overlap, about 85%.
// Both callers clip to the same path first, which keeps the inner half of the strokes.
void FocusRing(Graphics& g, const GraphicsPath& path) {
  Pen pen(ToArgb(kFocusRingColour, kFocusRingAlpha), 1.0f);
  for (int width = 1; width <= 3; ++width) {
    pen.SetWidth(static_cast<float>(width));
    g.DrawPath(pen, path);
  }
}

// A styled button that has the focus shows the ring once the keyboard has been
// used in its window; for the mouse the focus look alone does, as before.
bool ShowsFocusRing(const ButtonSkin& skin, UINT state) {
  if ((state & kButtonDisabled) != 0 || ((state & kButtonFocus) == 0 && !skin.Focused())) return false;
  return skin.owner != nullptr && skin.owner->ShowsFocusCues();
}

// A picture that did not decode is drawn as nothing.
void DrawPicture(Graphics& g, const Image& picture, int left, int top, int width, int height) {
  if (picture.IsEmpty()) return;
  g.DrawImage(picture, static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
              static_cast<float>(height));
}

// Drawn size of a picture beside the caption: at most h − 8 high, keeping
// its proportions.
SIZE BesideImageSize(int iw, int ih, int h) {
  // With h = 30 the limit is 22: a 48 by 24 picture becomes 44 by 22, while one 16 high keeps its
  // size, as nothing is enlarged. The product is taken in 64 bits so that large pictures cannot
  // overflow int.
  if (ih > h - 8) {
    const int dh = h - 8;
    const int dw = iw == ih ? dh : static_cast<int>(static_cast<long long>(dh) * iw / ih);
    return SIZE{dw, dh};
  }
  return SIZE{iw, ih};
}

// The caption (and picture) of the styled look.
void StyledCaption(ButtonCanvas& c, HWND button, const ButtonSkin& skin) {
  Graphics& g = c.G();
  const int w = static_cast<int>(c.w);
  const int h = static_cast<int>(c.h);
  RECT client{};
  GetClientRect(button, &client);
  const Colour textColour = PropColour(button, prop::kTextColour);
  StringFormat format(0, 0);
  format.SetAlignment(kAlignCenter);
  RectF box{0, 0, c.w, c.h};
  int hAlign = kAlignCenter;
  int vAlign = kAlignCenter;

  if (skin.PictureBesideText() && !skin.Picture().empty()) {
    format.SetAlignment(kAlignNear);
    format.SetLineAlignment(kAlignCenter);
    hAlign = kAlignNear;
    Image picture;
    picture.LoadFromBytes(skin.Picture());
    const SIZE drawn = BesideImageSize(picture.Width(), picture.Height(), h);
    const bool noText = skin.Text().empty();
    const int left = noText ? (w - drawn.cx) / 2 : 3;
    const int top = noText ? (h - drawn.cy) / 2 : (h - drawn.cy) / 2 - 1;
    DrawPicture(g, picture, left, top, drawn.cx, drawn.cy);
    box = RectF{static_cast<float>(drawn.cx + 5), 2.0f, static_cast<float>(client.right - drawn.cx - 7),
                static_cast<float>(client.bottom - 2)};
  } else if (skin.PictureBesideText()) {
    format.SetLineAlignment(kAlignCenter);
  } else {
    const int side = static_cast<int>((h - skin.FontSize() - 2) * 0.8);
    const int top = static_cast<int>(h * 0.05);
    Image picture;
    picture.LoadFromBytes(skin.Picture());
    DrawPicture(g, picture, (w - side) / 2, top, side, side);
    format.SetTrimming(kTrimEllipsisCharacter);
    vAlign = kAlignNear;
    box = RectF{0.0f, static_cast<float>(side + top + 2), c.w, static_cast<float>(h - side)};
  }

  if (skin.GlowColour() == -1) {
    SolidBrush brush(ToArgb(static_cast<COLORREF>(textColour)));
    Font font(skin.FontFamily(), static_cast<float>(skin.FontSize()), skin.FontStyle(), kUnitPixel);
    g.DrawString(skin.Text(), font, box, format, brush);
  } else {
    GlowTextOptions glow;
    glow.blur = 4;
    glow.family = skin.FontFamily().c_str();
    glow.style = skin.FontStyle();
    glow.size = static_cast<float>(skin.FontSize());
    glow.hAlign = hAlign;
    glow.vAlign = vAlign;
    glow.noWrap = true;
    DrawGlowText(g, skin.Text().c_str(), box, static_cast<COLORREF>(textColour),
                 static_cast<COLORREF>(skin.GlowColour()), glow);
  }
}

void PlainCaption(ButtonCanvas& c, HWND button, const ButtonSkin& skin, bool disabled) {
  Graphics& g = c.G();
  if (skin.GlowColour() == -1) {
    const Colour colour = PropColour(button, disabled ? prop::kDisabledTextColour : prop::kTextColour);
    SolidBrush brush(ToArgb(static_cast<COLORREF>(colour)));
    Font font(skin.FontFamily(), static_cast<float>(skin.FontSize()), skin.FontStyle(), kUnitWorld);
    StringFormat format(0, 0);
    format.SetAlignment(kAlignCenter);
    format.SetLineAlignment(kAlignCenter);
    format.SetHotkeyPrefix(kHotkeyPrefixShow);
    g.DrawString(skin.Text(), font, RectF{0.0f, 2.0f, c.w, c.h}, format, brush);
    return;
  }
  GlowTextOptions glow;
  glow.blur = 4;
  glow.family = skin.FontFamily().c_str();
  glow.style = skin.FontStyle();
  glow.size = static_cast<float>(skin.FontSize());
  glow.hAlign = kAlignCenter;
  glow.vAlign = kAlignCenter;
  DrawGlowText(g, skin.Text().c_str(), RectF{0.0f, 0.0f, c.w, c.h + 2.0f},
               static_cast<COLORREF>(PropColour(button, prop::kTextColour)), static_cast<COLORREF>(skin.GlowColour()),
               glow);
}

}  // namespace

NineGridImage* ButtonSkin::PlainFrameImages() {
  if (hasNineGrid_) return &nineGrid_;
  const SkinnedWindow* record = owner;
  if (record != nullptr && record->HasNineGrid() && record->NineGrid()) return record->NineGrid();
  return nullptr;
}

void ButtonSkin::PaintStyled(HDC hdc, UINT state, const RECT& rect) {
  const HWND button = hwnd;
  ButtonCanvas c(button, rect);
  if (!c) return;
  Graphics& g = c.G();
  const float x = c.x, y = c.y, w = c.w, h = c.h;
  NineGridImage* frame = hasNineGrid_ ? &nineGrid_ : nullptr;
  const int e = frame != nullptr ? frame->FirstOwnerValue() : 10;
  const float m = frame != nullptr ? static_cast<float>(frame->SecondOwnerValue()) : 3.0f;
  if (frame != nullptr) frame->SetDestination(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  const PointF top{x, y};
  const PointF bottom{x, y + h};

  if (frame != nullptr && framed_) {
    c.FillEven(x + m - 1, y + m - 1, w - m - 2, h - m - 2, e, Gradient({kWhite, 100}, {kBlack, 10}, top, bottom));
  }
  const bool hover = (state & kButtonHover) != 0;
  const bool focus = (state & kButtonFocus) != 0;
  if ((state & kButtonDisabled) != 0) {
    if (frame != nullptr) {
      SmoothEdges(g);
      c.FillRounded(x + m - 1, y + m - 1, w - m + 1, h - m + 1, e, Gradient({kGrey, 50}, {kWhite, 0}, top, bottom));
      frame->DrawDisabled(g);
    } else {
      c.FillRounded(x + 2, y + 2, w - 6, h - 6, 5, Gradient({kGrey, 50}, {kWhite, 0}, {1, 1}, {1, h}));
      if (framed_) OutlinePercentRounded(g, x, y, w - 2, h - 2, 0.08f, {kBlack, 150});
    }
  } else {
    if (hover) {
      if (frame != nullptr) {
        SmoothEdges(g);
        c.FillEven(x + m - 1, y + m - 1, w - m - 2, h - m - 2, e, Gradient({kWhite, 50}, {kBlack, 10}, top, bottom));
        frame->DrawHover(g);
      } else {
        c.FillRounded(x + 2, y + 1, w - 5, h - 4, 2,
                      Gradient({kWhite, 50}, {kWhite, 40}, {x + 1, y + 1}, {x + 1, y + h - 4}));
        HighlightLine(g, x + 1, w - 1, h - 3, y + 1);
      }
    }
    if (focus || hover) {
      if (frame != nullptr) {
        c.ClipEven(x + m - 1, y + m - 1, w - m - 2, h - m - 2, e);
        c.FillEven(x + m - 1, y + m - 1, w - m - 2, h - m - 2, e, Gradient({kWhite, 160}, {kWhite, 50}, top, bottom));
        g.ResetClip();
        if (hover) {
          frame->DrawHover(g);
        } else {
          frame->DrawPressed(g);
        }
      } else {
        c.FillRounded(x + 2, y + 2, w - 5, h - 5, 2, Gradient({kWhite, 60}, {kWhite, 50}, {2, 3}, {2, h}));
        c.OutlineRounded(x, y, w - 2, h - 2, 5, {kBlack, 60});
        c.OutlineRounded(x + 1, y + 1, w - 4, h - 4, 5, {kWhite, 120});
      }
    } else if (framed_) {
      if (frame != nullptr) {
        frame->DrawNormal(g);
      } else {
        c.OutlineRounded(x, y, w - 2, h - 2, 5, {kBlack, 60});
        c.OutlineRounded(x + 1, y + 1, w - 4, h - 4, 5, {kWhite, 120});
      }
    }
    if (ShowsFocusRing(*this, state)) {
      GraphicsPath ring(0);
      AddRoundedRectangle(ring, x, y, w - 2, h - 2, 5);
      g.SetClip(ring);
      FocusRing(g, ring);
      g.ResetClip();
    }
  }
  StyledCaption(c, button, *this);
  c.Sync();

  CommitControlImage(button, c.Surface().Dc(), false);
  ShowButtonPicture(button, hdc, c.Surface().Dc(), rect);
}

void ButtonSkin::PaintPlain(HDC hdc, UINT state, const RECT& rect) {
  const HWND button = hwnd;
  const Colour theme = SkinEngine().themeColour;
  const COLORREF themeColour = static_cast<COLORREF>(theme);
  const bool disabled = (state & kButtonDisabled) != 0;
  const bool hover = (state & kButtonHover) != 0;
  {
    ButtonCanvas c(button, rect);
    if (!c) return;
    Graphics& g = c.G();
    const float x = c.x, y = c.y, w = c.w, h = c.h;
    NineGridImage* frame = PlainFrameImages();
    const int e = frame != nullptr ? frame->FirstOwnerValue() : 10;
    const float m = frame != nullptr ? static_cast<float>(frame->SecondOwnerValue()) : 3.0f;
    if (frame != nullptr) frame->SetDestination(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    auto clipInner = [&] { c.ClipEven(x + m - 1, y + m - 1, w - 2 * m + 1, h - 2 * m + 1, e); };

    // 1. Base.
    {
      GraphicsPath base(0);
      if (frame != nullptr) {
        SmoothEdges(g);
        clipInner();
        AddEvenRoundedRectangle(base, x + m - 1, y + m - 1, w - 2 * m + 1, h - 2 * m + 1, e);
      } else {
        AddRoundedRectangle(base, x, y, w - 1, h - 1, 5);
      }
      SolidBrush wash(ToArgb(kWhite, 160));
      g.FillPath(wash, base);
    }

    if (disabled) {
      c.FillRounded(x, y, w - 1, h - 1, 5, SolidBrush(ToArgb(kSilver, 255)));
      c.FillRounded(x, y, w - 1, h - 1, 5, Gradient({kWhite, 10}, {kWhite, 50}, {x, y}, {x, y + h}));
      if (frame != nullptr) {
        g.ResetClip();
        frame->DrawDisabled(g);
      } else {
        c.OutlineRounded(x, y, w - 1, h - 1, 5, {kBlack, 80});
      }
    } else {
      GraphicsPath p(0);
      AddRoundedRectangle(p, x, y, w - 1, h - 1, frame != nullptr ? e : 5);
      const PointF from{x, y};
      const PointF to{x, y + h - 1};
      g.FillPath(Gradient({kWhite, 30}, {kGrey, 60}, from, to), p);
      if (hover) {
        if (frame != nullptr) {
          g.FillPath(Gradient({themeColour, 30}, {kBlack, 10}, from, to), p);
          g.ResetClip();
          frame->DrawHover(g);
          clipInner();
        } else {
          g.FillPath(Gradient({themeColour, 60}, {kWhite, 80}, from, to), p);
          g.FillPath(Gradient({kWhite, 100}, {themeColour, 30}, from, to), p);
          g.DrawPath(Pen(ToArgb(kBlack, 150), 1.0f), p);
          g.DrawPath(Pen(ToArgb(themeColour, 100), 1.0f), p);
        }
      } else if ((state & kButtonFocus) != 0) {
        if (frame != nullptr) {
          g.ResetClip();
          frame->DrawPressed(g);
          clipInner();
        } else {
          g.SetClip(p);
          FocusRing(g, p);
          g.ResetClip();
          g.DrawPath(Pen(ToArgb(kBlack, 80), 1.0f), p);
        }
      } else {
        if (frame != nullptr) {
          g.ResetClip();
          frame->DrawNormal(g);
          clipInner();
        } else {
          g.DrawPath(Pen(ToArgb(kBlack, 120), 1.0f), p);
        }
      }
      if ((state & kButtonPressed) != 0) {
        c.FillRounded(x + 2, y + 2, w - 3, h - 3, 5, Gradient({themeColour, 60}, {kWhite, 100}, {2, 2}, {2, h - 2}));
      }
    }
    PlainCaption(c, button, *this, disabled);
    c.Sync();

    // The fade starts from the picture the composition image holds now.
    const bool fading = hover && fadeRequested_ && BeginFade();
    if (!hover) StopFade();
    CommitControlImage(button, c.Surface().Dc(), false);
    if (!fading)
      ShowButtonPicture(button, hdc, c.Surface().Dc(), rect);
    else if (hdc != nullptr)
      PresentFade(hdc);
  }
}

void PaintStyledButton(HWND button, HDC hdc, UINT state, const RECT& rect) {
  if (ButtonSkin* skin = FindButtonSkin(button)) skin->PaintStyled(hdc, state, rect);
}

void PaintPlainButton(HWND button, HDC hdc, UINT state, const RECT& rect) {
  if (ButtonSkin* skin = FindButtonSkin(button)) skin->PaintPlain(hdc, state, rect);
}

}  // namespace corvelle
