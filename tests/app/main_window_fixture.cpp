/*
 * Starts the program's real main window once and keeps it usable by many tests in one process.
 * Calls that would end the program or open something outside it are replaced by recorders, which
 * tests read through RecordedShell() and RecordedEndProgram(). The recorders must be in place
 * before StartCorvelle() runs, and ResetState() clears them, the edit boxes and the current page
 * around each test.
 */
#include "main_window_fixture.h"

#include "app/marketing_code_hint.h"
#include "app/run_log.h"
#include "app/startup.h"
#include "app/startup_widgets.h"
#include "support/message_pump.h"
#include "widgets/navigation_bar.h"

namespace corvelle::test {

ShellRecord& RecordedShell() {
  static ShellRecord record;
  return record;
}

EndProgramRecord& RecordedEndProgram() {
  static EndProgramRecord record;
  return record;
}

namespace {

// Installed before the first test runs, whichever test reaches EndProgram.
class EndProgramRecorder : public ::testing::Environment {
 public:
  void SetUp() override {
    CurrentShellActions().endProgram = [](int exitCode) {
      RecordedEndProgram().exitCodes.push_back(exitCode);
      if (!RecordedEndProgram().expected)
        ADD_FAILURE() << "EndProgram(" << exitCode << ") was called: the program would have ended here";
    };
  }
};
::testing::Environment* const g_endProgramRecorder = ::testing::AddGlobalTestEnvironment(new EndProgramRecorder);

// What start-up left, read once the window is up.
LRESULT g_runLogLimitAtStartup = 0;
// Stays -1 if start-up left no navigation bar.
int g_selectedItemAtStart = -1;

}  // namespace

void MainWindowTest::SetUpTestSuite() {
  // Runs once for each test suite, so later suites find the window already there and keep it.
  if (WindowHandle("")) return;
  ShellActions& shell = CurrentShellActions();
  shell.openInBrowser = [](const std::string& address) {
    RecordedShell().addresses.push_back(address);
    return true;
  };
  shell.shellOpen = [](const std::string& file, const std::string& folder) {
    RecordedShell().files.emplace_back(file, folder);
    return true;
  };
  ASSERT_NE(nullptr, StartCorvelle());
  // Both values are read before any messages are pumped, as handlers run by the pump could change
  // them.
  g_runLogLimitAtStartup = SendMessageA(WindowHandle(kRunLogName), EM_GETLIMITTEXT, 0, 0);
  if (const NavigationBar* bar = MainNavigationBar()) g_selectedItemAtStart = bar->SelectedItem();
  PumpMessagesFor(100);
}

int MainWindowTest::SelectedItemAtStart() { return g_selectedItemAtStart; }

LRESULT RunLogLimitAtStartup() { return g_runLogLimitAtStartup; }

// The records are cleared last, so anything the steps before them record is dropped too. This also
// sets `expected` back to false.
static void ResetState() {
  for (const char* name : {"编辑框1", "编辑框2", "编辑框3", "编辑框6"}) WriteText(name, "");
  SetCurrentPage("选择夹1", 0);
  RecordedShell() = ShellRecord{};
  RecordedEndProgram() = EndProgramRecord{};
}

void MainWindowTest::SetUp() {
  ASSERT_NE(nullptr, Main());
  ResetState();
}

void MainWindowTest::TearDown() { ResetState(); }

void CouponPageTest::SetUp() {
  MainWindowTest::SetUp();
  // Has to follow the base SetUp, which selects page 0.
  SetCurrentPage("选择夹1", 1);
  PumpMessagesFor(30);
}

void CouponPageTest::TearDown() {
  HideMarketingCodeHint();
  MainWindowTest::TearDown();
}

HWND MainWindowTest::Main() { return WindowHandle(""); }

HWND MainWindowTest::Control(const char* name) { return WindowHandle(name); }

// Returns only after the button's handler has finished, so results can be checked at once.
void MainWindowTest::Click(const char* buttonName) {
  // A real click's message sequence, through the containers up to the window.
  SendMessageA(Control(buttonName), BM_CLICK, 0, 0);
}

}  // namespace corvelle::test
