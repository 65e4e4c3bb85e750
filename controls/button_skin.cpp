#include "controls/button_skin.h"

#include <memory>
#include <string>

#include "controls/check_button_skin.h"
#include "graphics/caught_exception.h"
#include "graphics/gdi_handles.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/control_message.h"

namespace corvelle {

namespace {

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

void ReadFontInto(HWND button, ButtonEntry& entry) {
  const ControlFont font = ReadControlFont(button);
  entry.fontFamily = font.family.empty() ? kDefaultFontFamily : font.family;
  entry.fontSize = font.size != 0 ? font.size : kDefaultFontSize;
  entry.fontStyle = font.style;
}

void MakeOwnerDrawn(HWND button) {
  const LONG_PTR style = GetWindowLongPtrA(button, GWL_STYLE);
  SetWindowLongPtrA(button, GWL_STYLE, style | kOwnerDrawType);
  InvalidateRect(button, nullptr, TRUE);
}

// Puts the skin's procedure in front of the button's.
void Subclass(HWND button, ButtonEntry& entry) {
  entry.oldWndProc = InstallWindowProc(button, &ButtonWndProc, prop::kOldProc);
}

bool IsPushKind(const ButtonEntry& entry) { return entry.kind == kButtonPlain || entry.kind == kButtonStyled; }

LRESULT OnMouseMove(const ButtonMessage& m) {
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m.hwnd, 0};
  TrackMouseEvent(&track);
  SkinRecord& r = *m.record;
  if (!r.hotControl.Is(m.hwnd, kButtonHotKind)) {
    RepaintButton(m.hwnd, 0, true);
    r.hotControl.Set(m.hwnd, kButtonHotKind);
  }
  return m.PassOn();
}

LRESULT OnMouseLeave(const ButtonMessage& m) {
  m.record->hotControl.Clear();
  RepaintButton(m.hwnd, m.entry->focused ? static_cast<UINT>(kButtonFocus) : 0u, false);
  return m.PassOn();
}

LRESULT OnWindowPosChanging(const ButtonMessage& m) {
  NoteParentContainerMoved(m.hwnd);
  return m.PassOn();
}

LRESULT OnMove(const ButtonMessage& m) {
  InvalidateRect(m.hwnd, nullptr, TRUE);
  return m.PassOn();
}

LRESULT OnLButtonDown(const ButtonMessage& m) {
  m.entry->pressed = true;
  if (!IsPushKind(*m.entry)) return CheckButtonMouseDown(m);
  return m.PassOn();
}

LRESULT OnLButtonUp(const ButtonMessage& m) {
  m.entry->pressed = false;
  m.record->hotControl.Clear();
  if (!IsPushKind(*m.entry)) return CheckButtonMouseUp(m);
  return m.PassOn();
}

// Push buttons are drawn through WM_DRAWITEM; the others draw themselves.
LRESULT OnPaint(const ButtonMessage& m) {
  if (!IsPushKind(*m.entry)) return CheckButtonPaint(m.hwnd);
  return m.PassOn();
}

LRESULT OnTimer(const ButtonMessage& m) {
  if (!IsButtonFadeTimer(m.wParam)) return m.PassOn();
  ButtonFadeTick(m.hwnd);
  return 0;
}

LRESULT OnEraseBackground(const ButtonMessage& m) {
  SetBkMode(reinterpret_cast<HDC>(m.wParam), TRANSPARENT);
  return 1;
}

LRESULT OnSetFocus(const ButtonMessage& m) {
  m.entry->focused = true;
  return m.PassOn();
}

LRESULT OnKillFocus(const ButtonMessage& m) {
  m.entry->focused = false;
  if (!IsPushKind(*m.entry)) return CheckButtonStateChange(m);
  return m.PassOn();
}

LRESULT OnSetCheck(const ButtonMessage& m) {
  if (!IsPushKind(*m.entry)) return CheckButtonStateChange(m);
  return m.PassOn();
}

LRESULT OnKeyDown(const ButtonMessage& m) {
  if (m.wParam == VK_SPACE && !IsPushKind(*m.entry)) {
    return CheckButtonStateChange(m);
  }
  return m.PassOn();
}

LRESULT OnSetText(const ButtonMessage& m) {
  const char* text = reinterpret_cast<const char*>(m.lParam);
  m.entry->text = text != nullptr ? text : "";
  if (!IsPushKind(*m.entry)) return CheckButtonStateChange(m);
  return m.PassOn();
}

// The system draws its own look of a check box or radio button straight
// away when it is enabled, disabled or pushed; the skin's look goes over it.
LRESULT OnEnable(const ButtonMessage& m) {
  if (!IsPushKind(*m.entry)) return CheckButtonStateChange(m);
  return m.PassOn();
}

LRESULT OnNcPaint(const ButtonMessage& m) {
  // The system frame of a button is never drawn: it would show over the skin.
  return DefWindowProcA(m.hwnd, m.message, static_cast<WPARAM>(-1), m.lParam);
}

// The second press of a double click is swallowed, so it never makes a
// second click.
LRESULT OnLButtonDoubleClick(const ButtonMessage&) { return 0; }

// While the mouse button is held on the button, keep the pressed look.
LRESULT OnSetState(const ButtonMessage& m) {
  if (m.wParam == 0 && m.entry->pressed) return 0;
  if (!IsPushKind(*m.entry)) return CheckButtonStateChange(m);
  return m.PassOn();
}

// The window goes: nothing may draw into it or keep its handle any more.
LRESULT OnNcDestroy(const ButtonMessage& m) {
  StopButtonFade(m.hwnd);
  if (m.entry != nullptr) {
    m.entry->tooltip.Destroy();
    m.entry->hwnd = nullptr;
  }
  if (m.record != nullptr) m.record->hotControl.Forget(m.hwnd);
  const WNDPROC previous = SavedWindowProc(m.hwnd, prop::kOldProc);
  RestoreWindowProc(m.hwnd, &ButtonWndProc, previous, prop::kOldProc);
  UnlinkControlEntry(m.hwnd);
  RemoveWindowProperty(m.hwnd, prop::kDisabledTextColour);
  RemoveWindowProperty(m.hwnd, prop::kTextColour);
  RemoveWindowProperty(m.hwnd, prop::kCheckAnimation);
  return CallPreviousWindowProc(previous, m.hwnd, m.message, m.wParam, m.lParam);
}

}  // namespace

