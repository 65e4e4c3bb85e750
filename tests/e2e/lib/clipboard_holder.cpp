// Holds the Windows clipboard open, as a clipboard manager does for a moment,
// until the file named on the command line exists (or a minute has passed).
// Prints "holding" once the clipboard is open, "busy" when it could not open it.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (window == nullptr || !OpenClipboard(window)) {
    std::printf("busy\n");
    return 1;
  }
  std::printf("holding\n");
  std::fflush(stdout);
  for (int i = 0; i < 1200 && GetFileAttributesA(argv[1]) == INVALID_FILE_ATTRIBUTES; ++i) Sleep(50);
  CloseClipboard();
  DestroyWindow(window);
  std::printf("released\n");
  return 0;
}
