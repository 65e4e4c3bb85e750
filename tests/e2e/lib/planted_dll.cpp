// Stands in for a DLL that someone planted next to an exe: loading it leaves an
// empty mark file beside it ("<its path>.mark"). Built once under each system
// DLL's name, it exports the functions that unprotected_probe imports from it.
#include <windows.h>

namespace {

void LeaveMark(HINSTANCE instance) {
  wchar_t path[MAX_PATH + 8];
  DWORD length = GetModuleFileNameW(instance, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  lstrcatW(path, L".mark");
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) LeaveMark(instance);
  return TRUE;
}

// Calls fail: the planted DLL only has to load.
#ifdef PLANTED_GDIPLUS
extern "C" __declspec(dllexport) int WINAPI GdiplusStartup(void*, const void*, void*) { return 1; }
extern "C" __declspec(dllexport) void WINAPI GdiplusShutdown(ULONG_PTR) {}
#else
extern "C" __declspec(dllexport) BOOL WINAPI InitCommonControlsEx(const void*) { return FALSE; }
#endif
