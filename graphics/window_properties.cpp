#include "graphics/window_properties.h"

namespace corvelle {

HANDLE GetWindowProperty(HWND window, const char* name) {
  if (window == nullptr || name == nullptr) return nullptr;
  return GetPropA(window, name);
}

bool SetWindowProperty(HWND window, const char* name, HANDLE value) {
  if (window == nullptr || name == nullptr) return false;
  return SetPropA(window, name, value) != FALSE;
}

HANDLE RemoveWindowProperty(HWND window, const char* name) {
  if (window == nullptr || name == nullptr) return nullptr;
  return RemovePropA(window, name);
}

}  // namespace corvelle
