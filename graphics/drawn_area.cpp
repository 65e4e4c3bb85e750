/*
 * Remembers the pixels one drawing produced and copies them back when the same drawing would start
 * from the same pixels. Replay hashes the area before anything is drawn and compares key, clipped
 * area and hash with the kept entry. On a miss it leaves a pending note, which Keep completes
 * after the caller has drawn, so the two calls must come in that order on the same surface.
 */
#include "graphics/drawn_area.h"

#include <algorithm>
#include <cstring>

#include "graphics/dib_fill.h"

namespace corvelle {

namespace {

constexpr std::uint64_t kPrime = 0x100000001B3ull;

// The multiplication carries changes only towards higher bits; the shift folds them back into the
// low ones.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) noexcept {
  hash ^= value;
  hash *= kPrime;
  return hash ^ (hash >> 29);
}

// The rows of `area` within the DIB selected into `dc`; false when there is
// no 32-bit DIB or the area lies outside it.
struct Rows {
  BYTE* top = nullptr;
  int stride = 0;
  RECT area{};
};

bool FindRows(HDC dc, const RECT& wanted, Rows* rows) {
  int width = 0;
  int height = 0;
  int stride = 0;
  BYTE* scan0 = DibScan0(dc, &width, &height, &stride);
  if (scan0 == nullptr) return false;
  RECT area{std::max(0L, wanted.left), std::max(0L, wanted.top), std::min(static_cast<LONG>(width), wanted.right),
            std::min(static_cast<LONG>(height), wanted.bottom)};
  if (area.right <= area.left || area.bottom <= area.top) return false;
  rows->top = scan0 + static_cast<std::ptrdiff_t>(area.top) * stride + static_cast<std::ptrdiff_t>(area.left) * 4;
  rows->stride = stride;
  rows->area = area;
  return true;
}

// A row 3 pixels wide is 12 bytes: one full word, then 4 bytes in a zeroed word.
std::uint64_t HashRows(const Rows& rows) {
  const std::size_t rowBytes = static_cast<std::size_t>(rows.area.right - rows.area.left) * 4;
  std::uint64_t hash = 0x9E3779B97F4A7C15ull;
  const BYTE* row = rows.top;
  for (LONG y = rows.area.top; y < rows.area.bottom; ++y, row += rows.stride) {
    std::size_t i = 0;
    for (; i + 8 <= rowBytes; i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, row + i, 8);
      hash = Mix(hash, word);
    }
    if (i < rowBytes) {
      std::uint64_t word = 0;
      std::memcpy(&word, row + i, rowBytes - i);
      hash = Mix(hash, word);
    }
  }
  return hash;
}

}  // namespace

DrawingKey& DrawingKey::Add(std::uint64_t value) noexcept {
  hash_ = Mix(hash_, value);
  return *this;
}

DrawingKey& DrawingKey::AddBytes(const void* data, std::size_t size) noexcept {
  const auto* bytes = static_cast<const unsigned char*>(data);
  // Putting the length first keeps "ab" then "c" apart from "a" then "bc".
  Add(size);
  for (std::size_t i = 0; i < size; ++i) hash_ = (hash_ ^ bytes[i]) * kPrime;
  return *this;
}

bool DrawnArea::Replay(HDC dc, const RECT& area, std::uint64_t key) {
  pending_ = false;
  Rows rows;
  if (!FindRows(dc, area, &rows)) return false;
  const std::uint64_t before = HashRows(rows);
  if (!after_.empty() && key == key_ && EqualRect(&rows.area, &area_) && before == before_) {
    const std::size_t rowPixels = static_cast<std::size_t>(area_.right - area_.left);
    BYTE* row = rows.top;
    for (LONG y = area_.top; y < area_.bottom; ++y, row += rows.stride) {
      std::memcpy(row, &after_[static_cast<std::size_t>(y - area_.top) * rowPixels], rowPixels * 4);
    }
    return true;
  }
  // The hash has to be noted now, since the drawing overwrites the pixels it came from.
  pending_ = true;
  pendingKey_ = key;
  pendingArea_ = rows.area;
  pendingBefore_ = before;
  return false;
}

void DrawnArea::Keep(HDC dc) {
  if (!pending_) return;
  pending_ = false;
  Rows rows;
  // A bitmap of another size may be selected by now; if it clips the area differently, the older
  // entry stays.
  if (!FindRows(dc, pendingArea_, &rows) || !EqualRect(&rows.area, &pendingArea_)) return;
  const std::size_t rowPixels = static_cast<std::size_t>(pendingArea_.right - pendingArea_.left);
  after_.resize(rowPixels * static_cast<std::size_t>(pendingArea_.bottom - pendingArea_.top));
  const BYTE* row = rows.top;
  for (LONG y = pendingArea_.top; y < pendingArea_.bottom; ++y, row += rows.stride) {
    std::memcpy(&after_[static_cast<std::size_t>(y - pendingArea_.top) * rowPixels], row, rowPixels * 4);
  }
  key_ = pendingKey_;
  area_ = pendingArea_;
  before_ = pendingBefore_;
}

void DrawnArea::Forget() noexcept {
  // An empty vector is enough to make Replay miss, so the old key and area can stay.
  after_.clear();
  after_.shrink_to_fit();
  pending_ = false;
}

}  // namespace corvelle
