#pragma once
// Window properties by name, for the values this program keeps on windows for
// other code to read. Null windows and names give null and false.
#include <windows.h>

namespace corvelle {

HANDLE GetWindowProperty(HWND window, const char* name);
bool SetWindowProperty(HWND window, const char* name, HANDLE value);
HANDLE RemoveWindowProperty(HWND window, const char* name);

}  // namespace corvelle
