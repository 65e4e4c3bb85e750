#include "controls/transparent_child_skin.h"

#include "graphics/gdi_handles.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/control_message.h"
#include "skin/skin_state.h"

namespace corvelle {

namespace {

constexpr LONG_PTR kDisabledText = 0x606060;

bool IsEditClass(HWND window) {
  char name[64] = {};
  if (GetClassNameA(window, name, sizeof name) == 0) return false;
  return lstrcmpiA(name, "Edit") == 0 || lstrcmpiA(name, "RichEdit20A") == 0;
}

// A transparent child keeps no entry: its messages carry none.
using ChildMessage = ControlMessage<ControlEntry>;

LRESULT OnPaint(const ChildMessage& m) {
  const LRESULT result = m.PassOn();
  WindowDcScope dc(m.hwnd);
  if (dc) CommitControlImage(m.hwnd, dc.Dc(), false);
  return result;
}

// The window's handle may name a new window later: none of its values may stay.
LRESULT OnNcDestroy(const ChildMessage& m) {
  WNDPROC previous = SavedWindowProc(m.hwnd, prop::kOldProc);
  if (previous == &TransparentChildProc) previous = nullptr;
  RestoreWindowProc(m.hwnd, &TransparentChildProc, previous, prop::kOldProc);
  return CallPreviousWindowProc(previous, m.hwnd, m.message, m.wParam, m.lParam);
}

LRESULT Dispatch(const ChildMessage& m) {
  switch (m.message) {
    case WM_PAINT: return OnPaint(m);
    case WM_NCDESTROY: return OnNcDestroy(m);
    default: return m.PassOn();
  }
}

}  // namespace

void SkinTransparentChildren(SkinnedWindow& record, HWND parent, int, int) {
  if (!SkinEngine().controlColourHandling || parent == nullptr) return;
  for (HWND child = FindWindowExA(parent, nullptr, nullptr, nullptr); child != nullptr;
       child = FindWindowExA(parent, child, nullptr, nullptr)) {
    if ((GetWindowLongPtrA(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT) == 0 || IsEditClass(child)) continue;
    // A child another skin took already keeps that skin: one saved procedure
    // per window, and a second skin in front would pass messages to itself.
    if (SavedWindowProc(child, prop::kOldProc) != nullptr) continue;
    if (InstallWindowProc(child, &TransparentChildProc, prop::kOldProc) == nullptr) continue;
    WriteProp(child, prop::kListId, 0);
    WriteProp(child, prop::kOwnerId, record.Number());
    WriteProp(child, prop::kTextColour, 0);
    WriteProp(child, prop::kDisabledTextColour, kDisabledText);
  }
}

LRESULT CALLBACK TransparentChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlSkin("TransparentChildProc", &TransparentChildProc, &Dispatch, window, message, wParam, lParam,
                        WithoutEntry::Dispatch);
}

}  // namespace corvelle
