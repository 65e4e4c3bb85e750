// Push buttons of a skinned window: turned into owner-drawn buttons so the
// system keeps their behaviour (clicks, keyboard, default button) while the
// skin draws a translucent rounded body over whatever lies behind them, with
// a hover highlight that fades in, a focus look, a pressed look and a greyed
// disabled look.
#pragma once

#include <windows.h>

#include <array>
#include <optional>
#include <string>

#include "graphics/drawing_primitives.h"
#include "graphics/nine_grid_image.h"
#include "skin/skin_state.h"
#include "skin/tooltip.h"

namespace corvelle {

// Which look a button entry is drawn with.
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

// One skinned button in its record's `buttons` list.
struct ButtonEntry : ControlEntry {
  int kind = kButtonPlain;
  PngBytes image;                // encoded picture; empty = none
  bool imageBesideText = false;  // picture left of the caption, else above it
  std::string text;              // the caption, kept in step with WM_SETTEXT
  bool focused = false;
  bool checked = false;
  HWND parent = nullptr;
  Tooltip tooltip;  // created on demand
  std::string fontFamily;
  int fontSize = 0;
  int fontStyle = 0;
  bool pressed = false;  // the left mouse button went down here and is still down
  Colour textColour = 0;
  Colour glowColour = -1;              // -1: plain caption
  std::array<PngBytes, 9> markImages;  // radio-button pictures; unused here
  bool framed = false;
  bool hasNineGrid = false;
  NineGridImage nineGrid;
  // The look RepaintButton asked for, used by the paint it causes instead of
  // the state the system passes; empty otherwise.
  std::optional<UINT> requestedState;
  bool fadeRequested = false;  // that paint starts the hover fade
  int requestedFrame = -1;     // a check box's animation frame to show; -1: its state
  // The system is handling a click on this check box: the state it sets is
  // shown by the animation, not by an immediate repaint.
  bool clicking = false;
  // The hover fade: its step (0 when none) and the picture now on the screen.
  int fadeStep = 0;
  MemorySurface fadeShown;
};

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

// Skins every push button (push, default push or user button; not owner-drawn,
// check box, radio button or group box) that is a direct child of `parent` and
// not yet in `record`'s list.
void SkinPushButtons(SkinRecord& record, HWND parent);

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

// The entry of a skinned button, null when the window is not one.
ButtonEntry* FindButtonEntry(HWND button);

// Starts the hover fade of a plain button whose hover picture is about to go
// into the composition image; the fade starts from the picture there now.
// Stops the other fades in its window. False when there is nothing to fade.
bool BeginButtonFade(ButtonEntry& entry);
// Paints the fade's current picture on `hdc`; false when no fade runs.
bool PresentButtonFade(const ButtonEntry& entry, HDC hdc);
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
