/*
 * Creates real popup windows, attaches hand-filled skin records to them and cleans both up after a
 * test. SetUp resets the engine's colours and backdrop; CreatePopup makes a tracked window, and
 * AddRecord fills a record, lets the test adjust it, adds it to the table and lays it out. The
 * window procedure answers WM_PAINT from the record's back buffer, and Shown reads the result from
 * the screen. TearDown removes a window's record before it destroys the window.
 */
#include "frame_paint_fixture.h"

#include <algorithm>
#include <cstdlib>

#include "graphics/gdi_handles.h"
#include "graphics/image.h"
#include "skin/frame_painter.h"

namespace corvelle::test {

namespace {

constexpr char kClassName[] = "CorvellePaintTestWindow";

// Shows what the painters left in the back buffer, as the engine's window
// procedure does once a window has been painted whole: the painters draw
// into the buffer and have the window repaint the part they changed.
LRESULT CALLBACK PaintTestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SkinnedWindow* record = SkinnedWindowOf(window);
  // Messages also arrive during creation, before AddRecord has run, and before a first paint has
  // made the back buffer; both cases get default handling.
  if (record == nullptr || !record->BackBuffer()) return DefWindowProcA(window, message, wParam, lParam);
  if (message == WM_ERASEBKGND) return 1;
  if (message != WM_PAINT) return DefWindowProcA(window, message, wParam, lParam);
  PaintScope paint(window);
  RECT area = paint.Paint().rcPaint;
  BlitBackBuffer(record, paint.Dc(), &area);
  return 0;
}

void RegisterTestClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = PaintTestWindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  // A class stays registered for the whole process, so later tests skip this. After a failure the
  // flag stays false and the next SetUp tries again.
  registered = RegisterClassExA(&wc) != 0;
}

}  // namespace

void FramePaintTest::SetUp() {
  SkinStartup();
  SkinEngineState& engine = SkinEngine();
  // Tests change these shared values, so they are set afresh. A COLORREF is 0x00BBGGRR: this
  // backdrop is red 0x33, green 0x79, blue 0xB5.
  engine.backdropColour = 0xB57933;
  engine.backdropImage.clear();
  engine.backdropMode = 0;
  engine.themeColour = 0xDDCA22;
  RegisterTestClass();
}

void FramePaintTest::TearDown() {
  for (auto it = windows_.rbegin(); it != windows_.rend(); ++it) {
    RemoveSkinnedWindow(SkinnedWindowOf(*it));
    if (IsWindow(*it)) DestroyWindow(*it);
  }
  windows_.clear();
}

HWND FramePaintTest::CreatePopup(int width, int height) {
  HWND window =
      CreateWindowExA(WS_EX_TOOLWINDOW, kClassName, "Corvelle 测试", WS_POPUP | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 40, 40,
                      width, height, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (window != nullptr) {
    windows_.push_back(window);
    ShowWindow(window, SW_SHOWNOACTIVATE);
    UpdateWindow(window);
  }
  return window;
}

HWND FramePaintTest::CreateChild(HWND parent, const char* className, DWORD style, int x, int y, int width, int height,
                                 DWORD exStyle) {
  return CreateWindowExA(exStyle, className, "", WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

// RDW_UPDATENOW without RDW_INVALIDATE paints just the area already marked invalid, so a painter
// that does not invalidate what it changed leaves the old pixels on the screen.
PixelGrid FramePaintTest::Shown(HWND window) {
  // The window's own paint only: children that paint themselves stay as they are.
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_NOCHILDREN);
  return CaptureClient(window);
}

StatusTextStyle FramePaintTest::GlowingStatusStyle(int fontSize) {
  StatusTextStyle style;
  style.glow = true;
  style.textColour = 0xFFFFFF;
  style.glowColour = 0xFF8800;
  style.fontSize = fontSize;
  return style;
}

SkinnedWindow& FramePaintTest::AddRecord(HWND window, const std::function<void(SkinnedWindow&)>& configure,
                                         std::vector<int> statusWidths) {
  auto record = std::make_unique<SkinnedWindow>(window);
  record->Title().SetHeight(80);
  CaptionButtonSet buttons;
  buttons.minimise = true;
  buttons.maximise = true;
  record->Caption().SetWanted(buttons);
  record->Caption().Build();
  record->Look().bodyColour = 0x00E080;
  record->Status().SetHeight(25);
  std::vector<StatusItem> items;
  for (int width : statusWidths) items.push_back(StatusItem{width, "就绪", {}, 0x000000});
  RECT area{};
  GetClientRect(window, &area);
  record->Status().Build(items, 3, area.right, area.bottom);
  // Runs after the defaults, so it can override them, and before the button widths are summed and
  // the layout is done.
  if (configure) configure(*record);

  int buttonsWidth = 0;
  for (const CaptionButton& button : record->Caption()) buttonsWidth += button.width;
  IntBox band = record->Caption().Band();
  // For three buttons this is their summed widths plus 3 - 1 + 3, that is plus 5.
  band.width = buttonsWidth + record->Caption().Count() - 1 + 3;
  record->Caption().SetBand(band);
  RECT client{};
  GetClientRect(window, &client);
  record->Repaint().SetPaintedSize(client.right, client.bottom);

  // The local pointer is empty after the move, so the layout calls below go through the pointer
  // the table returns.
  SkinnedWindow& added = *AddSkinnedWindow(std::move(record));
  LayoutCaptionButtons(&added);
  LayoutStatusBar(&added);
  return added;
}

}  // namespace corvelle::test
