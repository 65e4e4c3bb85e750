// Push buttons of a skinned window: turned into owner-drawn buttons so the
// system keeps their behaviour (clicks, keyboard, default button) while the
// skin draws a translucent rounded body over whatever lies behind them, with
// a hover highlight that fades in, a focus look, a pressed look and a greyed
// disabled look.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "graphics/drawing_primitives.h"
#include "graphics/nine_grid_image.h"
#include "skin/skin_state.h"
#include "skin/tooltip.h"

namespace corvelle {

// Which look a button skin draws.
enum ButtonKind : int {
  kButtonPlain = 0,   // found by the push-button installer
  kButtonStyled = 1,  // given its look by SkinButton
  kButtonRadio = 4,
  kButtonCheckBox = 5,
};

// Item-state bits of a button picture (ODS_HOTLIGHT stands for the mouse
// being over the button).
enum ButtonState : UINT {
  kButtonPressed = ODS_SELECTED,
  kButtonDisabled = ODS_DISABLED,
  kButtonFocus = ODS_FOCUS,
  kButtonHover = ODS_HOTLIGHT,
};

// Disabled caption colour every installer gives its buttons.
inline constexpr Colour kDisabledCaptionColour = 0x606060;

// What the application may give a button of its own. Every member is
// optional; empty ones take the defaults noted.
struct ButtonOptions {
  PngBytes image;                           // none
  bool imageBesideText = false;             // picture above the caption
  std::string tooltip;                      // none
  std::optional<Colour> textColour;         // black
  std::optional<Colour> glowColour;         // plain caption
  bool framed = false;                      // no outline in the normal state
  const NineGridImage* nineGrid = nullptr;  // taken only when loaded
};

template <class Entry>
struct ControlMessage;  // skin/control_message.h

// The skin of one push button, check box or radio button, in its record's
// `buttons` list: its look, the state the mouse and the keyboard gave it, the
// look a repaint asked for and the hover fade. One class serves the family:
// SkinButton can give a check box already in the list the styled push look,
// so a button's kind may change while it is skinned. Messages reach it
// through ButtonWndProc.
class ButtonSkin final : public ControlEntry {
 public:
  using Message = ControlMessage<ButtonSkin>;

  // A button drawn as `kind`; a check box or radio button also knows the
  // parent it was skinned under and whether it was checked then.
  explicit ButtonSkin(int kind, HWND parent = nullptr, bool checked = false) noexcept
      : kind_(kind), checked_(checked), parent_(parent) {}

  int Kind() const noexcept { return kind_; }
  // Push buttons (plain or styled) are drawn through WM_DRAWITEM; check boxes
  // and radio buttons paint themselves.
  bool IsPush() const noexcept { return kind_ == kButtonPlain || kind_ == kButtonStyled; }
  // The caption, kept in step with WM_SETTEXT, and its font.
  const std::string& Text() const noexcept { return text_; }
  const std::string& FontFamily() const noexcept { return fontFamily_; }
  int FontSize() const noexcept { return fontSize_; }
  int FontStyle() const noexcept { return fontStyle_; }
  // -1: a plain caption.
  Colour GlowColour() const noexcept { return glowColour_; }
  void SetGlowColour(Colour colour) noexcept { glowColour_ = colour; }
  // The styled look's picture (empty: none), left of the caption or above it.
  const PngBytes& Picture() const noexcept { return image_; }
  bool PictureBesideText() const noexcept { return imageBesideText_; }
  bool Framed() const noexcept { return framed_; }
  bool Focused() const noexcept { return focused_; }
  // The left mouse button went down here and is still down.
  bool Pressed() const noexcept { return pressed_; }
  // Whether a check box or radio button was checked when it was skinned.
  bool Checked() const noexcept { return checked_; }
  HWND Parent() const noexcept { return parent_; }
  const Tooltip& Tip() const noexcept { return tooltip_; }

  // Reads the caption from the button's window.
  void ReadText();
  void SetFont(std::string family, int size, int style);
  // The styled look, with the application's options.
  void Restyle(const ButtonOptions& options);

  LRESULT Handle(const Message& m);
  // The end of the button's window (WM_NCDESTROY): the skin lets go of it,
  // and the button gets its own procedure back.
  static LRESULT Close(const Message& m);

  // An owner-drawn push button's WM_DRAWITEM, with its look.
  void DrawItem(const DRAWITEMSTRUCT& item);
  // The two push-button looks, drawn into `hdc` over `rect` (client
  // coordinates). Without a DC to draw into, the button is asked to repaint.
  void PaintStyled(HDC hdc, UINT state, const RECT& rect);
  void PaintPlain(HDC hdc, UINT state, const RECT& rect);
  // Has the button repaint itself now in `state`; `hover` adds the hover bit
  // and starts the hover fade of a plain button. The paint may end the
  // button, and this skin with it.
  void Repaint(UINT state, bool hover);
  // Has the button repaint itself now, its paint showing `state` instead of
  // the state the system passes; from 0 up, `frame` is a check box's
  // animation frame to show, and `startFade` starts a plain button's hover
  // fade. The paint may end the button, and this skin with it.
  void RequestLook(UINT state, int frame = -1, bool startFade = false);

