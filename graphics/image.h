#pragma once
// Image objects decoded by the image library from bytes, files, icons or GDI
// bitmaps; encoder lookup and encoding back to bytes.
#include <windows.h>
#include <gdiplus.h>

#include <cstddef>
#include <cstdint>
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

// Pixel formats the skins use.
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
