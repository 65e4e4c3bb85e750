#include "child_process.h"

#include <cstring>

#include "graphics/gdi_handles.h"

namespace corvelle::test {
namespace {

constexpr char kModeFlag[] = "--corvelle-child-mode=";
constexpr DWORD kChildTimeout = 60000;

// Kernel handles (pipe ends, process and thread) of the child.
struct KernelHandleTraits {
  using Handle = HANDLE;
  static void Free(HANDLE handle) noexcept { CloseHandle(handle); }
};
using KernelHandle = UniqueHandle<KernelHandleTraits>;

}  // namespace

std::string ChildMode() {
  const char* line = GetCommandLineA();
  const char* found = line != nullptr ? std::strstr(line, kModeFlag) : nullptr;
  if (found == nullptr) return {};
  found += std::strlen(kModeFlag);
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

}  // namespace corvelle::test
