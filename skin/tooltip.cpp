/*
 * Wraps a system tooltip control and drives it by messages. Create must come first: until it
 * succeeds, and again after Destroy, the other calls do nothing and the tool count is 0. Each tool
 * call fills a fresh TOOLINFOA for the owner and id, adds what that message needs and sends it, so
 * the tools themselves live in the control and not in this object.
 */
#include "skin/tooltip.h"

#include <commctrl.h>

namespace corvelle {

namespace {

// The record the common controls expect from this target: the first form
// (up to the text pointer), 40 bytes on 32-bit Windows.
const UINT kToolInfoSize = TTTOOLINFOA_V1_SIZE;

// The control finds a tool by its window and id together, so later calls must pass the id the tool
// was added with.
TOOLINFOA Describe(HWND owner, UINT_PTR id) {
  TOOLINFOA info{};
  info.cbSize = kToolInfoSize;
  info.uFlags = TTF_SUBCLASS;  // the tip watches the owner's mouse messages itself
  info.hwnd = owner;
  info.uId = id;
  info.hinst = nullptr;
  return info;
}

void EnsureCommonControls() {
  // The static's initialiser runs once per process, however many tooltips are created.
  static const bool done = [] {
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
    return InitCommonControlsEx(&init) != FALSE;
  }();
  (void)done;
}

}  // namespace

HWND Tooltip::Create(HWND owner, bool balloon) {
  EnsureCommonControls();
  owner_ = owner;
  // TTS_ALWAYSTIP shows tips even while the owner's window is inactive.
  DWORD style = TTS_ALWAYSTIP | (balloon ? TTS_BALLOON : 0);
  // The new window is made before reset destroys the old one, whose tools go with it. It has no
  // owner window in the system's sense, so its life hangs on tipWindow_ alone.
  tipWindow_.reset(CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, "", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr));
  // Setting a maximum width also makes the control break lines; without one, a tip stays on a
  // single line.
  SetMaxWidth(600);
  return tipWindow_.get();
}

// A tool without a rectangle covers the owner's client area.
void Tooltip::AddToolWithText(const RECT& rect, bool rectGiven, char* text, UINT_PTR id) {
  if (!tipWindow_) return;
  TOOLINFOA info = Describe(owner_, id);
  if (rectGiven) {
    info.rect = rect;
  } else {
    // The rectangle is not followed afterwards: when the owner is resized, SetToolRect has to pass
    // the new one.
    GetClientRect(owner_, &info.rect);
  }
  info.lpszText = text;
  SendMessageA(tipWindow_.get(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void Tooltip::AddTool(const RECT& rect, bool rectGiven, const std::string& text, UINT_PTR id) {
  // The cast only satisfies the structure's non-const field.
  AddToolWithText(rect, rectGiven, const_cast<char*>(text.c_str()), id);
}

void Tooltip::AddTool(const std::string& text, UINT_PTR id) { AddTool(RECT{}, false, text, id); }

void Tooltip::AddToolWithCallback(const RECT& rect, bool rectGiven, UINT_PTR id) {
  // This special pointer value stands in for text and makes the control ask the owner each time it
  // needs some.
  AddToolWithText(rect, rectGiven, LPSTR_TEXTCALLBACKA, id);
}

void Tooltip::SetBackColour(COLORREF colour) {
  if (tipWindow_) SendMessageA(tipWindow_.get(), TTM_SETTIPBKCOLOR, colour, 0);
}

void Tooltip::SetTextColour(COLORREF colour) {
  if (tipWindow_) SendMessageA(tipWindow_.get(), TTM_SETTIPTEXTCOLOR, colour, 0);
}

void Tooltip::SetMaxWidth(int width) {
  if (tipWindow_) SendMessageA(tipWindow_.get(), TTM_SETMAXTIPWIDTH, 0, width);
}

void Tooltip::DeleteTool(UINT_PTR id) {
  if (!tipWindow_) return;
  TOOLINFOA info = Describe(owner_, id);
  SendMessageA(tipWindow_.get(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

int Tooltip::ToolCount() const {
  if (!tipWindow_) return 0;
  return static_cast<int>(SendMessageA(tipWindow_.get(), TTM_GETTOOLCOUNT, 0, 0));
}

void Tooltip::SetToolRect(UINT_PTR id, const RECT& rect) {
  if (!tipWindow_) return;
  TOOLINFOA info = Describe(owner_, id);
  info.rect = rect;
  SendMessageA(tipWindow_.get(), TTM_NEWTOOLRECTA, 0, reinterpret_cast<LPARAM>(&info));
}

void Tooltip::UpdateText(UINT_PTR id, const std::string& text) {
  if (!tipWindow_) return;
  TOOLINFOA info = Describe(owner_, id);
  info.lpszText = const_cast<char*>(text.c_str());
  SendMessageA(tipWindow_.get(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

void Tooltip::Destroy() noexcept { tipWindow_.reset(); }

}  // namespace corvelle
