#pragma once
// The clipboard's text, as tests put it there and read it back.
#include <windows.h>

#include <string>

namespace corvelle::test {

// Replaces the clipboard's content with `text` (CF_TEXT), opened for `owner`;
// false when the clipboard could not be opened or filled.
bool PutOnClipboard(const std::string& text, HWND owner = nullptr);

// The clipboard's CF_TEXT; "<clipboard busy>" when it cannot be opened.
std::string ClipboardText();

}  // namespace corvelle::test
