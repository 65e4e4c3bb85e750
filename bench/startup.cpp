// Start-up time: from process creation to the first complete paint of the main
// window, taken as the moment the new process first waits for input (its queue
// is empty, so the first WM_PAINT has been handled). Prints the median.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string DefaultProgramPath() {
  char path[MAX_PATH * 2] = {};
  GetModuleFileNameA(nullptr, path, sizeof(path));
  std::string folder(path);
  folder = folder.substr(0, folder.find_last_of("\\/"));  // …\bench
  folder = folder.substr(0, folder.find_last_of("\\/"));  // build folder
  return folder + "\\Corvelle.exe";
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

double Milliseconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// One start; returns milliseconds, or a negative value on failure.
double MeasureOnce(const std::string& program) {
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
  MeasureOnce(program);  // warm the file cache and the loader
  std::vector<double> times;
  for (int i = 0; i < runs; ++i) {
    const double ms = MeasureOnce(program);
    if (ms < 0) {
      std::printf("startup: run %d failed\n", i + 1);
      return 1;
    }
    times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  std::printf("startup: process start to first complete paint, median of %d runs: %.1f ms (min %.1f, max %.1f)\n", runs,
              times[times.size() / 2], times.front(), times.back());
  return 0;
}
