// The title bar of a skinned window: its height, whether it shows the title
// text and the icon, how the text looks, and what it keeps between repaints
// (the ground the icon, the text and the caption buttons are drawn over, and
// the title's last drawing).
#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "graphics/drawing_primitives.h"
#include "skin/skin_types.h"

namespace corvelle {

class DrawnArea;  // graphics/drawn_area.h

// How the title text is drawn.
struct TitleTextStyle {
  Colour colour = 0xFFFFFF;
  Colour outlineColour = 0x808080;  // -1: no outline
  std::string font = "宋体";
  int fontSize = 12;
  bool bold = true;
};

class TitleBar {
 public:
  TitleBar();
  ~TitleBar();
  TitleBar(const TitleBar&) = delete;
  TitleBar& operator=(const TitleBar&) = delete;

  int Height() const noexcept { return height_; }
  void SetHeight(int height) noexcept { height_ = height; }
  bool ShowsText() const noexcept { return showsText_; }
  void SetShowsText(bool shows) noexcept { showsText_ = shows; }
  bool HidesIcon() const noexcept { return hidesIcon_; }
  void SetHidesIcon(bool hides) noexcept { hidesIcon_ = hides; }
  const TitleTextStyle& Style() const noexcept { return style_; }
  void SetStyle(TitleTextStyle style) { style_ = std::move(style); }

  // The bar's ground as a full repaint drew it: the top Height() rows of
  // `picture` (the window's back buffer), `width` wide.
  void KeepGround(HDC picture, int width);
  // Copies `area` (client coordinates) of the kept ground into `target`.
  void RestoreGround(HDC target, const RECT& area) const;
  const MemorySurface& Ground() const noexcept { return ground_; }
  void ForgetGround() noexcept { ground_.Reset(); }

  // What the last full repaint drew for the icon and title text.
  DrawnArea& Drawn();

 private:
  int height_ = 25;
  bool showsText_ = true;
  bool hidesIcon_ = false;
  TitleTextStyle style_;
  MemorySurface ground_;
  std::unique_ptr<DrawnArea> drawn_;
};

}  // namespace corvelle
