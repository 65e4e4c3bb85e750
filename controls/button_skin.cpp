#include "controls/button_skin.h"

#include <memory>
#include <string>
#include <utility>

#include "controls/check_button_skin.h"
#include "graphics/caught_exception.h"
#include "graphics/gdi_handles.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/control_message.h"

namespace corvelle {

namespace {

using ButtonMessage = ButtonSkin::Message;

// Button type bits of a button's style.
constexpr LONG_PTR kOwnerDrawType = BS_OWNERDRAW;  // 0xB
constexpr LONG_PTR kCheckBit = 0x2;
constexpr LONG_PTR kRadioType = BS_AUTORADIOBUTTON;  // 0x9
constexpr LONG_PTR kRadioBit = 0x4;
constexpr int kDefaultFontSize = 12;
constexpr const char kDefaultFontFamily[] = "宋体";
// What a button under the mouse is to its window's hot-control record.
constexpr int kButtonHotKind = 0;

// Push (0), default push (1) and user (8) buttons only.
bool IsPushButtonStyle(LONG_PTR style) {
  if ((style & kOwnerDrawType) == kOwnerDrawType) return false;
  if ((style & kCheckBit) != 0) return false;
  if ((style & kRadioType) == kRadioType) return false;
  return (style & kRadioBit) == 0;
}

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

// A push button's caption font; a button without one of its own gets the
// default.
void ReadFontInto(HWND button, ButtonSkin& skin) {
  const ControlFont font = ReadControlFont(button);
  skin.SetFont(font.family.empty() ? kDefaultFontFamily : font.family, font.size != 0 ? font.size : kDefaultFontSize,
               font.style);
}

void MakeOwnerDrawn(HWND button) {
  const LONG_PTR style = GetWindowLongPtrA(button, GWL_STYLE);
  SetWindowLongPtrA(button, GWL_STYLE, style | kOwnerDrawType);
  InvalidateRect(button, nullptr, TRUE);
}

// Puts the skin's procedure in front of the button's.
void Subclass(HWND button, ButtonSkin& skin) {
  skin.oldWndProc = InstallWindowProc(button, &ButtonWndProc, prop::kOldProc);
}

LRESULT Dispatch(const ButtonMessage& m) {
  // Only the end of the button's window reaches here without a skin.
  if (m.message == WM_NCDESTROY) return ButtonSkin::Close(m);
  return m.entry->Handle(m);
}

}  // namespace

void ButtonSkin::ReadText() { text_ = WindowText(hwnd); }

void ButtonSkin::SetFont(std::string family, int size, int style) {
  fontFamily_ = std::move(family);
  fontSize_ = size;
  fontStyle_ = style;
}

void ButtonSkin::Restyle(const ButtonOptions& options) {
  kind_ = kButtonStyled;
  image_ = options.image;
  imageBesideText_ = options.imageBesideText;
  ReadText();
  textColour_ = options.textColour.value_or(0);
  glowColour_ = options.glowColour.value_or(-1);
  framed_ = options.framed;
  if (options.nineGrid != nullptr && options.nineGrid->IsLoaded()) {
    hasNineGrid_ = true;
    nineGrid_ = *options.nineGrid;
  }
  WriteProp(hwnd, prop::kTextColour, textColour_);

  if (!options.tooltip.empty()) {
    if (tooltip_.GetWindow() != nullptr) {
      tooltip_.UpdateText(1, options.tooltip);
    } else if (tooltip_.Create(hwnd, false) != nullptr) {
      RECT client{};
      GetClientRect(hwnd, &client);
      tooltip_.AddTool(client, true, options.tooltip, 1);
    }
  }
}

LRESULT ButtonSkin::OnMouseMove(const Message& m) {
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m.hwnd, 0};
  TrackMouseEvent(&track);
  SkinnedWindow& r = *m.record;
  if (!r.Hot().Is(m.hwnd, kButtonHotKind)) {
    Repaint(0, true);
    r.Hot().Set(m.hwnd, kButtonHotKind);
  }
  return m.PassOn();
}

LRESULT ButtonSkin::OnMouseLeave(const Message& m) {
  m.record->Hot().Clear();
  Repaint(focused_ ? static_cast<UINT>(kButtonFocus) : 0u, false);
  return m.PassOn();
}

