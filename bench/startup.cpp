// Start-up time: from process creation to the first complete paint of the main
// window, taken as the moment the new process first waits for input (its queue
// is empty, so the first WM_PAINT has been handled). The program and a minimal
// one-window program are started in turn the same way; prints both medians and
// their ratio, and the program's private memory at its first complete paint and
// one second later.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_timing.h"
#include "tests/support/process_figures.h"

namespace {

std::string BenchFolder() {
  char path[MAX_PATH * 2] = {};
  GetModuleFileNameA(nullptr, path, sizeof(path));
  const std::string file(path);
  return file.substr(0, file.find_last_of("\\/"));  // …\bench
}

std::string DefaultProgramPath() {
  const std::string bench = BenchFolder();
  return bench.substr(0, bench.find_last_of("\\/")) + "\\Corvelle.exe";  // the build folder
}

std::string MinimalProgramPath() { return BenchFolder() + "\\minimal_window.exe"; }

double MedianOf(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

struct FoundWindow {
  DWORD processId;
  HWND hwnd;
};

BOOL CALLBACK FindProcessWindow(HWND hwnd, LPARAM param) {
  auto* found = reinterpret_cast<FoundWindow*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(hwnd, &owner);
  if (owner == found->processId && IsWindowVisible(hwnd)) {
    found->hwnd = hwnd;
    return FALSE;
  }
  return TRUE;
}

// Private memory at the first complete paint, and after the program has had
// time for what follows it.
struct Memory {
  SIZE_T painted = 0;
  SIZE_T settled = 0;
};
constexpr DWORD kSettleMilliseconds = 1000;

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// One start; returns milliseconds, or a negative value on failure.
double MeasureOnce(const std::string& program, Memory* memory = nullptr) {
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  std::string commandLine = "\"" + program + "\"";
  LARGE_INTEGER start, painted;
  QueryPerformanceCounter(&start);
  if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return -1;
  double result = -1;
  if (WaitForInputIdle(process.hProcess, 20000) == 0) {
    QueryPerformanceCounter(&painted);
    result = Milliseconds(start, painted);
    if (memory != nullptr) {
      memory->painted = corvelle::test::PrivateBytesOf(process.hProcess);
      Sleep(kSettleMilliseconds);
      memory->settled = corvelle::test::PrivateBytesOf(process.hProcess);
    }
  }
  FoundWindow found{process.dwProcessId, nullptr};
  for (int i = 0; i < 200 && !found.hwnd; ++i) {
    EnumWindows(FindProcessWindow, reinterpret_cast<LPARAM>(&found));
    if (!found.hwnd) Sleep(10);
  }
  if (found.hwnd) PostMessageA(found.hwnd, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return found.hwnd ? result : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string program = argc > 1 ? argv[1] : DefaultProgramPath();
  const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 9;
  const std::string minimal = MinimalProgramPath();
  // Warm the file cache and the loader for both.
  MeasureOnce(program);
  MeasureOnce(minimal);
  std::vector<double> times;
  std::vector<double> minimalTimes;
  for (int i = 0; i < runs; ++i) {
    const double ms = MeasureOnce(program);
    const double minimalMs = MeasureOnce(minimal);
    if (ms < 0 || minimalMs < 0) {
      std::printf("startup: run %d failed (%s)\n", i + 1, ms < 0 ? "program" : "minimal program");
      return 1;
    }
    times.push_back(ms);
    minimalTimes.push_back(minimalMs);
  }
  Memory memory;
  Memory minimalMemory;
  MeasureOnce(program, &memory);
  MeasureOnce(minimal, &minimalMemory);
  const double median = MedianOf(times);
  const double minimalMedian = MedianOf(minimalTimes);
  std::printf("startup: process start to first complete paint, medians of %d runs each, started in turn\n", runs);
  std::printf("  Corvelle.exe        %7.1f ms (min %.1f, max %.1f)\n", median,
              *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
  std::printf("  minimal_window.exe  %7.1f ms (min %.1f, max %.1f)\n", minimalMedian,
              *std::min_element(minimalTimes.begin(), minimalTimes.end()),
              *std::max_element(minimalTimes.begin(), minimalTimes.end()));
  corvelle::bench::PrintGoal("start-up vs minimal program", median / minimalMedian, "x", 1.5);
  std::printf("  private memory at the first paint: Corvelle.exe %lu KB, minimal_window.exe %lu KB\n",
              static_cast<unsigned long>(memory.painted / 1024),
              static_cast<unsigned long>(minimalMemory.painted / 1024));
  std::printf("  private memory %lu ms later: Corvelle.exe %lu KB, minimal_window.exe %lu KB\n",
              static_cast<unsigned long>(kSettleMilliseconds), static_cast<unsigned long>(memory.settled / 1024),
              static_cast<unsigned long>(minimalMemory.settled / 1024));
  return 0;
}
