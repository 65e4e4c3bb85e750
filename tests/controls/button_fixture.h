// Buttons hosted in a real skinned top-level window: the window is skinned
// through the program's own set-up (so the control skins' installers run and
// the buttons' background comes from the window's real back buffer), and what
// the buttons show is read back from the screen and from the window's
// surfaces.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controls/button_skin.h"
#include "graphics/gdi_handles.h"
#include "skin/skin_state.h"
#include "support/pixels.h"
#include "support/solid_png.h"

namespace corvelle::test {

// 0x00BBGGRR pixels of a rectangle, row by row.
using PixelGrid = Pixels;

class ButtonTest : public ::testing::Test {
 protected:
  static constexpr int kWindowWidth = 480;
  static constexpr int kWindowHeight = 320;
  static constexpr COLORREF kBodyColour = 0x00E080;

  void SetUp() override;
  void TearDown() override;

  // A visible, not yet skinned popup; its children are created next, then Skin().
  HWND CreateHost(int width = kWindowWidth, int height = kWindowHeight);
  // A child button (visible) with a 20-pixel bold caption font.
  HWND CreateButton(HWND parent, const char* text, DWORD style, int x, int y, int width, int height);
  // Skins the host as the program skins its main window, shows and paints it.
  SkinnedWindow& Skin(HWND host);

  // The button's picture on the screen, in the window's back buffer (the
  // drawn backdrop under it) and in the composition image.
  PixelGrid Screen(HWND button);
  PixelGrid BackBuffer(HWND button);
  PixelGrid Composition(HWND button);
  // Repaints the button through the system (WM_PAINT -> WM_DRAWITEM) now.
  static void Redraw(HWND button);

  static void SendMouse(HWND hwnd, UINT message, int x, int y, WPARAM keys = 0);
  // Dispatches timer messages until the button's fade makes one step (true),
  // or none comes within the time.
  static bool NextFadeStep(HWND button, DWORD timeoutMs = 2000);
  // Lets the button's running fade finish.
  static void FinishFade(HWND button);

  // BN_CLICKED notifications the host windows' own procedure received.
  static int Clicks(HWND button);
  static void ClearClicks();

  HFONT CaptionFont() const { return font_.get(); }

 private:
  std::vector<HWND> windows_;
  UniqueFont font_;
};

}  // namespace corvelle::test
