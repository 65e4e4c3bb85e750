/*
 * Collects debug output by posing as a debugger inside the process. The constructor sets up a list
 * and a vectored exception handler, the handler appends one entry per exception it accepts, and
 * Lines hands out a copy. List and handler are globals shared by the whole process, so only one
 * recorder may live at a time.
 */
#include "support/debug_output_recorder.h"

#include <windows.h>

namespace corvelle::test {
namespace {

#ifndef DBG_PRINTEXCEPTION_C
#define DBG_PRINTEXCEPTION_C 0x40010006
#endif

SRWLOCK g_lock = SRWLOCK_INIT;

class Locked {
 public:
  Locked() { AcquireSRWLockExclusive(&g_lock); }
  ~Locked() { ReleaseSRWLockExclusive(&g_lock); }
  Locked(const Locked&) = delete;
  Locked& operator=(const Locked&) = delete;
};
std::vector<std::string>* g_lines = nullptr;
PVOID g_handler = nullptr;

// OutputDebugStringA raises DBG_PRINTEXCEPTION_C with the text's length and
// address; a handler that continues the execution counts as the debugger.
LONG CALLBACK OnDebugPrint(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD* record = info->ExceptionRecord;
  if (record->ExceptionCode != DBG_PRINTEXCEPTION_C || record->NumberParameters < 2) return EXCEPTION_CONTINUE_SEARCH;
  const auto* text = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
  const auto length = static_cast<std::size_t>(record->ExceptionInformation[0]);
  Locked lock;
  if (g_lines == nullptr || text == nullptr) return EXCEPTION_CONTINUE_SEARCH;
  // The length includes the terminator: "abc" arrives with length 4, and the loop below strips the
  // zero.
  std::string line(text, length);
  while (!line.empty() && line.back() == '\0') line.pop_back();
  g_lines->push_back(line);
  return EXCEPTION_CONTINUE_EXECUTION;
}

}  // namespace

DebugOutputRecorder::DebugOutputRecorder() {
  Locked lock;
  g_lines = new std::vector<std::string>();
  g_handler = AddVectoredExceptionHandler(1, OnDebugPrint);
}

DebugOutputRecorder::~DebugOutputRecorder() {
  // Goes before the list is freed; a handler call still waiting for the lock then finds a null
  // list and passes the exception on.
  RemoveVectoredExceptionHandler(g_handler);
  Locked lock;
  delete g_lines;
  g_lines = nullptr;
  g_handler = nullptr;
}

std::vector<std::string> DebugOutputRecorder::Lines() const {
  Locked lock;
  return g_lines != nullptr ? *g_lines : std::vector<std::string>();
}

}  // namespace corvelle::test
