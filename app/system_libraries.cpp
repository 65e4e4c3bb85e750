#include "app/system_libraries.h"

#include <cwchar>
#include <string>

namespace corvelle {

namespace {

using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);

// Through GetProcAddress: a Windows 7 without KB2533623 lacks the export, and a
// normal import of it would stop the program from starting there.
SetDefaultDllDirectoriesFunction FindSetDefaultDllDirectories() noexcept {
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (kernel == nullptr) return nullptr;
  FARPROC found = GetProcAddress(kernel, "SetDefaultDllDirectories");
  return reinterpret_cast<SetDefaultDllDirectoriesFunction>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

bool RestrictDllSearchToSystemFolder() noexcept {
  SetDefaultDllDirectoriesFunction setDefault = FindSetDefaultDllDirectories();
  if (setDefault != nullptr && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) return true;
  SetDllDirectoryW(L"");
  return false;
}

UniqueModule LoadSystemLibrary(const wchar_t* fileName) noexcept {
  if (fileName == nullptr || *fileName == L'\0' || std::wcspbrk(fileName, L"\\/:") != nullptr) return {};
  wchar_t folder[MAX_PATH];
  UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  std::wstring path(folder, length);
  path += L'\\';
  path += fileName;
  // A full path; the DLL's own imports come from the system folder too. The
  // search flags exist where SetDefaultDllDirectories does (the same update);
  // older systems look for them in the DLL's folder first instead.
  DWORD flags =
      FindSetDefaultDllDirectories() != nullptr ? LOAD_LIBRARY_SEARCH_SYSTEM32 : LOAD_WITH_ALTERED_SEARCH_PATH;
  return UniqueModule(LoadLibraryExW(path.c_str(), nullptr, flags));
}

SystemLibraries::SystemLibraries() noexcept
    : gdiplus_(LoadSystemLibrary(L"gdiplus.dll")), comctl32_(LoadSystemLibrary(L"comctl32.dll")) {}

}  // namespace corvelle
