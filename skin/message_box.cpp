#include "skin/message_box.h"

#include <memory>
#include <vector>

#include "graphics/assets.h"
#include "graphics/byte_span.h"
#include "graphics/drawing_primitives.h"
#include "graphics/window_subclass.h"
#include "skin/control_dispatch.h"
#include "skin/shadow_window.h"
#include "skin/skin_state.h"

namespace corvelle {

namespace {

HWND g_owner = nullptr;
HHOOK g_hook = nullptr;

// Procedure a box keeps while its skinning waits for its first show.
constexpr char kPendingProc[] = "Hw_hProcMb";

LRESULT CALLBACK PendingMessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

constexpr int kCloseButtonWidth = 38;
constexpr int kCloseButtonHeight = 18;

bool IsDialogClass(HWND hwnd) {
  char name[16] = {};
  return GetClassNameA(hwnd, name, sizeof name) > 0 && lstrcmpA(name, "#32770") == 0;
}

struct DialogButton {
  HWND hwnd;
  RECT rect;  // in the dialog's client coordinates
};

// Lines the dialog's buttons up at the bottom right, keeping their sizes.
void PlaceDialogButtons(HWND dialog, SkinnedWindow& record, int W, int H) {
  std::vector<DialogButton> buttons;
  int widths = 0;
  for (HWND child = FindWindowExA(dialog, nullptr, "BUTTON", nullptr); child != nullptr;
       child = FindWindowExA(dialog, child, "BUTTON", nullptr)) {
    // The system may keep buttons the box does not use, hidden.
    if ((GetWindowLongPtrA(child, GWL_STYLE) & WS_VISIBLE) == 0) continue;
    RECT rect{};
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    buttons.push_back(DialogButton{child, rect});
    widths += rect.right - rect.left;
  }
  if (buttons.empty()) return;
  const int n = static_cast<int>(buttons.size());
  int x = W - (widths + 5 * (n - 1)) - 12;
  for (const DialogButton& b : buttons) {
    const int width = b.rect.right - b.rect.left;
    const int height = b.rect.bottom - b.rect.top;
    const int y = H - height - 33;
    MoveWindow(b.hwnd, x, y, width, height, FALSE);
    record.SetButtonBandHeight(H - y + 7);
    x += width + 5;
  }
}

std::unique_ptr<SkinnedWindow> MessageBoxRecord(HWND dialog) {
  auto record = std::make_unique<SkinnedWindow>(dialog);
  record->Title().SetHeight(25);
  record->Look().framed = true;
  record->Caption().SetWanted(CaptionButtonSet{false, false, false, false, true});
  record->Look().resizable = false;
  record->Title().SetShowsText(true);
  record->Look().colourBelowTitle = false;
  TitleTextStyle titleStyle;
  titleStyle.fontSize = 13;
  titleStyle.bold = false;
  record->Title().SetStyle(titleStyle);
  record->Repaint().AskFull();
  // The record's other defaults are the top-level window's; a message box starts from zero.
  record->Look().minTrackWidth = 0;
  record->Look().minTrackHeight = 0;
  record->Look().dragAnywhere = false;
  return record;
}

// The box's procedure between its activation and its first show.
LRESULT CALLBACK PendingMessageBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const WNDPROC previous = SavedWindowProc(hwnd, kPendingProc);
  if ((message == WM_SHOWWINDOW && wParam != 0) || message == WM_NCDESTROY) {
    RestoreWindowProc(hwnd, &PendingMessageBoxProc, previous, kPendingProc);
    if (message == WM_SHOWWINDOW) {
      SkinMessageBox(hwnd);
      // The box is up (or stays unskinned): the hook has done its work.
      RemoveMessageBoxHook();
      const WNDPROC current = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(hwnd, GWLP_WNDPROC));
      return CallWindowProcA(current, hwnd, message, wParam, lParam);
    }
  }
  return CallPreviousWindowProc(previous, hwnd, message, wParam, lParam);
}

}  // namespace

HWND MessageBoxOwner() noexcept { return g_owner; }

bool MessageBoxHookInstalled() noexcept { return g_hook != nullptr; }

