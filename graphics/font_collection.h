#pragma once
// Font collections: the installed fonts, or a private set of fonts added from
// files or memory, so text can be drawn in a face the system does not have.
#include <windows.h>
#include <gdiplus.h>

#include <cstddef>
#include <string>
#include <vector>

#include "graphics/byte_span.h"
#include "graphics/gdiplus_wrappers.h"

namespace corvelle {

// The families of a collection. A plain FontCollection stands for the
// system's installed fonts.
class FontCollection {
 public:
  FontCollection() noexcept = default;
  virtual ~FontCollection() = default;
  FontCollection(const FontCollection&) = delete;
  FontCollection& operator=(const FontCollection&) = delete;

  // True for the installed fonts; a private collection is false even while
  // it is empty.
  bool IsInstalledFonts() const noexcept { return installed_; }
  // The private collection's native object (null for the installed fonts and
  // for a private collection not made).
  Gdiplus::GpFontCollection* Native() const noexcept { return native_; }

  // 0 on failure.
  int FamilyCount() const noexcept;
  // Up to `count` families into `families` (replaced), each the caller's own
  // copy (a private collection's used only while it lives); yields how many.
  // A count of 0 or less records InvalidParameter and yields 0 without
  // calling the library.
  int FamilyList(int count, std::vector<FontFamily>& families) const;
  // All families.
  std::vector<FontFamily> Families() const;

 protected:
  // A private collection; its owner sets the native object.
  struct PrivateTag {};
  explicit FontCollection(PrivateTag) noexcept : installed_(false) {}
  void SetNative(Gdiplus::GpFontCollection* native) noexcept { native_ = native; }

 private:
  // The collection the library lists: the installed one fetched on use.
  Gdiplus::GpFontCollection* Listed() const noexcept;

  Gdiplus::GpFontCollection* native_ = nullptr;
  bool installed_ = true;
};

// Fonts added by the program, owned for the collection's lifetime (with the
// bytes of every font added from memory, which the library may read later).
class PrivateFontCollection : public FontCollection {
 public:
  // Makes the native collection (see IsValid).
  PrivateFontCollection() noexcept;
  ~PrivateFontCollection() override;
  PrivateFontCollection(PrivateFontCollection&& other) noexcept;
  PrivateFontCollection& operator=(PrivateFontCollection&& other) noexcept;

  bool IsValid() const noexcept { return Native() != nullptr; }
  // A TrueType/OpenType font file, path in the system code page / UTF-16.
  bool AddFontFile(const std::string& path) noexcept;
  bool AddFontFile(const std::wstring& path) noexcept;
  // A font file's bytes; the collection keeps a copy. Empty or oversized
  // (beyond INT_MAX) bytes are refused with InvalidParameter.
  bool AddMemoryFont(const unsigned char* bytes, std::size_t size);
  bool AddMemoryFont(ByteSpan bytes) { return AddMemoryFont(bytes.data, bytes.size); }

 private:
  void Delete() noexcept;
  std::vector<std::vector<unsigned char>> memoryFonts_;
};

}  // namespace corvelle
