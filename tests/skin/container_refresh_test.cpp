#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "skin/container_refresh.h"
#include "skin/container_state.h"
#include "skin/control_dispatch.h"
#include "skin/skin_state.h"
#include "skin/skin_window_setup.h"
#include "skin_core_fixture.h"

namespace corvelle::test {
namespace {

std::vector<const SkinnedWindow*> g_widgetRecords;
void RecordWidgets(const SkinnedWindow& record) { g_widgetRecords.push_back(&record); }

class ContainerRefreshTest : public SkinCoreTest {
 protected:
  void SetUp() override {
    SkinCoreTest::SetUp();
    // The hook belongs to the whole process; it is saved before the replacement and restored ahead
    // of the base class's own teardown.
    saved_ = ControlSkins().markWidgetsDirty;
    ControlSkins().markWidgetsDirty = &RecordWidgets;
    g_widgetRecords.clear();
  }
  void TearDown() override {
    ControlSkins().markWidgetsDirty = saved_;
    SkinCoreTest::TearDown();
  }

  // A skinned window with one entry (flags clear) in each list that caches a picture.
  SkinnedWindow* Prepared(HWND* window) {
    *window = CreateTopWindow();
    SkinnedWindow* record = Skin(*window);
    if (record == nullptr) return nullptr;
    HWND child = CreateChild(*window, "Static", WS_VISIBLE, 0, 0, 10, 10);
    for (ControlList* list : Lists(*record)) {
      std::unique_ptr<ControlEntry> entry;
      if (list == &record->Containers()) {
        entry = std::make_unique<ContainerState>();
      } else {
        entry = std::make_unique<ControlEntry>();
      }
      entry->hwnd = child;
      list->Add(std::move(entry));
    }
    Clear(*record);
    return record;
  }

  static std::vector<ControlList*> Lists(SkinnedWindow& r) {
    return {&r.Containers(), &r.Labels(), &r.Toolbars(), &r.Scrollables(), &r.Buttons(), &r.Edits()};
  }

  static void Clear(SkinnedWindow& r) {
    for (ControlList* list : Lists(r)) {
      for (const auto& entry : *list) entry->needsRepaint = false;
    }
    static_cast<ContainerState*>(r.Containers().At(1))->SetParentMoved(false);
    g_widgetRecords.clear();
  }

 private:
  MarkWidgetsDirtyFn saved_ = nullptr;
};

TEST_F(ContainerRefreshTest, MarksContainersAlwaysAndTheOtherCachesUnlessOnlyContainers) {
  struct Case {
    bool onlyContainers;
    bool others;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.onlyContainers);
    HWND window = nullptr;
    SkinnedWindow* r = Prepared(&window);
    ASSERT_NE(nullptr, r);
    // A control of the window names the same record.
    MarkContainersDirty(GetWindow(window, GW_CHILD), c.onlyContainers);
    EXPECT_TRUE(r->Containers().At(1)->needsRepaint);
    EXPECT_TRUE(static_cast<ContainerState*>(r->Containers().At(1))->ParentMoved());
    EXPECT_EQ(c.others, r->Labels().At(1)->needsRepaint);
    EXPECT_EQ(c.others, r->Toolbars().At(1)->needsRepaint);
    EXPECT_EQ(c.others, r->Scrollables().At(1)->needsRepaint);
    EXPECT_FALSE(r->Buttons().At(1)->needsRepaint);  // draws itself without a cached background
    EXPECT_FALSE(r->Edits().At(1)->needsRepaint);
    EXPECT_EQ(
        c.others ? std::vector<const SkinnedWindow*>{SkinnedWindowOf(window)} : std::vector<const SkinnedWindow*>{},
        g_widgetRecords);
    DestroyWindow(window);
  }
  MarkContainersDirty(nullptr, false);
  EXPECT_TRUE(g_widgetRecords.empty());
}

TEST_F(ContainerRefreshTest, SizeChangesMarkTheCachesUnlessMinimised) {
  for (const bool minimised : {false, true}) {
    SCOPED_TRACE(minimised);
    HWND window = nullptr;
    SkinnedWindow* r = Prepared(&window);
    ASSERT_NE(nullptr, r);
    r->Placement().SetMinimised(minimised);
    SendMessageA(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(400, 300));
    EXPECT_EQ(!minimised, r->Containers().At(1)->needsRepaint);
    EXPECT_EQ(!minimised, r->Labels().At(1)->needsRepaint);
    EXPECT_EQ(minimised ? 0u : 1u, g_widgetRecords.size());
    DestroyWindow(window);
  }
}

TEST_F(ContainerRefreshTest, ANewBackgroundMarksTheCachesOfVisibleWindows) {
  HWND window = nullptr;
  SkinnedWindow* r = Prepared(&window);
  ASSERT_NE(nullptr, r);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  Clear(*r);
  SkinEngineState& engine = SkinEngine();
  const Colour colour = engine.backdropColour;
  const PngBytes image = engine.backdropImage;
  const int mode = engine.backdropMode;
  const Colour theme = engine.themeColour;
  SkinBackgroundOptions background;
  background.backdropColour = 0x336699;
  SetSkinBackground(background);
  EXPECT_TRUE(r->Containers().At(1)->needsRepaint);
  EXPECT_TRUE(static_cast<ContainerState*>(r->Containers().At(1))->ParentMoved());
  EXPECT_TRUE(r->Scrollables().At(1)->needsRepaint);
  EXPECT_EQ(std::vector<const SkinnedWindow*>{SkinnedWindowOf(window)}, g_widgetRecords);
  engine.backdropColour = colour;
  engine.backdropImage = image;
  engine.backdropMode = mode;
  engine.themeColour = theme;
}

}  // namespace
}  // namespace corvelle::test
