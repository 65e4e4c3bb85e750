// The RAII handle owners, their non-owning twins and the DC scopes.
#include <gtest/gtest.h>

#include <utility>

#include "graphics/gdi_handles.h"

namespace corvelle {
namespace {

// GetObjectType returns 0 for a handle that has been deleted, so the tests can see a free without
// keeping any count.
bool IsLiveGdiObject(HGDIOBJ object) { return GetObjectType(object) != 0; }

TEST(GdiHandles, OwnerFreesOnceAndMoveTransfersOwnership) {
  HBRUSH raw = CreateSolidBrush(RGB(1, 2, 3));
  ASSERT_TRUE(IsLiveGdiObject(raw));
  {
    UniqueBrush first(raw);
    UniqueBrush second(std::move(first));
    EXPECT_EQ(nullptr, first.get());
    EXPECT_EQ(raw, second.get());
    UniqueBrush third;
    third = std::move(second);
    EXPECT_EQ(raw, third.get());
    EXPECT_TRUE(IsLiveGdiObject(raw));
  }
  // Three owners went out of scope, two of them empty after their moves, so the brush was deleted
  // by the third alone.
  EXPECT_FALSE(IsLiveGdiObject(raw));
}

TEST(GdiHandles, ResetFreesTheOldHandleAndReleaseGivesItUp) {
  HPEN a = CreatePen(PS_SOLID, 1, 0);
  HPEN b = CreatePen(PS_SOLID, 2, 0);
  UniquePen pen(a);
  // Replacing the handle deletes the old pen at once, while release below hands the pen back
  // undeleted. After release the caller owns it, hence the DeleteObject at the end.
  pen.reset(b);
  EXPECT_FALSE(IsLiveGdiObject(a));
  EXPECT_TRUE(IsLiveGdiObject(b));
  HPEN released = pen.release();
  EXPECT_EQ(b, released);
  EXPECT_FALSE(pen);
  EXPECT_TRUE(IsLiveGdiObject(b));
  DeleteObject(released);
}

TEST(GdiHandles, BorrowedHandleIsNeverFreed) {
  HBRUSH raw = CreateSolidBrush(RGB(9, 9, 9));
  UniqueBrush owner(raw);
  {
    // Borrowing converts from the owner without taking anything from it. Both references end with
    // the block and the brush must outlive them, since the owner still has to free it.
    BrushRef borrowed = owner;
    BrushRef copy = borrowed;
    EXPECT_EQ(raw, copy.get());
  }
  EXPECT_TRUE(IsLiveGdiObject(raw));
  // Stock objects belong to the system, so a non-owning reference suits them.
  BrushRef stock(static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_TRUE(static_cast<bool>(stock));
}

TEST(GdiHandles, MemoryDcOwnerDeletesTheDc) {
  HDC raw = CreateCompatibleDC(nullptr);
  { UniqueMemoryDc dc(raw); }
  EXPECT_EQ(0u, GetObjectType(raw));
}

// Two DCs, two bitmaps: the scope must restore into the DC it selected into,
// whichever DC is current elsewhere, and a moved scope restores only once.
TEST(GdiHandles, SelectScopeRestoresIntoItsOwnDc) {
  UniqueMemoryDc dcA(CreateCompatibleDC(nullptr));
  UniqueMemoryDc dcB(CreateCompatibleDC(nullptr));
  UniqueBitmap bitmapA(CreateBitmap(4, 4, 1, 32, nullptr));
  UniqueBitmap bitmapB(CreateBitmap(4, 4, 1, 32, nullptr));
  // A new memory DC already has a small default bitmap selected. These are the handles that must
  // be back at the end.
  const HGDIOBJ originalA = GetCurrentObject(dcA.get(), OBJ_BITMAP);
  const HGDIOBJ originalB = GetCurrentObject(dcB.get(), OBJ_BITMAP);
  {
    // The scopes live in an inner block so that they restore before the bitmaps are freed; a
    // bitmap cannot be properly deleted while a DC still has it selected.
    SelectObjectScope outer(dcA.get(), bitmapA.get());
    ASSERT_TRUE(outer.Selected());
    EXPECT_EQ(dcA.get(), outer.Dc());
    EXPECT_EQ(originalA, outer.Previous());
    SelectObjectScope inB(dcB.get(), bitmapB.get());
    EXPECT_EQ(bitmapA.get(), GetCurrentObject(dcA.get(), OBJ_BITMAP));
    EXPECT_EQ(bitmapB.get(), GetCurrentObject(dcB.get(), OBJ_BITMAP));
    // The duty to restore moves along with the DC, so the destructor of the emptied scope has
    // nothing left to do.
    SelectObjectScope moved(std::move(outer));
    EXPECT_FALSE(outer.Selected());
    EXPECT_EQ(dcA.get(), moved.Dc());
    // Restoring early affects only the second DC. When this scope is destroyed later it must not
    // select anything again.
    inB.Restore();
    EXPECT_EQ(originalB, GetCurrentObject(dcB.get(), OBJ_BITMAP));
    EXPECT_EQ(bitmapA.get(), GetCurrentObject(dcA.get(), OBJ_BITMAP));
  }
  EXPECT_EQ(originalA, GetCurrentObject(dcA.get(), OBJ_BITMAP));
  EXPECT_EQ(originalB, GetCurrentObject(dcB.get(), OBJ_BITMAP));
}

TEST(GdiHandles, SelectScopeOnNullDcOrObjectDoesNothing) {
  UniqueBrush brush(CreateSolidBrush(0));
  SelectObjectScope noDc(nullptr, brush.get());
  EXPECT_FALSE(noDc.Selected());
  UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  SelectObjectScope noObject(dc.get(), nullptr);
  EXPECT_FALSE(noObject.Selected());
  // SelectObject answers a region with a complexity code instead of the previous object, so there
  // is nothing that could be selected back. The scope therefore reports that nothing is selected.
  UniqueRegion region(CreateRectRgn(0, 0, 2, 2));
  SelectObjectScope regionScope(dc.get(), region.get());
  EXPECT_FALSE(regionScope.Selected());
}

TEST(GdiHandles, SaveDcScopeUndoesModeAndColourChanges) {
  UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  // Known values are set before the save, so the checks compare with these and not with the DC's
  // defaults.
  SetBkMode(dc.get(), OPAQUE);
  SetTextColor(dc.get(), RGB(1, 2, 3));
  {
    SaveDcScope saved(dc.get());
    EXPECT_TRUE(saved.Saved());
    SetBkMode(dc.get(), TRANSPARENT);
    SetTextColor(dc.get(), RGB(200, 100, 50));
  }
  EXPECT_EQ(OPAQUE, GetBkMode(dc.get()));
  EXPECT_EQ(RGB(1, 2, 3), GetTextColor(dc.get()));
}

// A window whose WM_PAINT uses PaintScope and WindowDcScope.
struct PaintProbe {
  int paints = 0;
  bool dcWasValid = false;
  bool windowDcValid = false;
};
// A window procedure takes no extra argument, so it reaches the running test's results through
// this pointer. While it is null, WM_PAINT gets the default handling.
PaintProbe* g_probe = nullptr;

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT && g_probe != nullptr) {
    // Beginning the paint is what clears the update region. The window DC below is taken while the
    // paint DC is still open, and is given back first because it is declared later.
    PaintScope paint(window);
    g_probe->paints++;
    g_probe->dcWasValid = paint.Dc() != nullptr && paint.Window() == window;
    WindowDcScope client(window);
    g_probe->windowDcValid = client.Dc() != nullptr && client.Window() == window;
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(GdiHandles, PaintScopeValidatesTheUpdateRegion) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = ProbeProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "CorvellePaintProbe";
  RegisterClassA(&wc);
  PaintProbe probe;
  // Set before the window is created, since a visible window may be asked to paint early.
  g_probe = &probe;
  UniqueWindow window(CreateWindowExA(0, "CorvellePaintProbe", "", WS_POPUP | WS_VISIBLE, 10, 10, 80, 60, nullptr,
                                      nullptr, wc.hInstance, nullptr));
  ASSERT_TRUE(window);
  HWND raw = window.get();
  InvalidateRect(window.get(), nullptr, FALSE);
  // UpdateWindow sends WM_PAINT straight to the procedure, so the test needs no message loop. An
  // earlier paint is possible too, which is why the count is checked as at least 1.
  UpdateWindow(window.get());
  EXPECT_GE(probe.paints, 1);
  EXPECT_TRUE(probe.dcWasValid);
  EXPECT_TRUE(probe.windowDcValid);
  RECT update{};
  // GetUpdateRect returns false when nothing is left to repaint. Had the paint not validated the
  // window, the invalidated area would still be pending.
  EXPECT_FALSE(GetUpdateRect(window.get(), &update, FALSE));
  window.reset();
  EXPECT_EQ(nullptr, window.get());
  EXPECT_FALSE(IsWindow(raw));
  // The probe lives on this test's stack, so the global pointer must not outlast it.
  g_probe = nullptr;
}

TEST(GdiHandles, WindowOwnerDestroysTheWindow) {
  HWND raw = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(IsWindow(raw));
  { UniqueWindow owner(raw); }
  EXPECT_FALSE(IsWindow(raw));
}

}  // namespace
}  // namespace corvelle
