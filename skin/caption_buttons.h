// The caption buttons of a skinned window: which it has, their glyphs, tips
// and places in the band at the top right, their tooltips and the mouse's
// hover over them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "skin/caption_hover.h"
#include "skin/skin_types.h"

namespace corvelle {

class Tooltip;  // skin/tooltip.h

// Caption button kinds.
enum CaptionKind : int {
  kCaptionClose = 0,
  kCaptionMaxRestore = 1,
  kCaptionMinimise = 2,
  kCaptionMenu = 3,
  kCaptionHelp = 4,
};

struct CaptionButton {
  int width = 0;
  int height = 0;
  PngBytes image;
  PngBytes alternateImage;  // the restore glyph of the maximise button
  int kind = kCaptionClose;
  std::string tooltipText;
  FloatBox rect;
};

// Which caption buttons a window has.
struct CaptionButtonSet {
  bool help = false;
  bool menu = false;
  bool minimise = false;
  bool maximise = false;
  bool close = true;
};

class CaptionButtons {
 public:
  CaptionButtons();
  ~CaptionButtons();
  CaptionButtons(const CaptionButtons&) = delete;
  CaptionButtons& operator=(const CaptionButtons&) = delete;

  const CaptionButtonSet& Wanted() const noexcept { return wanted_; }
  void SetWanted(const CaptionButtonSet& wanted) noexcept { wanted_ = wanted; }
  // Makes the wanted buttons, left to right help, main menu, minimise,
  // maximise, close, with their glyphs and tips, and the band they need.
  void Build();
  // Adds a button of the caller's own making at the right.
  void Add(CaptionButton button) { buttons_.push_back(std::move(button)); }
  void Clear() noexcept { buttons_.clear(); }

  int Count() const noexcept { return static_cast<int>(buttons_.size()); }
  // Button i (1-based); null when out of range.
  const CaptionButton* At(int i) const noexcept;
  // The first button of the given kind (1-based); 0 when there is none.
  int Find(int kind) const noexcept;
  auto begin() const noexcept { return buttons_.begin(); }
  auto end() const noexcept { return buttons_.end(); }

  // What a button shows; false when i is out of range. The tip reaches the
  // tooltip at the next layout.
  bool SetTip(int i, std::string text);
  bool SetGlyph(int i, PngBytes glyph);
  // Puts button i where the caller lays it out (a message box's close button).
  bool Place(int i, const FloatBox& rect);

  // The band the buttons sit in (client coordinates).
  const IntBox& Band() const noexcept { return band_; }
  void SetBand(const IntBox& band) noexcept { band_ = band; }
  // Puts the band at the top right of a client area `clientWidth` wide and
  // the buttons side by side in it; the tooltips follow.
  void Layout(int clientWidth);
  // The button under client point (x, y), 1-based; 0 for none. Button edges
  // belong to no button.
  int ButtonAt(int x, int y) const noexcept;

  // The buttons' tooltips: null until made, one tool per button.
  Tooltip* Tips() const noexcept { return tips_.get(); }
  void CreateTips(HWND owner);
  void DestroyTips() noexcept;

  CaptionHover& Hover() noexcept { return hover_; }
  const CaptionHover& Hover() const noexcept { return hover_; }

 private:
  CaptionButtonSet wanted_;
  std::vector<CaptionButton> buttons_;
  IntBox band_{0, 0, 0, 22};
  std::unique_ptr<Tooltip> tips_;
  CaptionHover hover_;
};

}  // namespace corvelle
