/*
 * Checks the engine's process-wide state, the record behind each skinned window and the lists of
 * control entries. Most tests create windows, skin them, then compare the pointers that the lookup
 * functions return before and after something is removed. The numbers written as window properties
 * are checked apart from the lookups, because the lookups must not depend on them. The engine
 * state outlives a single test, so a test that changes it puts the old values back.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "graphics/image_strip.h"
#include "skin/container_state.h"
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
  // LoadCursorA returns the shared system cursor, the same handle on each call, so comparing
  // handles is enough.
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
    // GetClassInfoExA needs the structure size filled in before the call.
    wc.cbSize = sizeof(wc);
    ASSERT_TRUE(GetClassInfoExA(GetModuleHandleA(nullptr), name, &wc)) << name;
    EXPECT_EQ(static_cast<UINT>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS), wc.style) << name;
    EXPECT_EQ(0, wc.cbClsExtra) << name;
    EXPECT_EQ(0, wc.cbWndExtra) << name;
    // A window class may hold a system colour index plus one in place of a brush handle, so the
    // expected value is that number cast to HBRUSH.
    EXPECT_EQ(reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1)), wc.hbrBackground) << name;
    EXPECT_EQ(SkinEngine().appIcon, wc.hIcon) << name;
  }
}

TEST_F(SkinStateTest, StartupCutsTheCheckBoxStrip) {
  ASSERT_NE(nullptr, SkinEngine().checkBoxStrip);
  EXPECT_EQ(6, SkinEngine().checkBoxStrip->CellCount());
  // Cells are numbered from 1, so 1 and 6 are the first and the last of the six.
  EXPECT_EQ(21, SkinEngine().checkBoxStrip->CellWidth(1));
  EXPECT_EQ(16, SkinEngine().checkBoxStrip->CellHeight(6));
}

TEST_F(SkinStateTest, StartupTwiceKeepsTheFirstStart) {
  // Values a second start-up would set again, changed since the first.
  SkinEngineState& engine = SkinEngine();
  // The address is compared later, so cutting the strip anew would show even if the new cells had
  // the same sizes.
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
  // Later tests expect the start-up values, for example alpha 160. The checks above use EXPECT, so
  // a failed one still reaches these lines.
  engine.themeColour = theme;
  engine.defaultOverlayAlpha = overlayAlpha;
  engine.handCursor = hand;
}

TEST_F(SkinStateTest, RecordDefaultsFollowTheTable) {
  // A record built without a window or any set-up: what is read below comes from its defaults, and
  // asking for button 1 or status item 0 gives null.
  SkinnedWindow r;
  EXPECT_EQ(nullptr, r.Window());
  EXPECT_EQ(25, r.Title().Height());
  EXPECT_EQ(-1, r.Look().bodyColour);
  EXPECT_EQ(255, r.Look().bodyAlpha);
  EXPECT_EQ(22, r.Caption().Band().height);
  EXPECT_EQ(200, r.Look().minTrackWidth);
  EXPECT_EQ(150, r.Look().minTrackHeight);
  EXPECT_TRUE(r.Look().resizable);
  EXPECT_TRUE(r.Look().framed);
  EXPECT_TRUE(r.Look().dragAnywhere);
  EXPECT_TRUE(r.Title().ShowsText());
  EXPECT_EQ(0xFFFFFF, r.Title().Style().colour);
  EXPECT_EQ(0x808080, r.Title().Style().outlineColour);
  EXPECT_EQ("宋体", r.Title().Style().font);
  EXPECT_EQ(12, r.Title().Style().fontSize);
  EXPECT_TRUE(r.Title().Style().bold);
  EXPECT_EQ(0xFFFFFF, r.Status().Style().glowColour);
  EXPECT_EQ("宋体", r.Status().Style().font);
  EXPECT_EQ(12, r.Status().Style().fontSize);
  EXPECT_TRUE(r.Repaint().FullDue());
  EXPECT_FALSE(r.BackBuffer());
  EXPECT_EQ(nullptr, r.Caption().Tips());
  EXPECT_EQ(0, r.Caption().Hover().FadingIn().button);
  EXPECT_EQ(0, r.Caption().Hover().FadingOut().step);
  EXPECT_EQ(nullptr, r.Caption().At(1));
  EXPECT_EQ(nullptr, r.Status().Item(0));
}

TEST_F(SkinStateTest, ControlListIsOneBasedAndReusesALonePlaceholder) {
  HWND top = CreateTopWindow();
  HWND a = CreateChild(top, "BUTTON", 0, 0, 0, 10, 10);
  HWND b = CreateChild(top, "BUTTON", 0, 0, 20, 10, 10);
  ControlList list;
  // An empty list answers null for position 1 instead of failing.
  EXPECT_EQ(nullptr, list.At(1));
  EXPECT_EQ(1, list.Add(std::make_unique<ControlEntry>()));  // placeholder: no window
  auto first = std::make_unique<ControlEntry>();
  first->hwnd = a;
  // The only entry so far has no window, so this one takes its place: the position is 1 again and
  // the count stays 1. The next Add finds a real entry and gets position 2.
  EXPECT_EQ(1, list.Add(std::move(first)));
  EXPECT_EQ(1, list.Count());
  auto second = std::make_unique<ControlEntry>();
  second->hwnd = b;
  EXPECT_EQ(2, list.Add(std::move(second)));
  EXPECT_EQ(a, list.At(1)->hwnd);
  EXPECT_EQ(b, list.At(2)->hwnd);
  // Positions 1 and 2 are filled; 0 and 3 lie just outside on either side.
  EXPECT_EQ(nullptr, list.At(0));
  EXPECT_EQ(nullptr, list.At(3));
  EXPECT_EQ(2, list.Find(b));
  // Find answers 0 for a window that is not listed, which cannot be mistaken for a position
  // because those start at 1.
  EXPECT_EQ(0, list.Find(top));
  EXPECT_EQ(0, list.Find(nullptr));
}

TEST_F(SkinStateTest, TakenEntriesAreReachedFromTheirControlUntilTheyGo) {
  HWND top = CreateTopWindow();
  SkinnedWindow* record = Skin(top);
  ASSERT_NE(nullptr, record);
  HWND a = CreateChild(top, "STATIC", 0, 0, 0, 10, 10);
  HWND b = CreateChild(top, "STATIC", 0, 0, 20, 10, 10);
  ControlList list;
  // Take does more than Add: it fills in the entry's owner and window and writes properties on the
  // control, so the entry can be found from the window handle alone. The list owns the entry
  // afterwards and the caller gets a reference of the entry's own type.
  ContainerState& first = list.Take(*record, a, std::make_unique<ContainerState>());
  ControlEntry& second = list.Take(*record, b, std::make_unique<ControlEntry>());
  EXPECT_EQ(record, first.owner);
  EXPECT_EQ(a, first.hwnd);
  EXPECT_EQ(&first, ControlEntryOf(a));
  EXPECT_EQ(&first, ControlEntryOfAs<ContainerState>(a));
  EXPECT_EQ(nullptr, ControlEntryOfAs<ContainerState>(b));  // an entry of another kind
  EXPECT_EQ(&second, ControlEntryOf(b));
  EXPECT_EQ(record->Number(), ReadProp(b, prop::kOwnerId));
  // On a control this property holds the position in its list, here 2.
  EXPECT_EQ(2, ReadProp(b, prop::kListId));

  // The first goes: the second is still reached through its own window.
  EXPECT_TRUE(list.Remove(&first));
  EXPECT_FALSE(list.Remove(&first));
  EXPECT_EQ(nullptr, ControlEntryOf(a));
  // Removal also clears the owner number on the control, although the window itself lives on.
  EXPECT_EQ(0, ReadProp(a, prop::kOwnerId));
  EXPECT_EQ(&second, ControlEntryOf(b));
  // The second entry moved up from position 2 to 1. Positions shift on removal, while the entry's
  // address stays the same.
  EXPECT_EQ(1, list.Find(b));
  // Clearing the list must unlink the controls as well, or a lookup would lead to a freed entry.
  list.Clear();
  EXPECT_EQ(nullptr, ControlEntryOf(b));
  EXPECT_EQ(nullptr, ControlEntryOf(nullptr));
}

TEST_F(SkinStateTest, SkinnedWindowOfFindsOnlySkinnedWindows) {
  HWND plain = CreateTopWindow();
  HWND skinned = CreateTopWindow();
  EXPECT_EQ(nullptr, SkinnedWindowOf(plain));
  EXPECT_EQ(nullptr, SkinnedWindowOf(nullptr));
  // Counted before skinning, so the check holds whatever number of records exists already.
  const int before = SkinnedWindowCount();
  SkinnedWindow* record = Skin(skinned);
  ASSERT_NE(nullptr, record);
  EXPECT_EQ(record, SkinnedWindowOf(skinned));
  EXPECT_EQ(skinned, record->Window());
  EXPECT_EQ(before + 1, SkinnedWindowCount());
  // On a skinned window this property holds the record's number, not a list position as it does on
  // a control.
  EXPECT_EQ(record->Number(), ReadProp(skinned, prop::kListId));
  EXPECT_EQ(nullptr, SkinnedWindowOf(plain));
}

// The numbers in "Hw_lbID" are for other code to read: whatever they say,
// a window leads to its own record and to no other.
TEST_F(SkinStateTest, ForeignPropertyValuesLeadNowhere) {
  HWND hwnd = CreateTopWindow();
  HWND plain = CreateTopWindow();
  SkinnedWindow* record = Skin(hwnd);
  ASSERT_NE(nullptr, record);
  // Zero, a negative number and one past the number of records: values that would go wrong if they
  // were used as an index.
  for (LONG_PTR bad : {LONG_PTR{0}, LONG_PTR{-1}, static_cast<LONG_PTR>(SkinnedWindowCount() + 1)}) {
    WriteProp(hwnd, prop::kListId, bad);
    EXPECT_EQ(record, SkinnedWindowOf(hwnd)) << bad;
    // SetCloseAnimation answers 1 when it found a record and 0 when it did not, so it shows that a
    // public call uses the same lookup.
    EXPECT_EQ(1, SetCloseAnimation(hwnd, 4)) << bad;
  }
  // Another window that carries the record's number is not skinned.
  WriteProp(plain, prop::kListId, record->Number());
  EXPECT_EQ(nullptr, SkinnedWindowOf(plain));
  EXPECT_EQ(0, SetCloseAnimation(plain, 4));
}

// Nothing is renumbered when a skinned window goes: the others keep their
// records, numbers and controls' entries.
TEST_F(SkinStateTest, DestroyingTheFirstWindowLeavesTheSecondAsItWas) {
  HWND first = CreateTopWindow();
  HWND second = CreateTopWindow();
  SkinnedWindow* one = Skin(first);
  SkinnedWindow* two = Skin(second);
  ASSERT_NE(nullptr, one);
  ASSERT_NE(nullptr, two);
  const int number = two->Number();
  // A window skinned later gets a higher number.
  EXPECT_GT(number, one->Number());

  // Pointers to the accessor functions let one loop put a child in each of the six control lists
  // of the second window.
  ControlList& (SkinnedWindow::*const lists[])() = {&SkinnedWindow::Buttons,     &SkinnedWindow::Edits,
                                                    &SkinnedWindow::Scrollables, &SkinnedWindow::Labels,
                                                    &SkinnedWindow::Containers,  &SkinnedWindow::Statics};
  std::vector<std::pair<HWND, ControlEntry*>> children;
  int y = 40;
  for (ControlList& (SkinnedWindow::*list)() : lists) {
    HWND child = CreateChild(second, "STATIC", 0, 10, y, 20, 10);
    y += 12;
    // The entry's address is kept beside its window to show later that it neither moved nor was
    // replaced.
    children.emplace_back(child, &(two->*list)().Take(*two, child, std::make_unique<ControlEntry>()));
  }

  // The record is removed while DestroyWindow runs, so the checks can follow directly.
  DestroyWindow(first);

  EXPECT_EQ(nullptr, SkinnedWindowOf(first));
  EXPECT_EQ(two, SkinnedWindowOf(second));
  EXPECT_EQ(number, two->Number());
  EXPECT_EQ(number, ReadProp(second, prop::kListId));
  for (const auto& [child, entry] : children) {
    EXPECT_EQ(entry, ControlEntryOf(child));
    EXPECT_EQ(two, entry->owner);
    EXPECT_EQ(number, ReadProp(child, prop::kOwnerId));
  }
  EXPECT_EQ(1, SetCloseAnimation(second, 2));
}

TEST_F(SkinStateTest, DestroyingTheLastWindowLeavesTheOthersAlone) {
  HWND first = CreateTopWindow();
  HWND second = CreateTopWindow();
  SkinnedWindow* one = Skin(first);
  ASSERT_NE(nullptr, one);
  ASSERT_NE(nullptr, Skin(second));
  // Two records exist for this test by now, so the count must drop by exactly one and leave the
  // first window's record in place.
  const int size = SkinnedWindowCount();
  DestroyWindow(second);
  EXPECT_EQ(size - 1, SkinnedWindowCount());
  EXPECT_EQ(one->Number(), ReadProp(first, prop::kListId));
  EXPECT_EQ(one, SkinnedWindowOf(first));
}

TEST_F(SkinStateTest, RemovingAnUnknownRecordChangesNothing) {
  HWND hwnd = CreateTopWindow();
  SkinnedWindow* record = Skin(hwnd);
  ASSERT_NE(nullptr, record);
  const int size = SkinnedWindowCount();
  // The stranger names the same window as the real record. Removal therefore has to match the
  // record's address: matching by window handle would take the real one away.
  SkinnedWindow stranger(hwnd);
  RemoveSkinnedWindow(nullptr);
  RemoveSkinnedWindow(&stranger);
  EXPECT_EQ(size, SkinnedWindowCount());
  EXPECT_EQ(record, SkinnedWindowOf(hwnd));
}

}  // namespace
}  // namespace corvelle::test
