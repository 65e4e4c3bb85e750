#pragma once
// Thin owners over the image library's flat interface. Every wrapper holds one
// native object (null while empty), deletes it once, and stores the status of
// each call in the program-wide last status; operations yield true for Ok.
#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace corvelle {

using Argb = std::uint32_t;
using GpStatus = Gdiplus::GpStatus;

// {x, y, width, height} in floats / integers; points {x, y}.
struct RectF {
  float x = 0, y = 0, width = 0, height = 0;
};
struct RectI {
  int x = 0, y = 0, width = 0, height = 0;
};
struct PointF {
  float x = 0, y = 0;
};
struct SizeI {
  int width = 0, height = 0;
};

inline bool operator==(const RectF& a, const RectF& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline bool operator==(const RectI& a, const RectI& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
inline bool operator==(const SizeI& a, const SizeI& b) { return a.width == b.width && a.height == b.height; }

// Common numeric settings the skins pass.
enum SmoothingModeValue : int {
  kSmoothingDefault = 0,
  kSmoothingHighSpeed = 1,
  kSmoothingHighQuality = 2,
  kSmoothingNone = 3,
  kSmoothingAntiAlias = 4
};
enum InterpolationModeValue : int {
  kInterpolationDefault = 0,
  kInterpolationNearestNeighbor = 5,
  kInterpolationHighQualityBicubic = 7
};
enum UnitValue : int { kUnitWorld = 0, kUnitDisplay = 1, kUnitPixel = 2 };
enum FontStyleBits : int { kFontRegular = 0, kFontBold = 1, kFontItalic = 2, kFontUnderline = 4, kFontStrikeout = 8 };
enum WrapModeValue : int { kWrapTile = 0, kWrapTileFlipX = 1, kWrapTileFlipY = 2, kWrapTileFlipXY = 3, kWrapClamp = 4 };
enum CombineModeValue : int {
  kCombineReplace = 0,
  kCombineIntersect = 1,
  kCombineUnion = 2,
  kCombineXor = 3,
  kCombineExclude = 4,
  kCombineComplement = 5
};
enum StringAlignmentValue : int { kAlignNear = 0, kAlignCenter = 1, kAlignFar = 2 };
enum StringTrimmingValue : int {
  kTrimmingNone = 0,
  kTrimmingCharacter = 1,
  kTrimmingWord = 2,
  kTrimmingEllipsisCharacter = 3,
  kTrimmingEllipsisWord = 4,
  kTrimmingEllipsisPath = 5
};
// How "&" in a text is drawn: as itself, as an underline under the next
// character, or not at all.
enum HotkeyPrefixValue : int { kHotkeyPrefixNone = 0, kHotkeyPrefixShow = 1, kHotkeyPrefixHide = 2 };
enum StringFormatFlagBits : int { kStringFormatNoWrap = 0x1000, kStringFormatNoClip = 0x4000 };

// Status of this thread's most recent wrapped call (0 = Ok).
GpStatus LastStatus() noexcept;
void SetLastStatus(GpStatus status) noexcept;
// Stores the status and yields true for Ok.
bool RecordStatus(GpStatus status) noexcept;

// Library allocator.
void* GdiplusAlloc(std::size_t size) noexcept;
void GdiplusFree(void* memory) noexcept;

class ImageObject;     // graphics/image.h
class FontCollection;  // graphics/font_collection.h

// Holds the native handle; derived classes say how to delete it.
template <typename T, GpStatus (*DeleteFn)(T*)>
class NativeObject {
 public:
  NativeObject() noexcept = default;
  ~NativeObject() { Delete(); }
  NativeObject(const NativeObject&) = delete;
  NativeObject& operator=(const NativeObject&) = delete;
  NativeObject(NativeObject&& other) noexcept : native_(std::exchange(other.native_, nullptr)) {}
  NativeObject& operator=(NativeObject&& other) noexcept {
    if (this != &other) {
      Delete();
      native_ = std::exchange(other.native_, nullptr);
    }
    return *this;
  }

  T* Native() const noexcept { return native_; }
  bool IsValid() const noexcept { return native_ != nullptr; }
  explicit operator bool() const noexcept { return native_ != nullptr; }

  // Deletes the native object; false (status recorded) when empty.
  bool Delete() noexcept {
    if (native_ == nullptr) return false;
    return RecordStatus(DeleteFn(std::exchange(native_, nullptr)));
  }
  // Takes ownership of a native object, deleting the current one.
  void SetNative(T* native) noexcept {
    if (native != native_) Delete();
    native_ = native;
  }
  T* ReleaseNative() noexcept { return std::exchange(native_, nullptr); }

 protected:
  T** NativeSlot() noexcept {
    Delete();
    return &native_;
  }

 private:
  T* native_ = nullptr;
};

namespace detail {
GpStatus DeleteGraphics(Gdiplus::GpGraphics*);
GpStatus DeletePen(Gdiplus::GpPen*);
GpStatus DeleteBrush(Gdiplus::GpBrush*);
GpStatus DeletePath(Gdiplus::GpPath*);
GpStatus DeleteFont(Gdiplus::GpFont*);
GpStatus DeleteFontFamily(Gdiplus::GpFontFamily*);
GpStatus DeleteStringFormat(Gdiplus::GpStringFormat*);
GpStatus DeleteImageAttributes(Gdiplus::GpImageAttributes*);
}  // namespace detail

// System code page text to UTF-16 (CP_ACP).
std::wstring AnsiToWide(const std::string& text);
// UTF-16 to the system code page.
std::string WideToAnsi(const std::wstring& text);

class Pen;
class Brush;
class GraphicsPath;
class Font;
class StringFormat;
class ImageAttributes;

class Graphics : public NativeObject<Gdiplus::GpGraphics, detail::DeleteGraphics> {
 public:
  Graphics() noexcept = default;
  explicit Graphics(HDC dc) noexcept { CreateFromHdc(dc); }

  bool CreateFromHdc(HDC dc) noexcept;
  bool CreateFromHwnd(HWND window) noexcept;
  // Draws into the image's pixels.
  bool CreateFromImage(const ImageObject& image) noexcept;

  bool Flush(int intention = 0) noexcept;
  HDC GetDc() noexcept;
  bool ReleaseDc(HDC dc) noexcept;

  bool SetSmoothingMode(int mode) noexcept;
  int GetSmoothingMode() noexcept;
  bool SetCompositingMode(int mode) noexcept;
  bool SetCompositingQuality(int quality) noexcept;
  bool SetTextRenderingHint(int hint) noexcept;
  bool SetInterpolationMode(int mode) noexcept;
  int GetInterpolationMode() noexcept;
  bool SetPixelOffsetMode(int mode) noexcept;
  bool SetPageUnit(int unit) noexcept;

  bool TranslateTransform(float dx, float dy, int order = 0) noexcept;
  bool ScaleTransform(float sx, float sy, int order = 0) noexcept;
  bool ResetTransform() noexcept;

  bool Clear(Argb colour) noexcept;
  bool DrawLine(const Pen& pen, float x1, float y1, float x2, float y2) noexcept;
  bool DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) noexcept;
  bool DrawRectangle(const Pen& pen, float x, float y, float width, float height) noexcept;
  bool DrawEllipse(const Pen& pen, float x, float y, float width, float height) noexcept;
  bool DrawPath(const Pen& pen, const GraphicsPath& path) noexcept;
  bool FillRectangle(const Brush& brush, float x, float y, float width, float height) noexcept;
  bool FillRectangle(const Brush& brush, int x, int y, int width, int height) noexcept;
  bool FillEllipse(const Brush& brush, float x, float y, float width, float height) noexcept;
  bool FillPath(const Brush& brush, const GraphicsPath& path) noexcept;

  // Text in the system code page / UTF-16. An empty StringFormat wrapper means the default format.
  bool DrawString(const std::string& text, const Font& font, const RectF& layout, const StringFormat& format,
                  const Brush& brush) noexcept;
  bool DrawString(const std::wstring& text, const Font& font, const RectF& layout, const StringFormat& format,
                  const Brush& brush) noexcept;
  // Bounding box of the text (all zeros on failure).
  RectF MeasureString(const std::string& text, const Font& font, const RectF& layout,
                      const StringFormat& format) noexcept;
  RectF MeasureString(const std::wstring& text, const Font& font, const RectF& layout,
                      const StringFormat& format) noexcept;

  // At natural size.
  bool DrawImage(const ImageObject& image, float x, float y) noexcept;
  // Whole source into a destination rectangle, pixel units.
  bool DrawImage(const ImageObject& image, float x, float y, float width, float height) noexcept;
  // Source rectangle into destination rectangle with unit and optional attributes.
  bool DrawImage(const ImageObject& image, const RectF& destination, const RectF& source, int unit = kUnitPixel,
                 Gdiplus::GpImageAttributes* attributes = nullptr) noexcept;
  // The same, recoloured by the attributes (an empty wrapper draws unchanged).
  bool DrawImage(const ImageObject& image, const RectF& destination, const RectF& source,
                 const ImageAttributes& attributes, int unit = kUnitPixel) noexcept;

  bool SetClip(const GraphicsPath& path, int combineMode = kCombineReplace) noexcept;
  bool SetClip(const RectF& rect, int combineMode = kCombineReplace) noexcept;
  bool SetClip(HRGN region, int combineMode = kCombineReplace) noexcept;
  bool ResetClip() noexcept;

  // GdipSaveGraphics / GdipRestoreGraphics.
  unsigned Save() noexcept;
  bool Restore(unsigned state) noexcept;
};

class Pen : public NativeObject<Gdiplus::GpPen, detail::DeletePen> {
 public:
  Pen() noexcept = default;
  Pen(Argb colour, float width, int unit = kUnitWorld) noexcept { Create(colour, width, unit); }

  bool Create(Argb colour, float width, int unit = kUnitWorld) noexcept;
  bool Create(const Brush& brush, float width, int unit = kUnitWorld) noexcept;
  float Width() noexcept;
  bool SetWidth(float width) noexcept;
  Argb Colour() noexcept;
  bool SetColour(Argb colour) noexcept;
  bool SetDashStyle(int style) noexcept;
  bool SetLineJoin(int join) noexcept;
  bool SetAlignment(int alignment) noexcept;
};

// Any fill: solid, gradient or texture.
class Brush : public NativeObject<Gdiplus::GpBrush, detail::DeleteBrush> {
 public:
  int Type() noexcept;
};

class SolidBrush : public Brush {
 public:
  SolidBrush() noexcept = default;
  explicit SolidBrush(Argb colour) noexcept { Create(colour); }
  bool Create(Argb colour) noexcept;
  Argb Colour() noexcept;
  bool SetColour(Argb colour) noexcept;
};

class LinearGradientBrush : public Brush {
 public:
  LinearGradientBrush() noexcept = default;
  LinearGradientBrush(const PointF& point1, const PointF& point2, Argb colour1, Argb colour2,
                      int wrapMode = kWrapTile) noexcept {
    Create(point1, point2, colour1, colour2, wrapMode);
  }
  bool Create(const PointF& point1, const PointF& point2, Argb colour1, Argb colour2,
              int wrapMode = kWrapTile) noexcept;
  // mode: 0 horizontal, 1 vertical, 2 forward diagonal, 3 backward diagonal.
  bool CreateFromRect(const RectF& rect, Argb colour1, Argb colour2, int mode, int wrapMode = kWrapTile) noexcept;
  bool SetWrapMode(int wrapMode) noexcept;
};

class TextureBrush : public Brush {
 public:
  TextureBrush() noexcept = default;
  explicit TextureBrush(const ImageObject& image, int wrapMode = kWrapTile) noexcept { Create(image, wrapMode); }
  bool Create(const ImageObject& image, int wrapMode = kWrapTile) noexcept;
  bool Create(const ImageObject& image, int wrapMode, const RectF& sourceRect) noexcept;
  bool TranslateTransform(float dx, float dy, int order = 0) noexcept;
  bool ResetTransform() noexcept;
  bool SetWrapMode(int wrapMode) noexcept;
};

class GraphicsPath : public NativeObject<Gdiplus::GpPath, detail::DeletePath> {
 public:
  GraphicsPath() noexcept = default;
  explicit GraphicsPath(int fillMode) noexcept { Create(fillMode); }

  bool Create(int fillMode = 0) noexcept;
  bool Reset() noexcept;
  bool AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle) noexcept;
  bool AddLine(float x1, float y1, float x2, float y2) noexcept;
  bool AddRectangle(const RectF& rect) noexcept;
  bool AddEllipse(float x, float y, float width, float height) noexcept;
  // Text outline: family by name in the installed fonts, style bits, em-size.
  bool AddString(const std::string& text, const std::string& family, int style, float emSize, const RectF& layout,
                 const StringFormat& format) noexcept;
  bool AddString(const std::wstring& text, const std::wstring& family, int style, float emSize, const RectF& layout,
                 const StringFormat& format) noexcept;
  bool StartFigure() noexcept;
  bool CloseFigure() noexcept;

  int PointCount() noexcept;
  std::vector<PointF> Points() noexcept;
  std::vector<unsigned char> Types() noexcept;
  RectF WorldBounds() noexcept;
  bool IsVisible(float x, float y) noexcept;
};

