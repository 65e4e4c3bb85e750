#pragma once
// Window classes of the layout's own control kinds (labels, shape boxes,
// canvases, picture boxes, the browser placeholder). Buttons, edit boxes and the
// tab control are the system's classes.
#include <windows.h>

namespace corvelle {

constexpr const char kLabelClass[] = "CorvelleLabel";
constexpr const char kShapeBoxClass[] = "CorvelleShapeBox";
constexpr const char kCanvasClass[] = "CorvelleCanvas";
constexpr const char kPictureBoxClass[] = "CorvellePictureBox";
constexpr const char kBrowserBoxClass[] = "CorvelleBrowserBox";

bool RegisterControlClasses(HINSTANCE instance);

// Containers hand their children's notifications to the top-level window, so
// handlers and skins see them no matter how deep the control sits.
bool IsForwardedToTopLevel(UINT message);
LRESULT ForwardToTopLevel(HWND container, UINT message, WPARAM wParam, LPARAM lParam);

// Makes a system tab control forward its pages' notifications the same way.
void ForwardTabControlNotifications(HWND tab);

// The font every plain control of the layout uses until a skin takes over.
HFONT LayoutFont();

// The picture (a JPEG or PNG resource) a picture box shows; decoded when first drawn.
void SetPictureResource(HWND pictureBox, int resourceId);

}  // namespace corvelle
