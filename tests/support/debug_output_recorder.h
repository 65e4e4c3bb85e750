#pragma once
// Records what this process writes with OutputDebugString while the recorder
// lives, as a debugger would see it, without a debugger: the lines are taken
// from the exception OutputDebugString raises for one.
#include <string>
#include <vector>

namespace corvelle::test {

class DebugOutputRecorder {
 public:
  DebugOutputRecorder();
  ~DebugOutputRecorder();
  DebugOutputRecorder(const DebugOutputRecorder&) = delete;
  DebugOutputRecorder& operator=(const DebugOutputRecorder&) = delete;

  // Everything written so far, one entry per call.
  std::vector<std::string> Lines() const;
};

}  // namespace corvelle::test
