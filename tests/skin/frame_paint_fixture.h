// Real windows with hand-filled skin records for the painter tests, and
// pixel read-back from memory surfaces and from the screen.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "graphics/drawing_primitives.h"
#include "skin/skin_state.h"

#include "support/pixels.h"
#include "support/solid_png.h"

namespace corvelle::test {

using PixelGrid = Pixels;

class FramePaintTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 856;
  static constexpr int kHeight = 645;

  void SetUp() override;
  void TearDown() override;

  // A visible popup (no system frame) whose client area is width × height.
  HWND CreatePopup(int width = kWidth, int height = kHeight);
  HWND CreateChild(HWND parent, const char* className, DWORD style, int x, int y, int width, int height,
                   DWORD exStyle = 0);

  // A record as skinning the main window makes it: title 80, minimise,
  // maximise and close buttons, a 25-pixel status bar with the given item
  // widths; `configure` adjusts it before it joins the table and is laid out.
  SkinnedWindow& AddRecord(HWND window, const std::function<void(SkinnedWindow&)>& configure = {},
                           std::vector<int> statusWidths = {-1});

  // The main window's status text: white with an orange glow, `fontSize` pixels.
  static StatusTextStyle GlowingStatusStyle(int fontSize = 15);

  // The window's client area on the screen once its due paint has run: a
  // painter that changes part of the frame asks the window to repaint it.
  static PixelGrid Shown(HWND window);

 private:
  std::vector<HWND> windows_;
};

}  // namespace corvelle::test
