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

// What a container entry's `kind` holds.
enum ContainerKind : int { kPlainContainer = 0, kGroupBoxContainer = 1, kTabControlContainer = 2 };

// Makes `window` a container of its top-level window's skin record. Does
// nothing without a skinned top-level window or when it already is one.
void SkinContainer(HWND window, const ContainerOptions& options = {});
// The same for a shape box.
void SkinShapeBox(HWND window, const ContainerOptions& options = {});

// Gives container `position` of record `record` its own procedure back, drops
// it from the list and renumbers the containers after it. Invalid numbers
// change nothing.
void RemoveContainer(int record, int position);

// The procedure a container runs while skinned.
LRESULT CALLBACK ContainerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Called by a skinned control when its position is about to change: the
// container it sits in (when that is a container of the control's record and
// no canvas widget) must redraw its cached picture, which held the control.
void NoteParentContainerMoved(HWND control);

// Redraws tab `item` of a skinned tab control by itself over the picture
// behind it. False when the window is no skinned tab control or has no such tab.
bool PaintTabItem(HWND tab, int item);

}  // namespace corvelle
