/*
 * Drives skinned edit boxes the way a person would and reads the result from the screen. A test
 * creates the windows, skins the top one, shows it, then sends mouse and keyboard input through
 * the system queue. That input goes to whatever is in front or under the cursor, so Show has to
 * come before it. Windows handles input and painting through messages, so the helpers pump
 * messages while they wait. SetUp saves the engine settings it changes in g_saved, and TearDown
 * puts them back once the windows are gone.
 */
#include "edit_skin_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "controls/control_skins.h"
#include "graphics/gdi_handles.h"
#include "skin/skin_window_setup.h"
#include "support/message_pump.h"
#include "support/synthetic_input.h"

namespace corvelle::test {

namespace {

constexpr const char kTopClass[] = "CorvelleEditSkinTestWindow";
constexpr const char kPanelClass[] = "CorvelleEditSkinTestPanel";

struct SavedEngine {
  Colour backdropColour = 0;
  PngBytes backdropImage;
  Colour themeColour = 0;
};
// One copy is enough because a test's SetUp and TearDown run as a pair before the next test
// starts.
SavedEngine g_saved;

void RegisterClasses() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kTopClass;
  RegisterClassExA(&wc);
  wc.lpszClassName = kPanelClass;
  RegisterClassExA(&wc);
  registered = true;
}

}  // namespace

void EditSkinTest::SetUp() {
  SkinStartup();
  RegisterControlSkins();
  RegisterClasses();
  SkinEngineState& engine = SkinEngine();
  // Has to be saved before the assignments below, or TearDown would restore the test's own values.
  g_saved = SavedEngine{engine.backdropColour, engine.backdropImage, engine.themeColour};
  engine.backdropColour = kBackdrop;
  engine.backdropImage.clear();
  engine.themeColour = 0xDDCA22;
}

void EditSkinTest::TearDown() {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    if (IsWindow(*it)) DestroyWindow(*it);
  }
  windows_.clear();
  // Lets messages left over from the destroyed windows run while the test's colours are still in
  // force.
  PumpMessagesFor(20);
  SkinEngineState& engine = SkinEngine();
  engine.backdropColour = g_saved.backdropColour;
  engine.backdropImage = g_saved.backdropImage;
  engine.themeColour = g_saved.themeColour;
}

HWND EditSkinTest::CreateTopWindow(int width, int height) {
  HWND hwnd = CreateWindowExA(0, kTopClass, "编辑框测试", WS_POPUP | WS_CLIPCHILDREN, 60, 40, width, height, nullptr,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  // Only top-level windows are recorded; panels and edit boxes are destroyed along with them.
  if (hwnd != nullptr) windows_.push_back(hwnd);
  return hwnd;
}

HWND EditSkinTest::CreatePanel(HWND parent, int x, int y, int w, int h, DWORD extraStyle) {
  return CreateWindowExA(0, kPanelClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | extraStyle, x, y, w, h, parent,
                         nullptr, GetModuleHandleA(nullptr), nullptr);
}

HWND EditSkinTest::CreateEdit(HWND parent, DWORD style, DWORD exStyle, int x, int y, int w, int h, const char* text) {
  HWND edit = CreateWindowExA(exStyle, "Edit", text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  // A new edit box starts with the system font; giving it a stock font keeps the text the same in
  // skinned and plain boxes. Stock objects need no deleting.
  if (edit != nullptr) SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
  return edit;
}

SkinnedWindow* EditSkinTest::Skin(HWND top) {
  SkinWindow(top);
  return SkinnedWindowOf(top);
}

void EditSkinTest::Show(HWND top) {
  ShowWindow(top, SW_SHOW);
  SetForegroundWindow(top);
  UpdateWindow(top);
  // Windows may refuse to bring a window to the front, so this gives up after two seconds and
  // carries on; the result is not checked.
  WaitFor([top] { return GetForegroundWindow() == top; }, 2000);
  // Let every child paint (and the compositor catch up) before pixels are read.
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpMessagesFor(60);
}

COLORREF EditSkinTest::ScreenPixel(int x, int y) {
  // The right and bottom edges are exclusive, so adding 1 to each gives exactly one pixel.
  // CLR_INVALID marks a capture that returned nothing.
  const std::vector<COLORREF> one = CaptureScreen(RECT{x, y, x + 1, y + 1});
  return one.empty() ? CLR_INVALID : one[0];
}

COLORREF EditSkinTest::PixelInWindow(HWND window, int x, int y) {
  RECT rect{};
  GetWindowRect(window, &rect);
  // Counts from the window's outer corner, not its client area, so (0, y) lies on the left border.
  return ScreenPixel(rect.left + x, rect.top + y);
}

std::vector<COLORREF> EditSkinTest::CaptureScreen(const RECT& rect) {
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  // An empty or inverted rectangle gives no pixels instead of reaching the capture.
  if (width < 1 || height < 1) return {};
  WindowDcScope screen(nullptr);
  return CaptureDc(screen.Dc(), rect.left, rect.top, width, height).pixels;
}

COLORREF EditSkinTest::WaitForPixel(HWND window, int x, int y, COLORREF expected, int tolerance, DWORD timeout) {
  COLORREF last = CLR_INVALID;
  PumpUntil(
      [&] {
        // Kept outside the lambda so that the caller gets the last colour read even after a
        // timeout and can report it.
        last = PixelInWindow(window, x, y);
        return ChannelDistance(last, expected) <= tolerance;
      },
      timeout);
  return last;
}

bool EditSkinTest::WaitFor(const std::function<bool()>& condition, DWORD timeout) {
  return PumpUntil(condition, timeout);
}

void EditSkinTest::MoveMouseTo(int x, int y) {
  INPUT input = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y);
  SendInput(1, &input, sizeof input);
  // SendInput only queues the move, so the cursor is polled until it reaches the point, for at
  // most a second.
  WaitFor(
      [x, y] {
        POINT at{};
        GetCursorPos(&at);
        return at.x == x && at.y == y;
      },
      1000);
  PumpMessagesFor(10);
}

void EditSkinTest::PlayMouse(const std::vector<MouseStep>& steps) {
  // A second thread plays the person's hand, so that the window's thread can
  // sit in a modal loop (a scroll bar tracking the mouse) meanwhile.
  struct Play {
    static DWORD WINAPI Run(void* parameter) {
      for (const MouseStep& step : *static_cast<const std::vector<MouseStep>*>(parameter)) {
        INPUT input{};
        switch (step.kind) {
          case MouseStep::Move: input = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, step.x, step.y); break;
          // Button events carry no position: they act wherever the last Move left the cursor, and
          // the step's x and y are ignored.
          case MouseStep::Down: input = MouseInput(MOUSEEVENTF_LEFTDOWN); break;
          case MouseStep::Up: input = MouseInput(MOUSEEVENTF_LEFTUP); break;
        }
        SendInput(1, &input, sizeof input);
        Sleep(step.pauseAfter);
        if (step.then) step.then();
      }
      return 0;
    }
  };
  // The thread reads the caller's vector through this pointer, so the steps must stay alive until
  // it ends.
  HANDLE thread = CreateThread(nullptr, 0, &Play::Run, const_cast<std::vector<MouseStep>*>(&steps), 0, nullptr);
  if (thread == nullptr) return;
  // Polls with a zero timeout between messages. A plain blocking wait would stop this thread's
  // windows from handling the very input being played.
  PumpUntil([thread] { return WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }, 20000);
  WaitForSingleObject(thread, 20000);
  CloseHandle(thread);
  PumpMessagesFor(20);
}