class FontFamily : public NativeObject<Gdiplus::GpFontFamily, detail::DeleteFontFamily> {
 public:
  FontFamily() noexcept = default;
  explicit FontFamily(const std::string& name) noexcept { Create(name); }

  // From the installed fonts.
  bool Create(const std::string& name) noexcept;
  bool Create(const std::wstring& name) noexcept;
  // From a collection: the installed fonts or a private one (a private one
  // that was not made gives InvalidParameter, never an installed face). A
  // private collection's family is used only while the collection lives.
  bool Create(const std::string& name, const FontCollection& collection) noexcept;
  bool Create(const std::wstring& name, const FontCollection& collection) noexcept;
  bool CreateGenericSansSerif() noexcept;
  std::wstring NameW() noexcept;
  std::string Name() noexcept;
};

class Font : public NativeObject<Gdiplus::GpFont, detail::DeleteFont> {
 public:
  Font() noexcept = default;
  Font(const std::string& family, float emSize, int style = kFontRegular, int unit = kUnitWorld) noexcept {
    Create(family, emSize, style, unit);
  }
  // A family of any collection (a private font's, for one).
  Font(const FontFamily& family, float emSize, int style = kFontRegular, int unit = kUnitWorld) noexcept {
    Create(family, emSize, style, unit);
  }

