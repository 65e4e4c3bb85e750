#pragma once
// Cases that must run in a process of their own (ending the program, tearing
// down the main window): this test program started again with only the child
// test and a mode flag.
#include <windows.h>

#include <string>

namespace corvelle::test {

struct ChildResult {
  DWORD exitCode = 0xFFFFFFFF;
  std::string output;  // standard output and error together
  bool finished = false;
};

// Runs `test` (a DISABLED_ test of this program) alone in a child process,
// which sees `mode` through ChildMode(); waits at most a minute.
ChildResult RunChildTest(const std::string& test, const std::string& mode);

// The child's mode; empty in the ordinary test run.
std::string ChildMode();

}  // namespace corvelle::test
