#include "controls/transparent_child_skin.h"

#include "graphics/caught_exception.h"
#include "graphics/gdi_handles.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/skin_state.h"

namespace corvelle {

namespace {

constexpr LONG_PTR kDisabledText = 0x606060;

bool IsEditClass(HWND window) {
  char name[64] = {};
  if (GetClassNameA(window, name, sizeof name) == 0) return false;
  return lstrcmpiA(name, "Edit") == 0 || lstrcmpiA(name, "RichEdit20A") == 0;
}

LRESULT PassOn(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallSavedWindowProc(window, prop::kOldProc, &TransparentChildProc, message, wParam, lParam);
}

LRESULT OnPaint(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const LRESULT result = PassOn(window, message, wParam, lParam);
  WindowDcScope dc(window);
  if (dc) CommitControlImage(window, dc.Dc(), false);
  return result;
}

// The window's handle may name a new window later: none of its values may stay.
LRESULT OnNcDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC previous = SavedWindowProc(window, prop::kOldProc);
  if (previous == &TransparentChildProc) previous = nullptr;
  RestoreWindowProc(window, &TransparentChildProc, previous, prop::kOldProc);
  ForgetWindowProperties(window);
  return CallPreviousWindowProc(previous, window, message, wParam, lParam);
}

}  // namespace

void SkinTransparentChildren(SkinRecord& record, HWND parent, int, int) {
  if (!SkinEngine().controlColourHandling || parent == nullptr) return;
  for (HWND child = FindWindowExA(parent, nullptr, nullptr, nullptr); child != nullptr;
       child = FindWindowExA(parent, child, nullptr, nullptr)) {
    if ((GetWindowLongPtrA(child, GWL_EXSTYLE) & WS_EX_TRANSPARENT) == 0 || IsEditClass(child)) continue;
    // A child another skin took already keeps that skin: one saved procedure
    // per window, and a second skin in front would pass messages to itself.
    if (SavedWindowProc(child, prop::kOldProc) != nullptr) continue;
    if (InstallWindowProc(child, &TransparentChildProc, prop::kOldProc) == nullptr) continue;
    WriteProp(child, prop::kListId, 0);
    WriteProp(child, prop::kOwnerId, record.number);
    WriteProp(child, prop::kTextColour, 0);
    WriteProp(child, prop::kDisabledTextColour, kDisabledText);
  }
}

LRESULT CALLBACK TransparentChildProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  try {
    switch (message) {
      case WM_PAINT: return OnPaint(window, message, wParam, lParam);
      case WM_NCDESTROY: return OnNcDestroy(window, message, wParam, lParam);
      default: return PassOn(window, message, wParam, lParam);
    }
  } catch (...) {
    RecordCaughtException("TransparentChildProc", message);
    return 0;
  }
}

}  // namespace corvelle
