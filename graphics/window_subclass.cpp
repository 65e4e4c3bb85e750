/*
 * Puts a window procedure in front of another and passes messages down to the one it replaced.
 * InstallWindowProc can save the replaced procedure in a window property, where
 * CallSavedWindowProc looks it up for each message. RestoreWindowProc undoes the installation and
 * removes that property.
 */
#include "graphics/window_subclass.h"

#include "graphics/window_properties.h"

namespace corvelle {

WNDPROC InstallWindowProc(HWND window, WNDPROC procedure, const char* savedProperty) {
  if (window == nullptr || procedure == nullptr || !IsWindow(window)) return nullptr;
  // Zero is also a valid old value only when the call failed, which the last error tells apart.
  SetLastError(0);
  const LONG_PTR previous = SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
  if (previous == 0 && GetLastError() != 0) return nullptr;
  // Goes through SetWindowProperty so that the kept values match the window and later lookups per
  // message can be answered from memory.
  if (savedProperty != nullptr) SetWindowProperty(window, savedProperty, reinterpret_cast<HANDLE>(previous));
  return reinterpret_cast<WNDPROC>(previous);
}

bool RestoreWindowProc(HWND window, WNDPROC installed, WNDPROC previous, const char* savedProperty) {
  if (window == nullptr || !IsWindow(window)) return false;
  // The property goes even if the procedure is not put back below. Since `previous` is passed by
  // value, a caller may read it from this same property in the call.
  if (savedProperty != nullptr) RemoveWindowProperty(window, savedProperty);
  if (previous == nullptr) return false;
  const LONG_PTR current = GetWindowLongPtrA(window, GWLP_WNDPROC);
  // A null `installed` skips this check and puts `previous` back whatever procedure is current.
  if (installed != nullptr && current != reinterpret_cast<LONG_PTR>(installed)) return false;
  SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
  return true;
}

WNDPROC SavedWindowProc(HWND window, const char* savedProperty) {
  if (window == nullptr || savedProperty == nullptr) return nullptr;
  return reinterpret_cast<WNDPROC>(GetWindowProperty(window, savedProperty));
}

LRESULT CallPreviousWindowProc(WNDPROC previous, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // CallWindowProcA needs a real procedure, so a missing one falls back to the system's default
  // handling.
  if (previous == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  return CallWindowProcA(previous, window, message, wParam, lParam);
}

LRESULT CallSavedWindowProc(HWND window, const char* savedProperty, WNDPROC self, UINT message, WPARAM wParam,
                            LPARAM lParam) {
  WNDPROC previous = SavedWindowProc(window, savedProperty);
  if (previous == self) previous = nullptr;
  return CallPreviousWindowProc(previous, window, message, wParam, lParam);
}

}  // namespace corvelle
