/*
 * Puts real windows on the desktop for a test, fixes the engine's colours beforehand and reads
 * single pixels back. SetUp has to run first, because the windows need the classes it registers
 * and the engine state it sets. Top-level windows go into windows_, which TearDown empties;
 * children are not listed there, since Windows destroys them with their parent. Pixels come from
 * the back buffer, the composition image or a control's own device context. The first two are
 * reached through the root window's record, so they need a skinned top-level window.
 */
#include "control_skin_fixture.h"

#include <algorithm>
#include <cstdlib>

#include "controls/control_skins.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "skin/skin_window_setup.h"
#include "support/message_pump.h"

namespace corvelle::test {

namespace {

constexpr const char kTopClass[] = "CorvelleControlsTestTop";
constexpr const char kBoxClass[] = "CorvelleControlsTestBox";

// Fills the whole client area with kUnskinned, so a test can tell the box's own painting from a
// skin's.
LRESULT CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PaintScope paint(hwnd);
      RECT client{};
      GetClientRect(hwnd, &client);
      UniqueBrush brush(CreateSolidBrush(ControlSkinTest::kUnskinned));
      FillRect(paint.Dc(), &client, brush.get());
      return 0;
    }
    // Claiming the background is erased leaves WM_PAINT as the one place that fills the box.
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

// Window classes last as long as the process, so the static flag lets every SetUp call this while
// registration runs once.
void RegisterClasses() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  wc.lpszClassName = kTopClass;
  RegisterClassExA(&wc);
  // The structure is reused: only the procedure and the name change, so both classes share cursor
  // and double-click style.
  wc.lpfnWndProc = BoxProc;
  wc.lpszClassName = kBoxClass;
  RegisterClassExA(&wc);
  registered = true;
}

}  // namespace

int CountNear(const Pixels& grid, COLORREF colour, int tolerance) {
  // A distance equal to the tolerance still counts as near, while InkRows needs more than the
  // tolerance; no pixel is both for the same colour.
  return static_cast<int>(std::count_if(grid.pixels.begin(), grid.pixels.end(),
                                        [&](COLORREF p) { return ChannelDistance(p, colour) <= tolerance; }));
}

std::vector<bool> InkRows(const Pixels& grid, COLORREF background, int tolerance) {
  std::vector<bool> rows(static_cast<size_t>(grid.height), false);
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      if (ChannelDistance(grid.At(x, y), background) > tolerance) rows[static_cast<size_t>(y)] = true;
    }
  }
  return rows;
}

int InkBands(const std::vector<bool>& rows) {
  int bands = 0;
  bool previous = false;
  for (const bool ink : rows) {
    // Only a step from no ink to ink counts: rows 0,1,1,0,1 give 2. Ink in the very first row
    // counts too, and no rows give 0.
    if (ink && !previous) ++bands;
    previous = ink;
  }
  return bands;
}

std::string InstalledFamily() {
  // The order is a preference, as the first family found wins; if none is found the result is an
  // empty string.
  for (const char* name : {"Tahoma", "宋体", "SimSun", "Arial"}) {
    FontFamily family;
    if (family.Create(name)) return name;
  }
  return std::string();
}

void ControlSkinTest::SetUp() {
  SkinStartup();
  RegisterControlSkins();
  RegisterClasses();
  SkinEngineState& engine = SkinEngine();
  engine.backdropColour = 0xB57933;
  engine.backdropImage.clear();
  engine.backdropMode = 0;
  engine.themeColour = 0xDDCA22;
  engine.controlColourHandling = true;
}

void ControlSkinTest::TearDown() {
  // Newest first; a test may already have destroyed a window itself, hence the IsWindow check.
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if (IsWindow(*it)) DestroyWindow(*it);
  }
  windows_.clear();
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

HWND ControlSkinTest::CreateSkinnedWindow(int width, int height) {
  // There is no WS_VISIBLE here, so the window stays hidden until Show is called.
  HWND window = CreateWindowExA(0, kTopClass, "容器测试", WS_POPUP | WS_CLIPCHILDREN, 40, 30, width, height, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  if (window == nullptr) return nullptr;
  windows_.push_back(window);
  SkinWindowOptions options;
  options.bodyColour = static_cast<Colour>(kBody);
  SkinWindow(window, options);
  return window;
}

void ControlSkinTest::Show(HWND window) {
  ShowWindow(window, SW_SHOW);
  UpdateWindow(window);
  Flush(window);
}

HWND ControlSkinTest::CreatePlainWindow() {
  HWND window = CreateWindowExA(0, kTopClass, "", WS_POPUP | WS_CLIPCHILDREN, 40, 30, 300, 200, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  if (window != nullptr) windows_.push_back(window);
  return window;
}

HWND ControlSkinTest::CreateBox(HWND parent, int x, int y, int width, int height, DWORD exStyle) {
  return CreateChild(parent, kBoxClass, "", WS_CLIPSIBLINGS, x, y, width, height, exStyle);
}

HWND ControlSkinTest::CreateChild(HWND parent, const char* className, const char* text, DWORD style, int x, int y,
                                  int width, int height, DWORD exStyle) {
  return CreateWindowExA(exStyle, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// The record is dereferenced unchecked: the root window must already be skinned.
SkinnedWindow& ControlSkinTest::RecordOf(HWND window) { return *SkinnedWindowOf(GetAncestor(window, GA_ROOT)); }

void ControlSkinTest::Flush(HWND window) {
  // Without RDW_INVALIDATE this paints only areas already marked as dirty, so it does not hide a
  // missing invalidation.
  RedrawWindow(GetAncestor(window, GA_ROOT), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  PumpMessagesFor(0);
}

bool ControlSkinTest::WaitFor(const std::function<bool()>& condition) { return PumpUntil(condition, 2000); }

COLORREF ControlSkinTest::BackdropAt(HWND control, int x, int y) {
  const SkinnedWindow& record = RecordOf(control);
  RECT top{};
  RECT box{};
  GetWindowRect(record.Window(), &top);
  GetWindowRect(control, &box);
  // Both rectangles are in screen coordinates, so their difference is the control's place in the
  // window. With the window at 40, a control at screen 100 and x = 5, column 65 is read.
  return CaptureDc(record.BackBuffer().Dc(), box.left - top.left + x, box.top - top.top + y, 1, 1).At(0, 0);
}

COLORREF ControlSkinTest::CompositionAt(HWND control, int x, int y) {
  const SkinnedWindow& record = RecordOf(control);
  RECT top{};
  RECT box{};
  GetWindowRect(record.Window(), &top);
  GetWindowRect(control, &box);
  return CaptureDc(record.Composition().Dc(), box.left - top.left + x, box.top - top.top + y, 1, 1).At(0, 0);
}

COLORREF ControlSkinTest::ScreenAt(HWND control, int x, int y) {
  WindowDcScope dc(control);
  return CaptureDc(dc.Dc(), x, y, 1, 1).At(0, 0);
}

}  // namespace corvelle::test
