// The control case of the safe-loading test: an exe that imports the image
// library and the common controls the normal way, so that the loader looks for
// them in the exe's folder first. Under the same conditions as the program it
// must pick up the planted DLLs, or the test could not fail.
#include <windows.h>
#include <commctrl.h>
#include <gdiplus.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok) Gdiplus::GdiplusShutdown(token);
  return 0;
}
