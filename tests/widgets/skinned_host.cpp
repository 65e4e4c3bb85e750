#include "skinned_host.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdlib>

#include "graphics/assets.h"
#include "graphics/gdi_handles.h"
#include "graphics/image.h"
#include "skin/skin_window_setup.h"
#include "support/message_pump.h"
#include "widgets/navigation_bar.h"
#include "widgets/widget_base.h"

namespace corvelle::test {

namespace {

constexpr char kHostClass[] = "CorvelleWidgetHost";
constexpr char kCanvasClass[] = "CorvelleWidgetCanvas";
constexpr char kSolidClass[] = "CorvelleWidgetSolid";
constexpr char kSolidColour[] = "CorvelleTestColour";
constexpr COLORREF kCanvasGrey = 0x808080;

void FillClient(HWND window, COLORREF colour) {
  PaintScope paint(window);
  RECT client{};
  GetClientRect(window, &client);
  UniqueBrush brush(CreateSolidBrush(colour));
  FillRect(paint.Dc(), &client, brush.get());
}

LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

LRESULT CALLBACK CanvasProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: FillClient(window, kCanvasGrey); return 0;
    // Claiming the background as erased leaves WM_PAINT as the one place that draws, so no erase
    // shows before the fill.
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

LRESULT CALLBACK SolidProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      // The property holds the colour value itself in place of a handle. While it is not set,
      // GetPropA returns null and the window paints black.
      FillClient(window, static_cast<COLORREF>(reinterpret_cast<UINT_PTR>(GetPropA(window, kSolidColour))));
      return 0;
    case WM_ERASEBKGND: return 1;
    // A window's properties have to be removed before it is gone. The break still passes the
    // message on to DefWindowProcA.
    case WM_NCDESTROY: RemovePropA(window, kSolidColour); break;
    default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterClasses() {
  // Window classes last as long as the process, while SetUp runs for each test, so only the first
  // call registers them.
  static bool registered = false;
  if (registered) return;
  // Makes the tab control class available, which CreateTab needs.
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  const struct {
    const char* name;
    WNDPROC proc;
  } classes[] = {{kHostClass, HostProc}, {kCanvasClass, CanvasProc}, {kSolidClass, SolidProc}};
  for (const auto& c : classes) {
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    // Without this style a second quick click arrives as another plain button press, not as a
    // double click.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = c.proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    wc.lpszClassName = c.name;
    RegisterClassExA(&wc);
  }
  registered = true;
}

BOOL CALLBACK CountWidgetWindow(HWND window, LPARAM count) {
  if (WidgetInstanceForWindow(window) != nullptr) ++*reinterpret_cast<int*>(count);
  return TRUE;
}

// EnumChildWindows visits descendants at every depth but not the window it starts from, so the
// top-level window is counted separately.
BOOL CALLBACK CountWidgetWindowsFrom(HWND topLevel, LPARAM count) {
  CountWidgetWindow(topLevel, count);
  EnumChildWindows(topLevel, CountWidgetWindow, count);
  return TRUE;
}

}  // namespace

int WindowsLeadingToWidgets() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), CountWidgetWindowsFrom, reinterpret_cast<LPARAM>(&count));
  return count;
}

// Returns an empty vector when the bitmap cannot be created.
std::vector<unsigned char> SolidPicture(int width, int height, std::uint32_t argb) {
  Bitmap bitmap;
  if (!bitmap.CreateEmpty(width, height)) return {};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, argb);
  }
  return bitmap.EncodeToBytes(kPngFormat);
}

void SkinnedHostTest::SetUp() {
  SkinStartup();
  SkinEngineState& engine = SkinEngine();
  engine.backdropColour = 0xB57933;
  engine.backdropImage.clear();
  engine.backdropMode = 0;
  RegisterClasses();
  // The real pointer stays off the window unless a test moves it there.
  SetCursorPos(5, 5);
  host_ = CreateWindowExA(WS_EX_TOOLWINDOW, kHostClass, "Corvelle 部件测试",
                          WS_POPUP | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN, 30, 30, kWidth, kHeight,
                          nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, host_) << "error " << GetLastError();
  SkinWindowOptions options;
  options.titleHeight = 80;
  options.statusHeight = 25;
  options.bodyColour = 0x00E080;
  options.menuButton = true;
  SkinWindow(host_, options);
  record_ = SkinnedWindowOf(host_);
  ASSERT_NE(record_, nullptr);
  ShowWindow(host_, SW_SHOWNOACTIVATE);
  RedrawAll();
}

