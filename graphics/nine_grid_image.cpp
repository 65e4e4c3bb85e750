/*
 * Slices an image marked with magenta guide pixels into nine PNG pieces and paints them over a
 * rectangle of another size. SliceNineGrid returns the pieces in a fixed order that Draw relies on
 * by index: corners top-left, bottom-left, top-right, bottom-right, then left, top, right and
 * bottom edges, then the centre. LoadNineGrid slices one image per state and lets the normal state
 * stand in for the others. Draw paints nothing until a load has succeeded, and places the pieces
 * in the rectangle last given to SetDestination.
 */
#include "graphics/nine_grid_image.h"

#include "graphics/image.h"

namespace corvelle {

namespace {

// Compared with the whole ARGB value, so magenta that is partly transparent is not a guide.
constexpr Argb kGuide = 0xFFFF00FF;  // opaque magenta

bool IsGuide(const Bitmap& image, int x, int y) { return image.GetPixel(x, y) == kGuide; }

// First x in 1..width-1 on row y that is a guide; -1 when none.
int FirstGuideColumn(const Bitmap& image, int width, int y) {
  for (int x = 1; x < width; ++x)
    if (IsGuide(image, x, y)) return x;
  return -1;
}
// Scans from the far end, so with several guides on the row this finds the rightmost and
// FirstGuideColumn the leftmost. Both skip column 0.
int LastGuideColumn(const Bitmap& image, int width, int y) {
  for (int x = width - 1; x >= 1; --x)
    if (IsGuide(image, x, y)) return x;
  return -1;
}
int FirstGuideRow(const Bitmap& image, int height, int x) {
  for (int y = 1; y < height; ++y)
    if (IsGuide(image, x, y)) return y;
  return -1;
}
int LastGuideRow(const Bitmap& image, int height, int x) {
  for (int y = height - 1; y >= 1; --y)
    if (IsGuide(image, x, y)) return y;
  return -1;
}

// The requested size is stored even when it is zero or negative, or when cloning fails. Such a
// piece has no PNG, which makes the drawing helpers skip it, while its size still counts in the
// layout.
NinePiece Cut(const Bitmap& image, int x, int y, int width, int height) {
  NinePiece piece;
  piece.width = width;
  piece.height = height;
  if (width > 0 && height > 0) {
    Bitmap part;
    if (image.ClonePart(
            RectF{static_cast<float>(x), static_cast<float>(y), static_cast<float>(width), static_cast<float>(height)},
            kPixelFormat32bppArgb, part)) {
      piece.png = part.EncodeToBytes(kPngFormat);
    }
  }
  return piece;
}

// Draws one piece's image at its own size.
void DrawCorner(Graphics& graphics, const NinePiece& piece, int x, int y) {
  if (piece.png.empty()) return;
  Image image;
  if (!image.LoadFromBytes(piece.png)) return;
  graphics.DrawImage(image, static_cast<float>(x), static_cast<float>(y), static_cast<float>(piece.width),
                     static_cast<float>(piece.height));
}

// Tiles one piece over a rectangle, the tiling starting at its top-left corner.
void TilePiece(Graphics& graphics, const NinePiece& piece, int x, int y, int width, int height) {
  if (piece.png.empty() || width <= 0 || height <= 0) return;
  Image image;
  if (!image.LoadFromBytes(piece.png)) return;
  TextureBrush brush(image, kWrapTile);
  if (!brush) return;
  // A texture brush is anchored at the origin of the graphics, not at the filled shape. Without
  // the shift, the pattern would start at a different phase depending on where the rectangle lies.
  brush.TranslateTransform(static_cast<float>(x), static_cast<float>(y));
  graphics.FillRectangle(brush, static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                         static_cast<float>(height));
}

// Pieces returns a reference, so its empty result needs an object that outlives the call.
const std::vector<NinePiece> kNoPieces;

}  // namespace

// Returns either no pieces or exactly nine, which is what callers test. On failure imageSize is
// left at its default value.
std::vector<NinePiece> SliceNineGrid(ByteSpan bytes, SizeI* imageSize) {
  if (imageSize != nullptr) *imageSize = SizeI{};
  Bitmap image;
  if (!image.LoadFromBytes(bytes)) return {};
  const int W = image.Width();
  const int H = image.Height();
  if (W <= 0 || H <= 0) return {};
  if (imageSize != nullptr) *imageSize = SizeI{W, H};

  const int firstColumn = FirstGuideColumn(image, W, 1);
  const int firstRow = FirstGuideRow(image, H, 1);
  // A guide at column 5 gives w1 = 4, so the corner covers columns 0..3. Without a guide the
  // corner takes the full width, and w1 == W then serves as the test for "no guide" below. Rows
  // work the same way.
  const int w1 = firstColumn < 0 ? W : firstColumn - 1;
  const int h1 = firstRow < 0 ? H : firstRow - 1;

  std::vector<NinePiece> pieces;
  pieces.reserve(9);
  pieces.push_back(Cut(image, 0, 0, w1, h1));  // 1 top-left

  if (h1 == H) {  // 2 bottom-left
    pieces.push_back(pieces[0]);
  } else {
    // Cannot be -1 here, because h1 != H means that column 1 has a guide.
    const int yb = LastGuideRow(image, H, 1);
    pieces.push_back(Cut(image, 0, yb + 1, w1, H - yb - 1));
  }

  int x3 = 0, w3 = 0;
  if (w1 == W) {  // 3 top-right
    pieces.push_back(pieces[0]);
  } else {
    const int xr = LastGuideColumn(image, W, 1);
    x3 = xr + 1;
    w3 = W - x3;
    // The right side is measured on its own guides in the last column, so its corners may differ
    // in height from the left ones.
    const int rightRow = FirstGuideRow(image, H, W - 1);
    const int h3 = rightRow < 0 ? H : rightRow - 1;
    pieces.push_back(Cut(image, x3, 0, w3, h3));
  }

  if (h1 == H || w1 == W) {  // 4 bottom-right
    pieces.push_back(pieces[0]);
  } else {
    // Without a guide in the last column the corner is empty.
    int yr = LastGuideRow(image, H, W - 1);
    if (yr < 0) yr = H - 1;
    pieces.push_back(Cut(image, x3, yr + 1, w3, H - yr - 1));
  }

  // Sizes are read back from the pieces because some corners may be copies of the first one, with
  // its size instead of a measured one.
  const int w2 = pieces[1].width, h2 = pieces[1].height;
  w3 = pieces[2].width;
  const int h3 = pieces[2].height;
  const int w4 = pieces[3].width, h4 = pieces[3].height;

  pieces.push_back(Cut(image, 0, h1 + 2, w1, H - h2 - h1 - 3));                    // 5 left edge
  // The 3 stands for the two guide columns and the one before the first guide. With W = 20 and
  // guides at 5 and 14, w1 = 4 and w3 = 5, so the edge starts at 6 and is 20 - 5 - 4 - 3 = 8 wide,
  // columns 6..13. With one guide or none the width is not positive and Cut gives an empty piece.
  pieces.push_back(Cut(image, w1 + 2, 0, W - w3 - w1 - 3, h3));                    // 6 top edge
  pieces.push_back(Cut(image, W - w3, h3 + 2, w3, H - h4 - h3 - 3));               // 7 right edge
  pieces.push_back(Cut(image, w2 + 2, H - h4, W - w4 - w2 - 3, h4));               // 8 bottom edge
  pieces.push_back(Cut(image, w1 + 2, h1 + 2, W - w3 - w1 - 3, H - h2 - h1 - 3));  // 9 centre
  return pieces;
}

bool NineGridImage::LoadNineGrid(ByteSpan normal, ByteSpan hover, ByteSpan pressed, ByteSpan disabled,
                                 int firstOwnerValue, int secondOwnerValue) {
  firstOwnerValue_ = firstOwnerValue;
  secondOwnerValue_ = secondOwnerValue;
  loaded_ = false;
  for (auto& list : pieces_) list.clear();
  sizes_.fill(SizeI{});

  pieces_[kNineGridNormal] = SliceNineGrid(normal, &sizes_[kNineGridNormal]);
  // The normal state is required: if it fails, all states stay empty and loaded_ stays false, even
  // if the other images would decode.
  if (pieces_[kNineGridNormal].size() != 9) {
    pieces_[kNineGridNormal].clear();
    sizes_[kNineGridNormal] = SizeI{};
    return false;
  }
  const ByteSpan others[] = {hover, pressed, disabled};
  for (int state = kNineGridHover; state <= kNineGridDisabled; ++state) {
    // The array starts at hover, hence the shift by one from the state number.
    const ByteSpan& bytes = others[state - 1];
    if (!bytes.empty()) {
      pieces_[state] = SliceNineGrid(bytes, &sizes_[state]);
      if (pieces_[state].size() != 9) pieces_[state].clear();
    }
    // Covers both a state given no bytes and one that did not decode. The size is copied too, so
    // that it matches the pieces.
    if (pieces_[state].empty()) {
      pieces_[state] = pieces_[kNineGridNormal];
      sizes_[state] = sizes_[kNineGridNormal];
    }
  }
  loaded_ = true;
  return true;
}

void NineGridImage::SetDestination(int x, int y, int width, int height) noexcept {
  destination_ = RectI{x, y, width, height};
}

const std::vector<NinePiece>& NineGridImage::Pieces(int state) const noexcept {
  if (state < kNineGridNormal || state > kNineGridDisabled) return kNoPieces;
  return pieces_[static_cast<std::size_t>(state)];
}

// Corners keep their own size and stick to the destination's corners, while edges and centre are
// tiled over what remains. For a destination 100 wide with w1 = 4 and w3 = 5, the top edge fills
// 91 pixels from X + 4. If the corners already use up the space, the remainder is zero or negative
// and TilePiece draws nothing.
void NineGridImage::Draw(Graphics& graphics, int state) const {
  if (!loaded_ || !graphics) return;
  const std::vector<NinePiece>& p = Pieces(state);
  if (p.size() != 9) return;
  const int X = destination_.x, Y = destination_.y, Wd = destination_.width, Hd = destination_.height;
  const int w1 = p[0].width, h1 = p[0].height, w2 = p[1].width, h2 = p[1].height;
  const int w3 = p[2].width, h3 = p[2].height, w4 = p[3].width, h4 = p[3].height;
  DrawCorner(graphics, p[0], X, Y);
  DrawCorner(graphics, p[1], X, Y + Hd - h2);
  DrawCorner(graphics, p[2], X + Wd - w3, Y);
  DrawCorner(graphics, p[3], X + Wd - w4, Y + Hd - h4);
  TilePiece(graphics, p[4], X, Y + h1, p[4].width, Hd - h1 - h2);
  TilePiece(graphics, p[5], X + w1, Y, Wd - w1 - w3, p[5].height);
  TilePiece(graphics, p[6], X + Wd - p[6].width, Y + h3, p[6].width, Hd - h3 - h4);
  TilePiece(graphics, p[7], X + w1, Y + Hd - p[7].height, Wd - w2 - w4, p[7].height);
  TilePiece(graphics, p[8], X + w1, Y + h1, Wd - w1 - w3, Hd - h1 - h2);
}

}  // namespace corvelle
