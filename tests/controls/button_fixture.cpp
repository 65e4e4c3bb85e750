/*
 * Hosts real push buttons in a popup window so that tests can drive them with messages and read
 * back their pixels. A test creates a host, adds its buttons and then skins the host, which paints
 * everything before returning. Clicks reach the host's window procedure as notifications and are
 * counted in a map shared by the whole process, which set-up and tear-down both empty. Fades
 * advance only while timer messages are dispatched, so the fade helpers pump those themselves.
 */
#include "button_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "controls/control_skins.h"
#include "graphics/drawing_primitives.h"
#include "graphics/image.h"
#include "skin/control_background.h"
#include "skin/skin_window_setup.h"

namespace corvelle::test {

namespace {

constexpr char kHostClass[] = "CorvelleButtonTestHost";

// Keyed by button handle and kept outside the fixture, because the window procedure has no fixture
// pointer. Windows can reuse a handle value, so a count left from an earlier test could be
// credited to a new button.
std::map<HWND, int> g_clicks;

LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // BN_CLICKED is 0, so a menu command has the same high word; a non-zero lParam, the control's
  // handle, tells a button's click apart.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && lParam != 0) {
    ++g_clicks[reinterpret_cast<HWND>(lParam)];
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void RegisterHostClass() {
  // A window class lasts for the process while fixtures come and go. A failed registration leaves
  // this false, so the next set-up tries again.
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = HostProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  wc.lpszClassName = kHostClass;
  registered = RegisterClassExA(&wc) != 0;
}

void DispatchPending() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The button's rectangle in its skinned window's client area.
RECT InWindow(HWND button) { return ControlRectInWindow(button); }

}  // namespace

void ButtonTest::SetUp() {
  SkinStartup();
  RegisterControlSkins();
  // The engine state outlives a test, so each set-up writes the values the pictures depend on.
  SkinEngineState& engine = SkinEngine();
  engine.backdropColour = 0xB57933;
  engine.backdropImage.clear();
  engine.backdropMode = 0;
  engine.themeColour = 0xDDCA22;
  engine.controlColourHandling = true;
  RegisterHostClass();
  ClearClicks();
  // The pointer stays off the test windows: a stray mouse move would start a hover.
  SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
  font_.reset(CreateFontA(-20, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, "Tahoma"));
}

void ButtonTest::TearDown() {
  StopButtonFades();
  // Newest first. A test may already have destroyed its host, hence the IsWindow check.
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if (IsWindow(*it)) DestroyWindow(*it);
  }
  windows_.clear();
  // Runs before the counts are cleared, so a click delivered by a leftover message is dropped too.
  DispatchPending();
  ClearClicks();
}

HWND ButtonTest::CreateHost(int width, int height) {
  HWND host = CreateWindowExA(WS_EX_TOOLWINDOW, kHostClass, "按钮测试", WS_POPUP | WS_CLIPCHILDREN | WS_VISIBLE, 30, 30,
                              width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (host != nullptr) windows_.push_back(host);
  return host;
}

HWND ButtonTest::CreateButton(HWND parent, const char* text, DWORD style, int x, int y, int width, int height) {
  HWND button = CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  // The button borrows the font without owning it; tear-down destroys the hosts, and their buttons
  // with them, before the fixture's font goes.
  if (button != nullptr) SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  return button;
}

SkinnedWindow& ButtonTest::Skin(HWND host) {
  SkinWindowOptions options;
  options.titleHeight = 30;
  options.bodyColour = kBodyColour;
  options.resizable = false;
  SkinWindow(host, options);
  ShowWindow(host, SW_SHOWNOACTIVATE);
  RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  DispatchPending();
  return *SkinnedWindowOf(host);
}

PixelGrid ButtonTest::Screen(HWND button) { return CaptureClient(button); }

PixelGrid ButtonTest::BackBuffer(HWND button) {
  const RECT at = InWindow(button);
  const SkinnedWindow* record = FindSkinnedWindowFor(button);
  return CaptureDc(record != nullptr ? record->BackBuffer().Dc() : nullptr, at.left, at.top, at.right - at.left,
                   at.bottom - at.top);
}

PixelGrid ButtonTest::Composition(HWND button) {
  const RECT at = InWindow(button);
  const SkinnedWindow* record = FindSkinnedWindowFor(button);
  return CaptureDc(record != nullptr ? record->Composition().Dc() : nullptr, at.left, at.top, at.right - at.left,
                   at.bottom - at.top);
}

void ButtonTest::Redraw(HWND button) {
  RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void ButtonTest::SendMouse(HWND hwnd, UINT message, int x, int y, WPARAM keys) {
  // The WORD casts keep a negative coordinate's low 16 bits: -1 travels as 0xFFFF and reads back
  // as -1 when taken as signed.
  SendMessageA(hwnd, message, keys, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

// A step is any change of the step number, so the last one, which resets it to 0, also returns
// true. With no fade running it returns false at once.
bool ButtonTest::NextFadeStep(HWND button, DWORD timeoutMs) {
  const int before = ButtonFadeStep(button);
  if (before == 0) return false;
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < timeoutMs) {
    MSG msg;
    // Only timer messages are taken; other posted messages stay queued.
    while (PeekMessageA(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
      DispatchMessageA(&msg);
      if (ButtonFadeStep(button) != before) return true;
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_TIMER);
  }
  return false;
}

void ButtonTest::FinishFade(HWND button) {
  while (ButtonFadeStep(button) != 0) {
    // A step that times out ends the loop, so a stalled fade cannot hang the test.
    if (!NextFadeStep(button)) break;
  }
}

int ButtonTest::Clicks(HWND button) {
  const auto it = g_clicks.find(button);
  return it != g_clicks.end() ? it->second : 0;
}

void ButtonTest::ClearClicks() { g_clicks.clear(); }

}  // namespace corvelle::test
