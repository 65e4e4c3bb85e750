/*
 * Turns one wide image into separate PNG cells, using marker pixels on a single row as cut points.
 * LoadStrip decodes the bytes, scans that row from left to right and passes column ranges to
 * CutCell, which clones and encodes them. The accessors read only the stored cells, as the decoded
 * bitmap is gone once loading returns.
 */
#include "graphics/image_strip.h"

#include "graphics/drawing_primitives.h"
#include "graphics/image.h"

namespace corvelle {

namespace {

// The row on which separator columns are marked.
constexpr int kSeparatorRow = 2;

// The range excludes right. If cloning fails, the cell keeps its height but has width 0 and no
// PNG.
StripCell CutCell(const Bitmap& source, int left, int right, int height) {
  StripCell cell;
  cell.height = height;
  Bitmap part;
  if (source.ClonePart(
          RectF{static_cast<float>(left), 0.0f, static_cast<float>(right - left), static_cast<float>(height)},
          kPixelFormat32bppArgb, part)) {
    cell.width = part.Width();
    cell.png = part.EncodeToBytes(kPngFormat);
  }
  return cell;
}

}  // namespace

int ImageStrip::LoadStrip(const unsigned char* bytes, std::size_t size, COLORREF separator) {
  Clear();
  separator_ = separator;
  Bitmap image;
  image.LoadFromBytes(bytes, size);
  totalWidth_ = image.Width();
  totalHeight_ = image.Height();

  const Argb mark = ToArgb(separator, 255);
  int start = 0;
  // Column 0 never separates; a strip under three rows has no separators.
  for (int x = 1; x < totalWidth_; ++x) {
    if (totalHeight_ > kSeparatorRow && image.GetPixel(x, kSeparatorRow) == mark) {
      cells_.push_back(CutCell(image, start, x, totalHeight_));
      // Leaves the marker column out of both cells: with width 10 and a marker at 4, the cells
      // span columns 0..3 and 5..9.
      start = x + 1;
    }
  }
  // Runs even without markers, so n markers give n + 1 cells.
  cells_.push_back(CutCell(image, start, totalWidth_, totalHeight_));
  return CellCount();
}

// The pointer goes stale at the next LoadStrip or Clear.
const StripCell* ImageStrip::Cell(int cell) const noexcept {
  if (cell < 1 || cell > CellCount()) return nullptr;
  return &cells_[static_cast<std::size_t>(cell - 1)];
}

std::vector<unsigned char> ImageStrip::CellImage(int cell) const {
  const StripCell* found = Cell(cell);
  return found != nullptr ? found->png : std::vector<unsigned char>();
}

int ImageStrip::CellWidth(int cell) const noexcept {
  const StripCell* found = Cell(cell);
  return found != nullptr ? found->width : 0;
}

int ImageStrip::CellHeight(int cell) const noexcept {
  const StripCell* found = Cell(cell);
  return found != nullptr ? found->height : 0;
}

void ImageStrip::Clear() noexcept {
  cells_.clear();
  totalWidth_ = 0;
  totalHeight_ = 0;
}

}  // namespace corvelle
