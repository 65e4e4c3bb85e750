// Small value types the skinned window's parts share.
#pragma once

#include <cstddef>
#include <vector>

namespace corvelle {

// Encoded picture bytes (PNG unless said otherwise); empty = no picture.
using PngBytes = std::vector<unsigned char>;

// Colour in the 0x00BBGGRR layout; a few fields allow -1 for "none".
using Colour = int;

// Integer rectangle given as origin and size.
struct IntBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Float rectangle given as origin and size.
struct FloatBox {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// Item i (1-based) of `items`; null when i is out of range.
template <class Item>
Item* OneBasedAt(std::vector<Item>& items, int i) noexcept {
  return i >= 1 && i <= static_cast<int>(items.size()) ? &items[static_cast<std::size_t>(i - 1)] : nullptr;
}
template <class Item>
const Item* OneBasedAt(const std::vector<Item>& items, int i) noexcept {
  return i >= 1 && i <= static_cast<int>(items.size()) ? &items[static_cast<std::size_t>(i - 1)] : nullptr;
}

}  // namespace corvelle
