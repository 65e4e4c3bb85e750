// Loading the delay-imported system DLLs from the system folder only.
#include "app/system_libraries.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cwchar>
#include <cwctype>
#include <string>

namespace corvelle::test {
namespace {

// For failure messages; the names are ASCII.
std::string Narrow(const wchar_t* text) { return text ? std::string(text, text + std::wcslen(text)) : "null"; }

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// Ends with a backslash so that a file name can be appended directly; GetSystemDirectoryW adds
// none itself unless the folder is a drive's root.
std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH];
  UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  return Lower(std::wstring(folder, length)) + L"\\";
}

// Lower-cased like SystemFolder(), because Windows may report the same path in different case and
// the test compares the strings exactly.
std::wstring ModulePath(HMODULE module) {
  wchar_t path[MAX_PATH];
  DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
  return Lower(std::wstring(path, length));
}

TEST(SystemLibraries, BothDllsComeFromTheSystemFolder) {
  for (const wchar_t* name : {L"gdiplus.dll", L"comctl32.dll"}) {
    UniqueModule module = LoadSystemLibrary(name);
    ASSERT_TRUE(module) << "could not load " << Narrow(name);
    EXPECT_EQ(SystemFolder() + Lower(name), ModulePath(module.get()));
  }
  EXPECT_TRUE(SystemLibraries().Loaded());
}

// The row c:gdiplus.dll has no slash and still names a place, relative to the current folder of
// drive C, so a check for slashes alone would let it through. The last row is a plain name that
// fails because there is no such file.
TEST(SystemLibraries, NamesWithAPathOrOfNoSystemDllLoadNothing) {
  const wchar_t* const cases[] = {
      nullptr,
      L"",
      L"..\\gdiplus.dll",
      L".\\gdiplus.dll",
      L"sub/gdiplus.dll",
      L"C:\\windows\\system32\\gdiplus.dll",
      L"c:gdiplus.dll",
      L"no_such_library_anywhere.dll",
  };
  for (const wchar_t* name : cases) {
    EXPECT_FALSE(LoadSystemLibrary(name)) << Narrow(name);
  }
}

}  // namespace
}  // namespace corvelle::test
