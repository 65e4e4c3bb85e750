/*
 * Gives the skin tests real windows whose own procedure stores chosen messages in one process-wide
 * list, which tests read back by message kind. SetUp starts the engine, registers the window class
 * and empties the list; CreateTopWindow remembers what it makes, and TearDown destroys what is
 * still alive. Mouse and timer input is sent, not posted, so its effect is there when the helper
 * returns.
 */
#include "skin_core_fixture.h"

#include <algorithm>

namespace corvelle::test {

namespace {

constexpr const char kClassName[] = "CorvelleSkinCoreTestWindow";

std::vector<RecordedMessage> g_received;
bool g_passSystemCommands = false;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SYSCOMMAND:
    case WM_NCLBUTTONDOWN:
    case WM_NCDESTROY:
    case WM_TIMER:
    case WM_SIZE:
    case WM_ACTIVATE:
    case WM_ACTIVATEAPP:
    case WM_MOVING:
    case WM_USER + 7: g_received.push_back({hwnd, message, wParam, lParam}); break;
    default: break;
  }
  // Recorded above but swallowed here, so a test can count SC_CLOSE or SC_MAXIMIZE while the
  // window stays open and keeps its size.
  if (message == WM_SYSCOMMAND && !g_passSystemCommands) return 0;
  if (message == WM_NCLBUTTONDOWN) return 0;  // no modal drag loop in tests
  // A distinctive answer that lets a test tell the reply came from this procedure.
  if (message == WM_USER + 7) return 4242;
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void RegisterOnce() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = RecordingProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  wc.lpszClassName = kClassName;
  // Stays false when registration fails, so the next SetUp tries again.
  registered = RegisterClassExA(&wc) != 0;
}

}  // namespace

void SkinCoreTest::SetUp() {
  SkinStartup();
  RegisterOnce();
  ClearReceived();
  g_passSystemCommands = false;
}

void SkinCoreTest::TearDown() {
  g_passSystemCommands = false;
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    // A test may have destroyed the window itself already.
    if (IsWindow(*it)) DestroyWindow(*it);
  }
  windows_.clear();
  // Drain what the destroyed windows left in the queue.
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  // The destruction and the drain record messages too, such as WM_NCDESTROY.
  ClearReceived();
}

HWND SkinCoreTest::CreateTopWindow(DWORD style, int width, int height) {
  HWND hwnd = CreateWindowExA(0, kClassName, "测试窗口", style, 40, 30, width, height, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  if (hwnd != nullptr) windows_.push_back(hwnd);
  return hwnd;
}

HWND SkinCoreTest::CreateChild(HWND parent, const char* className, DWORD style, int x, int y, int w, int h,
                               DWORD exStyle) {
  // Not remembered in windows_: a child is destroyed together with its parent.
  return CreateWindowExA(exStyle, className, "", WS_CHILD | style, x, y, w, h, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

SkinnedWindow* SkinCoreTest::Skin(HWND hwnd, const SkinWindowOptions& options) {
  SkinWindow(hwnd, options);
  return SkinnedWindowOf(hwnd);
}

std::vector<RecordedMessage> SkinCoreTest::Received(UINT message) {
  std::vector<RecordedMessage> out;
  std::copy_if(g_received.begin(), g_received.end(), std::back_inserter(out),
               [message](const RecordedMessage& m) { return m.message == message; });
  return out;
}

void SkinCoreTest::ClearReceived() { g_received.clear(); }

void SkinCoreTest::SetPassSystemCommands(bool pass) { g_passSystemCommands = pass; }

WNDPROC SkinCoreTest::OwnProc() { return RecordingProc; }

void SkinCoreTest::SendMouse(HWND hwnd, UINT message, int x, int y, WPARAM keys) {
  SendMessageA(hwnd, message, keys, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

void SkinCoreTest::Tick(HWND hwnd, int times) {
  // The timer id is the window's own handle, the id the hover fade answers to.
  for (int i = 0; i < times; ++i) SendMessageA(hwnd, WM_TIMER, reinterpret_cast<WPARAM>(hwnd), 0);
}

}  // namespace corvelle::test
