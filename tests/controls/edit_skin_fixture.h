// Real skinned windows with edit boxes for the edit-box and scroll-bar overlay
// tests: windows shown on the test display, input sent through the system's
// input queue, and the pixels read back from the screen.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/edit_skin.h"
#include "skin/skin_state.h"
#include "support/pixels.h"

namespace corvelle::test {

class EditSkinTest : public ::testing::Test {
 public:
  static constexpr COLORREF kBackdrop = 0x604020;  // dark blue behind everything

  // Input through the system's queue.
  static void MoveMouseTo(int x, int y);
  struct MouseStep {
    enum Kind { Move, Down, Up } kind;
    int x;
    int y;
    DWORD pauseAfter;              // milliseconds
    std::function<void()> then{};  // run on the input thread after the pause
  };
  // Plays the steps from another thread while this one pumps messages.
  static void PlayMouse(const std::vector<MouseStep>& steps);
  static void ClickAt(int x, int y);
  static void KeyTap(WORD vk, bool shift = false, bool ctrl = false);
  static void TypeText(const std::string& ascii);

 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;
  void SetUp() override;
  void TearDown() override;

  // A hidden top-level popup (not skinned yet).
  HWND CreateTopWindow(int width = kWidth, int height = kHeight);
  // A plain child window (no skin of its own), optionally with a border.
  HWND CreatePanel(HWND parent, int x, int y, int w, int h, DWORD extraStyle = 0);
  HWND CreateEdit(HWND parent, DWORD style, DWORD exStyle, int x, int y, int w, int h, const char* text = "");
  // Skins the window (its direct children go through the installers).
  SkinnedWindow* Skin(HWND top);
  // Shows the window in front, with the keyboard, and waits until it is painted.
  void Show(HWND top);

  // Screen pixels.
  static COLORREF ScreenPixel(int x, int y);
  static COLORREF PixelInWindow(HWND window, int x, int y);  // window coordinates
  static std::vector<COLORREF> CaptureScreen(const RECT& rect);
  // Pumps until the pixel is within `tolerance` of `expected`; returns the last read.
  static COLORREF WaitForPixel(HWND window, int x, int y, COLORREF expected, int tolerance, DWORD timeout = 3000);
  static bool WaitFor(const std::function<bool()>& condition, DWORD timeout = 3000);

  static EditBoxSkin* EntryOf(HWND edit);
  static SCROLLBARINFO BarInfo(HWND edit, bool horizontal = false);

 private:
  std::vector<HWND> windows_;
};

}  // namespace corvelle::test
