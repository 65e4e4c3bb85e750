/*
 * Fills and reads the system clipboard for tests; each function opens it and closes it again
 * before returning. Text is copied out while its memory is locked, so callers get strings of their
 * own. When the clipboard cannot be opened, the text readers return a marker and the format list
 * stays empty.
 */
#include "support/clipboard.h"

#include <cstring>

namespace corvelle::test {

bool PutOnClipboard(const std::string& text, HWND owner) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  bool placed = false;
  // SetClipboardData needs movable memory; the extra byte holds the terminator, which CF_TEXT
  // requires.
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
    if (char* chars = static_cast<char*>(GlobalLock(memory))) {
      std::memcpy(chars, text.c_str(), text.size() + 1);
      GlobalUnlock(memory);
      placed = SetClipboardData(CF_TEXT, memory) != nullptr;
    }
    if (!placed) GlobalFree(memory);  // the clipboard took it otherwise
  }
  CloseClipboard();
  return placed;
}

std::string ClipboardText(UINT format) {
  std::string text;
  if (!OpenClipboard(nullptr)) return "<clipboard busy>";
  if (HANDLE data = GetClipboardData(format)) {
    if (const char* chars = static_cast<const char*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

std::wstring ClipboardUnicodeText() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return L"<clipboard busy>";
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const wchar_t* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

std::vector<UINT> ClipboardFormats() {
  std::vector<UINT> formats;
  if (!OpenClipboard(nullptr)) return formats;
  // Starts at 0 and ends when 0 comes back; formats the system can convert to are listed too.
  for (UINT format = EnumClipboardFormats(0); format != 0; format = EnumClipboardFormats(format)) {
    formats.push_back(format);
  }
  CloseClipboard();
  return formats;
}

}  // namespace corvelle::test