  // Family by name in the installed fonts; fails when it is not installed.
  bool Create(const std::string& family, float emSize, int style = kFontRegular, int unit = kUnitWorld) noexcept;
  bool Create(const std::wstring& family, float emSize, int style = kFontRegular, int unit = kUnitWorld) noexcept;
  bool Create(const FontFamily& family, float emSize, int style = kFontRegular, int unit = kUnitWorld) noexcept;
  // The font selected by a font handle (GdipCreateFontFromDC when the handle has no LOGFONT).
  bool CreateFromHdc(HDC dc, HFONT font) noexcept;
  bool CreateFromHdc(HDC dc) noexcept;
  bool CreateFromDefaultGuiFont() noexcept;
  bool CreateFromLogfont(HDC dc, const LOGFONTA& logfont) noexcept;

  float Size() noexcept;
  int Style() noexcept;
  int Unit() noexcept;
  // Line spacing in the units of `graphics` (0 on failure).
  float Height(const Graphics& graphics) noexcept;
  // Family name in the system code page ("" on failure).
  std::string FamilyName() noexcept;
  std::wstring FamilyNameW() noexcept;
};

class StringFormat : public NativeObject<Gdiplus::GpStringFormat, detail::DeleteStringFormat> {
 public:
  StringFormat() noexcept = default;
  StringFormat(int flags, int language) noexcept { Create(flags, language); }

