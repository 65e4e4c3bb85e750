// What the engine knows of a skinned container (a declared container window, a
// group box or a tab control): how its background is tinted, whether the skin
// paints it, and whether its cached picture still matches its place and size.
// The container's own painting and messages are the control skin's.
#pragma once

#include "skin/skin_state.h"
#include "skin/skin_types.h"

namespace corvelle {

// What a container is drawn as.
enum ContainerKind : int { kPlainContainer = 0, kGroupBoxContainer = 1, kTabControlContainer = 2 };

// A container's entry in its record's `containers` list, as the engine reads
// it when it composes the background of the controls inside.
class ContainerState : public ControlEntry {
 public:
  ContainerState() = default;
  explicit ContainerState(ContainerKind kind, Colour tint = 0, int alpha = 255, int rounded = 0,
                          bool skinPaints = true) noexcept
      : tint_(tint), alpha_(alpha), rounded_(rounded), kind_(kind), skinPaints_(skinPaints) {}

  ContainerKind Kind() const noexcept { return kind_; }
  // The background tint (0: none) and its opacity, 0..255.
  Colour Tint() const noexcept { return tint_; }
  void SetTint(Colour tint) noexcept { tint_ = tint; }
  int Alpha() const noexcept { return alpha_; }
  // Non-zero: a plain container is drawn with rounded corners and a double frame.
  int Rounded() const noexcept { return rounded_; }
  // False leaves the container's painting to the window itself.
  bool SkinPaints() const noexcept { return skinPaints_; }

  // The container, or what lies behind it, has moved since its last picture.
  bool ParentMoved() const noexcept { return parentMoved_; }
  void SetParentMoved(bool moved) noexcept { parentMoved_ = moved; }
  // The client size the last picture was drawn at; its children are kept out
  // of the window only within it.
  int PaintedWidth() const noexcept { return paintedWidth_; }
  int PaintedHeight() const noexcept { return paintedHeight_; }
  void SetPaintedSize(int width, int height) noexcept {
    paintedWidth_ = width;
    paintedHeight_ = height;
  }

  // The nearest canvas above the container whose picture is the background
  // of what lies in it; null when none.
  HWND CanvasAncestor() const noexcept { return canvasAncestor_; }
  void SetCanvasAncestor(HWND canvas) noexcept { canvasAncestor_ = canvas; }

 private:
  HWND canvasAncestor_ = nullptr;
  Colour tint_ = 0;
  int alpha_ = 255;
  int rounded_ = 0;
  bool parentMoved_ = false;
  int paintedWidth_ = 0;
  int paintedHeight_ = 0;
  ContainerKind kind_ = kPlainContainer;
  bool skinPaints_ = true;
};

}  // namespace corvelle
