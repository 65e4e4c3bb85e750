#pragma once
// One image cut into cells at separator columns; each cell kept as PNG bytes.
#include <windows.h>

#include <cstddef>
#include <vector>

#include "graphics/byte_span.h"

namespace corvelle {

inline constexpr COLORREF kDefaultSeparatorColour = 0xFF00FF;  // magenta

struct StripCell {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> png;
};

class ImageStrip {
 public:
  // Cuts the image at every column whose pixel on the third row is the
  // separator colour (opaque). Returns the cell count; bytes that do not
  // decode give one cell of width 0 with no image.
  int LoadStrip(const unsigned char* bytes, std::size_t size, COLORREF separator = kDefaultSeparatorColour);
  int LoadStrip(ByteSpan bytes, COLORREF separator = kDefaultSeparatorColour) {
    return LoadStrip(bytes.data, bytes.size, separator);
  }
  int LoadStrip(const std::vector<unsigned char>& bytes, COLORREF separator = kDefaultSeparatorColour) {
    return LoadStrip(bytes.data(), bytes.size(), separator);
  }

  // Cell numbers are 1-based; outside 1..count: empty / 0.
  std::vector<unsigned char> CellImage(int cell) const;
  int CellWidth(int cell) const noexcept;
  int CellHeight(int cell) const noexcept;
  int CellCount() const noexcept { return static_cast<int>(cells_.size()); }
  int TotalWidth() const noexcept { return totalWidth_; }
  int TotalHeight() const noexcept { return totalHeight_; }
  COLORREF SeparatorColour() const noexcept { return separator_; }
  const std::vector<StripCell>& Cells() const noexcept { return cells_; }
  // Drops the cells (the strip is then empty).
  void Clear() noexcept;

 private:
  const StripCell* Cell(int cell) const noexcept;
  int totalWidth_ = 0;
  int totalHeight_ = 0;
  std::vector<StripCell> cells_;
  COLORREF separator_ = kDefaultSeparatorColour;
};

}  // namespace corvelle
