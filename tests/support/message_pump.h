#pragma once
#include <windows.h>
#include <functional>

namespace corvelle::test {

// Dispatches messages of this thread for the given time.
void PumpMessagesFor(DWORD milliseconds);

// Dispatches messages until the condition holds or the time is up; returns the condition.
bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMilliseconds);

}  // namespace corvelle::test
