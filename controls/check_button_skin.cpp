#include "controls/check_button_skin.h"

#include <memory>
#include <string>
#include <utility>

#include "controls/button_skin.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/glow_text.h"
#include "graphics/image.h"
#include "graphics/image_strip.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/control_message.h"
#include "skin/skin_state.h"
#include "skin/surface_graphics.h"

namespace corvelle {

namespace {

// Button type bits of a button's style.
constexpr LONG_PTR kOwnerDrawType = BS_OWNERDRAW;  // 0xB
constexpr LONG_PTR kCheckBit = 0x2;
constexpr LONG_PTR kRadioType = BS_AUTORADIOBUTTON;  // 0x9
constexpr LONG_PTR kRadioBit = 0x4;

// Strip cells.
constexpr int kCellBigMark = 1;
constexpr int kCellHoverBox = 2;
constexpr int kCellMark = 3;
constexpr int kCellShrinkingMark = 4;
constexpr int kCellBox = 5;
constexpr int kNoMarkWidth = 21;  // the caption's place when no mark is drawn
// Parts of the full cell size at which the shrinking mark is drawn; the caption still uses the
// full cell's width, so it does not move.
constexpr float kShrinkWhenChecked = 0.6f;
constexpr float kShrinkWhenUnchecked = 0.5f;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr int kNoWrap = 0x1000;
constexpr int kGlowBlur = 4;

// One picture of the click animation and the pause that follows it.
struct AnimationStep {
  // Animation frames double as strip cell numbers, except 0, which shows the box without a mark.
  int frame;
  // 0 goes on without sleeping.
  DWORD pauseMs;
};
// Frames and pauses, chosen by the state the click gives the box.
constexpr AnimationStep kBecomingChecked[] = {{1, 50}, {3, 45}, {4, 30}, {0, 0}};
// Sleeps 50 + 45 + 40 = 135 ms in all; the sequence for a box becoming checked takes 50 + 45 + 30
// = 125 ms.
constexpr AnimationStep kBecomingUnchecked[] = {{4, 50}, {3, 45}, {1, 40}, {3, 0}};

// 4 for an auto radio button, 5 for a check box, 0 for any other button.
int CheckButtonKind(LONG_PTR style) {
  // The type bits overlap, so the extra test is needed: owner-drawn 0xB also contains 0x9, and
  // only its 0x2 bit tells it from an auto radio button. A plain BS_RADIOBUTTON (4) lacks 0x9 and
  // gets 0.
  if ((style & kRadioType) == kRadioType && (style & (kCheckBit | kRadioBit)) == 0) return kButtonRadio;
  // Takes BS_CHECKBOX (2) and BS_AUTOCHECKBOX (3). The 0x4 bit rules out the three-state boxes (5,
  // 6) and the group box (7); the last test rules out owner-drawn 0xB.
  if ((style & kCheckBit) != 0 && (style & kRadioBit) == 0 && (style & kOwnerDrawType) != kOwnerDrawType) {
    return kButtonCheckBox;
  }
  return 0;
}

// An indeterminate box counts as not checked.
bool IsChecked(HWND button) { return SendMessageA(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Fills a circle of diameter `size` from `centre` in the middle to `surround` at the rim. With a
// `focus` above 0 the centre colour stays solid over that part of the circle: 0.4 of an 18 pixel
// circle is a core about 7 pixels wide.
void FillEllipseWithGradient(Graphics& g, float x, float y, float size, Argb centre, Argb surround, float focus) {
  GraphicsPath path(0);
  path.AddEllipse(x, y, size, size);
  PathGradientBrush brush(path);
  if (!brush.IsValid()) return;
  brush.SetCentreColour(centre);
  brush.SetSurroundColour(surround);
  if (focus > 0.0f) brush.SetFocusScales(focus, focus);
  g.FillPath(brush, path);
}

// The caption: plainly in `plainBox`, or with its glow in `glowBox`.
void DrawCaption(Graphics& g, const ButtonSkin& skin, const RectF& plainBox, const RectF& glowBox) {
  if (skin.Text().empty()) return;
  const COLORREF colour = static_cast<COLORREF>(ReadProp(skin.hwnd, prop::kTextColour));
  if (skin.GlowColour() == -1) {
    SolidBrush brush(ToArgb(colour, 254));
    Font font(skin.FontFamily(), static_cast<float>(skin.FontSize()), skin.FontStyle(), kUnitPixel);
    StringFormat format(kNoWrap, 0);
    format.SetAlignment(kAlignNear);
    format.SetLineAlignment(kAlignCenter);
    g.DrawString(skin.Text(), font, plainBox, format, brush);
    return;
  }
  GlowTextOptions glow;
  glow.blur = kGlowBlur;
  glow.family = skin.FontFamily().c_str();
  glow.style = skin.FontStyle();
  glow.size = static_cast<float>(skin.FontSize());
  glow.hAlign = kAlignNear;
  glow.vAlign = kAlignCenter;
  glow.noWrap = true;
  DrawGlowText(g, skin.Text().c_str(), glowBox, colour, static_cast<COLORREF>(skin.GlowColour()), glow);
}

// Builds the button's picture over what lies behind it with `draw`
// (graphics, x, y, w, h), stores it in the window's composition image and
// shows it on `hdc`, the DC of the button's paint.
template <class Draw>
void PaintOverBackground(HWND button, HDC hdc, Draw draw) {
  RECT client{};
  if (!GetClientRect(button, &client)) return;
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  // A button with no area has nothing to compose, and the composition image is left as it was.
  if (width <= 0 || height <= 0) return;
  MemorySurface surface = ComposeControlBackground(button, client);
  if (!surface) return;
  {
    // The inner scope ends the GDI+ drawing before plain GDI reads the same surface below; Sync
    // must come after the last drawing call.
    SurfaceGraphics graphics(surface.Dc());
    Graphics& g = graphics.Get();
    const RectF box{static_cast<float>(client.left), static_cast<float>(client.top), static_cast<float>(width),
                    static_cast<float>(height)};
    g.SetClip(box);
    draw(g, client.left, client.top, width, height);
    graphics.Sync();
  }
  // Stored even when there is no DC to show it on.
  CommitControlImage(button, surface.Dc(), false);
  if (hdc != nullptr) BitBlt(hdc, 0, 0, width, height, surface.Dc(), 0, 0, SRCCOPY);
}

// Draws strip cell `cell` left-aligned at x and vertically centred in the
// height h; below scale 1 it is shrunk about the centre of where the full
// cell stands. Returns the cell's width (0 when the strip has no such cell).
int DrawCell(Graphics& g, int cell, int x, int y, int h, float scale = 1.0f) {
  const ImageStrip* strip = SkinEngine().checkBoxStrip.get();
  if (strip == nullptr) return 0;
  const int cw = strip->CellWidth(cell);
  const int ch = strip->CellHeight(cell);
  if (cw <= 0 || ch <= 0) return 0;
  Image picture;
  // A cell that has a size but no readable picture still returns its width, so the caption keeps
  // its place.
  if (!picture.LoadFromBytes(strip->CellImage(cell)) || picture.IsEmpty()) return cw;
  const float dw = static_cast<float>(cw) * scale;
  const float dh = static_cast<float>(ch) * scale;
  // Half of what the scaling takes off goes to each side: a cell 20 wide at scale 0.5 is drawn 10
  // wide, starting at x + 5.
  const float left = static_cast<float>(x) + (static_cast<float>(cw) - dw) / 2.0f;
  const float top = static_cast<float>(y + (h - ch) / 2) + (static_cast<float>(ch) - dh) / 2.0f;
  g.DrawImage(picture, left, top, dw, dh);
  return cw;
}

// Runs on the window's own thread and blocks it until the last frame. Neither sequence ends on the
// resting look, so the caller has to repaint afterwards.
void PlayClickAnimation(HWND button, bool nowChecked) {
  for (const AnimationStep& step : nowChecked ? kBecomingChecked : kBecomingUnchecked) {
    PaintCheckBox(button, 0, true, step.frame);
    // The paint runs synchronously and can let other code in, so the window may be gone after any
    // frame.
    if (!IsWindow(button)) return;
    // The window thread sleeps next: each frame must reach the screen first.
    GdiFlush();
    if (step.pauseMs != 0) Sleep(step.pauseMs);
  }
}

}  // namespace

void SkinCheckButtons(SkinnedWindow& record, HWND parent) {
  if (!SkinEngine().controlColourHandling || parent == nullptr) return;
  for (HWND button = FindWindowExA(parent, nullptr, "BUTTON", nullptr); button != nullptr;
       button = FindWindowExA(parent, button, "BUTTON", nullptr)) {
    const int kind = CheckButtonKind(GetWindowLongPtrA(button, GWL_STYLE));
    // A button put in front of twice would pass its messages to itself.
    if (kind == 0 || record.Buttons().Find(button) != 0) continue;

    ButtonSkin& skin =
        record.Buttons().Take(record, button, std::make_unique<ButtonSkin>(kind, parent, IsChecked(button)));
    skin.ReadText();
    ControlFont font = ReadControlFont(button);
    skin.SetFont(std::move(font.family), font.size, font.style);
    if (kind == kButtonCheckBox) WriteProp(button, prop::kCheckAnimation, 1);
    skin.oldWndProc = InstallWindowProc(button, &ButtonWndProc, prop::kOldProc);
    WriteProp(button, prop::kDisabledTextColour, kDisabledCaptionColour);
    InvalidateRect(button, nullptr, TRUE);
  }
}

namespace {

void DrawCheckBox(const ButtonSkin& skin, HDC hdc, UINT state, bool animating, int frame) {
  if (frame < 0 || frame >= kCheckFrameCount) return;
  const HWND button = skin.hwnd;
  const bool hovered = (state & kButtonHover) != 0;
  const bool checked = IsChecked(button);
  PaintOverBackground(button, hdc, [&](Graphics& g, int x, int y, int w, int h) {
    int lastWidth = 0;
    if (!animating) {
      lastWidth = DrawCell(g, hovered ? kCellHoverBox : kCellBox, x, y, h);
      if (checked) lastWidth = DrawCell(g, kCellMark, x, y, h);
    } else {
      lastWidth = DrawCell(g, kCellBox, x, y, h);
      if (frame == 0) {
        lastWidth = kNoMarkWidth;
      } else if (frame == kCellShrinkingMark) {
        lastWidth = DrawCell(g, frame, x, y, h, checked ? kShrinkWhenChecked : kShrinkWhenUnchecked);
      } else {
        lastWidth = DrawCell(g, frame, x, y, h);
      }
    }
    if (lastWidth == 0) lastWidth = kNoMarkWidth;
    const float left = static_cast<float>(x + lastWidth - 4);
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    DrawCaption(g, skin, RectF{left, static_cast<float>(y + 2), fw, fh + 1.0f},
                RectF{left, static_cast<float>(y + 1), fw, fh + 1.0f});
  });
}

void DrawRadioButton(const ButtonSkin& skin, HDC hdc, UINT state) {
  const HWND button = skin.hwnd;
  const bool hovered = (state & kButtonHover) != 0;
  const bool checked = IsChecked(button);
  const COLORREF theme = static_cast<COLORREF>(SkinEngine().themeColour);
  PaintOverBackground(button, hdc, [&](Graphics& g, int xi, int yi, int w, int h) {
    g.SetSmoothingMode(kSmoothingAntiAlias);
    const float x = static_cast<float>(xi);
    const float y = static_cast<float>(yi);
    const float t = static_cast<float>(yi + (h - 12) / 2);
    const float cx = x + 2.0f;

    // 1. The shaded white circle.
    g.FillEllipse(SolidBrush(ToArgb(kWhite, 254)), cx, t, 12.0f, 12.0f);
    {
      LinearGradientBrush shade(PointF{x + 3.0f, t + 1.0f}, PointF{x + 10.0f, t + 11.0f}, ToArgb(kBlack, 100),
                                ToArgb(kBlack, 0));
      g.FillEllipse(shade, cx, t, 12.0f, 12.0f);
    }
    // 2. The halo: only the ring around the circle.
    if (hovered) {
      GraphicsPath circle(0);
      circle.AddEllipse(cx, t, 12.0f, 12.0f);
      GraphicsPath outer(0);
      outer.AddEllipse(x - 1.0f, t - 3.0f, 18.0f, 18.0f);
      g.SetClip(circle);
      g.SetClip(outer, kCombineXor);
      FillEllipseWithGradient(g, x - 1.0f, t - 3.0f, 18.0f, ToArgb(kWhite, 254), ToArgb(kWhite, 0), 0.4f);
      FillEllipseWithGradient(g, x - 1.0f, t - 3.0f, 18.0f, ToArgb(theme, 255), ToArgb(kWhite, 0), 0.3f);
      g.SetClip(RectF{x, y, static_cast<float>(w), static_cast<float>(h)});
    }
    // 3. Outline and inner highlight ring.
    g.DrawEllipse(Pen(ToArgb(kBlack, 200), 1.0f), cx, t, 12.0f, 12.0f);
    g.DrawEllipse(Pen(ToArgb(kWhite, 254), 1.0f), x + 3.0f, static_cast<float>(yi + (h - 11) / 2 + 1), 9.0f, 9.0f);
    // 4. The dot.
    if (checked) {
      const float dx = x + 5.0f;
      const float dy = t + 3.0f;
      g.DrawEllipse(Pen(ToArgb(kBlack, 150), 1.0f), dx, dy, 6.0f, 6.0f);
      g.DrawEllipse(Pen(ToArgb(theme, 150), 1.0f), dx, dy, 6.0f, 6.0f);
      FillEllipseWithGradient(g, dx, dy, 6.0f, ToArgb(kWhite, 80), ToArgb(theme, 254), 0.0f);
    }
    // 5. Caption.
    const float fw = static_cast<float>(w);
    const float fh = static_cast<float>(h);
    DrawCaption(g, skin, RectF{x + 15.0f, y + 2.0f, fw, fh}, RectF{x + 15.0f, y, fw, fh + 2.0f});
  });
}

}  // namespace

void PaintCheckBox(HWND button, UINT state, bool animating, int frame) {
  if (frame < 0 || frame >= kCheckFrameCount) return;
  // A frame of -1 tells CheckButtonPaint to draw the resting look instead of an animation picture.
  RequestButtonLook(button, state, animating ? frame : -1);
}

void PaintRadioButton(HWND button, UINT state) { RequestButtonLook(button, state); }

void RepaintCheckButton(HWND button, UINT state) {
  ButtonSkin* skin = FindButtonSkin(button);
  if (skin != nullptr && !skin->IsPush()) skin->Repaint(state, false);
}

LRESULT ButtonSkin::PaintCheckButton(const Message& m) {
  PaintScope paint(m.hwnd);
  if (!paint) return 0;
  const UINT state = requestedState_.value_or(0);
  if (kind_ == kButtonCheckBox) {
    const int frame = requestedFrame_;
    DrawCheckBox(*this, paint.Dc(), state, frame >= 0, frame >= 0 ? frame : 0);
  } else if (kind_ == kButtonRadio) {
    DrawRadioButton(*this, paint.Dc(), state);
  }
  return 0;
}

LRESULT ButtonSkin::CheckMouseDown(const Message& m) {
  const LRESULT result = m.PassOn();
  // The system shows the press by repainting; the state changes only when
  // the mouse button comes up.
  RepaintCheckButton(m.hwnd, 0);
  return result;
}

LRESULT ButtonSkin::CheckMouseUp(const Message& m) {
  if (kind_ != kButtonCheckBox) return m.PassOn();
  const HWND button = m.hwnd;
  const bool animated = ReadProp(button, prop::kCheckAnimation) == 1;
  const LRESULT before = SendMessageA(button, BM_GETCHECK, 0, 0);
  // The system toggles an auto check box here (the parent may set the state
  // of a plain one while it hears of the click).
  const bool outer = std::exchange(clicking_, true);
  const LRESULT result = m.PassOn();
  if (!IsWindow(button)) return result;
  // The click may have skinned the button anew, or ended its skin.
  if (ButtonSkin* skin = m.Again().entry) skin->clicking_ = outer;
  const LRESULT after = SendMessageA(button, BM_GETCHECK, 0, 0);
  if (animated && after != before) PlayClickAnimation(button, after == BST_CHECKED);
  RepaintCheckButton(button, 0);
  return result;
}

LRESULT ButtonSkin::PassOnThenShowState(const Message& m) {
  if (IsPush()) return m.PassOn();
  const LRESULT result = m.PassOn();
  // The system's own procedure may have ended the skin.
  const ButtonSkin* after = m.Again().entry;
  if (m.message != BM_SETCHECK || after == nullptr || !after->clicking_) RepaintCheckButton(m.hwnd, 0);
  return result;
}

}  // namespace corvelle
