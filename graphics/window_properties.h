#pragma once
// Window properties, with the values this program has set or read kept in
// memory. Asking the window system for a property can be a round trip to its
// server, and the skins read the same few properties of the same windows
// hundreds of times a repaint. Every property this program sets or removes
// goes through here and on to the window at once, so a kept value is the
// window's own; a window that no longer exists has nothing kept.
#include <windows.h>

#include <cstddef>

namespace corvelle {

// GetPropA, SetPropA and RemovePropA through the kept values. Null windows
// and names give null and false.
HANDLE GetWindowProperty(HWND window, const char* name);
bool SetWindowProperty(HWND window, const char* name, HANDLE value);
HANDLE RemoveWindowProperty(HWND window, const char* name);

// Drops every value kept for the window and keeps none for it while it is
// being destroyed: Windows may give its handle to a new window afterwards,
// which must not find this one's values. Every window procedure that sets
// properties calls it at WM_NCDESTROY, after its own last use of them. The
// next value set on the handle (a new window's) is kept again.
void ForgetWindowProperties(HWND window);

// Windows with values kept (for tests).
std::size_t WindowsWithKeptProperties() noexcept;
// Values kept for the window (for tests).
std::size_t KeptPropertiesOf(HWND window) noexcept;

}  // namespace corvelle
