// Statics of skinned message boxes: the text drawn black with a soft white
// glow over the background the static stands on; pictures over that background.
#pragma once

#include <windows.h>

#include <string>

#include "skin/skin_state.h"

namespace corvelle {

enum StaticKind : int { kStaticText = 1, kStaticBitmap = 2, kStaticIcon = 3 };

struct StaticEntry : ControlEntry {
  int fitMode = 0;  // pictures: 0 top-left, 1 bottom-right, 2 centred, 3 stretched
  int kind = kStaticText;
  std::string fontFamily;
  int fontSize = 12;
  int fontStyle = 0;
};

// Kind and fit mode a static's window style gives it.
int StaticKindOfStyle(LONG_PTR style);
int StaticFitModeOfStyle(LONG_PTR style);

// Takes every direct "Static" child of `parent` into `record`'s statics; text
// statics grow by extraWidth × extraHeight, once.
void SkinStatics(SkinRecord& record, HWND parent, int extraWidth, int extraHeight);

LRESULT CALLBACK StaticWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Has a skinned static draw itself anew, now, through its own paint; any
// other window is left alone.
void PaintStatic(HWND control);

}  // namespace corvelle
