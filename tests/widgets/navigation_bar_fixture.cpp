/*
 * Builds the painted bar a test starts from and drives it with SendMessageA, which returns only
 * once the canvas has handled the message.
 */
#include "navigation_bar_fixture.h"

#include "support/message_pump.h"

namespace corvelle::test {

LPARAM At(int x, int y) {
  // A coordinate of -2 travels as 0xFFFE, which a signed 16-bit read turns back into -2.
  return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

int Brightness(COLORREF colour) { return GetRValue(colour) + GetGValue(colour) + GetBValue(colour); }

void NavigationBarFixture::SetUp() {
  SkinnedHostTest::SetUp();
  canvas_ = CreateCanvas(34, 24, 452, kItemSize);
  // A failed assertion leaves only this function, so an overriding SetUp must check
  // HasFatalFailure before using the bar.
  ASSERT_NE(nullptr, canvas_);
  AttachProgramItems(bar_, canvas_, kItemSize, SelectFirstOnly());
  RedrawAll();
  ASSERT_TRUE(PumpUntil([this] { return bar_.IsDirty() == 0; }, 2000));
}

void NavigationBarFixture::Send(UINT message, int x, int y) { SendMessageA(canvas_, message, 0, At(x, y)); }

void NavigationBarFixture::Click(int x, int y) {
  Send(WM_LBUTTONDOWN, x, y);
  Send(WM_LBUTTONUP, x, y);
}

void NavigationBarFixture::Tick(int times) {
  // WM_TIMER carries the timer id in wParam, here the canvas handle.
  for (int i = 0; i < times; ++i) SendMessageA(canvas_, WM_TIMER, reinterpret_cast<WPARAM>(canvas_), 0);
}

}  // namespace corvelle::test
