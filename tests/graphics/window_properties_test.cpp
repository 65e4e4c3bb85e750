// Window properties: the window holds what was set, a gone window has
// nothing, and bad arguments give nothing.
#include "graphics/window_properties.h"

#include <gtest/gtest.h>

#include "support/other_thread.h"

namespace corvelle::test {
namespace {

HWND NewWindow() {
  return CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}

HANDLE Value(int v) { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(v)); }

TEST(WindowProperties, SetGetAndRemoveAgreeWithTheWindowItself) {
  HWND window = NewWindow();
  ASSERT_NE(nullptr, window);
  EXPECT_EQ(nullptr, GetWindowProperty(window, "Corvelle_Test"));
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

DWORD WINAPI ReadOnOtherThread(void* window) {
  return GetWindowProperty(static_cast<HWND>(window), "Corvelle_Test") == Value(42) ? 1 : 0;
}

TEST(WindowProperties, AnotherThreadReadsWhatThisOneSet) {
  HWND window = NewWindow();
  ASSERT_TRUE(SetWindowProperty(window, "Corvelle_Test", Value(42)));
  EXPECT_EQ(1u, ExitCodeOnOtherThread(ReadOnOtherThread, window));
  DestroyWindow(window);
}

}  // namespace
}  // namespace corvelle::test
