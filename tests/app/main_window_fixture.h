#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/gui_layer.h"

namespace corvelle::test {

// What the program asked the shell to open, instead of opening it.
struct ShellRecord {
  std::vector<std::string> addresses;
  std::vector<std::pair<std::string, std::string>> files;  // file, folder
};
ShellRecord& RecordedShell();

// EndProgram's exit codes. Every test of this program shares one process, so
// EndProgram only records the call; a call while `expected` is false fails the
// test that made it.
struct EndProgramRecord {
  std::vector<int> exitCodes;
  bool expected = false;
};
EndProgramRecord& RecordedEndProgram();

// The run log box's text limit as start-up left it, before any test appended.
LRESULT RunLogLimitAtStartup();

// The real main window, created once for the test program. Each test starts on
// the first page with the three working edit boxes empty.
class MainWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;
  static HWND Main();
  static HWND Control(const char* name);
  static void Click(const char* buttonName);
  // The navigation bar's selected item as the start-up left it.
  static int SelectedItemAtStart();
};

// The same, starting on the coupon page (进店发券), whose marketing-code hint
// is taken away again after each test.
class CouponPageTest : public MainWindowTest {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace corvelle::test
