// Skinned windows with combo boxes and list-type controls for the combo-box
// and list-control skin tests: real input through the system's queue and
// pixels read back from the screen.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "control_skin_fixture.h"

namespace corvelle::test {

class ListSkinTest : public ControlSkinTest {
 public:
  static constexpr COLORREF kWhite = 0xFFFFFF;
  static constexpr COLORREF kTheme = 0xDDCA22;
  static constexpr int kTolerance = 3;

  static void MoveMouseTo(int x, int y);
  static void ClickAt(int x, int y);
  static void KeyTap(WORD vk);
  // Moves the mouse out of the way (below the test window).
  static void ParkMouse() { MoveMouseTo(20, 900); }

  // The screen's pixel at window coordinates (x, y) of `window`.
  static COLORREF WindowPixel(HWND window, int x, int y);
  // The screen's pixels of the whole window rectangle.
  static Pixels CaptureWindow(HWND window);
  // Pumps until the window pixel is within `tolerance` of `expected`; returns the last read.
  static COLORREF WaitForWindowPixel(HWND window, int x, int y, COLORREF expected, int tolerance = kTolerance);

 protected:
  // A skinned, shown, active window whose children are added afterwards.
  HWND CreateActiveWindow();
  // Hands the window's direct children to their skins, as the engine does.
  void SkinChildren(HWND top);
  HWND CreateCombo(HWND parent, DWORD style, int x, int y, int width, int height, int selected);
  HWND CreateListBox(HWND parent, DWORD style, DWORD exStyle, int x, int y, int width, int height, int items);

  static const std::vector<std::string>& Items();
};

}  // namespace corvelle::test
