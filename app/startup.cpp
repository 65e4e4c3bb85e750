#include "app/startup.h"

#include <float.h>

#include <cstdlib>

#include "app/gui_layer.h"
#include "app/layout.h"
#include "app/navigation.h"
#include "app/run_log.h"
#include "app/shop_code.h"

namespace corvelle {
namespace {

void CreateProgramData() { CreateRunLogLock(); }

void ReleaseProgramData() { ReleaseRunLogLock(); }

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
  handlers.windowCreated = OnMainWindowCreated;
  return handlers;
}

}  // namespace

void OnMainWindowCreated() { SetTimerPeriod("时钟1", 100); }

HWND StartCorvelle() {
  _fpreset();
  CreateProgramData();
  static bool exitRoutineRegistered = false;
  if (!exitRoutineRegistered) exitRoutineRegistered = std::atexit(ReleaseProgramData) == 0;
  return LoadMainWindow(MainWindowLayout(), MainWindowHandlers());
}

}  // namespace corvelle
