#pragma once
// Finished pictures of small areas of a surface, one per look, so that a look
// shown again (a hover fade runs through the same few steps every time) costs
// one copy instead of a fresh drawing. The owner decides what a key means and
// forgets everything whenever what the pictures were drawn from changes.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "graphics/drawing_primitives.h"

namespace corvelle {

class PatchMemo {
 public:
  PatchMemo() = default;
  PatchMemo(const PatchMemo&) = delete;
  PatchMemo& operator=(const PatchMemo&) = delete;

  // Room for `cells` pictures of at most `cellWidth` x `cellHeight`; `tag`
  // names everything the pictures depend on beyond their key. A different
  // size or tag forgets what is kept. False when there is no room.
  bool Prepare(int cellWidth, int cellHeight, int cells, std::uint64_t tag = 0);
  void Forget() noexcept;
  // Releases the surface as well.
  void Reset() noexcept;

  // Copies the picture kept under `key` for exactly `area` of the surface to
  // `area` of `target`. False when there is none.
  bool Restore(std::uint64_t key, HDC target, const RECT& area) const;
  // Keeps `area` of `source` under `key`; when every cell is taken, the
  // oldest picture makes room.
  void Store(std::uint64_t key, HDC source, const RECT& area);

  int Kept() const noexcept { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    std::uint64_t key;
    RECT area;
    int cell;
  };
  const Entry* Find(std::uint64_t key, const RECT& area) const;
  POINT CellOrigin(int cell) const;

  MemorySurface surface_;
  int cellWidth_ = 0;
  int cellHeight_ = 0;
  int cells_ = 0;
  int columns_ = 1;
  std::uint64_t tag_ = 0;
  std::vector<Entry> entries_;
  int nextCell_ = 0;
};

}  // namespace corvelle