ButtonEntry* FindButtonEntry(HWND button) {
  ButtonEntry* entry = ControlEntryOfAs<ButtonEntry>(button);
  return entry != nullptr && entry->hwnd == button ? entry : nullptr;
}

void SkinPushButtons(SkinRecord& record, HWND parent) {
  if (!SkinEngine().controlColourHandling || parent == nullptr) return;
  for (HWND button = FindWindowExA(parent, nullptr, "BUTTON", nullptr); button != nullptr;
       button = FindWindowExA(parent, button, "BUTTON", nullptr)) {
    const LONG_PTR style = GetWindowLongPtrA(button, GWL_STYLE);
    if (!IsPushButtonStyle(style) || record.buttons.Find(button) != 0) continue;

    ButtonEntry& entry = record.buttons.Take(record, button, std::make_unique<ButtonEntry>());
    entry.kind = kButtonPlain;
    entry.glowColour = -1;
    entry.text = WindowText(button);
    Subclass(button, entry);
    WriteProp(button, prop::kDisabledTextColour, kDisabledCaptionColour);
    MakeOwnerDrawn(button);
    ReadFontInto(button, entry);
  }
}

int SkinButton(HWND button, const ButtonOptions& options) {
  if (button == nullptr || !IsWindow(button)) return 0;
  SkinRecord* r = FindSkinRecordFor(button);
  if (r == nullptr) return 0;

  const int index = r->buttons.Find(button);
  const bool isNew = index == 0;
  ButtonEntry* entry =
      isNew ? &r->buttons.Take(*r, button, std::make_unique<ButtonEntry>()) : r->buttons.AtAs<ButtonEntry>(index);
  // A button the installer never met still needs a caption font.
  if (isNew) ReadFontInto(button, *entry);
  entry->hwnd = button;
  entry->kind = kButtonStyled;
  entry->image = options.image;
  entry->imageBesideText = options.imageBesideText;
  entry->text = WindowText(button);
  entry->textColour = options.textColour.value_or(0);
  entry->glowColour = options.glowColour.value_or(-1);
  entry->framed = options.framed;
  if (options.nineGrid != nullptr && options.nineGrid->IsLoaded()) {
    entry->hasNineGrid = true;
    entry->nineGrid = *options.nineGrid;
  }
  WriteProp(button, prop::kTextColour, entry->textColour);

  if (!options.tooltip.empty()) {
    if (entry->tooltip.GetWindow() != nullptr) {
      entry->tooltip.UpdateText(1, options.tooltip);
    } else if (entry->tooltip.Create(button, false) != nullptr) {
      RECT client{};
      GetClientRect(button, &client);
      entry->tooltip.AddTool(client, true, options.tooltip, 1);
    }
  }
  MakeOwnerDrawn(button);
  if (isNew) Subclass(button, *entry);
  return 1;
}

