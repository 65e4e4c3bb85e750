// A start-up that fails is said: an image library that does not start shows a
// plain system box naming it, and the program ends with a non-zero code. The
// case runs in a child process (child_process.h), since the program starts
// once per process; the child answers the box, reports what it said and ends
// with the program's code.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "app/startup.h"
#include "child_process.h"
#include "graphics/gdi_handles.h"
#include "support/message_box_answerer.h"

namespace corvelle::test {
namespace {

constexpr char kChildMode[] = "startup-failure";

bool g_startupCalled = false;

// GDI+ as it is when it does not start.
bool FailingGdiplusStartup(ULONG_PTR* token) {
  g_startupCalled = true;
  *token = 0;
  return false;
}

// A program that went on past the failed start-up instead ends here, so the
// parent need not wait out its time.
DWORD WINAPI EndAProgramThatWentOn(void*) {
  Sleep(15000);
  std::printf("the program went on past the failed start-up\n");
  std::fflush(stdout);
  ExitProcess(0);
}

TEST(StartupFailureChild, DISABLED_RunsTheProgram) {
  ASSERT_EQ(kChildMode, ChildMode()) << "runs only as the child of the StartupFailure tests";
  MessageBoxAnswerer answer(IDOK);
  UniqueKernelHandle watchdog(CreateThread(nullptr, 0, EndAProgramThatWentOn, nullptr, 0, nullptr));
  const int code = RunCorvelle("", FailingGdiplusStartup);
  std::printf("start-up called: %s\n", g_startupCalled ? "yes" : "no");
  std::printf("box answered: %s\n", answer.answered() ? "yes" : "no");
  // Compared here, in the code page the box speaks.
  std::printf("box caption is the program's name: %s\n", answer.caption() == "Corvelle" ? "yes" : "no");
  std::printf("box names GDI+: %s\n",
              answer.text() == "Corvelle 无法启动：图像库 GDI+（gdiplus.dll）未能启动。" ? "yes" : "no");
  std::printf("has no owner: %s\n", answer.owner() == nullptr ? "yes" : "no");
  std::fflush(stdout);
  ExitProcess(static_cast<UINT>(code));
}

TEST(StartupFailure, AnImageLibraryThatDoesNotStartIsSaidInABoxAndEndsWithANonZeroCode) {
  const ChildResult child = RunChildTest("StartupFailureChild.DISABLED_RunsTheProgram", kChildMode);
  ASSERT_TRUE(child.finished) << child.output;
  EXPECT_NE(0u, child.exitCode) << child.output;
  for (const char* line : {"start-up called: yes", "box answered: yes", "box caption is the program's name: yes",
                           "box names GDI+: yes", "has no owner: yes"}) {
    EXPECT_NE(std::string::npos, child.output.find(line)) << line << "\n" << child.output;
  }
  EXPECT_EQ(std::string::npos, child.output.find("went on past")) << child.output;
}

TEST(StartupFailure, EachFailureNamesWhatIsMissing) {
  struct Case {
    StartupFailure failure;
    const wchar_t* text;
  } cases[] = {
      {StartupFailure::kImageLibraryMissing, L"Corvelle 无法启动：系统文件夹中的图像库 gdiplus.dll 无法载入。"},
      {StartupFailure::kCommonControlsMissing, L"Corvelle 无法启动：系统文件夹中的通用控件库 comctl32.dll 无法载入。"},
      {StartupFailure::kImageLibraryNotStarted, L"Corvelle 无法启动：图像库 GDI+（gdiplus.dll）未能启动。"},
      {StartupFailure::kWindowNotCreated, L"Corvelle 无法启动：主窗口未能创建。"},
  };
  for (const Case& c : cases) EXPECT_EQ(std::wstring(c.text), StartupFailureText(c.failure));
}

}  // namespace
}  // namespace corvelle::test
