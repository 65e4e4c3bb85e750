#pragma once
#include <windows.h>
#include <vector>

namespace corvelle {

enum class ControlKind { Timer, Canvas, Label, TabControl, WebBrowser, ShapeBox, Button, EditBox, PictureBox };

// One row of a window layout. Positions are relative to the parent's client
// area; for controls on a tab page, relative to the tab control's page area.
struct ControlSpec {
  const char* name;
  ControlKind kind;
  const char* parent;  // nullptr: the main window
  int page;            // tab page number from 0; -1 when the parent is no tab control
  int left, top, width, height;
  const char* text;
  DWORD extraStyle;  // window styles beyond the kind's defaults
  DWORD extraExStyle;
  int resourceId;  // picture of a picture box; 0 for none
};

struct WindowLayout {
  const char* title;
  int left, top, width, height;
  DWORD style;
  int iconResourceId;
  std::vector<const char*> tabPageTitles;  // of the one tab control
  std::vector<ControlSpec> controls;       // parents always come before their children
};

// The main window of the program with all controls of its four pages.
const WindowLayout& MainWindowLayout();

}  // namespace corvelle
