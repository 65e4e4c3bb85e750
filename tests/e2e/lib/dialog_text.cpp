// Prints the texts of the visible dialog boxes on the desktop (message boxes
// included), one line per static text, as "caption<TAB>text" in UTF-8, and one
// line per push button, as "caption<TAB>[button]<TAB>text<TAB>x y" with the
// button's centre on the screen, so that the end-to-end scripts can check what
// a box says and answer it with the mouse.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return std::string();
  std::string out(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], size, nullptr, nullptr);
  out.resize(static_cast<size_t>(size - 1));
  return out;
}

std::string TextOf(HWND window) {
  wchar_t text[1024] = {};
  GetWindowTextW(window, text, 1024);
  return Utf8(text);
}

BOOL CALLBACK PrintChild(HWND child, LPARAM caption) {
  wchar_t className[32] = {};
  GetClassNameW(child, className, 32);
  const std::string& title = *reinterpret_cast<const std::string*>(caption);
  const std::string text = TextOf(child);
  if (lstrcmpiW(className, L"Static") == 0) {
    if (!text.empty()) std::printf("%s\t%s\n", title.c_str(), text.c_str());
  } else if (lstrcmpiW(className, L"Button") == 0 && IsWindowVisible(child)) {
    RECT r{};
    GetWindowRect(child, &r);
    std::printf("%s\t[button]\t%s\t%ld %ld\n", title.c_str(), text.c_str(), (r.left + r.right) / 2,
                (r.top + r.bottom) / 2);
  }
  return TRUE;
}

BOOL CALLBACK PrintDialog(HWND window, LPARAM) {
  wchar_t className[32] = {};
  GetClassNameW(window, className, 32);
  if (!IsWindowVisible(window) || lstrcmpW(className, L"#32770") != 0) return TRUE;
  const std::string caption = TextOf(window);
  EnumChildWindows(window, PrintChild, reinterpret_cast<LPARAM>(&caption));
  return TRUE;
}

}  // namespace

int main() {
  EnumWindows(PrintDialog, 0);
  std::fflush(stdout);
  return 0;
}
