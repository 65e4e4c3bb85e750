/*
 * Starts this test program again for one test and collects what it prints through a pipe.
 * RunChildTest puts the mode on the child's command line, where ChildMode finds it. The parent
 * then alternates between emptying the pipe and short waits, until the child ends or its time is
 * up.
 */
#include "child_process.h"

#include <cstring>

#include "graphics/gdi_handles.h"

namespace corvelle::test {
namespace {

constexpr char kModeFlag[] = "--corvelle-child-mode=";
constexpr DWORD kChildTimeout = 60000;

// Appends what the pipe holds now, without waiting for more.
void ReadAvailable(HANDLE pipe, std::string& output) {
  char buffer[4096];
  DWORD available = 0;
  // Peeking first keeps ReadFile from blocking; a failed peek, as on a closed pipe, ends the loop
  // too. With 10000 bytes waiting, the reads take 4096, 4096 and 1808.
  while (PeekNamedPipe(pipe, nullptr, 0, nullptr, &available, nullptr) && available > 0) {
    DWORD read = 0;
    if (!ReadFile(pipe, buffer, available < sizeof buffer ? available : sizeof buffer, &read, nullptr) || read == 0)
      break;
    output.append(buffer, read);
  }
}

}  // namespace

std::string ChildMode() {
  const char* line = GetCommandLineA();
  const char* found = line != nullptr ? std::strstr(line, kModeFlag) : nullptr;
  if (found == nullptr) return {};
  found += std::strlen(kModeFlag);
  // The mode ends at the first blank or quote, so it must contain neither:
  // "--corvelle-child-mode=yes" gives "yes".
  return std::string(found, std::strcspn(found, " \t\""));
}

ChildResult RunChildTest(const std::string& test, const std::string& mode) {
  ChildResult result;
  char exe[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string command =
      std::string("\"") + exe + "\" --gtest_filter=" + test + " --gtest_also_run_disabled_tests " + kModeFlag + mode;

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd = nullptr;
  HANDLE writeEnd = nullptr;
  // If the pipe or the process cannot be made, the result keeps its defaults: not finished, no
  // output.
  if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0)) return result;
  UniqueKernelHandle reader(readEnd);
  UniqueKernelHandle writer(writeEnd);
  // Only the write end may pass to the child; the read end stays with the parent.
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
  UniqueKernelHandle processHandle(process.hProcess);
  UniqueKernelHandle threadHandle(process.hThread);
  writer.reset();  // the pipe ends when the child's copies close

  // Read while waiting: a child that hangs (or stops in a crash) must not hold the parent.
  const DWORD start = GetTickCount();
  for (;;) {
    // Emptying the pipe on every pass matters, because a child writing to a full pipe would block
    // and never end.
    ReadAvailable(reader.get(), result.output);
    if (WaitForSingleObject(processHandle.get(), 50) == WAIT_OBJECT_0) {
      result.finished = true;
      break;
    }
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x100 is 512
    // ms.
    if (GetTickCount() - start > kChildTimeout) {
      // finished stays false here, which is how the caller tells a timeout from a normal end.
      TerminateProcess(processHandle.get(), 99);
      break;
    }
  }
  // Picks up what the child wrote between the last read and its end.
  ReadAvailable(reader.get(), result.output);
  GetExitCodeProcess(processHandle.get(), &result.exitCode);
  return result;
}

}  // namespace corvelle::test
