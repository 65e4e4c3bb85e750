// A plain window the engine takes for an attached canvas widget, for tests of
// what the engine does around canvases without a widget's own painting.
#pragma once

#include <windows.h>

#include "skin/canvas.h"

namespace corvelle::test {

class FakeCanvas : public Canvas {
 public:
  enum class Role {
    HostsControls,     // its picture is the background of the skinned controls in it
    PaintsClientArea,  // it paints its whole client area (what lies in it clips to it)
  };
  FakeCanvas(HWND window, Role role, HDC picture = nullptr) {
    Enrol(window);
    SetHostsControls(role == Role::HostsControls, nullptr);
    SetPaintsClientArea(role == Role::PaintsClientArea);
    SetPicture(picture);
  }
};

}  // namespace corvelle::test