void SkinnedHostTest::TearDown() {
  // The host may never have been created, or the test may have destroyed it already.
  if (host_ != nullptr && IsWindow(host_)) DestroyWindow(host_);
  host_ = nullptr;
  PumpMessagesFor(0);
  // Every widget of the test has detached, through its window's destruction
  // or its own.
  EXPECT_EQ(0, WindowsLeadingToWidgets());
}

HWND SkinnedHostTest::CreateCanvas(int x, int y, int width, int height, HWND parent) {
  return CreateWindowExA(0, kCanvasClass, "", WS_CHILD | WS_VISIBLE, x, y, width, height,
                         parent != nullptr ? parent : host_, nullptr, GetModuleHandleA(nullptr), nullptr);
}

HWND SkinnedHostTest::CreateTab(int x, int y, int width, int height, int pages) {
  HWND tab = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y, width, height, host_,
                             nullptr, GetModuleHandleA(nullptr), nullptr);
  for (int i = 0; i < pages; ++i) {
    char title[] = "page 0";
    // Index 5 is the digit: i = 0 gives "page 1" and i = 2 gives "page 3". One character is enough
    // for up to nine tabs.
    title[5] = static_cast<char>('1' + i);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = title;
    SendMessageA(tab, TCM_INSERTITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
  return tab;
}

HWND SkinnedHostTest::CreateSolidChild(HWND parent, COLORREF colour, int x, int y, int width, int height) {
  HWND child = CreateWindowExA(0, kSolidClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, x, y, width, height, parent,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
  SetPropA(child, kSolidColour, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(colour)));
  // The property can only be set once the window exists and is already visible, so a repaint is
  // requested to show the colour.
  InvalidateRect(child, nullptr, FALSE);
  return child;
}

void SkinnedHostTest::RedrawAll() {
  RedrawWindow(host_, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpMessagesFor(0);
}

COLORREF SkinnedHostTest::BackdropUnder(HWND child, int x, int y) {
  SkinnedWindow* record = record_;
  POINT point{x, y};
  ClientToScreen(child, &point);
  RECT window{};
  GetWindowRect(host_, &window);
  return CaptureDc(record->BackBuffer().Dc(), point.x - window.left, point.y - window.top, 1, 1).At(0, 0);
}

Pixels SkinnedHostTest::BackdropBehind(HWND child) {
  SkinnedWindow* record = record_;
  RECT client{};
  GetClientRect(child, &client);
  POINT origin{0, 0};
  ClientToScreen(child, &origin);
  RECT window{};
  GetWindowRect(host_, &window);
  return CaptureDc(record->BackBuffer().Dc(), origin.x - window.left, origin.y - window.top, client.right,
                   client.bottom);
}

// A failed ASSERT leaves only this helper; the calling test carries on unless it checks for the
// failure.
void SkinnedHostTest::AttachProgramItems(NavigationBar& bar, HWND canvas, int itemSize, bool selectFirstOnly) {
  NavAttachOptions options;
  options.textColour = 0xFFFFFF;
  options.singleSelection = 1;
  options.orientation = 0;
  ASSERT_GT(bar.Attach(canvas, itemSize, itemSize, options), 0);
  const ByteView icons[] = {assets::NavIconFeed(), assets::NavIconUser(), assets::NavIconInfo(), assets::NavIconExit()};
  // Titles and icons are paired by index, so both arrays and the loop bound must change together.
  const char* titles[] = {"欢迎页", "进店发券", "使用帮助", "退出系统"};
  for (int i = 0; i < 4; ++i) {
    NavItemOptions item;
    item.image = ByteSpan(icons[i]).ToVector();
    item.title = titles[i];
    item.style = 0;
    // The condition groups as (!selectFirstOnly || i == 0). With selectFirstOnly the four items
    // get 1, 0, 0, 0; otherwise each gets 1.
    item.select = !selectFirstOnly || i == 0 ? 1 : 0;
    ASSERT_EQ(1, bar.AddItem(item));
  }
}

}  // namespace corvelle::test
