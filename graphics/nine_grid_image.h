#pragma once
// An image cut at magenta guides into nine pieces (four corners, four edges,
// centre) per state, drawn over a destination rectangle: corners at their own
// size, edges and centre tiled.
#include <windows.h>

#include <array>
#include <vector>

#include "graphics/byte_span.h"
#include "graphics/gdiplus_wrappers.h"

namespace corvelle {

struct NinePiece {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> png;
};

enum NineGridState : int { kNineGridNormal = 0, kNineGridHover = 1, kNineGridPressed = 2, kNineGridDisabled = 3 };

// Cuts one image into its nine pieces (order: top-left, bottom-left, top-right,
// bottom-right, left, top, right, bottom edge, centre) and reports its size.
// Bytes that do not decode give no pieces.
std::vector<NinePiece> SliceNineGrid(ByteSpan bytes, SizeI* imageSize = nullptr);

class NineGridImage {
 public:
  // Empty spans mean "not given". True when the normal image gave nine pieces.
  bool LoadNineGrid(ByteSpan normal, ByteSpan hover = {}, ByteSpan pressed = {}, ByteSpan disabled = {},
                    int firstOwnerValue = 10, int secondOwnerValue = 3);

  void SetDestination(int x, int y, int width, int height) noexcept;
  RectI Destination() const noexcept { return destination_; }

  void DrawNormal(Graphics& graphics) const { Draw(graphics, kNineGridNormal); }
  void DrawHover(Graphics& graphics) const { Draw(graphics, kNineGridHover); }
  void DrawPressed(Graphics& graphics) const { Draw(graphics, kNineGridPressed); }
  void DrawDisabled(Graphics& graphics) const { Draw(graphics, kNineGridDisabled); }
  void Draw(Graphics& graphics, int state) const;

  bool IsLoaded() const noexcept { return loaded_; }
  int FirstOwnerValue() const noexcept { return firstOwnerValue_; }
  int SecondOwnerValue() const noexcept { return secondOwnerValue_; }
  SizeI NormalSize() const noexcept { return sizes_[kNineGridNormal]; }
  SizeI HoverSize() const noexcept { return sizes_[kNineGridHover]; }
  SizeI PressedSize() const noexcept { return sizes_[kNineGridPressed]; }
  SizeI DisabledSize() const noexcept { return sizes_[kNineGridDisabled]; }
  // The nine pieces of a state (0 normal … 3 disabled); empty when not loaded.
  const std::vector<NinePiece>& Pieces(int state) const noexcept;

 private:
  bool loaded_ = false;
  int firstOwnerValue_ = 10;
  int secondOwnerValue_ = 3;
  std::array<std::vector<NinePiece>, 4> pieces_;
  RectI destination_;
  std::array<SizeI, 4> sizes_{};
};

}  // namespace corvelle
