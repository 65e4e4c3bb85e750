// Skinned windows must give back every GDI object and memory surface they take:
// a skin engine that leaks a few objects per window or per repaint dies after
// hours of use.
#include <gtest/gtest.h>

#include "graphics/drawing_primitives.h"
#include "skin/skin_state.h"
#include "skin_core_fixture.h"
#include "support/gdi_object_probe.h"
#include "support/message_pump.h"
#include "support/leak_check.h"

namespace corvelle::test {
namespace {

class SkinSoak : public SkinCoreTest {
 protected:
  // One life of a main-window-like skinned window: skin, show, paint, hover and
  // fade, press, resize, retitle, restyle the status bar, destroy.
  void LiveOnce() {
    HWND hwnd = CreateTopWindow(kMinMaxStyle, 856, 645);
    SkinWindowOptions options;
    options.titleHeight = 80;
    options.framed = true;
    options.menuButton = true;
    options.statusHeight = 25;
    options.statusItems = std::vector<StatusItem>{StatusItem{-1, "版本号：V2.0", {}, 0},
                                                  StatusItem{-1, "状态栏", {}, 0}, StatusItem{0, "", {}, 0}};
    options.bodyColour = 0x00E080;
    SkinnedWindow* record = Skin(hwnd, options);
    ASSERT_NE(nullptr, record);
    StatusBarStyleOptions status;
    status.glow = true;
    status.textColour = 0xFFFFFF;
    status.glowColour = 0xFF8800;
    status.fontSize = 15;
    SetStatusBarStyle(hwnd, status);

    ShowWindow(hwnd, SW_SHOWNA);
    UpdateWindow(hwnd);
    const int closeX = 856 - 20, captionY = 9;
    SendMouse(hwnd, WM_MOUSEMOVE, closeX, captionY);
    Tick(hwnd, 9);
    SendMouse(hwnd, WM_MOUSEMOVE, closeX - 60, captionY);  // over another button: fade-out and fade-in
    Tick(hwnd, 9);
    SendMouse(hwnd, WM_MOUSEMOVE, 400, 300);
    Tick(hwnd, 9);
    SetWindowPos(hwnd, nullptr, 0, 0, 700, 500, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowTextA(hwnd, "换一个标题");
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessagesFor(10);
    DestroyWindow(hwnd);
    PumpMessagesFor(10);
  }
};

TEST_F(SkinSoak, ManyWindowLivesGiveBackEveryObjectAndSurface) {
  // Three lives first: the image library and the engine keep a few objects for the process.
  ExpectNothingLeaks(3, 40, [this] { LiveOnce(); },
                     {{"skin records", [] { return static_cast<long long>(SkinnedWindowCount()); }, 0, ""},
                      MemorySurfacesRow(),
                      GdiObjectsRow()});
}

}  // namespace
}  // namespace corvelle::test
