#pragma once
#include <windows.h>

#include <string>

namespace corvelle::test {

// Answers the next modal dialog box (message box) this thread shows by pressing
// the given button, and records what the box said. Use it before the call that
// shows the box; the box's own modal loop runs the watcher's timer.
class MessageBoxAnswerer {
 public:
  explicit MessageBoxAnswerer(int buttonId);
  ~MessageBoxAnswerer();
  MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
  MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

  bool answered() const;
  const std::string& text() const;     // the message text
  const std::string& caption() const;  // the box's title
  HWND owner() const;
};

}  // namespace corvelle::test
