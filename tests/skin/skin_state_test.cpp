#include <gtest/gtest.h>
#include <windows.h>

#include <memory>

#include "graphics/image_strip.h"
#include "skin/skin_state.h"
#include "skin/skin_window_proc.h"
#include "skin_core_fixture.h"

namespace corvelle::test {
namespace {

using SkinStateTest = SkinCoreTest;

TEST_F(SkinStateTest, StartupFixesTheEngineValues) {
  const SkinEngineState& engine = SkinEngine();
  EXPECT_TRUE(engine.controlColourHandling);
  EXPECT_EQ(160, engine.defaultOverlayAlpha);
  EXPECT_TRUE(engine.themeColourEnabled);
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(32649)), engine.handCursor);
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(32513)), engine.ibeamCursor);
  EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(32644)), engine.sizeWeCursor);
  EXPECT_NE(0u, engine.gdiplusToken);
}

TEST_F(SkinStateTest, StartupTakesIconResource129) {
  // The test program carries icon 129, so the fallback name is never needed.
  const HICON icon129 = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(129));
  ASSERT_NE(nullptr, icon129);
  EXPECT_EQ(icon129, SkinEngine().appIcon);
}

TEST_F(SkinStateTest, StartupRegistersTheEngineClasses) {
  for (const char* name : {"yinyWindow", "hbfcWindow"}) {
    WNDCLASSEXA wc = {};
    wc.cbSize = sizeof(wc);
    ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), name, &wc)) << name;
    EXPECT_EQ(static_cast<UINT>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS), wc.style) << name;
    EXPECT_EQ(0, wc.cbClsExtra) << name;
    EXPECT_EQ(0, wc.cbWndExtra) << name;
    EXPECT_EQ(reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), wc.hbrBackground) << name;
    EXPECT_EQ(SkinEngine().appIcon, wc.hIcon) << name;
  }
}

TEST_F(SkinStateTest, StartupCutsTheCheckBoxStrip) {
  ASSERT_NE(nullptr, SkinEngine().checkBoxStrip);
  EXPECT_EQ(6, SkinEngine().checkBoxStrip->CellCount());
  EXPECT_EQ(21, SkinEngine().checkBoxStrip->CellWidth(1));
  EXPECT_EQ(16, SkinEngine().checkBoxStrip->CellHeight(6));
}

TEST_F(SkinStateTest, StartupTwiceKeepsTheFirstStart) {
  // Values a second start-up would set again, changed since the first.
  SkinEngineState& engine = SkinEngine();
  const ImageStrip* strip = engine.checkBoxStrip.get();
  const HCURSOR hand = engine.handCursor;
  const Colour theme = engine.themeColour;
  const int overlayAlpha = engine.defaultOverlayAlpha;
  engine.themeColour = 0x123456;
  engine.defaultOverlayAlpha = 77;
  engine.handCursor = nullptr;
  SkinStartup();
  EXPECT_EQ(0x123456, engine.themeColour);
  EXPECT_EQ(77, engine.defaultOverlayAlpha);
  EXPECT_EQ(nullptr, engine.handCursor);
  EXPECT_EQ(strip, engine.checkBoxStrip.get());
  engine.themeColour = theme;
  engine.defaultOverlayAlpha = overlayAlpha;
  engine.handCursor = hand;
}

