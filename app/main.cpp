#include <windows.h>

#include "app/gui_layer.h"
#include "app/startup.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (!corvelle::StartCorvelle()) return 1;
  return corvelle::RunMessageLoop();
}
