// A visible skinned top-level window laid out like the main window's title
// area (navigation canvas, logo canvas, a tab control below them) for the
// widget tests, and pixel read-back from surfaces and the screen.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <vector>

#include "skin/skin_state.h"
#include "support/pixels.h"

namespace corvelle {
class NavigationBar;  // widgets/navigation_bar.h
}

namespace corvelle::test {

// Windows of this thread, top-level or below, that lead to a widget.
int WindowsLeadingToWidgets();

// A picture of one colour, as PNG bytes.
std::vector<unsigned char> SolidPicture(int width, int height, std::uint32_t argb);

class SkinnedHostTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 856;
  static constexpr int kHeight = 645;

  void SetUp() override;
  void TearDown() override;

  // A child of the skinned window that paints itself grey (a bare canvas).
  HWND CreateCanvas(int x, int y, int width, int height, HWND parent = nullptr);
  // A tab control with `pages` tabs; page children are made by the test.
  HWND CreateTab(int x, int y, int width, int height, int pages);
  // A child that paints itself one colour.
  HWND CreateSolidChild(HWND parent, COLORREF colour, int x, int y, int width, int height);
  // Paints the skinned window and then all its children, now.
  void RedrawAll();
  // The skinned window's back buffer pixel under a point of `child`'s client area.
  COLORREF BackdropUnder(HWND child, int x, int y);
  // The skinned window's back buffer under the whole client area of `child`.
  Pixels BackdropBehind(HWND child);
  // Attaches `bar` to `canvas` as the program does (white text, one selection,
  // horizontal, square items of `itemSize`) with the program's four items;
  // each is added selected, or only the first with `selectFirstOnly`.
  static void AttachProgramItems(NavigationBar& bar, HWND canvas, int itemSize, bool selectFirstOnly = false);

  HWND host_ = nullptr;
  SkinnedWindow* record_ = nullptr;
};

}  // namespace corvelle::test