namespace {

LRESULT Dispatch(const ButtonMessage& m) {
  switch (m.message) {
    case WM_NCDESTROY: return OnNcDestroy(m);
    case WM_MOUSEMOVE: return OnMouseMove(m);
    case WM_MOUSELEAVE: return OnMouseLeave(m);
    case WM_WINDOWPOSCHANGING: return OnWindowPosChanging(m);
    case WM_MOVE: return OnMove(m);
    case WM_LBUTTONDOWN: return OnLButtonDown(m);
    case WM_LBUTTONUP: return OnLButtonUp(m);
    case WM_ERASEBKGND: return OnEraseBackground(m);
    case WM_TIMER: return OnTimer(m);
    case WM_PAINT: return OnPaint(m);
    case WM_SETFOCUS: return OnSetFocus(m);
    case WM_KILLFOCUS: return OnKillFocus(m);
    case WM_SETTEXT: return OnSetText(m);
    case WM_NCPAINT: return OnNcPaint(m);
    case WM_ENABLE: return OnEnable(m);
    case WM_LBUTTONDBLCLK: return OnLButtonDoubleClick(m);
    case BM_SETCHECK: return OnSetCheck(m);
    case WM_KEYDOWN: return OnKeyDown(m);
    case BM_SETSTATE: return OnSetState(m);
    default: return m.PassOn();
  }
}

}  // namespace

LRESULT CALLBACK ButtonWndProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlSkin("ButtonWndProc", &ButtonWndProc, &Dispatch, button, message, wParam, lParam);
}

namespace {

// The system knows nothing of the hover: a repaint it asks for (the button's
// page was shown, it took the focus) would drop the hover look, and the next
// mouse moves would not bring it back while the button stays the hot control.
// So while the pointer is over the button and it is not held down, the
// system's repaints keep the hover bit.
UINT WithHover(HWND button, UINT state) {
  if ((state & (kButtonPressed | kButtonDisabled)) != 0) return state;
  const ButtonEntry* entry = FindButtonEntry(button);
  const SkinRecord* record = entry != nullptr ? entry->owner : nullptr;
  if (record == nullptr) return state;
  // A running hover fade is the hover look on its way in.
  const bool hot = record->hotControl.Is(button, kButtonHotKind);
  return hot || entry->fadeStep != 0 ? state | kButtonHover : state;
}

}  // namespace

void DrawButtonItem(const DRAWITEMSTRUCT& item) {
  if (item.CtlType != ODT_BUTTON) return;
  ButtonEntry* entry = FindButtonEntry(item.hwndItem);
  if (entry == nullptr) return;
  const UINT state = entry->requestedState.value_or(WithHover(item.hwndItem, item.itemState));
  // A fade step: the blended picture is ready, nothing needs drawing anew.
  if ((state & kButtonHover) != 0 && !entry->fadeRequested && PresentButtonFade(*entry, item.hDC)) return;
  if (entry->kind == kButtonStyled) {
    PaintStyledButton(item.hwndItem, item.hDC, state, item.rcItem);
  } else if (entry->kind == kButtonPlain) {
    PaintPlainButton(item.hwndItem, item.hDC, state, item.rcItem);
  }
}

void RepaintButton(HWND button, UINT state, bool hover) {
  ButtonEntry* entry = FindButtonEntry(button);
  if (entry == nullptr) return;
  if (hover) state |= kButtonHover;
  if (!IsPushKind(*entry)) {
    RepaintCheckButton(button, state);
    return;
  }
  RequestButtonLook(button, state, -1, hover && entry->kind == kButtonPlain);
}

void RequestButtonLook(HWND button, UINT state, int frame, bool startFade) {
  ButtonEntry* entry = FindButtonEntry(button);
  if (entry == nullptr) return;
  entry->requestedState = state;
  entry->requestedFrame = frame;
  entry->fadeRequested = startFade;
  RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // Whatever the paint did, the request ends with it (a hidden button paints
  // nothing and must not keep it for later; the paint may have ended the entry).
  if ((entry = FindButtonEntry(button)) != nullptr) {
    entry->requestedState.reset();
    entry->requestedFrame = -1;
    entry->fadeRequested = false;
  }
}

}  // namespace corvelle