  bool Create(int flags = 0, int language = 0) noexcept;
  bool CreateGenericDefault() noexcept;
  bool CreateGenericTypographic() noexcept;
  bool SetFlags(int flags) noexcept;
  int Flags() noexcept;
  bool SetAlignment(int alignment) noexcept;
  bool SetLineAlignment(int alignment) noexcept;
  bool SetTrimming(int trimming) noexcept;
  bool SetHotkeyPrefix(int prefix) noexcept;
};

class ImageAttributes : public NativeObject<Gdiplus::GpImageAttributes, detail::DeleteImageAttributes> {
 public:
  bool Create() noexcept;
  // 5×5 colour matrix, row-major.
  bool SetColourMatrix(const float (&matrix)[25]) noexcept;
};

// A brush whose colour runs from a centre point to the outline of a path.
class PathGradientBrush : public Brush {
 public:
  PathGradientBrush() noexcept = default;
  explicit PathGradientBrush(const GraphicsPath& path) noexcept { Create(path); }
  bool Create(const GraphicsPath& path) noexcept;
  bool SetCentreColour(Argb colour) noexcept;
  // One colour for the whole outline.
  bool SetSurroundColour(Argb colour) noexcept;
  bool SetCentrePoint(PointF point) noexcept;
  bool SetFocusScales(float x, float y) noexcept;
};

}  // namespace corvelle
