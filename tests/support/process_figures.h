#pragma once
// Figures of a running program that the soaks, the start-up tests and the
// start-up benchmark read. Header-only: the benchmarks use it without the
// test support library.
#include <windows.h>

namespace corvelle::test {

// Committed private memory of the process's own address space, walked with
// VirtualQueryEx. The system's private-bytes counter is not used: under Wine it
// is the host process's anonymous resident memory, which for the 32-bit build
// (run through a user-mode emulator) also counts the emulator's own code cache.
inline SIZE_T PrivateBytesOf(HANDLE process) {
  SYSTEM_INFO system{};
  GetSystemInfo(&system);
  SIZE_T total = 0;
  auto* at = static_cast<const char*>(system.lpMinimumApplicationAddress);
  const auto* end = static_cast<const char*>(system.lpMaximumApplicationAddress);
  MEMORY_BASIC_INFORMATION region{};
  while (at < end && VirtualQueryEx(process, at, &region, sizeof(region)) == sizeof(region)) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) total += region.RegionSize;
    at = static_cast<const char*>(region.BaseAddress) + region.RegionSize;
  }
  return total;
}

inline BOOL CALLBACK CountOneWindow(HWND, LPARAM counted) {
  ++*reinterpret_cast<int*>(counted);
  return TRUE;
}

// Every window below `window`, at any depth.
inline int DescendantWindowCount(HWND window) {
  int count = 0;
  EnumChildWindows(window, CountOneWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

}  // namespace corvelle::test
