#pragma once
// What one drawing left in an area of a 32-bit DIB surface, so that the same
// drawing over the same pixels costs one copy. A window's title and status
// text are drawn anew at every full repaint, mostly over an unchanged
// backdrop, and text costs the image library far more than a copy. A drawing
// is known by a key (everything it depends on besides the pixels under it)
// and by a hash of the pixels it was drawn over, so what is put back is what
// the drawing would give.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace corvelle {

// A 64-bit hash of the values a drawing depends on, added one by one.
class DrawingKey {
 public:
  DrawingKey& Add(std::uint64_t value) noexcept;
  DrawingKey& Add(const std::string& text) noexcept { return AddBytes(text.data(), text.size()); }
  DrawingKey& AddBytes(const void* data, std::size_t size) noexcept;
  std::uint64_t Value() const noexcept { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

class DrawnArea {
 public:
  // When `area` of the DIB selected into `dc` holds the pixels the drawing
  // known as `key` was last drawn over there, puts back what it left and
  // returns true. Otherwise notes the pixels and returns false: the caller
  // draws, then calls Keep. False as well when `dc` holds no 32-bit DIB.
  bool Replay(HDC dc, const RECT& area, std::uint64_t key);
  // Keeps what the drawing left in the area of the last Replay that returned false.
  void Keep(HDC dc);
  void Forget() noexcept;

 private:
  std::uint64_t key_ = 0;
  RECT area_{};
  std::uint64_t before_ = 0;
  std::vector<std::uint32_t> after_;  // empty: nothing kept
  bool pending_ = false;
  std::uint64_t pendingKey_ = 0;
  RECT pendingArea_{};
  std::uint64_t pendingBefore_ = 0;
};

}  // namespace corvelle
