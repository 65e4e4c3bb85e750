// The widgets and control skins that complete the main window at start-up:
// the logo panel, the navigation bar with its four items, the page panel over
// the tab control, and the skins of the shape boxes, labels and buttons.
#pragma once

namespace corvelle {

class ImagePanel;
class NavigationBar;

// The three program-wide widget instances. Made before the main window
// exists; released by the exit routine.
void CreateStartupWidgets();
void ReleaseStartupWidgets();
NavigationBar* MainNavigationBar();

// Window-created handler steps, by their place in the start-up order.
void AttachLogoPanel();           // step 4
void AttachNavigationAndPages();  // steps 8 to 10
// Which controls a call skins: those shown at start, or those of the pages
// made after the first paint.
enum class ControlsMade { AtStart, Later };
void SkinMainWindowControls(ControlsMade which);  // steps 11 to 13
void ConnectNavigation();                         // step 14

// Ctrl+1 … Ctrl+4 act as a click on navigation items 1 … 4.
void ClickNavigationItem(int item);

}  // namespace corvelle
