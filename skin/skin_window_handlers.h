// Message handlers of the skinned window procedure, one per message.
#pragma once

#include <windows.h>

#include "skin/control_message.h"
#include "skin/skin_state.h"

namespace corvelle {

// One message on its way through the skinned window procedure.
using SkinMessage = WindowMessage;

// Window state (skin_window_proc.cpp).
LRESULT OnSize(const SkinMessage& m);
LRESULT OnActivate(const SkinMessage& m);
LRESULT OnActivateApp(const SkinMessage& m);
LRESULT OnEnable(const SkinMessage& m);
LRESULT OnSetText(const SkinMessage& m);
LRESULT OnPaint(const SkinMessage& m);
LRESULT OnEraseBackground(const SkinMessage& m);
LRESULT OnShowWindow(const SkinMessage& m);
LRESULT OnQueryOpen(const SkinMessage& m);
LRESULT OnSysCommand(const SkinMessage& m);
LRESULT OnGetMinMaxInfo(const SkinMessage& m);
LRESULT OnWindowPosChanging(const SkinMessage& m);
LRESULT OnWindowPosChanged(const SkinMessage& m);
LRESULT OnClose(const SkinMessage& m);
LRESULT OnNcDestroy(const SkinMessage& m);
LRESULT OnSizing(const SkinMessage& m);
LRESULT OnMoving(const SkinMessage& m);
LRESULT OnExitSizeMove(const SkinMessage& m);
LRESULT OnDrawItem(const SkinMessage& m);
LRESULT OnNotify(const SkinMessage& m);
LRESULT OnCtlColorListBox(const SkinMessage& m);

// Mouse, hover fade and caption buttons (skin_window_mouse.cpp).
LRESULT OnMouseMove(const SkinMessage& m);
LRESULT OnMouseHover(const SkinMessage& m);
LRESULT OnMouseLeave(const SkinMessage& m);
LRESULT OnTimer(const SkinMessage& m);
LRESULT OnLButtonDown(const SkinMessage& m);
LRESULT OnLButtonUp(const SkinMessage& m);
LRESULT OnLButtonDblClk(const SkinMessage& m);
LRESULT OnCaptureChanged(const SkinMessage& m);

// Shows or hides the record's shadow window, if it has one.
void ShowShadow(const SkinRecord& record, bool show);

// Child windows stretched with the window.
void LayoutAnchoredPanes(const SkinRecord& record, int width, int height);

}  // namespace corvelle