  // The hover fade's step; 0 when none runs.
  int FadeStep() const noexcept { return fadeStep_; }
  // One step of the fade; false when none runs. The step's paint may end the
  // button, and this skin with it.
  bool FadeTick();
  // Stops the fade where it is.
  void StopFade() noexcept;

 private:
  LRESULT OnMouseMove(const Message& m);
  LRESULT OnMouseLeave(const Message& m);
  LRESULT OnLButtonDown(const Message& m);
  LRESULT OnLButtonUp(const Message& m);
  LRESULT OnPaint(const Message& m);
  LRESULT OnTimer(const Message& m);
  LRESULT OnKillFocus(const Message& m);
  LRESULT OnSetText(const Message& m);
  LRESULT OnKeyDown(const Message& m);
  LRESULT OnSetState(const Message& m);
  // What differs for check boxes and radio buttons (check_button_skin.cpp).
  LRESULT PaintCheckButton(const Message& m);
  LRESULT CheckMouseDown(const Message& m);
  LRESULT CheckMouseUp(const Message& m);
  // After a message on which the system draws or changes a check box's or
  // radio button's state, the skin's look goes over it; a push button only
  // passes the message on.
  LRESULT PassOnThenShowState(const Message& m);

  // The state a paint the system asks for shows.
  UINT WithHover(UINT state) const;
  // The frame images a plain button draws with: its own, else its window's.
  NineGridImage* PlainFrameImages();
  // Starts the fade of a plain button whose hover picture is about to go into
  // the composition image; the fade starts from the picture there now. Stops
  // the other fades in its window. False when there is nothing to fade.
  bool BeginFade();
  // Paints the fade's current picture on `hdc`; false when no fade runs.
  bool PresentFade(HDC hdc) const;

  int kind_ = kButtonPlain;
  PngBytes image_;                // encoded picture; empty = none
  bool imageBesideText_ = false;  // picture left of the caption, else above it
  std::string text_;
  bool focused_ = false;
  bool checked_ = false;
  HWND parent_ = nullptr;
  Tooltip tooltip_;  // created on demand
  std::string fontFamily_;
  int fontSize_ = 0;
  int fontStyle_ = 0;
  bool pressed_ = false;
  Colour textColour_ = 0;
  Colour glowColour_ = -1;
  bool framed_ = false;
  bool hasNineGrid_ = false;
  NineGridImage nineGrid_;
  // The look RequestLook asked for, used by the paint it causes instead of
  // the state the system passes; empty otherwise.
  std::optional<UINT> requestedState_;
  bool fadeRequested_ = false;  // that paint starts the hover fade
  int requestedFrame_ = -1;     // a check box's animation frame to show; -1: its state
  // The system is handling a click on this check box: the state it sets is
  // shown by the animation, not by an immediate repaint.
  bool clicking_ = false;
  // The hover fade: its step (0 when none) and the picture now on the screen.
  int fadeStep_ = 0;
  MemorySurface fadeShown_;
};

// Skins every push button (push, default push or user button; not owner-drawn,
// check box, radio button or group box) that is a direct child of `parent` and
// not yet in `record`'s list.
void SkinPushButtons(SkinnedWindow& record, HWND parent);

// Gives `button` the styled look with the options. 1 when the button belongs
// to a skinned window, else 0 (and nothing changes).
int SkinButton(HWND button, const ButtonOptions& options = {});

// The procedure every skinned button runs.
LRESULT CALLBACK ButtonWndProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam);

// Draws an owner-drawn skinned button (WM_DRAWITEM) with its look.
void DrawButtonItem(const DRAWITEMSTRUCT& item);

// Has the button repaint itself now in `state`; `hover` adds the hover bit and
// starts the hover fade of a plain button.
void RepaintButton(HWND button, UINT state, bool hover);

// Has the button repaint itself now, its paint showing `state` instead of the
// state the system passes; from 0 up, `frame` is a check box's animation frame
// to show, and `startFade` starts a plain button's hover fade.
void RequestButtonLook(HWND button, UINT state, int frame = -1, bool startFade = false);

// The two push-button looks, drawn into `hdc` over `rect` (client
// coordinates). Without a DC to draw into, the button is asked to repaint.
void PaintStyledButton(HWND button, HDC hdc, UINT state, const RECT& rect);
void PaintPlainButton(HWND button, HDC hdc, UINT state, const RECT& rect);

// The skin of a skinned button, null when the window is not one.
ButtonSkin* FindButtonSkin(HWND button);

// Whether a WM_TIMER of a button is its fade's.
bool IsButtonFadeTimer(WPARAM timerId);
// Stops every running fade where it is.
void StopButtonFades();
// Stops the fade of one button.
void StopButtonFade(HWND button);
// One step of the button's fade; false when none runs.
bool ButtonFadeTick(HWND button);
// Timer and step of the fade running on `button` (0 when none).
UINT_PTR ButtonFadeTimer(HWND button);
int ButtonFadeStep(HWND button);
int ButtonFadeCount();

}  // namespace corvelle
