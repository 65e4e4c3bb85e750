#pragma once
// The clipboard's text, as tests put it there and read it back.
#include <windows.h>

#include <string>
#include <vector>

namespace corvelle::test {

// Replaces the clipboard's content with `text` (CF_TEXT), opened for `owner`;
// false when the clipboard could not be opened or filled.
bool PutOnClipboard(const std::string& text, HWND owner = nullptr);

// The clipboard's CF_TEXT; "<clipboard busy>" when it cannot be opened.
// The clipboard's text in the given format (CF_TEXT or CF_OEMTEXT), "" when it
// has none, "<clipboard busy>" when it cannot be opened.
std::string ClipboardText(UINT format = CF_TEXT);

// The same for CF_UNICODETEXT.
std::wstring ClipboardUnicodeText();

// The formats on the clipboard, in the order they were put there.
std::vector<UINT> ClipboardFormats();

}  // namespace corvelle::test
