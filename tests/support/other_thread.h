// Runs a routine on a thread of its own, for tests of what one thread sees of
// another's work.
#pragma once

#include <windows.h>

namespace corvelle::test {

// What ExitCodeOnOtherThread gives when the thread did not start or end.
inline constexpr DWORD kNoThreadExit = 0xFFFFFFFF;

// Runs `routine(argument)` on a new thread, waits for it (5 s at most) and
// gives its exit code; kNoThreadExit when it could not be started or did not
// end in time.
inline DWORD ExitCodeOnOtherThread(LPTHREAD_START_ROUTINE routine, void* argument) {
  const HANDLE thread = CreateThread(nullptr, 0, routine, argument, 0, nullptr);
  if (thread == nullptr) return kNoThreadExit;
  DWORD code = kNoThreadExit;
  if (WaitForSingleObject(thread, 5000) != WAIT_OBJECT_0 || !GetExitCodeThread(thread, &code)) code = kNoThreadExit;
  CloseHandle(thread);
  return code;
}

}  // namespace corvelle::test
