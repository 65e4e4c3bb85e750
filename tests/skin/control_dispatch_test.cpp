/*
 * Swaps the control installers in the shared table for recorders and checks which of them run, in
 * what order and with which arguments. SetUp saves the table and gives slot N a recorder that
 * appends N and its arguments to g_calls; TearDown puts the saved table back. The tests call
 * InstallControlSkins directly or reach it by skinning a window, then check the log, which they
 * clear between steps.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <utility>
#include <vector>

#include "skin/control_dispatch.h"
#include "skin_core_fixture.h"

namespace corvelle::test {
namespace {

using I = ControlInstaller;

struct Call {
  int installer;
  const SkinnedWindow* record;
  HWND parent;
  int extraWidth;
  int extraHeight;
  // Records compare by address, so a match shows that the very object passed in was handed on.
  bool operator==(const Call& o) const {
    return installer == o.installer && record == o.record && parent == o.parent && extraWidth == o.extraWidth &&
           extraHeight == o.extraHeight;
  }
};
// Global because the recorders are free functions with no object to write to.
std::vector<Call> g_calls;

template <int N>
void Recorder(SkinnedWindow& record, HWND parent, int extraWidth, int extraHeight) {
  g_calls.push_back({N, &record, parent, extraWidth, extraHeight});
}

template <int... N>
void InstallRecorders(ControlSkinTable& table, std::integer_sequence<int, N...>) {
  ((table.installers[N] = &Recorder<N>), ...);
}

class ControlDispatchTest : public SkinCoreTest {
 protected:
  void SetUp() override {
    SkinCoreTest::SetUp();
    saved_ = ControlSkins();
    // N runs from 0 to Count - 1, so a recorder logs the numeric value of the enumerator whose
    // slot it fills.
    InstallRecorders(ControlSkins(), std::make_integer_sequence<int, static_cast<int>(I::Count)>{});
    g_calls.clear();
  }
  void TearDown() override {
    // The table is shared by the whole process, so recorders left in it would reach later tests.
    ControlSkins() = saved_;
    SkinCoreTest::TearDown();
  }

 private:
  ControlSkinTable saved_;
};

TEST_F(ControlDispatchTest, EachCallerRunsItsInstallersInTheTablesOrder) {
  HWND parent = CreateTopWindow();
  SkinnedWindow record;  // any record: the installers only hand it on
  struct Case {
    InstallerSequence sequence;
    std::vector<I> order;
  };
  const std::vector<I> windowOrder = {I::PushButtons,  I::CheckButtons,       I::EditBoxes, I::Trackbars,
                                      I::ProgressBars, I::ListControls,       I::UpDowns,   I::ListHeaders,
                                      I::Toolbars,     I::TransparentChildren};
  const Case cases[] = {
      {InstallerSequence::Window, windowOrder},
      {InstallerSequence::Container, windowOrder},
      {InstallerSequence::MessageBox,
       {I::PushButtons, I::CheckButtons, I::EditBoxes, I::Trackbars, I::ProgressBars, I::ListControls, I::UpDowns,
        I::ListHeaders, I::Statics, I::Toolbars}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.sequence));
    g_calls.clear();
    // Two different sizes, so a swapped width and height would show in the log.
    InstallControlSkins(record, parent, c.sequence, 9, 14);
    std::vector<Call> expected;
    for (const I which : c.order) expected.push_back({static_cast<int>(which), &record, parent, 9, 14});
    EXPECT_EQ(expected, g_calls);
  }
  g_calls.clear();
  // Without a parent window no installer may run.
  InstallControlSkins(record, nullptr, InstallerSequence::Window);
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(ControlDispatchTest, SkinningAWindowRunsTheWindowSequenceOnItsChildrenOnce) {
  HWND window = CreateTopWindow();
  SkinnedWindow* record = Skin(window);
  ASSERT_NE(nullptr, record);
  // One call for each of the ten entries in the window order checked above.
  ASSERT_EQ(10u, g_calls.size());
  for (const Call& call : g_calls) {
    EXPECT_EQ(window, call.parent);
    EXPECT_EQ(record, call.record);
  }
  g_calls.clear();
  Skin(window);  // already skinned: nothing runs again
  EXPECT_TRUE(g_calls.empty());
}

}  // namespace
}  // namespace corvelle::test
