// Statics of skinned message boxes: the text drawn black with a soft white
// glow over the background the static stands on; pictures over that background.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "graphics/gdiplus_wrappers.h"
#include "skin/skin_state.h"

namespace corvelle {

enum StaticKind : int { kStaticText = 1, kStaticBitmap = 2, kStaticIcon = 3 };

template <class Entry>
struct ControlMessage;  // skin/control_message.h

// The skin of one static, in its record's `statics` list: what the static
// shows (text or a picture), how a picture fits, and the text's font.
// Messages reach it through the static's procedure.
class StaticSkin final : public ControlEntry {
 public:
  using Message = ControlMessage<StaticSkin>;

  // A static of `kind` whose picture fits by `fitMode` (0 top-left, 1
  // bottom-right, 2 centred, 3 stretched), with its text in the given font.
  StaticSkin(int kind, int fitMode, std::string fontFamily, int fontSize, int fontStyle)
      : fitMode_(fitMode),
        kind_(kind),
        fontFamily_(std::move(fontFamily)),
        fontSize_(fontSize),
        fontStyle_(fontStyle) {}

  // A static whose record is gone still gets its own picture and its end:
  // its messages come here with or without its skin.
  static LRESULT Handle(const Message& m);
  // The end of the static's window (WM_NCDESTROY): it gets its own procedure
  // back, and its handle keeps none of its values.
  static LRESULT Close(const Message& m);

 private:
  static LRESULT OnDestroy(const Message& m);
  static LRESULT OnMove(const Message& m);
  static LRESULT OnSetText(const Message& m);
  static LRESULT OnPaint(const Message& m);
  static LRESULT OnEraseBackground(const Message& m);
  static LRESULT OnWindowPosChanging(const Message& m);
  void Paint(HDC paintDc) const;
  void DrawBitmapKind(Graphics& g, int w, int h, bool* drawn) const;
  void DrawIconKind(HDC dc, int w, int h) const;

  int fitMode_ = 0;
  int kind_ = kStaticText;
  std::string fontFamily_;
  int fontSize_ = 12;
  int fontStyle_ = 0;
};

// Kind and fit mode a static's window style gives it.
int StaticKindOfStyle(LONG_PTR style);
int StaticFitModeOfStyle(LONG_PTR style);

// Takes every direct "Static" child of `parent` into `record`'s statics; text
// statics grow by extraWidth × extraHeight, once.
void SkinStatics(SkinnedWindow& record, HWND parent, int extraWidth, int extraHeight);

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Has a skinned static draw itself anew, now, through its own paint; any
// other window is left alone.
void PaintStatic(HWND control);

}  // namespace corvelle
