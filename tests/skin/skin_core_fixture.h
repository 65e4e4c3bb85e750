// Real top-level windows for the skin engine's state, set-up and window
// procedure tests. The windows' own procedure records what reaches it and keeps
// system commands and caption drags from starting modal loops.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "skin/skin_state.h"
#include "skin/skin_window_setup.h"

namespace corvelle::test {

struct RecordedMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class SkinCoreTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 856;
  static constexpr int kHeight = 600;
  static constexpr DWORD kPlainStyle = WS_POPUP | WS_CLIPCHILDREN;
  static constexpr DWORD kMinMaxStyle = WS_POPUP | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;

  void SetUp() override;
  void TearDown() override;

  // A hidden top-level popup whose client area is width x height.
  HWND CreateTopWindow(DWORD style = kMinMaxStyle, int width = kWidth, int height = kHeight);
  // A child window of `parent` (class, style and rectangle given).
  HWND CreateChild(HWND parent, const char* className, DWORD style, int x, int y, int w, int h, DWORD exStyle = 0);
  // Skins the window and returns its record (null when it was not skinned).
  SkinnedWindow* Skin(HWND hwnd, const SkinWindowOptions& options = {});

  // Messages the windows' own procedure saw, optionally only one kind.
  static std::vector<RecordedMessage> Received(UINT message);
  static void ClearReceived();
  // Lets WM_SYSCOMMAND reach the default procedure (real maximise, restore ...).
  static void SetPassSystemCommands(bool pass);
  static WNDPROC OwnProc();

  static void SendMouse(HWND hwnd, UINT message, int x, int y, WPARAM keys = 0);
  static void Tick(HWND hwnd, int times = 1);  // the hover-fade timer, sent directly

 private:
  std::vector<HWND> windows_;
};

}  // namespace corvelle::test