void EditSkinTest::ClickAt(int x, int y) {
  PlayMouse({{MouseStep::Move, x, y, 40}, {MouseStep::Down, x, y, 60}, {MouseStep::Up, x, y, 40}});
}

void EditSkinTest::KeyTap(WORD vk, bool shift, bool ctrl) {
  std::vector<INPUT> inputs;
  // Modifiers go down before the key and come up after it in reverse order. Ctrl+V gives four
  // events: Ctrl down, V down, V up, Ctrl up. Sending them in one call keeps other input from
  // slipping in between.
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, false));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, false));
  inputs.push_back(KeyInput(vk, false));
  inputs.push_back(KeyInput(vk, true));
  if (shift) inputs.push_back(KeyInput(VK_SHIFT, true));
  if (ctrl) inputs.push_back(KeyInput(VK_CONTROL, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  PumpMessagesFor(5);
}

void EditSkinTest::TypeText(const std::string& ascii) {
  for (char c : ascii) {
    if (c == '\n') {
      KeyTap(VK_RETURN);
      continue;
    }
    // The low byte is the virtual key and the high byte the modifiers: 0x100 is Shift, 0x200 is
    // Ctrl. On a US layout 'H' gives 0x148, so key 0x48 with Shift. A character the layout cannot
    // type gives -1 and is skipped.
    const SHORT scan = VkKeyScanA(c);
    if (scan == -1) continue;
    KeyTap(static_cast<WORD>(scan & 0xFF), (scan & 0x100) != 0, (scan & 0x200) != 0);
  }
}

EditBoxSkin* EditSkinTest::EntryOf(HWND edit) {
  EditBoxSkin* entry = FindEditBoxSkin(edit);
  // An entry counts only if it belongs to this very window; otherwise the box is reported as
  // having none.
  return entry != nullptr && entry->hwnd == edit ? entry : nullptr;
}

SCROLLBARINFO EditSkinTest::BarInfo(HWND edit, bool horizontal) {
  SCROLLBARINFO info{};
  // GetScrollBarInfo fails unless the size is filled in first. The thumb positions it returns
  // count from the start of the bar, not from the screen.
  info.cbSize = sizeof info;
  GetScrollBarInfo(edit, horizontal ? OBJID_HSCROLL : OBJID_VSCROLL, &info);
  return info;
}

}  // namespace corvelle::test
