// A top-level window that writes down what its children tell it (commands,
// notifications, scroll messages), for comparing a skinned control with an
// unskinned twin message for message.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace corvelle::test {

class NotificationLog {
 public:
  // A hidden popup of the given size whose procedure writes here; the caller
  // destroys it before the log goes.
  HWND CreateParent(int width, int height);

  // One line per message, in the order they came: "command 101/0",
  // "notify -722 from 1 pos 5 delta 1", "vscroll 4 pos 6" ...
  const std::vector<std::string>& Lines() const { return lines_; }
  void Clear() { lines_.clear(); }
  // Lines holding `text`.
  int Count(const std::string& text) const;

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  void Note(UINT message, WPARAM wParam, LPARAM lParam);

  std::vector<std::string> lines_;
};

}  // namespace corvelle::test