LRESULT ButtonSkin::OnLButtonDown(const Message& m) {
  pressed_ = true;
  if (!IsPush()) return CheckMouseDown(m);
  return m.PassOn();
}

LRESULT ButtonSkin::OnLButtonUp(const Message& m) {
  pressed_ = false;
  m.record->Hot().Clear();
  if (!IsPush()) return CheckMouseUp(m);
  return m.PassOn();
}

// Push buttons are drawn through WM_DRAWITEM; the others draw themselves.
LRESULT ButtonSkin::OnPaint(const Message& m) {
  if (!IsPush()) return PaintCheckButton(m);
  return m.PassOn();
}

LRESULT ButtonSkin::OnTimer(const Message& m) {
  if (!IsButtonFadeTimer(m.wParam)) return m.PassOn();
  FadeTick();
  return 0;
}

LRESULT ButtonSkin::OnKillFocus(const Message& m) {
  focused_ = false;
  return PassOnThenShowState(m);
}

LRESULT ButtonSkin::OnKeyDown(const Message& m) {
  if (m.wParam == VK_SPACE) return PassOnThenShowState(m);
  return m.PassOn();
}

LRESULT ButtonSkin::OnSetText(const Message& m) {
  const char* text = reinterpret_cast<const char*>(m.lParam);
  text_ = text != nullptr ? text : "";
  return PassOnThenShowState(m);
}

// While the mouse button is held on the button, keep the pressed look.
LRESULT ButtonSkin::OnSetState(const Message& m) {
  if (m.wParam == 0 && pressed_) return 0;
  return PassOnThenShowState(m);
}

// The window goes: nothing may draw into it or keep its handle any more.
LRESULT ButtonSkin::Close(const Message& m) {
  for (const char* name : {prop::kDisabledTextColour, prop::kTextColour, prop::kCheckAnimation}) {
    RemoveWindowProperty(m.hwnd, name);
  }
  return CloseControlSkin(m, [](ButtonSkin& skin) {
    skin.StopFade();
    skin.tooltip_.Destroy();
  });
}

LRESULT ButtonSkin::Handle(const Message& m) {
  switch (m.message) {
    case WM_MOUSEMOVE: return OnMouseMove(m);
    case WM_MOUSELEAVE: return OnMouseLeave(m);
    case WM_WINDOWPOSCHANGING: NoteParentContainerMoved(m.hwnd); return m.PassOn();
    case WM_MOVE: InvalidateRect(m.hwnd, nullptr, TRUE); return m.PassOn();
    case WM_LBUTTONDOWN: return OnLButtonDown(m);
    case WM_LBUTTONUP: return OnLButtonUp(m);
    case WM_ERASEBKGND: SetBkMode(reinterpret_cast<HDC>(m.wParam), TRANSPARENT); return 1;
    case WM_TIMER: return OnTimer(m);
    case WM_PAINT: return OnPaint(m);
    case WM_SETFOCUS: focused_ = true; return m.PassOn();
    case WM_KILLFOCUS: return OnKillFocus(m);
    case WM_SETTEXT: return OnSetText(m);
    // The system frame of a button is never drawn: it would show over the skin.
    case WM_NCPAINT: return DefWindowProcA(m.hwnd, m.message, static_cast<WPARAM>(-1), m.lParam);
    // The system draws its own look of a check box or radio button straight
    // away when it is enabled, disabled or checked; the skin's look goes over it.
    case WM_ENABLE:
    case BM_SETCHECK: return PassOnThenShowState(m);
    // The second press of a double click is swallowed, so it never makes a
    // second click.
    case WM_LBUTTONDBLCLK: return 0;
    case WM_KEYDOWN: return OnKeyDown(m);
    case BM_SETSTATE: return OnSetState(m);
    default: return m.PassOn();
  }
}

ButtonSkin* FindButtonSkin(HWND button) {
  ButtonSkin* skin = ControlEntryOfAs<ButtonSkin>(button);
  return skin != nullptr && skin->hwnd == button ? skin : nullptr;
}

