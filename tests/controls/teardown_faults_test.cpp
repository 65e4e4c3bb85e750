// Faults a caller meets when windows go while the skins work: a window
// destroyed while an edit box handles a scroll message takes the box's entry
// with it, a window's kept property values must go with the window (Windows
// may give its handle to a new one), and an exception a procedure catches at
// its boundary is recorded rather than dropped.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "control_skin_fixture.h"
#include "controls/container_skin.h"
#include "controls/label_skin.h"
#include "controls/scroll_bar_overlay.h"
#include "edit_skin_fixture.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/message_box.h"
#include "skin/shadow_window.h"
#include "skin/skin_state.h"
#include "skin/skin_window_setup.h"
#include "support/debug_output_recorder.h"
#include "support/freed_memory_guard.h"
#include "support/message_pump.h"

namespace corvelle::test {
namespace {

// --- an edit box whose window goes while it handles a message ---------------

UINT g_destroyOn = 0;
HWND g_destroyWhat = nullptr;
WNDPROC g_editProc = nullptr;

// Stands for the box's own procedure: for the chosen message it runs what a
// scroll-bar drag loop may run meanwhile, a handler that destroys the window.
LRESULT CALLBACK DestroyingEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == g_destroyOn && g_destroyWhat != nullptr) {
    DestroyWindow(g_destroyWhat);
    return 0;
  }
  return CallWindowProcA(g_editProc, hwnd, message, wParam, lParam);
}

TEST_F(EditSkinTest, AWindowDestroyedWhileTheBoxHandlesAScrollMessageLeavesNothingOfItRead) {
  struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;
  } cases[] = {
      {"a press on the scroll bar", WM_NCLBUTTONDOWN, HTVSCROLL},
      {"a vertical scroll", WM_VSCROLL, SB_LINEDOWN},
      {"a horizontal scroll", WM_HSCROLL, SB_LINERIGHT},
  };
  std::string text;
  for (int line = 0; line < 40; ++line) text += "a line long enough to scroll the box sideways, line after line\r\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreedMemoryGuard guard;
    HWND top = CreateTopWindow(400, 300);
    HWND edit = CreateEdit(top, WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL, 0,
                           20, 40, 250, 120, text.c_str());
    ASSERT_NE(nullptr, edit);
    g_editProc = InstallWindowProc(edit, DestroyingEditProc);
    ASSERT_NE(nullptr, Skin(top));
    ASSERT_NE(nullptr, EntryOf(edit));
    Show(top);
    g_destroyOn = c.message;
    g_destroyWhat = top;
    SendMessageA(edit, c.message, c.wParam, 0);
    g_destroyWhat = nullptr;
    EXPECT_FALSE(IsWindow(top));
    EXPECT_EQ(0u, guard.Touches()) << "freed memory read at " << guard.FirstTouch();
  }
}

// --- a window that goes leads to nothing -------------------------------------

class WindowTeardownTest : public ControlSkinTest {};

// Whether the engine finds a skin, record or shadow link for `window`.
bool LeadsToASkin(HWND window) {
  return ControlEntryOf(window) != nullptr || SkinnedWindowOf(window) != nullptr || ShadowLink::Of(window) != nullptr;
}

TEST_F(WindowTeardownTest, AWindowThatGoesLeadsToNothing) {
  struct Case {
    const char* name;
    // Makes the skinned window and returns the top-level window to destroy;
    // `target` is the window that must lead to its skin while it lives.
    std::function<HWND(HWND* target)> make;
  } cases[] = {
      {"shadow window",
       [this](HWND* target) {
         HWND top = CreateSkinnedWindow();
         SetWindowShadow(top);
         *target = RecordOf(top).Shadow().Window();
         return top;
       }},
      {"container",
       [this](HWND* target) {
         HWND top = CreateSkinnedWindow();
         *target = CreateBox(top, 20, 40, 300, 200);
         SkinContainer(*target);
         return top;
       }},
      {"label",
       [this](HWND* target) {
         HWND top = CreateSkinnedWindow();
         *target = CreateChild(top, "Static", "标签", 0, 20, 40, 120, 24);
         SkinLabel(*target);
         return top;
       }},
      {"static of a message box",
       [](HWND* target) {
         HWND dialog = CreateWindowExA(0, "#32770", "对话框", WS_POPUP, 100, 100, 240, 120, nullptr, nullptr,
                                       GetModuleHandleA(nullptr), nullptr);
         *target = CreateWindowExA(0, "Static", "消息文字", WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 30, 100, 20, dialog,
                                   nullptr, GetModuleHandleA(nullptr), nullptr);
         CreateWindowExA(0, "BUTTON", "确定", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 80, 75, 23, dialog,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), GetModuleHandleA(nullptr), nullptr);
         SkinMessageBox(dialog);
         return dialog;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND target = nullptr;
    HWND top = c.make(&target);
    ASSERT_NE(nullptr, top);
    ASSERT_NE(nullptr, target);
    ASSERT_TRUE(LeadsToASkin(target)) << "not skinned to begin with";
    DestroyWindow(top);
    PumpMessagesFor(10);
    ASSERT_FALSE(IsWindow(target));
    // Windows may give the handle to a new window: nothing of this one may answer for it.
    EXPECT_FALSE(LeadsToASkin(target));
    EXPECT_EQ(0u, SkinEngine().skinnedControls.count(target));
  }
}

// --- exceptions at a procedure's boundary are recorded -----------------------

constexpr UINT kThrowMessage = WM_APP + 0x177;

// Stands for the procedure a skin passes messages on to.
LRESULT CALLBACK ThrowingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kThrowMessage) throw std::runtime_error("a fault the test made");
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

