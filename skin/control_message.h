// The one shape of a message on its way through a control skin's window
// procedure, and the procedure body every control skin shares: the control's
// entry is looked up once, the message goes to the skin's dispatch, and no
// exception crosses into the system.
#pragma once

#include <windows.h>

#include "graphics/caught_exception.h"
#include "graphics/window_subclass.h"
#include "skin/skin_state.h"

namespace corvelle {

// The procedure `owner` (a control's entry or a window's record) keeps as the
// one its skin was put in front of; null when it has none, or it is the skin
// itself (a window taken twice would call itself forever).
inline WNDPROC PreviousProcOf(const ControlEntry* entry) noexcept {
  return entry != nullptr ? entry->oldWndProc : nullptr;
}
inline WNDPROC PreviousProcOf(const SkinnedWindow* record) noexcept {
  return record != nullptr ? record->PreviousProc() : nullptr;
}
template <class Owner>
WNDPROC KnownPrevious(const Owner* owner, WNDPROC skin) noexcept {
  const WNDPROC previous = PreviousProcOf(owner);
  return previous != skin ? previous : nullptr;
}

// The client point a mouse message carries in its lParam (signed: a point
// left of or above the window is negative).
inline POINT MessagePoint(LPARAM lParam) noexcept {
  return POINT{static_cast<short>(LOWORD(static_cast<DWORD_PTR>(lParam))),
               static_cast<short>(HIWORD(static_cast<DWORD_PTR>(lParam)))};
}

// Passes a message on to `previous`, or without one to the procedure the
// window's "Hw_hProc" names. The skin keeps the procedure it replaced, so a
// message passed on costs no property read (a round trip to the window
// server under Wine).
inline LRESULT PassOnTo(WNDPROC previous, HWND hwnd, WNDPROC skin, UINT message, WPARAM wParam, LPARAM lParam) {
  if (previous != nullptr) return CallPreviousWindowProc(previous, hwnd, message, wParam, lParam);
  return CallSavedWindowProc(hwnd, prop::kOldProc, skin, message, wParam, lParam);
}

template <class Entry>
struct ControlMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  Entry* entry;           // null when the control has no entry (any more)
  SkinnedWindow* record;  // the entry's owner; null without an entry
  WNDPROC skin;           // the skin's own procedure
  // The procedure the skin was put in front of, as its entry knew it when the
  // message came; null: read from the control's "Hw_hProc" when passing on.
  WNDPROC previous;

  // The message with the control's entry, when it has one of type `Entry`.
  static ControlMessage For(WNDPROC skin, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    Entry* entry = ControlEntryOfAs<Entry>(hwnd);
    if (entry != nullptr && entry->hwnd != hwnd) entry = nullptr;
    SkinnedWindow* record = entry != nullptr ? entry->owner : nullptr;
    return ControlMessage{hwnd, message, wParam, lParam, entry, record, skin, KnownPrevious(entry, skin)};
  }

  // The same message looked up anew: the control's own procedure may run other
  // messages (a scroll-bar drag loop does) and so destroy the control or its
  // whole window, and the entry with it.
  ControlMessage Again() const { return For(skin, hwnd, message, wParam, lParam); }

  // Hands the message to the procedure the skin put itself in front of.
  LRESULT PassOn() const { return PassOnTo(previous, hwnd, skin, message, wParam, lParam); }
};

// A message on its way through a skinned window's own procedure (the frame's
// or a message box's).
struct WindowMessage {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  SkinnedWindow* record;  // never null when a handler starts
  WNDPROC skin;           // the procedure the message is in
  WNDPROC previous;       // as in ControlMessage, from the record

  // Hands the message to the procedure the skin put itself in front of.
  LRESULT PassOn() const { return PassOnTo(previous, hwnd, skin, message, wParam, lParam); }
};

// The body of skinned-window procedure `skin` (named `procedure`): the
// window's record is looked up once and the message goes to `dispatch`; a
// window without a record (any more) gets only the procedure it had before.
// An exception is recorded and answered 0.
inline LRESULT RunWindowSkin(const char* procedure, WNDPROC skin, LRESULT (*dispatch)(const WindowMessage&), HWND hwnd,
                             UINT message, WPARAM wParam, LPARAM lParam) noexcept {
  try {
    SkinnedWindow* record = SkinnedWindowOf(hwnd);
    const WindowMessage m{hwnd, message, wParam, lParam, record, skin, KnownPrevious(record, skin)};
    if (m.record == nullptr) return m.PassOn();
    return dispatch(m);
  } catch (...) {
    RecordCaughtException(procedure, message);
    return 0;
  }
}

// The end of a skinned control's window (WM_NCDESTROY), in every control
// skin's `Close`: the control gets back the procedure it had before the skin,
// the skin (when it still has one) lets go of what it keeps for the control
// through `release`, then of the control itself, which no longer leads to it,
// and the message goes on to that procedure.
template <class Entry, class Release>
LRESULT CloseControlSkin(const ControlMessage<Entry>& m, Release release) {
  const WNDPROC previous = SavedWindowProc(m.hwnd, prop::kOldProc);
  RestoreWindowProc(m.hwnd, m.skin, previous, prop::kOldProc);
  if (Entry* skin = m.entry) {
    release(*skin);
    skin->hwnd = nullptr;
    skin->oldWndProc = nullptr;
    if (m.record != nullptr) m.record->Hot().Forget(m.hwnd);
  }
  UnlinkControlEntry(m.hwnd);
  return CallPreviousWindowProc(previous, m.hwnd, m.message, m.wParam, m.lParam);
}

// What a control skin does with a control that has no entry (any more: its
// record is gone).
enum class WithoutEntry {
  PassOn,    // the control behaves as an unskinned one; only WM_NCDESTROY reaches the skin
  Dispatch,  // every message reaches the skin, which looks at `entry` itself
};

// The body of control skin `skin`'s window procedure (named `procedure`):
// `dispatch` gets the message with its entry; an exception is recorded and
// answered 0.
template <class Entry>
LRESULT RunControlSkin(const char* procedure, WNDPROC skin, LRESULT (*dispatch)(const ControlMessage<Entry>&),
                       HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                       WithoutEntry withoutEntry = WithoutEntry::PassOn) noexcept {
  try {
    const auto m = ControlMessage<Entry>::For(skin, hwnd, message, wParam, lParam);
    if (m.entry == nullptr && message != WM_NCDESTROY && withoutEntry == WithoutEntry::PassOn) return m.PassOn();
    return dispatch(m);
  } catch (...) {
    RecordCaughtException(procedure, message);
    return 0;
  }
}

}  // namespace corvelle
