/*
 * Checks which children get TransparentChildProc and what that leaves on them. Three routes lead
 * there: SkinWindow for children of a plain window, SkinContainer for children of a box, and
 * direct calls to SkinTransparentChildren. Each test creates its children before the call that is
 * to take them, then compares window procedures and, for taken children, the stored properties.
 * The last test lets a taken child paint and compares the screen with the composition image.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "control_skin_fixture.h"
#include "controls/container_skin.h"
#include "controls/transparent_child_skin.h"
#include "graphics/window_subclass.h"
#include "skin/skin_state.h"
#include "skin/skin_window_setup.h"

namespace corvelle::test {
namespace {

using TransparentChildTest = ControlSkinTest;

WNDPROC ProcOf(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)); }

TEST_F(TransparentChildTest, ClickThroughChildrenExceptEditBoxesGetTheProcedure) {
  LoadLibraryA("riched20.dll");  // registers RichEdit20A
  struct Case {
    const char* className;
    DWORD exStyle;
    bool taken;
  };
  const Case cases[] = {
      {"Static", WS_EX_TRANSPARENT, true},
      {"CorvelleControlsTestBox", WS_EX_TRANSPARENT, true},
      {"Edit", WS_EX_TRANSPARENT, false},
      {"RichEdit20A", WS_EX_TRANSPARENT, false},
      {"Static", 0, false},
  };
  for (const bool inContainer : {false, true}) {
    SCOPED_TRACE(inContainer ? "children of a container" : "children of the window");
    // The window's children are handed over when the window is skinned.
    HWND window = inContainer ? CreateSkinnedWindow() : CreatePlainWindow();
    // The outer window is skinned while it has no children, so in the container round the later
    // SkinContainer call is what takes them.
    HWND parent = inContainer ? CreateBox(window, 10, 40, 600, 400) : window;
    std::vector<HWND> children;
    for (const Case& c : cases) {
      // size() still counts the earlier children here, so the rows start at y 20, 60, 100, 140 and
      // 180, 10 pixels apart. The order also ties children[i] to cases[i] below.
      children.push_back(
          CreateChild(parent, c.className, "", 0, 20, 20 + 40 * static_cast<int>(children.size()), 80, 30, c.exStyle));
      ASSERT_NE(nullptr, children.back()) << c.className;
    }
    if (inContainer) {
      SkinContainer(parent, ContainerOptions{});
    } else {
      SkinWindow(window, SkinWindowOptions{});
    }
    for (size_t i = 0; i < children.size(); ++i) {
      const Case& c = cases[i];
      SCOPED_TRACE(testing::Message() << c.className << " ex " << c.exStyle);
      EXPECT_EQ(c.taken, ProcOf(children[i]) == &TransparentChildProc);
      if (!c.taken) continue;
      EXPECT_NE(nullptr, SavedWindowProc(children[i], prop::kOldProc));
      EXPECT_EQ(0, ReadProp(children[i], prop::kListId));
      EXPECT_EQ(RecordOf(window).Number(), ReadProp(children[i], prop::kOwnerId));
      EXPECT_EQ(0, ReadProp(children[i], prop::kTextColour));
      EXPECT_EQ(0x606060, ReadProp(children[i], prop::kDisabledTextColour));
    }
    DestroyWindow(window);
  }
}

TEST_F(TransparentChildTest, NothingIsTakenWhileControlColourHandlingIsOff) {
  SkinEngine().controlColourHandling = false;
  HWND plainTop = CreatePlainWindow();
  HWND child = CreateBox(plainTop, 10, 10, 40, 40, WS_EX_TRANSPARENT);
  // plainTop is not skinned, so an empty record stands in as the owner.
  SkinnedWindow unregistered;
  SkinTransparentChildren(unregistered, plainTop, 0, 0);
  EXPECT_NE(&TransparentChildProc, ProcOf(child));
  // Switched on again so that the next call meets a null parent with handling enabled; it only has
  // to return.
  SkinEngine().controlColourHandling = true;
  SkinTransparentChildren(unregistered, nullptr, 0, 0);
}

TEST_F(TransparentChildTest, AChildTakenTwiceKeepsItsOwnProcedureBehindOnce) {
  HWND window = CreateSkinnedWindow();
  HWND child = CreateBox(window, 10, 40, 60, 40, WS_EX_TRANSPARENT);
  const WNDPROC own = ProcOf(child);
  SkinTransparentChildren(RecordOf(window), window, 0, 0);
  SkinTransparentChildren(RecordOf(window), window, 0, 0);
  EXPECT_EQ(&TransparentChildProc, ProcOf(child));
  // Had the second call saved the procedure it found, this would be TransparentChildProc itself,
  // and passing a message on would lead back into it.
  EXPECT_EQ(own, SavedWindowProc(child, prop::kOldProc));
}

TEST_F(TransparentChildTest, APaintedChildLeavesItsPictureInTheComposition) {
  HWND window = CreateSkinnedWindow();
  Show(window);
  HWND child = CreateBox(window, 100, 80, 60, 40, WS_EX_TRANSPARENT);
  SkinTransparentChildren(RecordOf(window), window, 0, 0);
  ASSERT_EQ(&TransparentChildProc, ProcOf(child));
  // Taken before the child paints, so the equal colour further down can only come from its
  // painting.
  EXPECT_NE(kUnskinned, CompositionAt(child, 30, 20));
  InvalidateRect(child, nullptr, TRUE);
  UpdateWindow(child);
  EXPECT_EQ(kUnskinned, ScreenAt(child, 30, 20));  // its own painting stands
  EXPECT_EQ(kUnskinned, CompositionAt(child, 30, 20));
  // The corner shows that the picture is stored from the child's own origin, not just around its
  // centre.
  EXPECT_EQ(kUnskinned, CompositionAt(child, 0, 0));
}

}  // namespace
}  // namespace corvelle::test
