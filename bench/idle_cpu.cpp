// Idle CPU: the program is started as a user starts it, switched to the coupon
// page through its navigation bar, and then left alone (its 100 ms check keeps
// running). Prints the share of one core it used over 60 s (or the seconds
// given), from the process's own CPU time.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/bench_timing.h"

namespace {

// Launches the program from the folder above the bench, drives it by window messages and samples
// its CPU time around a long sleep. The windows are found by enumeration callbacks that receive a
// Search through the LPARAM, fill in its found field and return FALSE to stop at the first match.
// Main works in strict order: main window, navigation canvas, posted click, visible edit box as
// the sign that the page is up, settling pause, measurement. Once the process runs, each way out
// goes through Finish.
std::string DefaultProgramPath() {
  char path[MAX_PATH * 2] = {};
  GetModuleFileNameA(nullptr, path, sizeof(path));
  // C:\out\bench\idle.exe is cut to C:\out\bench, then to C:\out, which gives C:\out\Corvelle.exe.
  std::string folder(path);
  folder = folder.substr(0, folder.find_last_of("\\/"));  // …\bench
  folder = folder.substr(0, folder.find_last_of("\\/"));  // build folder
  return folder + "\\Corvelle.exe";
}

// found stays null when nothing matched; processId is read by FindMainWindow alone.
struct Search {
  DWORD processId = 0;
  HWND found = nullptr;
};

BOOL CALLBACK FindMainWindow(HWND window, LPARAM param) {
  auto* search = reinterpret_cast<Search*>(param);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != search->processId || !IsWindowVisible(window)) return TRUE;
  search->found = window;
  return FALSE;
}

// The navigation bar's canvas: the 452 × 85 child.
BOOL CALLBACK FindNavigationCanvas(HWND window, LPARAM param) {
  RECT rect{};
  GetWindowRect(window, &rect);
  if (rect.right - rect.left != 452 || rect.bottom - rect.top != 85) return TRUE;
  reinterpret_cast<Search*>(param)->found = window;
  return FALSE;
}

BOOL CALLBACK FindVisibleEdit(HWND window, LPARAM param) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof name);
  // IsWindowVisible also requires visible ancestors, so an edit box on a hidden page does not
  // match.
  if (lstrcmpiA(name, "Edit") != 0 || !IsWindowVisible(window)) return TRUE;
  reinterpret_cast<Search*>(param)->found = window;
  return FALSE;
}

double CpuSeconds(HANDLE process) {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user)) return -1;
  auto seconds = [](const FILETIME& t) {
    // FILETIME counts units of 100 ns, so 15,000,000 becomes 1.5 s.
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
  };
  return seconds(kernel) + seconds(user);
}

// Asks the window to close, waits up to 10 s, then ends the process by force. Both handles are
// closed here, so process times must be read earlier.
void Finish(PROCESS_INFORMATION& process, HWND window) {
  if (window != nullptr) PostMessageA(window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

}  // namespace

int main(int argc, char** argv) {
  // atoi gives 0 for text that is no number, which max raises to 1 second.
  const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 60;
  const std::string program = DefaultProgramPath();
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // The quotes keep a path with spaces together as one argument.
  std::string commandLine = "\"" + program + "\"";
  if (!CreateProcessA(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process)) {
    std::printf("idle cpu: program not started\n");
    return 1;
  }
  WaitForInputIdle(process.hProcess, 20000);
  Search main{process.dwProcessId, nullptr};
  // Polls for about 2 s at most: 200 tries, 10 ms apart.
  for (int i = 0; i < 200 && main.found == nullptr; ++i) {
    EnumWindows(FindMainWindow, reinterpret_cast<LPARAM>(&main));
    if (main.found == nullptr) Sleep(10);
  }
  Search canvas{};
  if (main.found != nullptr) EnumChildWindows(main.found, FindNavigationCanvas, reinterpret_cast<LPARAM>(&canvas));
  if (canvas.found == nullptr) {
    std::printf("idle cpu: no navigation bar\n");
    Finish(process, main.found);
    return 1;
  }
  // 进店发券, the second item (items are 85 wide with gaps of 5).
  const LPARAM at = MAKELPARAM(132, 42);
  // The second item starts at 85 + 5 = 90, so x = 132 is its middle (90 + 42), and y = 42 is half
  // the canvas height.
  PostMessageA(canvas.found, WM_MOUSEMOVE, 0, at);
  PostMessageA(canvas.found, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageA(canvas.found, WM_LBUTTONUP, 0, at);
  Search edit{};
  for (int i = 0; i < 500 && edit.found == nullptr; ++i) {
    EnumChildWindows(main.found, FindVisibleEdit, reinterpret_cast<LPARAM>(&edit));
    if (edit.found == nullptr) Sleep(10);
  }
  if (edit.found == nullptr) {
    std::printf("idle cpu: the coupon page did not come up\n");
    Finish(process, main.found);
    return 1;
  }
  Sleep(2000);  // the page switch and its fades end
  // The total includes start-up and the page switch, so only the difference between two readings
  // counts.
  const double cpuBefore = CpuSeconds(process.hProcess);
  const double wallBefore = corvelle::bench::NowMicroseconds();
  Sleep(static_cast<DWORD>(seconds) * 1000);
  const double cpuAfter = CpuSeconds(process.hProcess);
  // Uses the measured time, as Sleep may last longer than asked.
  const double wall = (corvelle::bench::NowMicroseconds() - wallBefore) / 1e6;
  Finish(process, main.found);
  if (cpuBefore < 0 || cpuAfter < 0) {
    std::printf("idle cpu: no process times\n");
    return 1;
  }
  // 0.3 s of CPU in 60 s gives 0.5 percent of one core; threads busy on several cores could exceed
  // 100.
  const double percent = 100.0 * (cpuAfter - cpuBefore) / wall;
  std::printf("idle cpu on the coupon page: %.3f s of CPU in %.1f s\n", cpuAfter - cpuBefore, wall);
  corvelle::bench::PrintGoal("idle CPU on the coupon page", percent, "%", 0.5, true);
  return 0;
}
