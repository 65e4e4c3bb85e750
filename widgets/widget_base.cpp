#include "widgets/widget_base.h"

#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/skin_state.h"

namespace corvelle {

namespace {

// The attached window's procedure: hands every message to the widget the
// window leads to.
LRESULT CALLBACK WidgetMessageEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WidgetBase* instance = WidgetInstanceForWindow(window);
  if (instance == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  LRESULT result = instance->HandleMessage(window, message, wParam, lParam);
  // A handler that has already detached left baseWindow null, so this test fails and the cleanup
  // does not run twice.
  if (message == WM_NCDESTROY && instance->GetWindow() == window && instance->IsAttached()) {
    // The window is gone: its handle must not lead to the widget any more.
    instance->DetachFromWindow();
  }
  return result;
}

}  // namespace

WidgetBase* WidgetInstanceForWindow(HWND window) noexcept { return dynamic_cast<WidgetBase*>(CanvasOf(window)); }

WidgetBase::~WidgetBase() {
  // Virtual calls in a base destructor stay in the base, so a derived ReleaseMembers is not
  // reached from here.
  if (IsAttached()) DetachFromWindow();
}

void WidgetBase::ReleaseMembers() noexcept {
  dirty = 0;
  instanceNumber = 0;
  paintedWidth = 0;
  paintedHeight = 0;
  previousProc_ = nullptr;
}

LRESULT WidgetBase::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT WidgetBase::CallPreviousProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallPreviousWindowProc(previousProc_, window, message, wParam, lParam);
}

void WidgetBase::Invalidate() noexcept {
  dirty = 1;
  if (GetWindow() != nullptr) InvalidateRect(GetWindow(), nullptr, FALSE);
}

int WidgetBase::RegisterInstance(HWND window) noexcept {
  // A second widget on a window would take the first one's messages and pass
  // them back into the same entry.
  if (window == nullptr || IsAttached() || CanvasOf(window) != nullptr || !Enrol(window)) return 0;
  SetDirty(1);
  instanceNumber = ++SkinEngine().lastWidgetNumber;
  return instanceNumber;
}

bool WidgetBase::InstallMessageEntry() noexcept {
  if (!IsAttached() || GetWindow() == nullptr) return false;
  previousProc_ = InstallWindowProc(GetWindow(), &WidgetMessageEntry);
  return previousProc_ != nullptr;
}

int WidgetBase::AttachToWindow(HWND window) noexcept {
  if (window == nullptr || !IsWindow(window)) return 0;
  int number = RegisterInstance(window);
  if (number == 0) return 0;
  // The property is already written, so the entry can find the widget from its first message; a
  // failed hook must take it back.
  if (!InstallMessageEntry()) {
    DetachFromWindow();
    return 0;
  }
  return number;
}

void WidgetBase::DetachFromWindow() noexcept {
  if (GetWindow() != nullptr && previousProc_ != nullptr) {
    RestoreWindowProc(GetWindow(), &WidgetMessageEntry, previousProc_);
  }
  Withdraw();
  ReleaseMembers();
}

}  // namespace corvelle
