/*
 * Keeps pictures in the cells of one memory surface and copies them in and out with BitBlt.
 * Prepare has to succeed first, since Store and Restore do nothing without a surface. The entry
 * list ties a key and an area to a cell, and cells are handed out in turn, so a full grid is
 * overwritten from its first cell on.
 */
#include "graphics/patch_memo.h"

#include <algorithm>

namespace corvelle {

namespace {

// Cells are laid out in rows of this many, so the surface stays near square.
constexpr int kColumns = 8;

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }
bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

bool PatchMemo::Prepare(int cellWidth, int cellHeight, int cells, std::uint64_t tag) {
  if (cellWidth <= 0 || cellHeight <= 0 || cells <= 0) {
    Reset();
    return false;
  }
  if (surface_ && cellWidth == cellWidth_ && cellHeight == cellHeight_ && cells == cells_) {
    // A new tag makes the pictures stale but not the surface, so only the entries go and the
    // bitmap is reused.
    if (tag != tag_) Forget();
    tag_ = tag;
    return true;
  }
  Reset();
  const int columns = std::min(cells, kColumns);
  // Rounds up so a partly filled last row gets space: 10 cells give 8 columns and (10 + 7) / 8 = 2
  // rows.
  const int rows = (cells + columns - 1) / columns;
  surface_ = MemorySurface(cellWidth * columns, cellHeight * rows);
  // The sizes are still zero from Reset here, so the next call tries to create the surface again.
  if (!surface_) return false;
  cellWidth_ = cellWidth;
  cellHeight_ = cellHeight;
  cells_ = cells;
  columns_ = columns;
  tag_ = tag;
  return true;
}

void PatchMemo::Forget() noexcept {
  entries_.clear();
  nextCell_ = 0;
}

void PatchMemo::Reset() noexcept {
  Forget();
  surface_.Reset();
  cellWidth_ = cellHeight_ = cells_ = 0;
  columns_ = 1;
}

const PatchMemo::Entry* PatchMemo::Find(std::uint64_t key, const RECT& area) const {
  for (const Entry& entry : entries_) {
    // The area must match too, because a picture includes the ground of the place it was taken
    // from.
    if (entry.key == key && SameRect(entry.area, area)) return &entry;
  }
  return nullptr;
}

POINT PatchMemo::CellOrigin(int cell) const {
  // With 8 columns and cells of 30 x 20, cell 10 is column 2 of row 1, at (60, 20).
  return POINT{(cell % columns_) * cellWidth_, (cell / columns_) * cellHeight_};
}

bool PatchMemo::Restore(std::uint64_t key, HDC target, const RECT& area) const {
  if (!surface_ || target == nullptr) return false;
  const Entry* entry = Find(key, area);
  if (entry == nullptr) return false;
  const POINT at = CellOrigin(entry->cell);
  return BitBlt(target, area.left, area.top, Width(area), Height(area), surface_.Dc(), at.x, at.y, SRCCOPY) != FALSE;
}

void PatchMemo::Store(std::uint64_t key, HDC source, const RECT& area) {
  if (!surface_ || source == nullptr) return;
  if (Width(area) <= 0 || Height(area) <= 0 || Width(area) > cellWidth_ || Height(area) > cellHeight_) return;
  int cell = -1;
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->key == key) {
      cell = it->cell;
      // A key keeps its cell when stored again, even for another area. The entry goes before the
      // copy, so a failed BitBlt leaves no entry pointing at a doubtful picture.
      entries_.erase(it);
      break;
    }
  }
  if (cell < 0) {
    cell = nextCell_;
    nextCell_ = (nextCell_ + 1) % cells_;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [cell](const Entry& e) { return e.cell == cell; }),
                   entries_.end());
  }
  const POINT at = CellOrigin(cell);
  if (!BitBlt(surface_.Dc(), at.x, at.y, Width(area), Height(area), source, area.left, area.top, SRCCOPY)) return;
  entries_.push_back(Entry{key, area, cell});
}

}  // namespace corvelle
