#include <windows.h>

#include "app/command_line.h"
#include "app/gui_layer.h"
#include "app/startup.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  const bool gallery = corvelle::StartWindowFor(commandLine) == corvelle::StartWindow::Gallery;
  if (!(gallery ? corvelle::StartGallery() : corvelle::StartCorvelle())) return 1;
  return corvelle::RunMessageLoop();
}
