/*
 * Keeps a status bar's items and their rectangles as two parallel lists, places them, answers hit
 * tests and holds a copy of the ground beneath them. Build fills both lists, and Layout
 * recalculates the rectangles from the same items for a new size. KeepGround and RestoreGround
 * translate between client coordinates and the copy's own through the bar's current rectangle.
 */
#include "skin/status_bar.h"

#include <utility>

#include "graphics/drawn_area.h"
#include "graphics/glow_text.h"
#include "skin/frame_paint_support.h"

namespace corvelle {

namespace {

// The slot of 1-based item i in a list made on demand.
template <class Kept>
Kept& SlotOf(std::vector<std::unique_ptr<Kept>>& slots, int i) {
  // An index of 0 or less shares the first slot. Growing the list moves only the pointers, so
  // references handed out earlier stay valid.
  const std::size_t slot = i > 0 ? static_cast<std::size_t>(i - 1) : 0;
  if (slots.size() <= slot) slots.resize(slot + 1);
  if (!slots[slot]) slots[slot] = std::make_unique<Kept>();
  return *slots[slot];
}

}  // namespace

// Defined here because the header only declares GlowHaloCache and DrawnArea, and destroying their
// unique_ptrs needs the full types.
StatusBar::StatusBar() = default;
StatusBar::~StatusBar() = default;

const StatusItem* StatusBar::Item(int i) const noexcept { return OneBasedAt(items_, i); }

const IntBox* StatusBar::ItemRect(int i) const noexcept { return OneBasedAt(itemRects_, i); }

bool StatusBar::SetItemText(int i, std::string text) {
  StatusItem* item = OneBasedAt(items_, i);
  if (item != nullptr) item->text = std::move(text);
  return item != nullptr;
}

bool StatusBar::SetItemPicture(int i, PngBytes picture) {
  StatusItem* item = OneBasedAt(items_, i);
  if (item != nullptr) item->image = std::move(picture);
  return item != nullptr;
}

void StatusBar::Build(const std::optional<std::vector<StatusItem>>& items, int border, int width, int height) {
  const int b = border;
  // One pixel stays free above the border: with border 3, height 24 and a client area of 800 x 600
  // the top is 572 and the bar ends at 596.
  rect_ = IntBox{b, height - b - height_ - 1, width - 2 * b, height_};
  items_.clear();
  itemRects_.clear();
  if (items && !items->empty()) {
    int x = b;
    for (const StatusItem& item : *items) {
      const int w = item.width == -1 ? width - b - x : item.width;
      items_.push_back(item);
      itemRects_.push_back(IntBox{x, rect_.top, w, height_});
      x += w;
    }
  } else {
    StatusItem flexible;
    flexible.width = -1;
    items_.push_back(flexible);
    itemRects_.push_back(IntBox{b, rect_.top, width - 2 * b, height_});
  }
  style_ = StatusTextStyle{};
}

void StatusBar::Layout(int border, int width, int height) {
  rect_ = IntBox{border, height - height_ - border - 1, width - 2 * border, height_};
  int fixedSum = 0;
  int flexibleCount = 0;
  for (const StatusItem& item : items_) {
    if (item.width == -1) {
      ++flexibleCount;
    } else {
      fixedSum += item.width;
    }
  }
  // With 794 pixels inside the borders and widths 100, -1, -1, each flexible item gets 347. The
  // division rounds down, so a few pixels may stay unused at the right. Fixed widths that exceed
  // the bar make the share negative, and ItemAt then never matches those items.
  const int share = flexibleCount > 0 ? (width - 2 * border - fixedSum) / flexibleCount : 0;
  itemRects_.resize(items_.size());
  int x = border;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    const int itemWidth = items_[i].width == -1 ? share : items_[i].width;
    itemRects_[i] = IntBox{x, rect_.top, itemWidth, height_};
    x += itemWidth;
  }
}

void StatusBar::ClearItems() noexcept {
  items_.clear();
  itemRects_.clear();
}

int StatusBar::ItemAt(int x, int y) const noexcept {
  if (height_ <= 0) return 0;
  const IntBox& bar = rect_;
  if (x < bar.left || x > bar.left + bar.width || y < bar.top || y > bar.top + bar.height) return 0;
  for (std::size_t i = 0; i < itemRects_.size(); ++i) {
    const IntBox& item = itemRects_[i];
    // An item at left 3 with width 100 is hit from x 4 to 102.
    if (x > item.left && x < item.left + item.width && y > item.top && y < item.top + item.height) {
      return static_cast<int>(i + 1);
    }
  }
  return 0;
}

void StatusBar::KeepGround(HDC picture) {
  frame::PrepareSurface(ground_, rect_.width, rect_.height);
  BitBlt(ground_.Dc(), 0, 0, rect_.width, rect_.height, picture, rect_.left, rect_.top, SRCCOPY);
}

void StatusBar::RestoreGround(HDC target, const RECT& area) const {
  // Until a ground has been kept, nothing is copied and the target stays as it is.
  if (!ground_ || target == nullptr) return;
  BitBlt(target, area.left, area.top, area.right - area.left, area.bottom - area.top, ground_.Dc(),
         area.left - rect_.left, area.top - rect_.top, SRCCOPY);
}

GlowHaloCache& StatusBar::Halo(int i) { return SlotOf(halos_, i); }

DrawnArea& StatusBar::Drawn(int i) { return SlotOf(drawn_, i); }

}  // namespace corvelle
