// A skinned top-level window on the screen for the control-skin tests, plain
// child windows to skin, and pixel read-back from the screen and from memory
// surfaces.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "skin/skin_state.h"
#include "support/pixels.h"

namespace corvelle::test {

// Pixels of `grid` within `tolerance` of `colour`.
int CountNear(const Pixels& grid, COLORREF colour, int tolerance);
// Rows of `grid` holding at least one pixel farther than `tolerance` from `background`.
std::vector<bool> InkRows(const Pixels& grid, COLORREF background, int tolerance);
// Separate runs of ink rows.
int InkBands(const std::vector<bool>& rows);

// The first of a few common font families the image library finds.
std::string InstalledFamily();

class ControlSkinTest : public ::testing::Test {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  static constexpr COLORREF kBody = 0x00E080;
  static constexpr COLORREF kTint = 0xFAF4E7;
  // What the test children paint for themselves.
  static constexpr COLORREF kUnskinned = 0xFF00FF;

 protected:
  void SetUp() override;
  void TearDown() override;

  // A skinned top-level window (title 25, body colour kBody), shown and painted.
  HWND CreateSkinnedWindow(int width = kWidth, int height = kHeight);
  // Shows the window and lets everything paint.
  static void Show(HWND window);
  // A hidden top-level window no skin knows.
  HWND CreatePlainWindow();
  // A child whose own painting fills it with kUnskinned.
  HWND CreateBox(HWND parent, int x, int y, int width, int height, DWORD exStyle = 0);
  HWND CreateChild(HWND parent, const char* className, const char* text, DWORD style, int x, int y, int width,
                   int height, DWORD exStyle = 0);
  // The record of the skinned top-level window `window` lies in (or is).
  SkinnedWindow& RecordOf(HWND window);

  // Repaints everything pending now.
  static void Flush(HWND window);
  // Pumps messages until the condition holds (or two seconds pass).
  static bool WaitFor(const std::function<bool()>& condition);
  // The back buffer's pixel behind point (x, y) of `control`.
  COLORREF BackdropAt(HWND control, int x, int y);
  // The composition image's pixel at point (x, y) of `control`.
  COLORREF CompositionAt(HWND control, int x, int y);
  // The screen's pixel at point (x, y) of `control`'s client area.
  static COLORREF ScreenAt(HWND control, int x, int y);

 private:
  std::vector<HWND> windows_;
};

}  // namespace corvelle::test
