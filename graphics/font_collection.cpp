/*
 * Reads the families of a font collection through GDI+ and manages private collections filled from
 * files or memory. Counting and listing share one step that picks the handle: the private object,
 * or the installed collection fetched again for the call. Library results pass through
 * RecordStatus, so the last status tells a failure from an empty collection. A private collection
 * holds its native object together with the bytes behind its memory fonts, and the two are moved
 * and released together.
 */
#include "graphics/font_collection.h"

#include <climits>
#include <cstddef>
#include <utility>

namespace corvelle {

namespace G = Gdiplus;
namespace gp = Gdiplus::DllExports;

// ---- FontCollection -------------------------------------------------------

G::GpFontCollection* FontCollection::Listed() const noexcept {
  if (!installed_) return native_;
  // The library's own object, shared and never deleted.
  G::GpFontCollection* installed = nullptr;
  return RecordStatus(gp::GdipNewInstalledFontCollection(&installed)) ? installed : nullptr;
}

int FontCollection::FamilyCount() const noexcept {
  G::GpFontCollection* listed = Listed();
  // A null handle for the installed fonts means the fetch failed, with its status already
  // recorded. A null private handle still goes to the library, and that answer is recorded
  // instead.
  if (listed == nullptr && installed_) return 0;
  INT count = 0;
  return RecordStatus(gp::GdipGetFontCollectionFamilyCount(listed, &count)) && count > 0 ? count : 0;
}

int FontCollection::FamilyList(int count, std::vector<FontFamily>& families) const {
  families.clear();
  if (count <= 0) {
    RecordStatus(G::InvalidParameter);
    return 0;
  }
  // No longer than the collection, whatever count is asked for.
  const int available = FamilyCount();
  if (available <= 0) return 0;
  // Asking for 10 families of a collection of 3 sizes the array for 3.
  if (count > available) count = available;
  G::GpFontCollection* listed = Listed();
  std::vector<G::GpFontFamily*> natives(static_cast<std::size_t>(count), nullptr);
  INT found = 0;
  if (!RecordStatus(gp::GdipGetFontCollectionFamilyList(listed, count, natives.data(), &found))) return 0;
  // A reported number outside the array would send the loop past its end, so it counts as none.
  if (found < 0 || found > count) found = 0;
  // The listed families stay the collection's; each caller gets its own copy.
  families.reserve(static_cast<std::size_t>(found));
  for (INT i = 0; i < found; ++i) {
    G::GpFontFamily* copy = nullptr;
    if (natives[static_cast<std::size_t>(i)] == nullptr ||
        !RecordStatus(gp::GdipCloneFontFamily(natives[static_cast<std::size_t>(i)], &copy))) {
      continue;
    }
    families.emplace_back();
    families.back().SetNative(copy);
  }
  // Replaces the status of a family that failed to clone and was skipped, so a shorter list still
  // reports Ok.
  RecordStatus(G::Ok);
  return static_cast<int>(families.size());
}

std::vector<FontFamily> FontCollection::Families() const {
  std::vector<FontFamily> families;
  const int count = FamilyCount();
  if (count > 0) FamilyList(count, families);
  return families;
}

// ---- PrivateFontCollection ------------------------------------------------

PrivateFontCollection::PrivateFontCollection() noexcept : FontCollection(PrivateTag{}) {
  G::GpFontCollection* created = nullptr;
  if (RecordStatus(gp::GdipNewPrivateFontCollection(&created))) SetNative(created);
}

PrivateFontCollection::~PrivateFontCollection() { Delete(); }

PrivateFontCollection::PrivateFontCollection(PrivateFontCollection&& other) noexcept
    : FontCollection(PrivateTag{}), memoryFonts_(std::move(other.memoryFonts_)) {
  // Moving the vectors keeps the byte buffers where they are, so addresses already given to the
  // library stay good. Clearing the source's handle then keeps its destructor from deleting the
  // collection.
  SetNative(other.Native());
  other.SetNative(nullptr);
}

PrivateFontCollection& PrivateFontCollection::operator=(PrivateFontCollection&& other) noexcept {
  if (this != &other) {
    Delete();
    SetNative(other.Native());
    other.SetNative(nullptr);
    memoryFonts_ = std::move(other.memoryFonts_);
  }
  return *this;
}

void PrivateFontCollection::Delete() noexcept {
  G::GpFontCollection* native = Native();
  if (native != nullptr) RecordStatus(gp::GdipDeletePrivateFontCollection(&native));
  SetNative(nullptr);
  // The library is done with the bytes only once the collection is gone.
  memoryFonts_.clear();
}

bool PrivateFontCollection::AddFontFile(const std::string& path) noexcept { return AddFontFile(AnsiToWide(path)); }

bool PrivateFontCollection::AddFontFile(const std::wstring& path) noexcept {
  return RecordStatus(gp::GdipPrivateAddFontFile(Native(), path.c_str()));
}

bool PrivateFontCollection::AddMemoryFont(const unsigned char* bytes, std::size_t size) {
  // The upper bound keeps the cast to INT below from changing the size.
  if (bytes == nullptr || size == 0 || size > static_cast<std::size_t>(INT_MAX) || !IsValid()) {
    return RecordStatus(G::InvalidParameter);
  }
  std::vector<unsigned char> copy(bytes, bytes + size);
  if (!RecordStatus(gp::GdipPrivateAddMemoryFont(Native(), copy.data(), static_cast<INT>(copy.size())))) return false;
  // Stored only after the library accepts the font. The move hands over the same buffer the
  // library was given, and later growth of the outer vector does not relocate it.
  memoryFonts_.push_back(std::move(copy));
  return true;
}

}  // namespace corvelle