void RemoveMessageBoxHook() noexcept {
  if (g_hook == nullptr) return;
  UnhookWindowsHookEx(g_hook);
  g_hook = nullptr;
}

void LayOutMessageBoxCloseButton(SkinnedWindow& record, int width) {
  IntBox band = record.Caption().Band();
  band.left = width - 36;
  record.Caption().SetBand(band);
  record.Caption().Place(1, FloatBox{static_cast<float>(width - 36), 2.0f, 36.0f, 22.0f});
}

bool SkinMessageBox(HWND dialog) {
  if (!IsWindow(dialog) || SkinnedWindowOf(dialog) != nullptr || ReadProp(dialog, prop::kOldProc) != 0) return false;
  const WNDPROC boxProc = ControlSkins().messageBoxProc;
  if (boxProc == nullptr) return false;  // nothing would paint or fade the box in

  RECT rect{};
  GetWindowRect(dialog, &rect);
  MoveWindow(dialog, rect.left, rect.top, rect.right - rect.left + 10, rect.bottom - rect.top, TRUE);
  GetWindowRect(dialog, &rect);
  const int W = rect.right - rect.left;
  const int H = rect.bottom - rect.top;
  SetRoundedWindowRegion(dialog, W, H, true);

  std::unique_ptr<SkinnedWindow> record = MessageBoxRecord(dialog);
  PlaceDialogButtons(dialog, *record, W, H);

  CaptionButton close;
  close.width = kCloseButtonWidth;
  close.height = kCloseButtonHeight;
  close.image = ByteSpan(assets::MessageCloseGlyph()).ToVector();
  close.kind = kCaptionClose;
  close.tooltipText = "关闭";
  record->Caption().Add(std::move(close));
  record->Caption().SetBand(IntBox{W - 4 - 41 - 2, 2, kCloseButtonWidth + 3, 22});

  SetWindowLongPtrA(dialog, GWL_STYLE, GetWindowLongPtrA(dialog, GWL_STYLE) | WS_SYSMENU);
  SetWindowLongPtrA(dialog, GWL_EXSTYLE, GetWindowLongPtrA(dialog, GWL_EXSTYLE) | WS_EX_LAYERED);
  // Invisible until the window skin fades it in.
  SetLayeredWindowAttributes(dialog, RGB(255, 0, 255), 0, LWA_COLORKEY | LWA_ALPHA);

  SkinnedWindow* added = AddSkinnedWindow(std::move(record));
  if (added == nullptr) return false;
  LayOutMessageBoxCloseButton(*added, W);

  InstallControlSkins(*added, dialog, InstallerSequence::MessageBox, 9, 14);
  added->Repaint().AskFull();
  added->SetPreviousProc(InstallWindowProc(dialog, boxProc, prop::kOldProc));

  ShadowOptions shadow;
  shadow.size = 15;
  shadow.alpha = 20;
  SetWindowShadow(dialog, shadow);
  return true;
}

LRESULT CALLBACK MessageBoxCbtHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (IsDialogClass(window) && ReadProp(window, prop::kOldProc) == 0 && ReadProp(window, kPendingProc) == 0) {
      if ((GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) == 0) {
        // Activated before the system has laid it out and shown it: the
        // layout would undo the skin's, so skinning waits for the show.
        if (InstallWindowProc(window, &PendingMessageBoxProc, kPendingProc) == nullptr) RemoveMessageBoxHook();
      } else if (!SkinMessageBox(window)) {
        // A box that could not be skinned has no window skin to take the hook away.
        RemoveMessageBoxHook();
      }
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

int ShowSkinnedMessageBox(HWND owner, const char* text, UINT type, const char* caption) {
  const HWND previousOwner = g_owner;
  g_owner = owner;
  RemoveMessageBoxHook();  // a hook left by an earlier box would catch this one twice
  g_hook = SetWindowsHookExA(WH_CBT, MessageBoxCbtHook, nullptr, GetCurrentThreadId());
  const int result = MessageBoxExA(owner, text, caption, type, 0);
  // Normally gone since the box was activated; never left behind.
  RemoveMessageBoxHook();
  g_owner = previousOwner;
  return result - 1;
}

}  // namespace corvelle
