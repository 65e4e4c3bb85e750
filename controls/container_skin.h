// Containers: windows that hold other controls (shape boxes, group boxes, the
// tab control). The skin paints them over the window's backdrop, skins the
// controls placed directly inside them and answers their children's messages.
#pragma once

#include <windows.h>

#include <optional>

namespace corvelle {

struct ContainerOptions {
  std::optional<bool> skinPaints;  // default true; false leaves the painting to the window itself
  COLORREF colour = 0;             // background tint; 0 = none
  std::optional<int> alpha;        // default 255
  std::optional<int> rounded;      // default 0
};

// Makes `window` a container of its top-level window's skin record. Does
// nothing without a skinned top-level window or when it already is one.
void SkinContainer(HWND window, const ContainerOptions& options = {});
// The same for a shape box.
void SkinShapeBox(HWND window, const ContainerOptions& options = {});

// Gives a skinned container its own procedure back and drops its entry. Any
// other window changes nothing.
void RemoveContainer(HWND window);

// The procedure a container runs while skinned.
LRESULT CALLBACK ContainerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Has a skinned tab control redraw tab `item` now, through its own paint.
// False when the window is no skinned tab control or has no such tab.
bool PaintTabItem(HWND tab, int item);

}  // namespace corvelle