void SkinPushButtons(SkinnedWindow& record, HWND parent) {
  if (!SkinEngine().controlColourHandling || parent == nullptr) return;
  for (HWND button = FindWindowExA(parent, nullptr, "BUTTON", nullptr); button != nullptr;
       button = FindWindowExA(parent, button, "BUTTON", nullptr)) {
    const LONG_PTR style = GetWindowLongPtrA(button, GWL_STYLE);
    if (!IsPushButtonStyle(style) || record.Buttons().Find(button) != 0) continue;

    ButtonSkin& skin = record.Buttons().Take(record, button, std::make_unique<ButtonSkin>(kButtonPlain));
    skin.ReadText();
    Subclass(button, skin);
    WriteProp(button, prop::kDisabledTextColour, kDisabledCaptionColour);
    MakeOwnerDrawn(button);
    ReadFontInto(button, skin);
  }
}

int SkinButton(HWND button, const ButtonOptions& options) {
  if (button == nullptr || !IsWindow(button)) return 0;
  SkinnedWindow* r = FindSkinnedWindowFor(button);
  if (r == nullptr) return 0;

  const int index = r->Buttons().Find(button);
  const bool isNew = index == 0;
  ButtonSkin* skin = isNew ? &r->Buttons().Take(*r, button, std::make_unique<ButtonSkin>(kButtonStyled))
                           : r->Buttons().AtAs<ButtonSkin>(index);
  // A button the installer never met still needs a caption font.
  if (isNew) ReadFontInto(button, *skin);
  skin->Restyle(options);
  MakeOwnerDrawn(button);
  if (isNew) Subclass(button, *skin);
  return 1;
}

LRESULT CALLBACK ButtonWndProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlSkin<ButtonSkin>("ButtonWndProc", &ButtonWndProc, &Dispatch, button, message, wParam, lParam);
}

// The system knows nothing of the hover: a repaint it asks for (the button's
// page was shown, it took the focus) would drop the hover look, and the next
// mouse moves would not bring it back while the button stays the hot control.
// So while the pointer is over the button and it is not held down, the
// system's repaints keep the hover bit.
UINT ButtonSkin::WithHover(UINT state) const {
  if ((state & (kButtonPressed | kButtonDisabled)) != 0) return state;
  if (owner == nullptr) return state;
  // A running hover fade is the hover look on its way in.
  const bool hot = owner->Hot().Is(hwnd, kButtonHotKind);
  return hot || fadeStep_ != 0 ? state | kButtonHover : state;
}

void ButtonSkin::DrawItem(const DRAWITEMSTRUCT& item) {
  const UINT state = requestedState_.value_or(WithHover(item.itemState));
  // A fade step: the blended picture is ready, nothing needs drawing anew.
  if ((state & kButtonHover) != 0 && !fadeRequested_ && PresentFade(item.hDC)) return;
  if (kind_ == kButtonStyled) {
    PaintStyled(item.hDC, state, item.rcItem);
  } else if (kind_ == kButtonPlain) {
    PaintPlain(item.hDC, state, item.rcItem);
  }
}

void DrawButtonItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_BUTTON) return;
  if (ButtonSkin* skin = FindButtonSkin(item.hwndItem)) skin->DrawItem(item);
}

// A check box or radio button never starts a fade: only a plain push button's
// hover does.
void ButtonSkin::Repaint(UINT state, bool hover) {
  if (hover) state |= kButtonHover;
  RequestLook(state, -1, hover && kind_ == kButtonPlain);
}

void RepaintButton(HWND button, UINT state, bool hover) {
  if (ButtonSkin* skin = FindButtonSkin(button)) skin->Repaint(state, hover);
}

void ButtonSkin::RequestLook(UINT state, int frame, bool startFade) {
  requestedState_ = state;
  requestedFrame_ = frame;
  fadeRequested_ = startFade;
  const HWND button = hwnd;
  RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // Whatever the paint did, the request ends with it (a hidden button paints
  // nothing and must not keep it for later; the paint may have ended the skin).
  if (ButtonSkin* after = FindButtonSkin(button)) {
    after->requestedState_.reset();
    after->requestedFrame_ = -1;
    after->fadeRequested_ = false;
  }
}

void RequestButtonLook(HWND button, UINT state, int frame, bool startFade) {
  if (ButtonSkin* skin = FindButtonSkin(button)) skin->RequestLook(state, frame, startFade);
}

}  // namespace corvelle