TEST_F(SkinStateTest, RecordDefaultsFollowTheTable) {
  SkinRecord r;
  EXPECT_EQ(nullptr, r.hwnd);
  EXPECT_EQ(25, r.titleHeight);
  EXPECT_EQ(-1, r.bodyColour);
  EXPECT_EQ(255, r.bodyAlpha);
  EXPECT_EQ(22, r.buttonsHeight);
  EXPECT_EQ(200, r.minTrackWidth);
  EXPECT_EQ(150, r.minTrackHeight);
  EXPECT_TRUE(r.resizable);
  EXPECT_TRUE(r.framed);
  EXPECT_TRUE(r.dragAnywhere);
  EXPECT_TRUE(r.showTitle);
  EXPECT_EQ(0xFFFFFF, r.titleColour);
  EXPECT_EQ(0x808080, r.titleOutlineColour);
  EXPECT_EQ("宋体", r.titleFont);
  EXPECT_EQ(12, r.titleFontSize);
  EXPECT_TRUE(r.titleBold);
  EXPECT_EQ(0xFFFFFF, r.statusGlowColour);
  EXPECT_EQ("宋体", r.statusFont);
  EXPECT_EQ(12, r.statusFontSize);
  EXPECT_TRUE(r.needsFullRedraw);
  EXPECT_FALSE(r.backBuffer);
  EXPECT_EQ(nullptr, r.tooltip);
  EXPECT_EQ(0, r.fadeIn.button);
  EXPECT_EQ(0, r.fadeOut.step);
  EXPECT_EQ(nullptr, r.CaptionButtonAt(1));
  EXPECT_EQ(nullptr, r.StatusItemAt(0));
}

TEST_F(SkinStateTest, ControlListIsOneBasedAndReusesALonePlaceholder) {
  HWND top = CreateTopWindow();
  HWND a = CreateChild(top, "BUTTON", 0, 0, 0, 10, 10);
  HWND b = CreateChild(top, "BUTTON", 0, 0, 20, 10, 10);
  ControlList list;
  EXPECT_EQ(nullptr, list.At(1));
  EXPECT_EQ(1, list.Add(std::make_unique<ControlEntry>()));  // placeholder: no window
  auto first = std::make_unique<ControlEntry>();
  first->hwnd = a;
  EXPECT_EQ(1, list.Add(std::move(first)));
  EXPECT_EQ(1, list.Count());
  auto second = std::make_unique<ControlEntry>();
  second->hwnd = b;
  EXPECT_EQ(2, list.Add(std::move(second)));
  EXPECT_EQ(a, list.At(1)->hwnd);
  EXPECT_EQ(b, list.At(2)->hwnd);
  EXPECT_EQ(nullptr, list.At(0));
  EXPECT_EQ(nullptr, list.At(3));
  EXPECT_EQ(2, list.Find(b));
  EXPECT_EQ(0, list.Find(top));
  EXPECT_EQ(0, list.Find(nullptr));
}

TEST_F(SkinStateTest, FindSkinRecordFindsOnlySkinnedWindows) {
  HWND plain = CreateTopWindow();
  HWND skinned = CreateTopWindow();
  EXPECT_EQ(0, FindSkinRecord(plain));
  EXPECT_EQ(0, FindSkinRecord(nullptr));
  const int before = SkinTableSize();
  ASSERT_NE(nullptr, Skin(skinned));
  EXPECT_EQ(before + 1, FindSkinRecord(skinned));
  EXPECT_EQ(before + 1, SkinIndexOfWindow(skinned));
  if (before == 0) {
    EXPECT_EQ(1, FindSkinRecord(skinned));
  }
  EXPECT_EQ(0, FindSkinRecord(plain));
}

TEST_F(SkinStateTest, InvalidListIdsAreTreatedAsNotSkinned) {
  HWND hwnd = CreateTopWindow();
  ASSERT_NE(nullptr, Skin(hwnd));
  const LONG_PTR valid = ReadProp(hwnd, prop::kListId);
  for (LONG_PTR bad : {LONG_PTR{0}, LONG_PTR{-1}, static_cast<LONG_PTR>(SkinTableSize() + 1)}) {
    WriteProp(hwnd, prop::kListId, bad);
    EXPECT_EQ(0, SkinIndexOfWindow(hwnd)) << bad;
    EXPECT_EQ(nullptr, SkinRecordOfWindow(hwnd)) << bad;
    EXPECT_EQ(0, SetCloseAnimation(hwnd, 4)) << bad;
  }
  WriteProp(hwnd, prop::kListId, valid);
  EXPECT_EQ(1, SetCloseAnimation(hwnd, 4));
}

