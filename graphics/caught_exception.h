#pragma once
// No exception may leave a window or timer procedure: the system's frames in
// between cannot pass it on. Each such procedure catches everything at its
// boundary and records what it caught here, so that the fault shows in a
// debugger's output instead of vanishing.
#include <windows.h>

namespace corvelle {

// Call only inside a catch block: writes one line naming the procedure, the
// message and the exception (its what() for a std::exception) through
// OutputDebugStringA.
void RecordCaughtException(const char* procedure, UINT message) noexcept;

}  // namespace corvelle
