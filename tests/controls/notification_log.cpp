/*
 * Turns the messages a parent window gets from its children into text lines. CreateParent passes
 * the log itself as the creation parameter, Proc stores that pointer in the window's user data and
 * hands each later message to Note, which appends to the vector that Count searches. The window
 * keeps a raw pointer, so the log must stay at its address while the window lives.
 */
#include "notification_log.h"

#include <commctrl.h>

#include <algorithm>

namespace corvelle::test {

namespace {

constexpr const char kParentClass[] = "CorvelleNotificationLogParent";

void RegisterParentClass(WNDPROC proc) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  wc.lpszClassName = kParentClass;
  // Set only on success, so a failed registration is tried again on the next call.
  registered = RegisterClassExA(&wc) != 0;
}

}  // namespace

HWND NotificationLog::CreateParent(int width, int height) {
  RegisterParentClass(&Proc);
  return CreateWindowExA(0, kParentClass, "", WS_POPUP | WS_CLIPCHILDREN, 40, 30, width, height, nullptr, nullptr,
                         GetModuleHandleA(nullptr), this);
}

// Matches substrings, so "command 1" also counts "command 101/0"; a line counts once however often
// it holds the text.
int NotificationLog::Count(const std::string& text) const {
  return static_cast<int>(
      std::count_if(lines_.begin(), lines_.end(), [&](const std::string& l) { return l.find(text) != l.npos; }));
}

void NotificationLog::Note(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      lines_.push_back("command " + std::to_string(LOWORD(wParam)) + "/" + std::to_string(HIWORD(wParam)));
      break;
    case WM_VSCROLL:
    case WM_HSCROLL:
      // The position is the signed high word: 65535 is logged as -1.
      lines_.push_back(std::string(message == WM_VSCROLL ? "vscroll " : "hscroll ") + std::to_string(LOWORD(wParam)) +
                       " pos " + std::to_string(static_cast<short>(HIWORD(wParam))));
      break;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      const int code = static_cast<int>(header->code);
      // The skin draws a skinned control itself, so a skinned control asks
      // its parent nothing about drawing.
      if (code == static_cast<int>(NM_CUSTOMDRAW)) break;
      std::string line = "notify " + std::to_string(code) + " from " + std::to_string(header->idFrom);
      if (code == static_cast<int>(UDN_DELTAPOS)) {
        // NMHDR is the first member of these larger structures, so the code must be checked before
        // lParam is read as one.
        const auto* delta = reinterpret_cast<const NMUPDOWN*>(lParam);
        line += " pos " + std::to_string(delta->iPos) + " delta " + std::to_string(delta->iDelta);
      } else if (code == static_cast<int>(TBN_DROPDOWN)) {
        line += " item " + std::to_string(reinterpret_cast<const NMTOOLBARA*>(lParam)->iItem);
      }
      lines_.push_back(line);
      break;
    }
    default: break;
  }
}

LRESULT CALLBACK NotificationLog::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // Null for messages that arrive before WM_NCCREATE; those go unlogged.
  if (auto* log = reinterpret_cast<NotificationLog*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA))) {
    log->Note(message, wParam, lParam);
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

}  // namespace corvelle::test
