/*
 * Drives skinned windows with real input and reads the outcome from the screen. SendInput feeds
 * the system's queue, so a click lands on whatever is under the pointer and a key goes to the
 * foreground window. Each input helper then pumps messages, which lets this thread's windows react
 * before the caller looks. Windows are built in order: an active top window, then its controls,
 * then SkinChildren to skin and paint them.
 */
#include "list_skin_fixture.h"

#include "skin/control_dispatch.h"
#include "support/message_pump.h"
#include "support/screen_pixels.h"
#include "support/synthetic_input.h"

namespace corvelle::test {

void ListSkinTest::MoveMouseTo(int x, int y) {
  INPUT move = MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y);
  SendInput(1, &move, sizeof move);
  // A cursor that has not arrived after a second is let through; the caller's own check then shows
  // it.
  PumpUntil(
      [x, y] {
        POINT at{};
        GetCursorPos(&at);
        return at.x == x && at.y == y;
      },
      1000);
  PumpMessagesFor(30);
}

void ListSkinTest::ClickAt(int x, int y) {
  MoveMouseTo(x, y);
  // Press and release go in one call, so no other input can fall between them.
  INPUT clicks[] = {MouseInput(MOUSEEVENTF_LEFTDOWN), MouseInput(MOUSEEVENTF_LEFTUP)};
  SendInput(2, clicks, sizeof(INPUT));
  PumpMessagesFor(50);
}

void ListSkinTest::KeyTap(WORD vk) {
  INPUT keys[] = {KeyInput(vk, false), KeyInput(vk, true)};
  SendInput(2, keys, sizeof(INPUT));
  PumpMessagesFor(50);
}

COLORREF ListSkinTest::WindowPixel(HWND window, int x, int y) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return ScreenPixel(rect.left + x, rect.top + y);
}

Pixels ListSkinTest::CaptureWindow(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return CaptureScreen(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

COLORREF ListSkinTest::WaitForWindowPixel(HWND window, int x, int y, COLORREF expected, int tolerance) {
  // On a timeout the caller gets the last colour read, so its failure shows what the screen held.
  COLORREF last = CLR_INVALID;
  PumpUntil(
      [&] {
        last = WindowPixel(window, x, y);
        return ChannelDistance(last, expected) <= tolerance;
      },
      3000);
  return last;
}

HWND ListSkinTest::CreateActiveWindow() {
  HWND top = CreateSkinnedWindow();
  Show(top);
  SetForegroundWindow(top);
  WaitFor([top] { return GetForegroundWindow() == top; });
  return top;
}

void ListSkinTest::SkinChildren(HWND top) {
  InstallControlSkins(RecordOf(top), top, InstallerSequence::Window);
  RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpMessagesFor(60);
}

const std::vector<std::string>& ListSkinTest::Items() {
  static const std::vector<std::string> items = {"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"};
  return items;
}

HWND ListSkinTest::CreateCombo(HWND parent, DWORD style, int x, int y, int width, int height, int selected) {
  HWND combo = CreateChild(parent, "ComboBox", "", style | WS_VSCROLL | WS_TABSTOP, x, y, width, height);
  if (combo == nullptr) return nullptr;
  for (const std::string& item : Items()) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  // The index counts in the control's order: 2 is Gamma, but Delta if the style has CBS_SORT. -1
  // selects nothing.
  SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  return combo;
}

HWND ListSkinTest::CreateListBox(HWND parent, DWORD style, DWORD exStyle, int x, int y, int width, int height,
                                 int items) {
  // LBS_NOINTEGRALHEIGHT keeps the height asked for; otherwise the box shrinks to whole items.
  HWND list =
      CreateChild(parent, "ListBox", "", style | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY, x, y, width, height, exStyle);
  if (list == nullptr) return nullptr;
  for (int i = 0; i < items; ++i) {
    const std::string text = "item " + std::to_string(i);
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  return list;
}

}  // namespace corvelle::test
