#include <windows.h>

#include "app/command_line.h"
#include "app/gui_layer.h"
#include "app/startup.h"
#include "app/system_libraries.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  // First, before any call into a delay-imported DLL (system_libraries.h).
  corvelle::RestrictDllSearchToSystemFolder();
  corvelle::SystemLibraries libraries;
  if (!libraries.Loaded()) return 1;
  const bool gallery = corvelle::StartWindowFor(commandLine) == corvelle::StartWindow::Gallery;
  if (!(gallery ? corvelle::StartGallery() : corvelle::StartCorvelle())) return 1;
  return corvelle::RunMessageLoop();
}