// A second skinned window moves down when the first goes; its controls follow.
TEST_F(SkinStateTest, DestroyingTheFirstWindowRenumbersTheSecond) {
  HWND first = CreateTopWindow();
  HWND second = CreateTopWindow();
  SkinRecord* one = Skin(first);
  SkinRecord* two = Skin(second);
  ASSERT_NE(nullptr, one);
  ASSERT_NE(nullptr, two);
  const int firstIndex = FindSkinRecord(first);
  ASSERT_EQ(firstIndex + 1, FindSkinRecord(second));

  struct Child {
    ControlList SkinRecord::*list;
    const char* ownerProp;
    bool renumbered;
  };
  const Child children[] = {
      {&SkinRecord::buttons, prop::kOwnerId, true},     {&SkinRecord::edits, prop::kOwnerId, true},
      {&SkinRecord::scrollables, prop::kOwnerId, true}, {&SkinRecord::labels, prop::kOwnerId, true},
      {&SkinRecord::containers, prop::kOwnerId, true},  {&SkinRecord::toolbars, prop::kToolbarOwnerId, true},
      {&SkinRecord::statics, prop::kOwnerId, false},
  };
  std::vector<HWND> windows;
  int y = 40;
  for (const Child& c : children) {
    HWND child = CreateChild(second, "STATIC", 0, 10, y, 20, 10);
    y += 12;
    auto entry = std::make_unique<ControlEntry>();
    entry->hwnd = child;
    (two->*(c.list)).Add(std::move(entry));
    WriteProp(child, c.ownerProp, firstIndex + 1);
    windows.push_back(child);
  }
  // A canvas widget further down the tree, and a plain child that carries no index.
  HWND pane = CreateChild(second, "STATIC", 0, 100, 100, 200, 200);
  HWND canvas = CreateChild(pane, "STATIC", 0, 5, 5, 50, 50);
  WriteProp(canvas, prop::kWidgetId, 1);
  WriteProp(canvas, prop::kOwnerId, firstIndex + 1);

  DestroyWindow(first);

  EXPECT_EQ(0, FindSkinRecord(first));
  EXPECT_EQ(firstIndex, FindSkinRecord(second));
  EXPECT_EQ(firstIndex, ReadProp(second, prop::kListId));
  for (size_t i = 0; i < windows.size(); ++i) {
    const LONG_PTR expected = children[i].renumbered ? firstIndex : firstIndex + 1;
    EXPECT_EQ(expected, ReadProp(windows[i], children[i].ownerProp)) << "child " << i;
  }
  EXPECT_EQ(firstIndex, ReadProp(canvas, prop::kOwnerId));
  EXPECT_EQ(0, ReadProp(pane, prop::kOwnerId));
  EXPECT_EQ(1, SetCloseAnimation(second, 2));
}

TEST_F(SkinStateTest, DestroyingTheLastWindowLeavesTheOthersAlone) {
  HWND first = CreateTopWindow();
  HWND second = CreateTopWindow();
  ASSERT_NE(nullptr, Skin(first));
  ASSERT_NE(nullptr, Skin(second));
  const int firstIndex = FindSkinRecord(first);
  const int size = SkinTableSize();
  DestroyWindow(second);
  EXPECT_EQ(size - 1, SkinTableSize());
  EXPECT_EQ(firstIndex, ReadProp(first, prop::kListId));
  EXPECT_EQ(firstIndex, FindSkinRecord(first));
}

TEST_F(SkinStateTest, RemovingAnInvalidIndexChangesNothing) {
  HWND hwnd = CreateTopWindow();
  ASSERT_NE(nullptr, Skin(hwnd));
  const int size = SkinTableSize();
  RemoveSkinRecord(0);
  RemoveSkinRecord(-3);
  RemoveSkinRecord(size + 1);
  EXPECT_EQ(size, SkinTableSize());
  EXPECT_EQ(size, FindSkinRecord(hwnd));
}

}  // namespace
}  // namespace corvelle::test
