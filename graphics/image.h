#pragma once
// Image objects decoded by the image library from bytes, files, icons or GDI
// bitmaps; encoder lookup and encoding back to bytes.
#include <windows.h>
#include <gdiplus.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graphics/byte_span.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/memory_stream.h"

namespace corvelle {

// Format ids as braced GUID texts.
inline constexpr const char* kPngFormat = "{B96B3CAF-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char* kBmpFormat = "{B96B3CAB-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char* kJpegFormat = "{B96B3CAE-0728-11D3-9D7B-0000F81EF32E}";
inline constexpr const char* kGifFormat = "{B96B3CB0-0728-11D3-9D7B-0000F81EF32E}";

// Frame dimension ids: the frames of an animation / the pages of a document.
inline constexpr const char* kFrameDimensionTime = "{6AEDBD6D-3FB5-418A-83A6-7F45229DC872}";
inline constexpr const char* kFrameDimensionPage = "{7462DC86-6180-4C7E-8E3F-EE7333A7A483}";

// Pixel formats the skins use.
inline constexpr int kPixelFormat8bppIndexed = 0x30803;
inline constexpr int kPixelFormat32bppArgb = 0x26200A;
inline constexpr int kPixelFormat32bppPArgb = 0xE200B;
inline constexpr int kPixelFormat32bppRgb = 0x22009;

// One installed image encoder, ids as braced GUID texts.
struct EncoderInfo {
  std::string classId;
  std::string formatId;
  std::string codecName;
  std::string dllName;
  std::string formatDescription;
  std::string filenameExtension;
  std::string mimeType;
  unsigned long flags = 0;
  unsigned long version = 0;
  unsigned long signatureCount = 0;
  unsigned long signatureSize = 0;
};

// One encoder parameter: GUID, number of values, value type, value bytes.
struct EncoderParameter {
  GUID guid{};
  unsigned long valueCount = 0;
  unsigned long valueType = 0;
  std::vector<unsigned char> value;
};

// Value types of property items.
enum PropertyTypeValue : unsigned short {
  kPropertyTypeByte = 1,
  kPropertyTypeAscii = 2,  // NUL-terminated text
  kPropertyTypeShort = 3,
  kPropertyTypeLong = 4,
  kPropertyTypeRational = 5,
  kPropertyTypeUndefined = 7,
  kPropertyTypeSignedLong = 9,
  kPropertyTypeSignedRational = 10
};

// Property ids the image layer and its callers name.
inline constexpr unsigned long kPropertyTagImageDescription = 0x010E;
inline constexpr unsigned long kPropertyTagFrameDelay = 0x5100;  // longs, 1/100 s per frame
inline constexpr unsigned long kPropertyTagLoopCount = 0x5101;   // short, 0 = without end

// One property item of an image: id, value type, value bytes (a copy; no
// library memory is kept).
struct PropertyItem {
  unsigned long id = 0;
  unsigned short type = 0;
  std::vector<unsigned char> value;
};

// Palette flags.
enum PaletteFlagBits : unsigned { kPaletteHasAlpha = 1, kPaletteGreyScale = 2, kPaletteHalftone = 4 };

// An image's colour table: flags and ARGB entries (a copy).
struct ImagePalette {
  unsigned flags = 0;
  std::vector<Argb> entries;
};

// The largest value a property item may carry and the longest palette (the
// widest indexed format has 8 bits); sizes the library reports beyond them
// are refused with ValueOverflow.
inline constexpr std::size_t kMaxPropertyValueBytes = std::size_t{16} << 20;
inline constexpr std::size_t kMaxPaletteEntries = 256;

// The item in a buffer the library filled (`size` bytes), Ok recorded.
// Nullopt with InsufficientBuffer recorded when its value does not lie inside
// the buffer, ValueOverflow when it is longer than kMaxPropertyValueBytes.
std::optional<PropertyItem> ReadPropertyItem(const void* buffer, std::size_t size);
// The palette in a buffer the library filled, Ok recorded. Nullopt with
// InsufficientBuffer recorded when its entries do not fit the buffer,
// ValueOverflow when there are more than kMaxPaletteEntries.
std::optional<ImagePalette> ReadPalette(const void* buffer, std::size_t size);

std::vector<EncoderInfo> ImageEncoders();
// Class id text of the first encoder whose format id text equals formatId
// exactly (case-sensitive); "" when none.
std::string FindEncoderClassId(const std::string& formatId);
// Braced GUID text / GUID from text ({} and false on failure).
std::string GuidToText(const GUID& guid);
bool GuidFromText(const std::string& text, GUID* guid);

// Common operations of `Image` and `Bitmap`. Holds the native image and the
// stream it was decoded from (the library reads it lazily, so it lives as long
// as the image).
class ImageObject {
 public:
  ImageObject() noexcept = default;
  virtual ~ImageObject();
  ImageObject(const ImageObject&) = delete;
  ImageObject& operator=(const ImageObject&) = delete;
  ImageObject(ImageObject&& other) noexcept;
  ImageObject& operator=(ImageObject&& other) noexcept;

  // Decodes the bytes (any format the library reads). An image held before is
  // disposed first. False and empty on bytes that do not decode.
  bool LoadFromBytes(const unsigned char* bytes, std::size_t size, bool colourCorrection = false) noexcept;
  bool LoadFromBytes(ByteSpan bytes, bool colourCorrection = false) noexcept {
    return LoadFromBytes(bytes.data, bytes.size, colourCorrection);
  }
  bool LoadFromBytes(const std::vector<unsigned char>& bytes, bool colourCorrection = false) noexcept {
    return LoadFromBytes(bytes.data(), bytes.size(), colourCorrection);
  }
  // Path in the system code page / UTF-16.
  bool LoadFromFile(const std::string& path, bool colourCorrection = false) noexcept;
  bool LoadFromFile(const std::wstring& path, bool colourCorrection = false) noexcept;

  // Disposes the native image, then releases the stream. False when empty.
  bool Dispose() noexcept;

  bool IsEmpty() const noexcept { return native_ == nullptr; }
  Gdiplus::GpImage* Native() const noexcept { return native_; }

  int Width() const noexcept;
  int Height() const noexcept;
  bool CloneImage(ImageObject& target) const noexcept;

  // Encoded bytes; format "" = the image's own raw format. Empty on failure or
  // when no installed encoder handles the format.
  std::vector<unsigned char> EncodeToBytes(const std::string& formatId = "",
                                           const std::vector<EncoderParameter>* parameters = nullptr) const;
  bool SaveToFile(const std::string& path, const std::string& formatId = "",
                  const std::vector<EncoderParameter>* parameters = nullptr) const noexcept;
  // Default format for UTF-16 paths is BMP.
  bool SaveToFile(const std::wstring& path, const std::string& formatId = kBmpFormat,
                  const std::vector<EncoderParameter>* parameters = nullptr) const noexcept;

  std::string RawFormat() const;
  RectF Bounds() const noexcept;
  PointF Dimension() const noexcept;  // {width, height} in the image's units
  int Type() const noexcept;
  unsigned Flags() const noexcept;
  int PixelFormat() const noexcept;
  float HorizontalResolution() const noexcept;
  float VerticalResolution() const noexcept;
  // A new image of the given size into target.
  bool Thumbnail(int width, int height, ImageObject& target) const noexcept;
  std::vector<std::string> FrameDimensions() const;
  unsigned FrameCount(const std::string& dimensionId) const noexcept;
  bool SelectFrame(const std::string& dimensionId, unsigned index) noexcept;
  // Frames along the image's first dimension (an animation's frames, a
  // document's pages): 1 for a still picture, 0 on failure.
  int FrameCount() const noexcept;
  // Makes frame `index` (0-based) the one drawn and read. Out of range: false
  // with InvalidParameter recorded, the frame shown stays.
  bool SelectFrame(int index) noexcept;
  // How long each frame stays, in 1/100 s, in frame order; empty when the
  // image holds no delays (a still picture; PropertyNotFound recorded).
  std::vector<int> FrameDelays() const;

  // Property items. Count 0 and empty lists on failure.
  int PropertyCount() const noexcept;
  std::vector<unsigned long> PropertyIds() const;
  // Nullopt when the image has no such item (PropertyNotFound) or the
  // library's answer is refused (see ReadPropertyItem).
  std::optional<PropertyItem> Property(unsigned long id) const;
  // Adds or replaces the item; a value longer than kMaxPropertyValueBytes is
  // refused with ValueOverflow, a library that keeps no items gives
  // PropertyNotSupported.
  bool SetProperty(const PropertyItem& item) noexcept;
  bool RemoveProperty(unsigned long id) noexcept;

  // The colour table (indexed images; others may report an empty one).
  // Nullopt on failure (see ReadPalette).
  std::optional<ImagePalette> Palette() const;
  // More than kMaxPaletteEntries entries is refused with ValueOverflow.
  bool SetPalette(const ImagePalette& palette) noexcept;

  bool RotateFlip(int rotateFlipType) noexcept;

  // Takes ownership of a native image (the stream, if any, goes with it).
  void Adopt(Gdiplus::GpImage* native, MemoryStream stream = MemoryStream()) noexcept;

 protected:
  // Decoding differs per kind.
  virtual GpStatus DecodeStream(IStream* stream, bool colourCorrection, Gdiplus::GpImage** out) noexcept = 0;
  virtual GpStatus DecodeFile(const wchar_t* path, bool colourCorrection, Gdiplus::GpImage** out) noexcept = 0;
  void ReplaceNative(Gdiplus::GpImage* native) noexcept;

 private:
  void Clear() noexcept;
  // The first frame dimension; false (status recorded) when there is none.
  bool FirstFrameDimension(GUID* dimension) const noexcept;
  Gdiplus::GpImage* native_ = nullptr;
  MemoryStream stream_;
};

// An image that is only drawn.
class Image : public ImageObject {
 public:
  Image() noexcept = default;
  Image(Image&&) noexcept = default;
  Image& operator=(Image&&) noexcept = default;

 protected:
  GpStatus DecodeStream(IStream* stream, bool colourCorrection, Gdiplus::GpImage** out) noexcept override;
  GpStatus DecodeFile(const wchar_t* path, bool colourCorrection, Gdiplus::GpImage** out) noexcept override;
};

// An image whose pixels are read, written, cloned or converted.
class Bitmap : public ImageObject {
 public:
  Bitmap() noexcept = default;
  Bitmap(Bitmap&&) noexcept = default;
  Bitmap& operator=(Bitmap&&) noexcept = default;

  Gdiplus::GpBitmap* NativeBitmap() const noexcept { return static_cast<Gdiplus::GpBitmap*>(Native()); }

  // width×height, no pixel buffer of ours (the library allocates, zeroed).
  bool CreateEmpty(int width, int height, int pixelFormat = kPixelFormat32bppArgb) noexcept;
  bool FromIcon(HICON icon) noexcept;
  bool FromGdiBitmap(HBITMAP bitmap, HPALETTE palette = nullptr) noexcept;
  bool FromGraphics(int width, int height, const Graphics& graphics) noexcept;
  bool FromDib(const BITMAPINFO* info, void* bits) noexcept;
  bool FromResource(HINSTANCE instance, const wchar_t* name) noexcept;
  // A GDI bitmap of the image over the background colour (null on failure).
  UniqueBitmap ToGdiBitmap(Argb background = 0) const noexcept;
  UniqueIcon ToIcon() const noexcept;
  // Copies a rectangle into target in the given pixel format.
  bool ClonePart(const RectF& rect, int pixelFormat, Bitmap& target) const noexcept;
  // 0-based; 0 on failure.
  Argb GetPixel(int x, int y) const noexcept;
  bool SetPixel(int x, int y, Argb colour) noexcept;
  bool LockBits(const RectI& rect, unsigned flags, int pixelFormat, Gdiplus::BitmapData* data) noexcept;
  bool UnlockBits(Gdiplus::BitmapData* data) noexcept;
  bool SetResolution(float dpiX, float dpiY) noexcept;

 protected:
  GpStatus DecodeStream(IStream* stream, bool colourCorrection, Gdiplus::GpImage** out) noexcept override;
  GpStatus DecodeFile(const wchar_t* path, bool colourCorrection, Gdiplus::GpImage** out) noexcept override;
};

}  // namespace corvelle
