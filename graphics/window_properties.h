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

// Windows with values kept (for tests).
std::size_t WindowsWithKeptProperties() noexcept;

}  // namespace corvelle
