/*
 * Runs a modal message box under a test's control. ShowDriven blocks in ShowSkinnedMessageBox, and
 * a thread timer that fires inside the box's own message loop finds the dialog and passes it to
 * the test's step. The two sides meet in a Drive on ShowDriven's stack, published through g_drive
 * for the length of the call. SetUp readies the engine, the control skins and the owner class
 * before an owner is created, and TearDown destroys the owners that are left.
 */
#include "message_box_fixture.h"

#include "controls/control_skins.h"
#include "skin/message_box.h"
#include "skin/skin_state.h"
#include "skin/skin_window_setup.h"
#include "support/message_pump.h"
#include "support/screen_pixels.h"

namespace corvelle::test {

namespace {

constexpr char kOwnerClass[] = "CorvelleMessageBoxOwner";

struct Drive {
  BoxStep step;
  bool done = false;
  bool timedOut = false;
  DWORD start = 0;
  UINT_PTR timer = 0;
};
Drive* g_drive = nullptr;

// Stops the enumeration at the first visible dialog. A class name too long for the buffer is cut
// short, but can't then equal the six characters compared.
BOOL CALLBACK FindBox(HWND hwnd, LPARAM result) {
  char name[16] = {};
  GetClassNameA(hwnd, name, sizeof name);
  if (IsWindowVisible(hwnd) && lstrcmpA(name, "#32770") == 0) {
    *reinterpret_cast<HWND*>(result) = hwnd;
    return FALSE;
  }
  return TRUE;
}

void CALLBACK OnDriveTick(HWND, UINT, UINT_PTR, DWORD) {
  if (g_drive == nullptr || g_drive->done) return;
  HWND dialog = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&dialog));
  // The unsigned difference stays right when the tick count wraps round.
  if (GetTickCount() - g_drive->start > 10000) {
    // Never leave a test hanging in the modal loop.
    g_drive->timedOut = true;
    g_drive->done = true;
    if (dialog != nullptr) PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return;
  }
  if (dialog == nullptr) return;
  const SkinnedWindow* record = SkinnedWindowOf(dialog);
  if (record == nullptr || !record->BackBuffer()) return;  // not skinned and painted yet
  // A step that returns false runs again at the next tick. A step may open another box itself;
  // ticks in that inner loop then re-enter the same step.
  if (g_drive->step(dialog)) g_drive->done = true;
}

}  // namespace

void MessageBoxTest::SetUp() {
  SkinStartup();
  RegisterControlSkins();
  SkinEngine().backdropColour = 0xB57933;
  SkinEngine().backdropImage.clear();
  static bool registered = false;
  if (!registered) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = kOwnerClass;
    // Set only on success, so a failed registration is tried again by the next test.
    registered = RegisterClassExA(&wc) != 0;
  }
}

void MessageBoxTest::TearDown() {
  for (HWND hwnd : windows_) {
    if (IsWindow(hwnd)) DestroyWindow(hwnd);
  }
  windows_.clear();
  PumpMessagesFor(20);
}

HWND MessageBoxTest::CreateSkinnedOwner() {
  HWND hwnd = CreateWindowExA(0, kOwnerClass, "Owner", WS_POPUP | WS_CLIPCHILDREN, 60, 60, 600, 420, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  SkinWindowOptions options;
  options.bodyColour = 0x00E080;
  SkinWindow(hwnd, options);
  ShowWindow(hwnd, SW_SHOW);
  SetForegroundWindow(hwnd);
  UpdateWindow(hwnd);
  PumpMessagesFor(50);
  windows_.push_back(hwnd);
  return hwnd;
}

HWND MessageBoxTest::CreatePlainOwner() {
  HWND hwnd = CreateSolidPopup(RGB(240, 240, 240), 60, 60, 600, 420);
  windows_.push_back(hwnd);
  PumpMessagesFor(50);
  return hwnd;
}

int MessageBoxTest::ShowDriven(HWND owner, const char* text, UINT type, const char* caption, const BoxStep& step) {
  Drive drive;
  drive.step = step;
  drive.start = GetTickCount();
  g_drive = &drive;
  // Without a window, SetTimer picks the id itself, and KillTimer needs the returned one.
  drive.timer = SetTimer(nullptr, 0, 10, OnDriveTick);
  const int result = ShowSkinnedMessageBox(owner, text, type, caption);
  // A tick already queued survives KillTimer; the null g_drive then keeps it from touching the
  // dead Drive.
  KillTimer(nullptr, drive.timer);
  g_drive = nullptr;
  EXPECT_FALSE(drive.timedOut) << "the step never answered the box";
  return result;
}

RECT MessageBoxTest::Rect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

RECT MessageBoxTest::ButtonRectInClient(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

LRESULT MessageBoxTest::NcHit(HWND dialog, int x, int y) {
  return SendMessageA(dialog, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

BYTE MessageBoxTest::LayeredAlpha(HWND dialog) {
  BYTE alpha = 0;
  COLORREF key = 0;
  DWORD flags = 0;
  GetLayeredWindowAttributes(dialog, &key, &alpha, &flags);
  // Stays 0 when the window has no layered attributes to read.
  return alpha;
}

COLORREF MessageBoxTest::BackBufferPixel(HWND dialog, int x, int y) {
  const SkinnedWindow* record = SkinnedWindowOf(dialog);
  if (record == nullptr || !record->BackBuffer()) return CLR_INVALID;
  GdiFlush();
  return GetPixel(record->BackBuffer().Dc(), x, y);
}

// Posted, so the step returns before the box's loop handles the click.
void MessageBoxTest::Answer(HWND dialog, int id) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

}  // namespace corvelle::test
