/*
 * A timer looks every 20 ms for a visible dialog of the current thread; the first one found is
 * read and then answered with a posted button command. What it said is kept in one heap object
 * behind a file-wide pointer, because a timer callback gets no pointer of its own. So one answerer
 * is in use at a time, and its results are read while it lives.
 */
#include "support/message_box_answerer.h"

namespace corvelle::test {
namespace {

struct Watch {
  int buttonId = IDOK;
  UINT_PTR timer = 0;
  bool answered = false;
  std::string text, caption;
  HWND owner = nullptr;
};
Watch* g_watch = nullptr;

std::string WindowTextOf(HWND hwnd) {
  char buffer[1024] = {};
  GetWindowTextA(hwnd, buffer, sizeof(buffer));
  return buffer;
}

BOOL CALLBACK FindDialog(HWND hwnd, LPARAM result) {
  char className[32] = {};
  GetClassNameA(hwnd, className, sizeof(className));
  // Message boxes are windows of the system's dialog class, #32770.
  if (IsWindowVisible(hwnd) && lstrcmpA(className, "#32770") == 0) {
    *reinterpret_cast<HWND*>(result) = hwnd;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK OnWatchTimer(HWND, UINT, UINT_PTR, DWORD) {
  if (!g_watch || g_watch->answered) return;
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
  if (!dialog) return;
  g_watch->answered = true;
  g_watch->caption = WindowTextOf(dialog);
  g_watch->text = WindowTextOf(GetDlgItem(dialog, 0xFFFF));  // the message's static text
  g_watch->owner = GetWindow(dialog, GW_OWNER);
  // Posted, not sent: the timer callback returns before the box handles the press and closes.
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(g_watch->buttonId, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, g_watch->buttonId)));
}

}  // namespace

MessageBoxAnswerer::MessageBoxAnswerer(int buttonId) {
  g_watch = new Watch;
  g_watch->buttonId = buttonId;
  // Without a window the system picks the timer's ID, which KillTimer needs later.
  g_watch->timer = SetTimer(nullptr, 0, 20, OnWatchTimer);
}

MessageBoxAnswerer::~MessageBoxAnswerer() {
  KillTimer(nullptr, g_watch->timer);
  delete g_watch;
  g_watch = nullptr;
}

bool MessageBoxAnswerer::answered() const { return g_watch->answered; }
const std::string& MessageBoxAnswerer::text() const { return g_watch->text; }
const std::string& MessageBoxAnswerer::caption() const { return g_watch->caption; }
HWND MessageBoxAnswerer::owner() const { return g_watch->owner; }

}  // namespace corvelle::test
