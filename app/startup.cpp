#include "app/startup.h"

#include <float.h>

#include <cstdlib>
#include <vector>

#include "app/command_line.h"
#include "app/gallery_window.h"
#include "app/gui_layer.h"
#include "app/layout.h"
#include "app/marketing_code_hint.h"
#include "app/navigation.h"
#include "app/run_log.h"
#include "app/shop_code.h"
#include "app/startup_widgets.h"
#include "app/system_libraries.h"
#include "controls/control_skins.h"
#include "graphics/drawing_primitives.h"
#include "skin/skin_state.h"
#include "skin/skin_window_setup.h"
#include "widgets/widget_hooks.h"

namespace corvelle {
namespace {

// The status bar's items, filled by the window-created handler. Never
// destroyed, like every table the exit routine may reach.
std::vector<StatusItem>& StatusItems() {
  static std::vector<StatusItem>* const items = new std::vector<StatusItem>();
  return *items;
}

// The run-log lock is made before the widgets and released after them. The status table gets its
// three empty items here, before a window can read it.
void CreateProgramData() {
  CreateRunLogLock();
  CreateStartupWidgets();
  StatusItems().assign(3, StatusItem{0, {}, {}, 0});
}

void ReleaseProgramData() {
  ReleaseMarketingCodeHint();
  ReleaseStartupWidgets();
  ReleaseSkinnedWindows();
  ReleaseRunLogLock();
  // Last: everything above may have handed surfaces back for reuse.
  ReleaseSurfacePool();
}

void FillStatusItems() {
  std::vector<StatusItem>& items = StatusItems();
  // Starts from blank items on each call; the third one stays empty with width 0.
  items.assign(3, StatusItem{0, {}, {}, 0});
  items[0].width = -1;
  items[0].text = "版本号：V2.0";
  items[1].width = -1;
  items[1].text = "Corvelle 工作室  版权所有";
}

GuiHandlers MainWindowHandlers() {
  GuiHandlers handlers;
  handlers.clicks = {
      {"按钮3", MakeShopCode},
      {"按钮6", CopyShopCode},
      {"按钮1", MakeProcessingCode},
      {"按钮14", OpenHelpFile},
      {"按钮8", OpenSellerMarketingPage},
  };
  handlers.timers = {{"时钟1", CheckMarketingCode}};
  handlers.edits = {{kMarketingCodeBox, OnMarketingCodeEdited}};
  handlers.windowCreated = OnMainWindowCreated;
  handlers.laterPagesCreated = OnLaterPagesCreated;
  for (int item = 1; item <= kExitItem; ++item) {
    // Captures item by value, because the handler runs after the loop variable is gone. Item 3
    // gives the key '0' + 3 = '3'; the sum is a digit only up to item 9.
    handlers.ctrlKeys[static_cast<char>('0' + item)] = [item] { ClickNavigationItem(item); };
  }
  return handlers;
}

}  // namespace

void SkinMainWindow(HWND window, const std::vector<StatusItem>& statusItems) {
  SkinWindowOptions options;
  options.titleHeight = 80;
  options.framed = true;
  options.resizable = true;
  options.helpButton = false;
  options.menuButton = true;
  options.showTitle = true;
  options.colourBelowTitle = false;
  options.statusHeight = 25;
  options.statusItems = statusItems;
  options.bodyColour = 0x00E080;
  SkinWindow(window, options);
}

void SetMainWindowLook(HWND window) {
  SkinBackgroundOptions background;
  background.backdropColour = 0xB57933;
  SetSkinBackground(background);

  SetCloseAnimation(window, 4);

  StatusBarStyleOptions status;
  status.useInverse = false;
  status.glow = true;
  status.textColour = 0xFFFFFF;
  status.glowColour = 0xFF8800;
  status.font = "宋体";
  status.fontSize = 15;
  SetStatusBarStyle(window, status);
}

// The order matters: the status items are filled before the skin takes them, and the click
// callback is connected last, so selections made while the bar is being filled cannot reach it.
void OnMainWindowCreated() {
  HWND window = WindowHandle("");
  SetTimerPeriod("时钟1", 100);
  FillStatusItems();
  SkinMainWindow(window, StatusItems());
  AttachLogoPanel();
  SetMainWindowLook(window);
  AttachNavigationAndPages();
  SkinMainWindowControls(ControlsMade::AtStart);
  ConnectNavigation();
}

// The coupon, help and account pages: made when first needed, so that
// start-up does not wait for them.
void OnLaterPagesCreated() {
  PrepareRunLog();
  SkinMainWindowControls(ControlsMade::Later);
  PrepareMarketingCodeHint();
}

void EndCorvelle(int exitCode) {
  // The windows go first, while everything their procedures use still exists:
  // std::exit destroys the statics made after the exit routine was registered
  // before it runs that routine.
  if (HWND window = WindowHandle("")) DestroyWindow(window);
  // Skinned windows of their own (message boxes) go as well.
  for (int left = SkinnedWindowCount(); left > 0; --left) {
    const HWND window = OldestSkinnedWindow();
    if (window == nullptr || !IsWindow(window)) break;
    DestroyWindow(window);
  }
  EndProgram(exitCode);
}

bool StartProgram(GdiplusStartupCall startGdiplus) {
  static bool prepared = false;
  if (!prepared) {
    // Set before the work below, so a later call goes straight to SkinStartup, whose result is
    // what the caller gets.
    prepared = true;
    _fpreset();
    CreateProgramData();
    static bool exitRoutineRegistered = false;
    if (!exitRoutineRegistered) exitRoutineRegistered = std::atexit(ReleaseProgramData) == 0;
    RegisterControlSkins();
    RegisterWidgetHooks();
  }
  return SkinStartup(startGdiplus);
}

// A value outside the enum gets the window text too, so the result is never null.
const wchar_t* StartupFailureText(StartupFailure failure) {
  switch (failure) {
    case StartupFailure::kImageLibraryMissing: return L"Corvelle 无法启动：系统文件夹中的图像库 gdiplus.dll 无法载入。";
    case StartupFailure::kCommonControlsMissing:
      return L"Corvelle 无法启动：系统文件夹中的通用控件库 comctl32.dll 无法载入。";
    case StartupFailure::kImageLibraryNotStarted: return L"Corvelle 无法启动：图像库 GDI+（gdiplus.dll）未能启动。";
    case StartupFailure::kWindowNotCreated:
    default: return L"Corvelle 无法启动：主窗口未能创建。";
  }
}

// The wide message box keeps the Chinese text independent of the system code page; only the
// caption is converted from that code page.
int ReportStartupFailure(StartupFailure failure) {
  wchar_t caption[32] = {};
  MultiByteToWideChar(CP_ACP, 0, kProgramName, -1, caption, 32);
  MessageBoxW(nullptr, StartupFailureText(failure), caption, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  return kStartupFailedExitCode;
}

int RunCorvelle(const char* commandLine, GdiplusStartupCall startGdiplus) {
  // First, before any call into a delay-imported DLL (system_libraries.h).
  RestrictDllSearchToSystemFolder();
  // Held until the program returns; the delay-load helper finds them loaded.
  SystemLibraries libraries;
  // Both checks come before StartProgram, so a DLL that cannot be loaded ends in a message instead
  // of a failed delay-load at its first use.
  if (!libraries.ImageLibraryLoaded()) return ReportStartupFailure(StartupFailure::kImageLibraryMissing);
  if (!libraries.CommonControlsLoaded()) return ReportStartupFailure(StartupFailure::kCommonControlsMissing);
  if (!StartProgram(startGdiplus)) return ReportStartupFailure(StartupFailure::kImageLibraryNotStarted);
  const bool gallery = StartWindowFor(commandLine) == StartWindow::Gallery;
  // Both starters call StartProgram again, which by now only repeats SkinStartup. A null from
  // either is reported as a window failure, whichever step caused it.
  if ((gallery ? StartGallery() : StartCorvelle()) == nullptr) {
    return ReportStartupFailure(StartupFailure::kWindowNotCreated);
  }
  return RunMessageLoop();
}

HWND StartCorvelle() {
  if (!StartProgram()) return nullptr;
  return LoadMainWindow(MainWindowLayout(), MainWindowHandlers());
}

HWND StartGallery() {
  if (!StartProgram()) return nullptr;
  return OpenGallery(GalleryClose::EndsProgram);
}

}  // namespace corvelle
