// Ending the program. Each case runs in a child process (child_process.h): the
// child starts the program, ends it and, from an exit handler that runs after
// the program's own exit routine, reports what is left; the parent checks the
// exit code and the report.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/gui_layer.h"
#include "app/navigation.h"
#include "app/startup.h"
#include "child_process.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "skin/skin_state.h"
#include "support/message_box_answerer.h"
#include "support/message_pump.h"

namespace corvelle::test {
namespace {

// What the child watches: its main window's drawing surface.
HDC g_backBuffer = nullptr;
HWND g_mainWindow = nullptr;

// Registered before the program registers its exit routine, so it runs after
// it (and after the statics made since are gone).
void ReportWhatIsLeft() {
  std::printf("left after exit: surfaces %d, records %d, back buffer %s, window %s\n",
              static_cast<int>(MemorySurfaceCount()), SkinnedWindowCount(),
              GetObjectType(g_backBuffer) == 0 ? "released" : "kept", IsWindow(g_mainWindow) ? "kept" : "gone");
  std::fflush(stdout);
}

TEST(ExitChild, DISABLED_EndsTheProgram) {
  const std::string mode = ChildMode();
  ASSERT_FALSE(mode.empty()) << "runs only as the child of the Exit tests";
  ASSERT_EQ(0, std::atexit(ReportWhatIsLeft));
  // This process is meant to end: the call is reported, then ends it for real.
  CurrentShellActions().endProgram = [](int exitCode) {
    std::printf("EndProgram(%d)\n", exitCode);
    std::fflush(stdout);
    std::exit(exitCode);
  };
  g_mainWindow = StartCorvelle();
  ASSERT_NE(nullptr, g_mainWindow);
  ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(g_mainWindow) != FALSE; }, 5000));
  PumpMessagesFor(100);
  const SkinnedWindow* record = SkinnedWindowOf(g_mainWindow);
  ASSERT_NE(nullptr, record);
  g_backBuffer = record->BackBuffer().Dc();
  ASSERT_NE(nullptr, g_backBuffer);
  OnNavigationItemClicked(2);

  if (mode == "yes") {
    MessageBoxAnswerer answer(IDYES);
    OnNavigationItemClicked(kExitItem);
    ADD_FAILURE() << "the program went on after 是 (answered: " << answer.answered() << ")";
  } else if (mode == "exit") {
    // Ending the process the plain way, every window still up.
    EndProgram(0);
  } else {
    ADD_FAILURE() << "unknown mode " << mode;
  }
}

TEST(Exit, AnswerYesEndsTheProcessWithCodeZeroAndReleasesEverything) {
  struct Case {
    const char* mode;
    const char* left;
  } cases[] = {
      {"yes", "left after exit: surfaces 0, records 0, back buffer released, window gone"},
      // Without the windows torn down first, the exit routine still finds every
      // table it uses alive.
      {"exit", "left after exit: surfaces 0, records 0, back buffer released, window kept"},
  };
  for (const Case& c : cases) {
    const ChildResult child = RunChildTest("ExitChild.DISABLED_EndsTheProgram", c.mode);
    ASSERT_TRUE(child.finished) << c.mode << ": the child did not end\n" << child.output;
    EXPECT_EQ(0u, child.exitCode) << c.mode << "\n" << child.output;
    EXPECT_NE(std::string::npos, child.output.find("EndProgram(0)")) << c.mode << "\n" << child.output;
    EXPECT_NE(std::string::npos, child.output.find(c.left)) << c.mode << "\n" << child.output;
    EXPECT_EQ(std::string::npos, child.output.find("[  FAILED  ]")) << c.mode << "\n" << child.output;
    EXPECT_EQ(std::string::npos, child.output.find("Unhandled")) << c.mode << "\n" << child.output;
  }
}

}  // namespace
}  // namespace corvelle::test
