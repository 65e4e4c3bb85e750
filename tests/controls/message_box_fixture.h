// Skinned message boxes shown for real: a skinned owner window, and a driver
// that runs test steps on the box from inside its modal loop.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <vector>

namespace corvelle::test {

// Called on every 10 ms tick of the box's modal loop once the box is skinned
// and painted; returns true when it is done with the box (it has answered it).
using BoxStep = std::function<bool(HWND dialog)>;

class MessageBoxTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A visible skinned top-level window (body colour 0x00E080) at (60, 60), 600 × 420.
  HWND CreateSkinnedOwner();
  // A visible unskinned window of one colour.
  HWND CreatePlainOwner();

  // Shows the box through ShowSkinnedMessageBox while `step` drives it;
  // returns its result. The step has 10 s to answer.
  int ShowDriven(HWND owner, const char* text, UINT type, const char* caption, const BoxStep& step);

  // The window's rectangle in screen coordinates.
  static RECT Rect(HWND hwnd);
  // Child `id` of the dialog (IDOK, IDYES ...).
  static RECT ButtonRectInClient(HWND dialog, int id);
  // Sends a press / release of the left button as the system would for a
  // point in screen coordinates (hit-tested through the box's own procedure).
  static LRESULT NcHit(HWND dialog, int x, int y);
  // The box's alpha as its layered attributes say.
  static BYTE LayeredAlpha(HWND dialog);
  // Pixel (x, y) of the box's back buffer; CLR_INVALID without one.
  static COLORREF BackBufferPixel(HWND dialog, int x, int y);
  // Clicks button `id` of the box, as the box's own button would.
  static void Answer(HWND dialog, int id);

 private:
  std::vector<HWND> windows_;
};

}  // namespace corvelle::test
