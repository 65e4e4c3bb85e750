#pragma once
// The program is one exe started from wherever it was saved (a downloads
// folder, say). Windows looks for a DLL that is not a KnownDLL in the exe's
// folder first, so a DLL planted there would run inside the program. The image
// library and the common controls are therefore delay-imported and loaded here,
// from the system folder only, before anything calls them.
#include <windows.h>

#include "graphics/gdi_handles.h"

namespace corvelle {

struct ModuleTraits {
  using Handle = HMODULE;
  static void Free(HMODULE handle) noexcept { FreeLibrary(handle); }
};
using UniqueModule = UniqueHandle<ModuleTraits>;

// Makes the system folder the only place that LoadLibrary searches by default
// (SetDefaultDllDirectories, Windows 7 with KB2533623 and later). Returns false
// where that is missing; the current folder is then at least taken out.
bool RestrictDllSearchToSystemFolder() noexcept;

// Loads a DLL by its file name ("gdiplus.dll") from the system folder. Empty
// for a null or empty name, a name with a path, or a DLL the folder lacks.
UniqueModule LoadSystemLibrary(const wchar_t* fileName) noexcept;

// The delay-imported system DLLs, loaded from the system folder and held while
// the object lives; the delay-load helper finds them already loaded by name.
class SystemLibraries {
 public:
  SystemLibraries() noexcept;
  bool Loaded() const noexcept { return ImageLibraryLoaded() && CommonControlsLoaded(); }
  bool ImageLibraryLoaded() const noexcept { return static_cast<bool>(gdiplus_); }
  bool CommonControlsLoaded() const noexcept { return static_cast<bool>(comctl32_); }

 private:
  UniqueModule gdiplus_;
  UniqueModule comctl32_;
};

}  // namespace corvelle
