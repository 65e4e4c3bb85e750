// Ending the program. Each case runs in a child process: this test program
// started again with only the child test and a mode flag. The child starts the
// program, ends it and, from an exit handler that runs after the program's own
// exit routine, reports what is left; the parent checks the exit code and the
// report.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/gui_layer.h"
#include "app/navigation.h"
#include "app/startup.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "skin/skin_state.h"
#include "support/message_box_answerer.h"
#include "support/message_pump.h"

namespace corvelle::test {
namespace {

constexpr char kModeFlag[] = "--corvelle-exit-child=";
constexpr DWORD kChildTimeout = 60000;

// The child's mode from the command line; empty in the ordinary test run.
std::string ChildMode() {
  const char* line = GetCommandLineA();
  const char* found = line != nullptr ? std::strstr(line, kModeFlag) : nullptr;
  if (found == nullptr) return {};
  found += std::strlen(kModeFlag);
  return std::string(found, std::strcspn(found, " \t\""));
}

// Kernel handles (pipe ends, process and thread) of the child.
struct KernelHandleTraits {
  using Handle = HANDLE;
  static void Free(HANDLE handle) noexcept { CloseHandle(handle); }
};
using KernelHandle = UniqueHandle<KernelHandleTraits>;

struct ChildResult {
  DWORD exitCode = 0xFFFFFFFF;
  std::string output;  // standard output and error together
  bool finished = false;
};

// Runs this program as the child in `mode` and collects its output.
ChildResult RunChild(const std::string& mode) {
  ChildResult result;
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string command = std::string("\"") + exe +
                        "\" --gtest_filter=ExitChild.DISABLED_EndsTheProgram --gtest_also_run_disabled_tests " +
                        kModeFlag + mode;

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return result;
  KernelHandle reader(readEnd);
  KernelHandle writer(writeEnd);
  SetHandleInformation(reader.get(), HANDLE_FLAG_INHERIT, 0);

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writer.get();
  startup.hStdError = writer.get();
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    return result;
  }
  KernelHandle processHandle(process.hProcess);
  KernelHandle threadHandle(process.hThread);
  writer.reset();  // the pipe ends when the child's copies close

  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(reader.get(), buffer, sizeof buffer, &read, nullptr) && read > 0) result.output.append(buffer, read);
  result.finished = WaitForSingleObject(processHandle.get(), kChildTimeout) == WAIT_OBJECT_0;
  if (!result.finished) TerminateProcess(processHandle.get(), 99);
  GetExitCodeProcess(processHandle.get(), &result.exitCode);
  return result;
}

// What the child watches: its main window's drawing surface.
HDC g_backBuffer = nullptr;
HWND g_mainWindow = nullptr;

// Registered before the program registers its exit routine, so it runs after
// it (and after the statics made since are gone).
void ReportWhatIsLeft() {
  std::printf("left after exit: surfaces %d, records %d, back buffer %s, window %s\n",
              static_cast<int>(MemorySurfaceCount()), SkinTableSize(),
              GetObjectType(g_backBuffer) == 0 ? "released" : "kept", IsWindow(g_mainWindow) ? "kept" : "gone");
  std::fflush(stdout);
}

TEST(ExitChild, DISABLED_EndsTheProgram) {
  const std::string mode = ChildMode();
  ASSERT_FALSE(mode.empty()) << "runs only as the child of the Exit tests";
  ASSERT_EQ(0, std::atexit(ReportWhatIsLeft));
  // This process is meant to end: the call is reported, then ends it for real.
  CurrentShellActions().endProgram = [](int exitCode) {
    std::printf("EndProgram(%d)\n", exitCode);
    std::fflush(stdout);
    std::exit(exitCode);
  };
  g_mainWindow = StartCorvelle();
  ASSERT_NE(nullptr, g_mainWindow);
  ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(g_mainWindow) != FALSE; }, 5000));
  PumpMessagesFor(100);
  const SkinRecord* record = SkinRecordOfWindow(g_mainWindow);
  ASSERT_NE(nullptr, record);
  g_backBuffer = record->backBuffer.Get();
  ASSERT_NE(nullptr, g_backBuffer);
  OnNavigationItemClicked(2);

  if (mode == "yes") {
    MessageBoxAnswerer answer(IDYES);
    OnNavigationItemClicked(kExitItem);
    ADD_FAILURE() << "the program went on after 是 (answered: " << answer.answered() << ")";
  } else if (mode == "exit") {
    // Ending the process the plain way, every window still up.
    EndProgram(0);
  } else {
    ADD_FAILURE() << "unknown mode " << mode;
  }
}

TEST(Exit, AnswerYesEndsTheProcessWithCodeZeroAndReleasesEverything) {
  struct Case {
    const char* mode;
    const char* left;
  } cases[] = {
      {"yes", "left after exit: surfaces 0, records 0, back buffer released, window gone"},
      // Without the windows torn down first, the exit routine still finds every
      // table it uses alive.
      {"exit", "left after exit: surfaces 0, records 0, back buffer released, window kept"},
  };
  for (const Case& c : cases) {
    const ChildResult child = RunChild(c.mode);
    ASSERT_TRUE(child.finished) << c.mode << ": the child did not end\n" << child.output;
    EXPECT_EQ(0u, child.exitCode) << c.mode << "\n" << child.output;
    EXPECT_NE(std::string::npos, child.output.find("EndProgram(0)")) << c.mode << "\n" << child.output;
    EXPECT_NE(std::string::npos, child.output.find(c.left)) << c.mode << "\n" << child.output;
    EXPECT_EQ(std::string::npos, child.output.find("[  FAILED  ]")) << c.mode << "\n" << child.output;
    EXPECT_EQ(std::string::npos, child.output.find("Unhandled")) << c.mode << "\n" << child.output;
  }
}

}  // namespace
}  // namespace corvelle::test
