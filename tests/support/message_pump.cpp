/*
 * Waits in rounds: dispatch all that is queued, test the condition, then sleep until new input or
 * 5 ms have passed.
 */
#include "support/message_pump.h"

namespace corvelle::test {

static void DispatchPending() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

void PumpMessagesFor(DWORD milliseconds) {
  PumpUntil([] { return false; }, milliseconds);
}

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMilliseconds) {
  const DWORD start = GetTickCount();
  for (;;) {
    DispatchPending();
    if (condition()) return true;
    // The unsigned difference survives a wrap of the tick count. A timeout of 0 still empties the
    // queue once.
    if (GetTickCount() - start >= timeoutMilliseconds) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

}  // namespace corvelle::test
