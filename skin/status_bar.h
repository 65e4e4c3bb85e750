// The status bar along the foot of a skinned window: its items, where they
// sit, how their texts look, and what the bar keeps between repaints (the
// ground the items are drawn over, their halos and last drawings).
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/drawing_primitives.h"
#include "skin/skin_types.h"

namespace corvelle {

class GlowHaloCache;  // graphics/glow_text.h
class DrawnArea;      // graphics/drawn_area.h

struct StatusItem {
  int width = -1;  // -1: shares the space the fixed-width items leave
  std::string text;
  PngBytes image;
  Colour colour = 0;
};

// How the items' texts are drawn.
struct StatusTextStyle {
  bool useInverse = false;  // plain texts in the inverse of the backdrop colour
  bool glow = false;
  Colour textColour = 0;
  Colour glowColour = 0xFFFFFF;
  std::string font = "宋体";
  int fontSize = 12;
};

class StatusBar {
 public:
  StatusBar();
  ~StatusBar();
  StatusBar(const StatusBar&) = delete;
  StatusBar& operator=(const StatusBar&) = delete;

  // 0 when the window has no status bar.
  int Height() const noexcept { return height_; }
  void SetHeight(int height) noexcept { height_ = height; }
  // Where the bar sits in the window's client area.
  const IntBox& Rect() const noexcept { return rect_; }

  int ItemCount() const noexcept { return static_cast<int>(items_.size()); }
  // Item i (1-based) and its rectangle; null when out of range.
  const StatusItem* Item(int i) const noexcept;
  const IntBox* ItemRect(int i) const noexcept;
  // False when i is out of range. The change shows at the next repaint.
  bool SetItemText(int i, std::string text);
  bool SetItemPicture(int i, PngBytes picture);

  const StatusTextStyle& Style() const noexcept { return style_; }
  void SetStyle(StatusTextStyle style) { style_ = std::move(style); }

  // The items a window is skinned with (one item taking the whole bar when
  // none are given), placed in a client area of width x height inside a
  // frame border of `border`: an item of width -1 takes what is left after
  // it. The text style goes back to its defaults.
  void Build(const std::optional<std::vector<StatusItem>>& items, int border, int width, int height);
  // Places the bar in a client area of width x height: items of width -1
  // share what the fixed-width items leave.
  void Layout(int border, int width, int height);
  // No items any more.
  void ClearItems() noexcept;

  // The item under client point (x, y), 1-based; 0 for none. Item edges
  // belong to no item.
  int ItemAt(int x, int y) const noexcept;

  // The bar's ground as a full repaint drew it, from `picture` (the window's
  // back buffer) at the bar's rectangle; item repaints start from it.
  void KeepGround(HDC picture);
  // Copies `area` (client coordinates) of the kept ground into `target`.
  void RestoreGround(HDC target, const RECT& area) const;
  const MemorySurface& Ground() const noexcept { return ground_; }
  void ForgetGround() noexcept { ground_.Reset(); }

  // What item i (1-based) keeps between repaints: its glowing text's halo and
  // its last drawing. Made on first use.
  GlowHaloCache& Halo(int i);
  DrawnArea& Drawn(int i);

 private:
  int height_ = 0;
  IntBox rect_;
  std::vector<StatusItem> items_;
  std::vector<IntBox> itemRects_;  // one per item
  StatusTextStyle style_;
  MemorySurface ground_;
  std::vector<std::unique_ptr<GlowHaloCache>> halos_;
  std::vector<std::unique_ptr<DrawnArea>> drawn_;
};

}  // namespace corvelle
