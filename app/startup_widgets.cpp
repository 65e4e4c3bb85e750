/*
 * Attaches the program's own widgets to controls of the main window and skins its shape boxes,
 * labels and buttons. The widgets live in one heap structure behind a single pointer, and the
 * attach, connect and click functions do nothing while it is null. CreateStartupWidgets must
 * therefore run before the window-created handler, which fills the navigation bar first and
 * connects its click callback afterwards. Skinning takes two calls, because some controls are made
 * later.
 */
#include "app/startup_widgets.h"

#include <vector>

#include "app/gui_layer.h"
#include "app/navigation.h"
#include "controls/button_skin.h"
#include "controls/container_skin.h"
#include "controls/label_skin.h"
#include "graphics/assets.h"
#include "widgets/image_panel.h"
#include "widgets/navigation_bar.h"

namespace corvelle {
namespace {

struct StartupWidgets {
  ImagePanel logo;
  NavigationBar navigation;
  ImagePanel pages;
};

// Owned by the program data; null before start-up and after the exit routine.
StartupWidgets*& Widgets() {
  // A plain pointer has no destructor, so the exit routine can still read it and delete the
  // widgets itself.
  static StartupWidgets* widgets = nullptr;
  return widgets;
}

std::vector<unsigned char> Bytes(ByteView view) { return std::vector<unsigned char>(view.data, view.data + view.size); }

}  // namespace

void CreateStartupWidgets() {
  if (Widgets() == nullptr) Widgets() = new StartupWidgets();
}

// Clearing the pointer makes a second release harmless and lets MainNavigationBar return null from
// then on.
void ReleaseStartupWidgets() {
  delete Widgets();
  Widgets() = nullptr;
}

NavigationBar* MainNavigationBar() { return Widgets() != nullptr ? &Widgets()->navigation : nullptr; }

void AttachLogoPanel() {
  if (Widgets() == nullptr) return;
  ImagePanelOptions logo;
  logo.image = Bytes(assets::LogoImage());
  logo.imageMode = 3;
  Widgets()->logo.Attach(WindowHandle("画板1"), logo);
}

void AttachNavigationAndPages() {
  if (Widgets() == nullptr) return;
  NavigationBar& bar = Widgets()->navigation;
  NavAttachOptions options;
  options.textColour = 0xFFFFFF;
  options.singleSelection = 1;
  options.orientation = 0;
  bar.Attach(WindowHandle("导航画板"), 85, 85, options);
  // The order here sets the item numbers: the first entry is item 1, which is selected below, and
  // the last is item 4.
  const struct {
    ByteView icon;
    const char* title;
  } items[] = {{assets::NavIconFeed(), "欢迎页"},
               {assets::NavIconUser(), "进店发券"},
               {assets::NavIconInfo(), "使用帮助"},
               {assets::NavIconExit(), "退出系统"}};
  for (const auto& item : items) {
    NavItemOptions add;
    add.image = Bytes(item.icon);
    add.title = item.title;
    add.style = 0;
    add.select = 1;
    bar.AddItem(add);
  }
  // Each add selects its item; the first page is the one shown at start.
  bar.SelectItem(1, 1);
  Widgets()->pages.Attach(WindowHandle(kPagesTabName));
  Widgets()->pages.Invalidate();
}

void SkinMainWindowControls(ControlsMade which) {
  // True when the control belongs to the current call. A control made at start gives false ==
  // false, so true, for AtStart, and false == true, so false, for Later; no control is skinned in
  // both.
  const auto skinsNow = [which](const char* name) { return CreatedLater(name) == (which == ControlsMade::Later); };
  const struct {
    const char* name;
    int rounded;
  } shapeBoxes[] = {{"外形框1", 0}, {"外形框2", 0}, {"外形框3", 1}, {"外形框4", 1}, {"外形框5", 0}, {"外形框8", 1}};
  for (const auto& box : shapeBoxes) {
    if (!skinsNow(box.name)) continue;
    ContainerOptions options;
    options.colour = 0xFAF4E7;
    // A 0 leaves the default of ContainerOptions in place.
    if (box.rounded != 0) options.rounded = box.rounded;
    SkinShapeBox(WindowHandle(box.name), options);
  }

  LabelOptions plain;
  plain.fontFamily = "宋体";
  for (const char* name : {"标签1", "标签2", "标签3", "标签8", "标签7", "标签15", "标签9", "标签10"}) {
    if (skinsNow(name)) SkinLabel(WindowHandle(name), plain);
  }
  // COLORREF holds red in the low byte: 0x0000FF is pure red, and 0x0060C0 is red C0, green 60,
  // blue 0.
  const struct {
    const char* name;
    COLORREF colour;
  } colouredLabels[] = {{"标签38", 0x0060C0}, {"标签51", 0x0000FF}, {"标签45", 0x808080}, {"标签46", 0x808080}};
  for (const auto& label : colouredLabels) {
    if (!skinsNow(label.name)) continue;
    LabelOptions options = plain;
    options.textColour = label.colour;
    SkinLabel(WindowHandle(label.name), options);
  }

  ButtonOptions button;
  button.imageBesideText = true;
  button.framed = true;
  for (const char* name : {"按钮1", "按钮3", "按钮6", "按钮8", "按钮14"}) {
    if (skinsNow(name)) SkinButton(WindowHandle(name), button);
  }
}

void ConnectNavigation() {
  if (Widgets() == nullptr) return;
  Widgets()->navigation.SetClickCallback([](std::int32_t item) { OnNavigationItemClicked(item); });
}

// Goes through the bar, not straight to OnNavigationItemClicked, so a shortcut takes the same way
// as a click.
void ClickNavigationItem(int item) {
  if (NavigationBar* bar = MainNavigationBar()) bar->ClickItem(item);
}

}  // namespace corvelle
