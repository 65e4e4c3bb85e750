// Containers: windows that hold other controls (shape boxes, group boxes, the
// tab control). The skin paints them over the window's backdrop, skins the
// controls placed directly inside them and answers their children's messages.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "skin/container_state.h"

namespace corvelle {

struct ContainerOptions {
  std::optional<bool> skinPaints;  // default true; false leaves the painting to the window itself
  COLORREF colour = 0;             // background tint; 0 = none
  std::optional<int> alpha;        // default 255
  std::optional<int> rounded;      // default 0
};

struct ControlFont;  // skin/control_background.h
template <class Entry>
struct ControlMessage;  // skin/control_message.h

// The skin of one container, in its record's `containers` list: what the
// engine reads of it (its ContainerState) and the font of a group box's
// caption or a tab control's tabs. Messages reach it through the container's
// procedure.
class ContainerSkin final : public ContainerState {
 public:
  using Message = ControlMessage<ContainerSkin>;

  // A container drawn as `kind`, with the tint and look of `options`. Group
  // boxes and tab controls are always painted by the skin and write their
  // text in `font`; a plain container has no font.
  ContainerSkin(ContainerKind kind, const ContainerOptions& options, const ControlFont& font);

  const std::string& FontName() const noexcept { return fontName_; }
  int FontSize() const noexcept { return fontSize_; }
  int FontStyle() const noexcept { return fontStyle_; }

  LRESULT Handle(const Message& m);
  // The end of the container's window (WM_NCDESTROY): the skin lets go of it,
  // and the window gets its own procedure back.
  static LRESULT Close(const Message& m);
  // Has a tab control redraw tab `item` now, through its own paint. False
  // when the container is no tab control or has no such tab.
  bool RedrawTab(int item);

 private:
  LRESULT OnMove(const Message& m);
  LRESULT OnSize(const Message& m);
  LRESULT OnPaint(const Message& m);
  LRESULT OnEraseBackground(const Message& m);
  // Runs the window's own procedure first, which may end the container.
  static LRESULT OnShowWindow(const Message& m);
  static LRESULT OnDrawItem(const Message& m);
  static LRESULT OnWindowPosChanging(const Message& m);
  static LRESULT OnNotify(const Message& m);
  static LRESULT OnDestroy(const Message& m);
  static LRESULT OnCtlColorListBox(const Message& m);
  // Draws the whole picture afresh over the background, keeps it in the
  // record's composition image and shows it around the children.
  void PaintAfresh();

  std::string fontName_;
  int fontSize_ = 0;
  int fontStyle_ = 0;
};

// The skin of a skinned container window, null for any other window.
ContainerSkin* FindContainerSkin(HWND window);

// Makes `window` a container of its top-level window's skin record. Does
// nothing without a skinned top-level window or when it already is one.
void SkinContainer(HWND window, const ContainerOptions& options = {});
// The same for a shape box.
void SkinShapeBox(HWND window, const ContainerOptions& options = {});

// Gives a skinned container its own procedure back and drops its skin. Any
// other window changes nothing.
void RemoveContainer(HWND window);

// The procedure a container runs while skinned.
LRESULT CALLBACK ContainerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Has a skinned tab control redraw tab `item` now, through its own paint.
// False when the window is no skinned tab control or has no such tab.
bool PaintTabItem(HWND tab, int item);

}  // namespace corvelle
