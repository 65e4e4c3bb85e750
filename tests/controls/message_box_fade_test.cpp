// The fade-in of skinned message boxes when more than one box is about: a box
// shown over another fades in on its own, and a stop that gives up waiting for
// a fade thread leaves that thread what it uses.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <utility>
#include <vector>

#include "controls/message_box_skin.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "message_box_fixture.h"
#include "skin/message_box.h"
#include "skin/skin_state.h"
#include "support/message_pump.h"
#include "support/screen_pixels.h"

namespace corvelle::test {
namespace {

TEST_F(MessageBoxTest, ABoxShownWhileAnotherIsOpenFadesInToo) {
  HWND owner = CreateSkinnedOwner();
  HWND first = nullptr;
  HWND second = nullptr;
  bool nested = false;
  bool secondSeen = false;
  BYTE secondAlpha = 0;
  COLORREF below = 0;
  POINT probe{};
  int secondResult = -1;
  ShowDriven(owner, "第一个", MB_OK, "标题", [&](HWND dialog) {
    if (first == nullptr) first = dialog;
    if (dialog != first) {
      // The second box, driven from inside its own modal loop.
      second = dialog;
      const RECT r = Rect(dialog);
      if (!secondSeen) {
        secondSeen = true;
        probe = POINT{r.left + (r.right - r.left) / 2, r.top + 12};
        below = ScreenPixel(probe.x, probe.y);
      }
      if (MessageBoxFadeInRunning(dialog) || LayeredAlpha(dialog) < 240) return false;
      secondAlpha = LayeredAlpha(dialog);
      const COLORREF box = BackBufferPixel(dialog, probe.x - r.left, probe.y - r.top);
      const COLORREF expected = BlendColour(box, 240, below);
      EXPECT_TRUE(WaitForScreenPixel(probe.x, probe.y, expected, 6, 3000))
          << std::hex << "screen " << ScreenPixel(probe.x, probe.y) << " expected " << expected;
      Answer(dialog, IDOK);
      return false;
    }
    if (nested || MessageBoxFadeInRunning(first)) return false;
    nested = true;
    secondResult = ShowSkinnedMessageBox(first, "第二个", MB_OK, "标题");
    nested = false;
    Answer(first, IDOK);
    return true;
  });
  ASSERT_NE(nullptr, second) << "the second box never showed";
  EXPECT_EQ(0, secondResult);
  EXPECT_EQ(240, secondAlpha) << "the second box stayed invisible";
}

// A fade step that the test holds: the first call waits until released.
struct HeldSteps {
  UniqueKernelHandle entered{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  UniqueKernelHandle release{CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  SRWLOCK lock = SRWLOCK_INIT;
  std::vector<std::pair<HWND, BYTE>> steps;
  bool held = false;
};
HeldSteps* g_held = nullptr;

void HoldingStep(HWND box, BYTE alpha) {
  AcquireSRWLockExclusive(&g_held->lock);
  g_held->steps.emplace_back(box, alpha);
  const bool hold = !g_held->held;
  g_held->held = true;
  ReleaseSRWLockExclusive(&g_held->lock);
  if (!hold) return;
  SetEvent(g_held->entered.get());
  WaitForSingleObject(g_held->release.get(), 30000);
}

std::vector<BYTE> StepsOf(HWND box) {
  std::vector<BYTE> alphas;
  AcquireSRWLockExclusive(&g_held->lock);
  for (const auto& step : g_held->steps) {
    if (step.first == box) alphas.push_back(step.second);
  }
  ReleaseSRWLockExclusive(&g_held->lock);
  return alphas;
}

// A skin record for a bare window, registered for the scope.
class RecordScope {
 public:
  explicit RecordScope(HWND window) {
    auto record = std::make_unique<SkinnedWindow>(window);
    record_ = AddSkinnedWindow(std::move(record));
  }
  ~RecordScope() { RemoveSkinnedWindow(record_); }
  RecordScope(const RecordScope&) = delete;
  RecordScope& operator=(const RecordScope&) = delete;

 private:
  SkinnedWindow* record_ = nullptr;
};

TEST_F(MessageBoxTest, AFadeThreadOutlivingItsStopKeepsToItsOwnBox) {
  HeldSteps held;
  g_held = &held;
  SetMessageBoxFadeStep(HoldingStep);
  struct Restore {
    ~Restore() {
      SetEvent(g_held->release.get());
      SetMessageBoxFadeStep(nullptr);
    }
  } restore;
  auto layered = [] {
    return CreateWindowExA(WS_EX_LAYERED, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
  };
  UniqueWindow first(layered());
  UniqueWindow second(layered());
  EXPECT_FALSE(StartMessageBoxFadeIn(first.get())) << "no record: nothing to keep the fade";
  // Each box's record keeps its fade, as a skinned box's does.
  const RecordScope firstRecord(first.get());
  const RecordScope secondRecord(second.get());

  ASSERT_TRUE(StartMessageBoxFadeIn(first.get()));
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(held.entered.get(), 5000));
  // The first thread is held in its first step: the stop gives up waiting for it.
  StopMessageBoxFadeIn(first.get());
  EXPECT_FALSE(StartMessageBoxFadeIn(first.get())) << "a box fades in once";
  ASSERT_TRUE(StartMessageBoxFadeIn(second.get()));
  SetEvent(held.release.get());
  ASSERT_TRUE(PumpUntil([&] { return !MessageBoxFadeInRunning(second.get()); }, 5000));
  // The first thread, let go, stops at once (checking that no step follows).
  PumpMessagesFor(700);
  EXPECT_EQ(std::vector<BYTE>({24}), StepsOf(first.get()));
  EXPECT_EQ(std::vector<BYTE>({24, 48, 72, 96, 120, 144, 168, 192, 216, 240}), StepsOf(second.get()));
  EXPECT_EQ(std::vector<BYTE>(), StepsOf(nullptr));
  ForgetMessageBoxFadeIn(first.get());
  ForgetMessageBoxFadeIn(second.get());
}

}  // namespace
}  // namespace corvelle::test