// Puts `proc` where the skin of `window` keeps the procedure it passes
// messages on to (its entry or its window's record) and returns what was kept
// there; null, and nothing put, when it keeps none and reads "Hw_hProc".
WNDPROC SwapKeptProcedure(HWND window, WNDPROC proc) {
  if (ControlEntry* entry = ControlEntryOf(window)) return std::exchange(entry->oldWndProc, proc);
  if (SkinnedWindow* record = SkinnedWindowOf(window)) {
    const WNDPROC kept = record->PreviousProc();
    record->SetPreviousProc(proc);
    return kept;
  }
  return nullptr;
}

// Sends the message that makes the procedure the skin passes on to throw, and
// returns what was written to the debug output meanwhile.
std::vector<std::string> ThrowThrough(HWND window) {
  const HANDLE saved = GetWindowProperty(window, prop::kOldProc);
  SetWindowProperty(window, prop::kOldProc, reinterpret_cast<HANDLE>(&ThrowingProc));
  const WNDPROC keptBefore = SwapKeptProcedure(window, &ThrowingProc);
  DebugOutputRecorder recorder;
  SendMessageA(window, kThrowMessage, 0, 0);
  SwapKeptProcedure(window, keptBefore);
  SetWindowProperty(window, prop::kOldProc, saved);
  return recorder.Lines();
}

bool Recorded(const std::vector<std::string>& lines, const std::string& procedure) {
  const std::string expected = "Corvelle: " + procedure + " caught a fault the test made at message 0x8177\n";
  for (const std::string& line : lines) {
    if (line == expected) return true;
  }
  return false;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line;
  return all.empty() ? "(nothing)" : all;
}

TEST_F(WindowTeardownTest, AnExceptionAProcedureCatchesIsRecordedWithWhatItWas) {
  // The fault is made in the procedure a skin passes messages on to, reached
  // through the system's CallWindowProc. The 32-bit build's table-based
  // unwinding cannot cross the system's frames (they carry no unwind tables),
  // so there the throw ends the process before any boundary sees it.
  if (sizeof(void*) == 4) GTEST_SKIP() << "32-bit unwinding cannot cross the system's CallWindowProc frames";
  LoadLibraryA("riched20.dll");
  HWND top = CreatePlainWindow();
  HWND box = CreateBox(top, 10, 10, 300, 200);
  struct Case {
    const char* procedure;
    HWND window;
  };
  std::vector<Case> cases = {
      {"EditWndProc", CreateChild(top, "Edit", "", WS_BORDER | WS_VSCROLL | ES_MULTILINE, 320, 10, 120, 60)},
      {"ButtonWndProc", CreateChild(top, "Button", "按钮", BS_PUSHBUTTON, 320, 80, 80, 24)},
      {"ComboWndProc", CreateChild(top, "ComboBox", "", CBS_DROPDOWNLIST, 320, 110, 120, 120)},
      {"ListWndProc", CreateChild(top, "ListBox", "", WS_BORDER, 450, 10, 100, 80)},
      {"ProgressWndProc", CreateChild(top, PROGRESS_CLASSA, "", 0, 450, 100, 100, 16)},
      {"TrackbarWndProc", CreateChild(top, TRACKBAR_CLASSA, "", 0, 450, 130, 100, 30)},
      {"TransparentChildProc", CreateChild(top, "Static", "", 0, 20, 250, 80, 30, WS_EX_TRANSPARENT)},
  };
  HWND label = CreateChild(top, "Static", "标签", 0, 20, 300, 120, 24);
  SkinWindow(top, SkinWindowOptions{});
  SkinContainer(box);
  SkinLabel(label);
  cases.push_back({"SkinWindowProc", top});
  cases.push_back({"ContainerWindowProc", box});
  cases.push_back({"LabelWindowProc", label});
  HWND dialog = CreateWindowExA(0, "#32770", "对话框", WS_POPUP, 100, 100, 240, 120, nullptr, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  HWND text = CreateWindowExA(0, "Static", "消息文字", WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 30, 100, 20, dialog,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
  CreateWindowExA(0, "BUTTON", "确定", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 20, 80, 75, 23, dialog,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDOK)), GetModuleHandleA(nullptr), nullptr);
  ASSERT_TRUE(SkinMessageBox(dialog));
  cases.push_back({"MessageBoxSkinProc", dialog});
  cases.push_back({"StaticWndProc", text});
  const auto* edit =
      dynamic_cast<const ScrollOverlays*>(RecordOf(top).Edits().At(RecordOf(top).Edits().Find(cases[0].window)));
  ASSERT_NE(nullptr, edit);
  cases.push_back({"ScrollOverlayWndProc", edit->vScrollOverlay});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.procedure);
    ASSERT_NE(nullptr, c.window);
    ASSERT_NE(nullptr, SavedWindowProc(c.window, prop::kOldProc)) << "not skinned";
    const std::vector<std::string> lines = ThrowThrough(c.window);
    EXPECT_TRUE(Recorded(lines, c.procedure)) << Joined(lines);
  }
  DestroyWindow(dialog);
}

}  // namespace
}  // namespace corvelle::test
