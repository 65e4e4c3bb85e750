// The window skin of a skinned message box: paints the whole dialog in the
// colours of the window that owns it, draws and hit-tests the close button,
// drags by the top 25 pixels, fades the dialog in on its first paint, keeps
// the shadow with it and tears its record down at the end.
#pragma once

#include <windows.h>

#include <memory>

#include "graphics/gdi_handles.h"
#include "skin/skin_state.h"

namespace corvelle {

struct MessageBoxFadeShared;

// The skin of one message box, kept by the box's record: its fade-in, the
// close button's hot state, whether a paint only shows the back buffer again,
// and the caption drag. Messages reach it through the box's procedure.
class MessageBoxSkin final : public WindowAttachment {
 public:
  explicit MessageBoxSkin(SkinnedWindow& record) noexcept : record_(record) {}
  ~MessageBoxSkin() override;

  // The record's box skin, made when first asked for.
  static MessageBoxSkin& Of(SkinnedWindow& record);

  bool CloseHot() const noexcept { return closeHot_; }

  LRESULT Handle(const WindowMessage& m);
  // The end of the box's window (WM_NCDESTROY): the record and this skin go,
  // and the box gets its own procedure back.
  static LRESULT Close(const WindowMessage& m);
  // Full repaint of the box into a new back buffer, copied to the window.
  void Paint();

  // The fade-in (see StartMessageBoxFadeIn and the functions after it).
  bool StartFadeIn();
  void StopFadeIn();
  void ForgetFadeIn();
  bool FadeInRunning() const;

 private:
  LRESULT OnSize(const WindowMessage& m);
  LRESULT OnActivate(const WindowMessage& m);
  LRESULT OnSetFocus(const WindowMessage& m);
  LRESULT OnPaint(const WindowMessage& m);
  LRESULT OnNcPaint(const WindowMessage& m);
  LRESULT OnShowWindow(const WindowMessage& m);
  LRESULT OnDrawItem(const WindowMessage& m);
  LRESULT OnWindowPosChanging(const WindowMessage& m);
  LRESULT OnNcMouseMove(const WindowMessage& m);
  LRESULT OnNcLButtonDown(const WindowMessage& m);
  LRESULT OnNcLButtonUp(const WindowMessage& m);
  LRESULT OnChangeUiState(const WindowMessage& m);
  // Draws the close button hot or normal and shows it; returns the box's skin
  // looked up again (null when the box went while it was shown).
  MessageBoxSkin* PaintCloseButton(bool hot);
  MessageBoxSkin* ShowCloseButton();
  void PresentBackBuffer() const;

  SkinnedWindow& record_;
  bool closeHot_ = false;
  // Paints only show the back buffer again (the close button changed in it),
  // instead of drawing the box afresh.
  bool presentOnly_ = false;
  bool dragging_ = false;
  RECT dragStartRect_ = {0, 0, 0, 0};
  // The fade-in: null until it starts; the thread holds a share of what it uses.
  std::shared_ptr<MessageBoxFadeShared> fade_;
  UniqueKernelHandle fadeThread_;  // null when no thread could be started
};

// The box's skin; null when the window is no skinned box or has none yet.
MessageBoxSkin* FindMessageBoxSkin(HWND box);

LRESULT CALLBACK MessageBoxSkinProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// HTCLOSE over the close button, HTCAPTION in the top 25 pixels, else HTCLIENT.
LRESULT MessageBoxHitTest(HWND hwnd, LPARAM lParam);

// Full repaint of the dialog into a new back buffer, copied to the window.
void PaintMessageBox(HWND hwnd);

// The fade-in: ten steps to alpha 240 on a thread of its own. Each box fades
// in once, on its first paint, also while another box is open; the box's
// record keeps the fade. False when the box is not a skinned window, has faded
// already, or no thread could start (it then shows at 240 at once).
bool StartMessageBoxFadeIn(HWND hwnd);
// Ends the box's running fade early (every box's for null) and waits for it,
// a bounded time.
void StopMessageBoxFadeIn(HWND hwnd = nullptr);
// Stops the box's fade and forgets it (the box is going).
void ForgetMessageBoxFadeIn(HWND hwnd);
// A fade is running for the box (for any box with null).
bool MessageBoxFadeInRunning(HWND hwnd = nullptr);

// One step of a fade: the box's alpha. Tests put in a step of their own; null
// puts back the real one, which has the box's own thread set the alpha and
// returns once it is set (or after a short wait). Called on the fade thread.
using MessageBoxFadeStep = void (*)(HWND box, BYTE alpha);
void SetMessageBoxFadeStep(MessageBoxFadeStep step);

}  // namespace corvelle
