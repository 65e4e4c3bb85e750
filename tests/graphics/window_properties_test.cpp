// Window properties through the kept values: the window always holds what was
// set, a gone window keeps nothing, and the table stays small through many
// window lives.
#include "graphics/window_properties.h"

#include <gtest/gtest.h>

namespace corvelle::test {
namespace {

HWND NewWindow() {
  return CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

HANDLE Value(int v) { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(v)); }

TEST(WindowProperties, SetGetAndRemoveAgreeWithTheWindowItself) {
  HWND window = NewWindow();
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(nullptr, GetWindowProperty(window, "Corvelle_Test"));  // absent, and now kept as absent
  ASSERT_TRUE(SetWindowProperty(window, "Corvelle_Test", Value(7)));
  EXPECT_EQ(Value(7), GetWindowProperty(window, "Corvelle_Test"));
  EXPECT_EQ(Value(7), GetPropA(window, "Corvelle_Test"));
  ASSERT_TRUE(SetWindowProperty(window, "Corvelle_Test", Value(8)));
  EXPECT_EQ(Value(8), GetWindowProperty(window, "Corvelle_Test"));
  EXPECT_EQ(Value(8), GetPropA(window, "Corvelle_Test"));
  EXPECT_EQ(nullptr, GetWindowProperty(window, "Corvelle_Other"));

  EXPECT_EQ(Value(8), RemoveWindowProperty(window, "Corvelle_Test"));
  EXPECT_EQ(nullptr, GetWindowProperty(window, "Corvelle_Test"));
  EXPECT_EQ(nullptr, GetPropA(window, "Corvelle_Test"));
  DestroyWindow(window);
}

TEST(WindowProperties, AGoneWindowHasNothingAndBadArgumentsGiveNothing) {
  HWND window = NewWindow();
  ASSERT_TRUE(SetWindowProperty(window, "Corvelle_Test", Value(5)));
  DestroyWindow(window);
  EXPECT_EQ(nullptr, GetWindowProperty(window, "Corvelle_Test"));
  EXPECT_FALSE(SetWindowProperty(window, "Corvelle_Test", Value(6)));
  EXPECT_EQ(nullptr, GetWindowProperty(window, "Corvelle_Test"));
  EXPECT_EQ(nullptr, RemoveWindowProperty(window, "Corvelle_Test"));

  EXPECT_EQ(nullptr, GetWindowProperty(nullptr, "Corvelle_Test"));
  EXPECT_FALSE(SetWindowProperty(nullptr, "Corvelle_Test", Value(1)));
  EXPECT_EQ(nullptr, RemoveWindowProperty(nullptr, "Corvelle_Test"));
  HWND live = NewWindow();
  EXPECT_EQ(nullptr, GetWindowProperty(live, nullptr));
  EXPECT_FALSE(SetWindowProperty(live, nullptr, Value(1)));
  DestroyWindow(live);
}

TEST(WindowProperties, ThousandsOfWindowLivesKeepTheTableSmall) {
  for (int i = 0; i < 3000; ++i) {
    HWND window = NewWindow();
    ASSERT_TRUE(SetWindowProperty(window, "Corvelle_Test", Value(i + 1)));
    ASSERT_EQ(Value(i + 1), GetWindowProperty(window, "Corvelle_Test"));
    DestroyWindow(window);
  }
  EXPECT_LE(WindowsWithKeptProperties(), 300u);
}

TEST(WindowProperties, AForgottenWindowKeepsNothingUntilAValueIsSetOnItsHandleAgain) {
  HWND window = NewWindow();
  ASSERT_TRUE(SetWindowProperty(window, "Corvelle_Test", Value(5)));
  EXPECT_EQ(nullptr, GetWindowProperty(window, "Corvelle_Other"));
  EXPECT_EQ(2u, KeptPropertiesOf(window));
  ForgetWindowProperties(window);
  EXPECT_EQ(0u, KeptPropertiesOf(window));
  // What its procedure still does while the window goes reads the window itself and keeps nothing.
  EXPECT_EQ(Value(5), GetWindowProperty(window, "Corvelle_Test"));
  EXPECT_EQ(Value(5), RemoveWindowProperty(window, "Corvelle_Test"));
  EXPECT_EQ(nullptr, GetWindowProperty(window, "Corvelle_Test"));
  EXPECT_EQ(0u, KeptPropertiesOf(window));
  // A value set on the handle again is a new window's: kept from then on.
  ASSERT_TRUE(SetWindowProperty(window, "Corvelle_Test", Value(6)));
  EXPECT_EQ(1u, KeptPropertiesOf(window));
  EXPECT_EQ(Value(6), GetWindowProperty(window, "Corvelle_Test"));
  DestroyWindow(window);
}

// A window procedure that uses its properties to the end, as the skins' do.
LRESULT CALLBACK ForgettingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCDESTROY) {
    GetWindowProperty(window, "Corvelle_Test");
    ForgetWindowProperties(window);
    // What runs after it (a procedure it passes the message on to).
    GetWindowProperty(window, "Corvelle_Test");
    RemoveWindowProperty(window, "Corvelle_Test");
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(WindowProperties, NothingIsKeptForTheHandleOfAWindowThatForgotItsValuesAsItWent) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = ForgettingProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "CorvelleForgettingWindow";
  RegisterClassExA(&wc);
  HWND window = CreateWindowExA(0, "CorvelleForgettingWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(nullptr, window);
  ASSERT_TRUE(SetWindowProperty(window, "Corvelle_Test", Value(3)));
  ASSERT_TRUE(SetWindowProperty(window, "Corvelle_Other", Value(4)));
  DestroyWindow(window);
  // Windows may give the handle to a new window: nothing of this one answers for it.
  EXPECT_EQ(0u, KeptPropertiesOf(window));
}

DWORD WINAPI ReadOnOtherThread(void* window) {
  return GetWindowProperty(static_cast<HWND>(window), "Corvelle_Test") == Value(42) ? 1 : 0;
}

TEST(WindowProperties, AnotherThreadReadsWhatThisOneSet) {
  HWND window = NewWindow();
  ASSERT_TRUE(SetWindowProperty(window, "Corvelle_Test", Value(42)));
  HANDLE thread = CreateThread(nullptr, 0, ReadOnOtherThread, window, 0, nullptr);
  ASSERT_NE(nullptr, thread);
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(thread, 5000));
  DWORD code = 0;
  GetExitCodeThread(thread, &code);
  CloseHandle(thread);
  EXPECT_EQ(1u, code);
  DestroyWindow(window);
}

}  // namespace
}  // namespace corvelle::test
