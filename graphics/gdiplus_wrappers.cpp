/*
 * Wraps the flat GDI+ functions in classes for drawing surfaces, pens, brushes, paths, fonts, text
 * formats and image attributes. A create method asks the library for an object and hands it to
 * SetNative, or hands over null when the call fails; later methods pass Native() back to the
 * library. Those results go through RecordStatus, which keeps the latest one per thread and turns
 * it into a bool. Narrow-string overloads convert first and continue in the wide ones. GDI+ must
 * be running before these calls, and a status must be read before the next wrapper call replaces
 * it.
 */
#include "graphics/gdiplus_wrappers.h"

#include "graphics/font_collection.h"
#include "graphics/image.h"

namespace corvelle {

namespace G = Gdiplus;
namespace gp = Gdiplus::DllExports;

namespace {

// Each thread's own, as the system's last error is: a call on another thread
// (a message box's fade) never changes what this one reads.
thread_local GpStatus t_lastStatus = G::Ok;

G::RectF ToNative(const RectF& r) {
  G::RectF n;
  n.X = r.x;
  n.Y = r.y;
  n.Width = r.width;
  n.Height = r.height;
  return n;
}

RectF FromNative(const G::RectF& n) { return RectF{n.X, n.Y, n.Width, n.Height}; }

G::GpPointF ToNative(const PointF& p) {
  G::GpPointF n;
  n.X = p.x;
  n.Y = p.y;
  return n;
}

}  // namespace

GpStatus LastStatus() noexcept { return t_lastStatus; }
void SetLastStatus(GpStatus status) noexcept { t_lastStatus = status; }
// Stores successes as well as failures, so LastStatus describes the latest recorded call and not
// the latest error. The bool lets callers record and test in one expression.
bool RecordStatus(GpStatus status) noexcept {
  t_lastStatus = status;
  return status == G::Ok;
}

void* GdiplusAlloc(std::size_t size) noexcept { return gp::GdipAlloc(size); }
// Takes memory from GdiplusAlloc, which belongs to the library's allocator and must not go to
// delete or free. Null is ignored.
void GdiplusFree(void* memory) noexcept {
  if (memory != nullptr) gp::GdipFree(memory);
}

namespace detail {
GpStatus DeleteGraphics(G::GpGraphics* p) { return gp::GdipDeleteGraphics(p); }
GpStatus DeletePen(G::GpPen* p) { return gp::GdipDeletePen(p); }
GpStatus DeleteBrush(G::GpBrush* p) { return gp::GdipDeleteBrush(p); }
GpStatus DeletePath(G::GpPath* p) { return gp::GdipDeletePath(p); }
GpStatus DeleteFont(G::GpFont* p) { return gp::GdipDeleteFont(p); }
GpStatus DeleteFontFamily(G::GpFontFamily* p) { return gp::GdipDeleteFontFamily(p); }
GpStatus DeleteStringFormat(G::GpStringFormat* p) { return gp::GdipDeleteStringFormat(p); }
GpStatus DeleteImageAttributes(G::GpImageAttributes* p) { return gp::GdipDisposeImageAttributes(p); }
}  // namespace detail

// Converts in two passes, first for the length and then for the text. The length is passed
// explicitly, so no terminator is counted and embedded nulls survive: "abc" gives a count of 3.
// Empty text returns early because the system call rejects a length of 0. A failed conversion also
// gives an empty string and leaves LastStatus untouched.
std::wstring AnsiToWide(const std::string& text) {
  if (text.empty()) return std::wstring();
  int count = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (count <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(count), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), count);
  return wide;
}

// Mirrors AnsiToWide. The length has to be measured because one wide character can take two bytes
// in a double-byte code page. Characters the code page lacks become its default character, and the
// null last argument means the caller is not told.
std::string WideToAnsi(const std::wstring& text) {
  if (text.empty()) return std::string();
  int count = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  if (count <= 0) return std::string();
  std::string narrow(static_cast<std::size_t>(count), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), narrow.data(), count, nullptr, nullptr);
  return narrow;
}

// ---- Graphics -------------------------------------------------------------

bool Graphics::CreateFromHdc(HDC dc) noexcept {
  G::GpGraphics* created = nullptr;
  bool ok = RecordStatus(gp::GdipCreateFromHDC(dc, &created));
  // A failed create replaces the held object with null, so the wrapper does not go on drawing to
  // an earlier target. The other create methods follow the same pattern.
  SetNative(ok ? created : nullptr);
  return ok;
}

bool Graphics::CreateFromHwnd(HWND window) noexcept {
  G::GpGraphics* created = nullptr;
  bool ok = RecordStatus(gp::GdipCreateFromHWND(window, &created));
  SetNative(ok ? created : nullptr);
  return ok;
}

// Drawing through the resulting graphics changes the image's own pixels.
bool Graphics::CreateFromImage(const ImageObject& image) noexcept {
  G::GpGraphics* created = nullptr;
  bool ok = RecordStatus(gp::GdipGetImageGraphicsContext(image.Native(), &created));
  SetNative(ok ? created : nullptr);
  return ok;
}

bool Graphics::Flush(int intention) noexcept {
  // The int is cast to the library's enum without a range check; here and in the setters below,
  // judging an odd value is left to the library.
  return RecordStatus(gp::GdipFlush(Native(), static_cast<G::FlushIntention>(intention)));
}

// Until the DC goes back through ReleaseDc, GDI+ refuses other work on this graphics object as
// busy. Null means failure, and there is then nothing to release.
HDC Graphics::GetDc() noexcept {
  HDC dc = nullptr;
  return RecordStatus(gp::GdipGetDC(Native(), &dc)) ? dc : nullptr;
}

bool Graphics::ReleaseDc(HDC dc) noexcept { return RecordStatus(gp::GdipReleaseDC(Native(), dc)); }

bool Graphics::SetSmoothingMode(int mode) noexcept {
  return RecordStatus(gp::GdipSetSmoothingMode(Native(), static_cast<G::SmoothingMode>(mode)));
}

int Graphics::GetSmoothingMode() noexcept {
  // This starting value is what a caller gets if the call fails without writing a mode, so only
  // LastStatus tells that from a real default.
  G::SmoothingMode mode = G::SmoothingModeDefault;
  RecordStatus(gp::GdipGetSmoothingMode(Native(), &mode));
  return static_cast<int>(mode);
}

bool Graphics::SetCompositingMode(int mode) noexcept {
  return RecordStatus(gp::GdipSetCompositingMode(Native(), static_cast<G::CompositingMode>(mode)));
}

bool Graphics::SetCompositingQuality(int quality) noexcept {
  return RecordStatus(gp::GdipSetCompositingQuality(Native(), static_cast<G::CompositingQuality>(quality)));
}

bool Graphics::SetTextRenderingHint(int hint) noexcept {
  return RecordStatus(gp::GdipSetTextRenderingHint(Native(), static_cast<G::TextRenderingHint>(hint)));
}

bool Graphics::SetInterpolationMode(int mode) noexcept {
  return RecordStatus(gp::GdipSetInterpolationMode(Native(), static_cast<G::InterpolationMode>(mode)));
}

int Graphics::GetInterpolationMode() noexcept {
  G::InterpolationMode mode = G::InterpolationModeDefault;
  RecordStatus(gp::GdipGetInterpolationMode(Native(), &mode));
  return static_cast<int>(mode);
}

bool Graphics::SetPixelOffsetMode(int mode) noexcept {
  return RecordStatus(gp::GdipSetPixelOffsetMode(Native(), static_cast<G::PixelOffsetMode>(mode)));
}

bool Graphics::SetPageUnit(int unit) noexcept {
  return RecordStatus(gp::GdipSetPageUnit(Native(), static_cast<G::GpUnit>(unit)));
}

// The order decides whether the new step applies before or after the existing transform. Take a
// translation by 10 followed by a scale of 2: prepending the scale maps x = 5 to 5 * 2 + 10 = 20,
// while appending it gives (5 + 10) * 2 = 30.
bool Graphics::TranslateTransform(float dx, float dy, int order) noexcept {
  return RecordStatus(gp::GdipTranslateWorldTransform(Native(), dx, dy, static_cast<G::MatrixOrder>(order)));
}

bool Graphics::ScaleTransform(float sx, float sy, int order) noexcept {
  return RecordStatus(gp::GdipScaleWorldTransform(Native(), sx, sy, static_cast<G::MatrixOrder>(order)));
}

bool Graphics::ResetTransform() noexcept { return RecordStatus(gp::GdipResetWorldTransform(Native())); }

bool Graphics::Clear(Argb colour) noexcept { return RecordStatus(gp::GdipGraphicsClear(Native(), colour)); }

bool Graphics::DrawLine(const Pen& pen, float x1, float y1, float x2, float y2) noexcept {
  return RecordStatus(gp::GdipDrawLine(Native(), pen.Native(), x1, y1, x2, y2));
}

// Integer coordinates go to the library's integer entry point. Arguments must be all int or all
// float, since a mix matches neither overload better and does not compile.
bool Graphics::DrawLine(const Pen& pen, int x1, int y1, int x2, int y2) noexcept {
  return RecordStatus(gp::GdipDrawLineI(Native(), pen.Native(), x1, y1, x2, y2));
}

bool Graphics::DrawRectangle(const Pen& pen, float x, float y, float width, float height) noexcept {
  return RecordStatus(gp::GdipDrawRectangle(Native(), pen.Native(), x, y, width, height));
}

bool Graphics::DrawEllipse(const Pen& pen, float x, float y, float width, float height) noexcept {
  return RecordStatus(gp::GdipDrawEllipse(Native(), pen.Native(), x, y, width, height));
}

bool Graphics::DrawPath(const Pen& pen, const GraphicsPath& path) noexcept {
  return RecordStatus(gp::GdipDrawPath(Native(), pen.Native(), path.Native()));
}

bool Graphics::FillRectangle(const Brush& brush, float x, float y, float width, float height) noexcept {
  return RecordStatus(gp::GdipFillRectangle(Native(), brush.Native(), x, y, width, height));
}

bool Graphics::FillRectangle(const Brush& brush, int x, int y, int width, int height) noexcept {
  return RecordStatus(gp::GdipFillRectangleI(Native(), brush.Native(), x, y, width, height));
}

bool Graphics::FillEllipse(const Brush& brush, float x, float y, float width, float height) noexcept {
  return RecordStatus(gp::GdipFillEllipse(Native(), brush.Native(), x, y, width, height));
}

bool Graphics::FillPath(const Brush& brush, const GraphicsPath& path) noexcept {
  return RecordStatus(gp::GdipFillPath(Native(), brush.Native(), path.Native()));
}

bool Graphics::DrawString(const std::string& text, const Font& font, const RectF& layout, const StringFormat& format,
                          const Brush& brush) noexcept {
  // Text that cannot be converted arrives as an empty string, so the status then describes drawing
  // nothing and not the failed conversion.
  return DrawString(AnsiToWide(text), font, layout, format, brush);
}

bool Graphics::DrawString(const std::wstring& text, const Font& font, const RectF& layout, const StringFormat& format,
                          const Brush& brush) noexcept {
  G::RectF rect = ToNative(layout);
  // The length runs to the first null character, so a string holding "ab", a null and "cd" is
  // drawn as 2 characters. Measuring and adding text to a path count the same way, which keeps
  // their results in step with drawing.
  return RecordStatus(gp::GdipDrawString(Native(), text.c_str(), lstrlenW(text.c_str()), font.Native(), &rect,
                                         format.Native(), brush.Native()));
}

RectF Graphics::MeasureString(const std::string& text, const Font& font, const RectF& layout,
                              const StringFormat& format) noexcept {
  return MeasureString(AnsiToWide(text), font, layout, format);
}

RectF Graphics::MeasureString(const std::wstring& text, const Font& font, const RectF& layout,
                              const StringFormat& format) noexcept {
  G::RectF rect = ToNative(layout);
  G::RectF box = ToNative(RectF{});
  // The layout limits the text and the box receives the space it takes. The two null arguments
  // decline the counts of characters fitted and lines filled.
  if (!RecordStatus(gp::GdipMeasureString(Native(), text.c_str(), lstrlenW(text.c_str()), font.Native(), &rect,
                                          format.Native(), &box, nullptr, nullptr))) {
    // An all-zero box is also what empty text can measure, so LastStatus is needed to recognise a
    // failure.
    return RectF{};
  }
  return FromNative(box);
}

bool Graphics::DrawImage(const ImageObject& image, float x, float y) noexcept {
  // Without a target size the library draws at the image's physical size. A 100-pixel-wide image
  // marked 192 dpi covers 50 pixels on a 96 dpi surface; the overload with width and height avoids
  // this.
  return RecordStatus(gp::GdipDrawImage(Native(), image.Native(), x, y));
}

bool Graphics::DrawImage(const ImageObject& image, float x, float y, float width, float height) noexcept {
  // Whole source in pixel units, so the image is not scaled by its resolution.
  return DrawImage(image, RectF{x, y, width, height},
                   RectF{0, 0, static_cast<float>(image.Width()), static_cast<float>(image.Height())}, kUnitPixel,
                   nullptr);
}

bool Graphics::DrawImage(const ImageObject& image, const RectF& destination, const RectF& source, int unit,
                         G::GpImageAttributes* attributes) noexcept {
  // The source rectangle is read in the given unit and stretched to fill the destination, so a
  // source 10 wide drawn into 20 is doubled. The final nulls mean no abort callback and no data
  // for one.
  return RecordStatus(gp::GdipDrawImageRectRect(
      Native(), image.Native(), destination.x, destination.y, destination.width, destination.height, source.x, source.y,
      source.width, source.height, static_cast<G::GpUnit>(unit), attributes, nullptr, nullptr));
}

bool Graphics::DrawImage(const ImageObject& image, const RectF& destination, const RectF& source,
                         const ImageAttributes& attributes, int unit) noexcept {
  // If the attributes object holds a null native, this becomes the same call as drawing without
  // attributes: the image appears unadjusted and no error is raised here.
  return DrawImage(image, destination, source, unit, attributes.Native());
}

bool Graphics::SetClip(const GraphicsPath& path, int combineMode) noexcept {
  // The combine mode says how the new shape joins the current clip, for example replacing it or
  // keeping only the overlap. The clip then stays in force for later drawing until it is changed,
  // reset or restored.
  return RecordStatus(gp::GdipSetClipPath(Native(), path.Native(), static_cast<G::CombineMode>(combineMode)));
}

bool Graphics::SetClip(const RectF& rect, int combineMode) noexcept {
  return RecordStatus(
      gp::GdipSetClipRect(Native(), rect.x, rect.y, rect.width, rect.height, static_cast<G::CombineMode>(combineMode)));
}

bool Graphics::SetClip(HRGN region, int combineMode) noexcept {
  return RecordStatus(gp::GdipSetClipHrgn(Native(), region, static_cast<G::CombineMode>(combineMode)));
}

bool Graphics::ResetClip() noexcept { return RecordStatus(gp::GdipResetClip(Native())); }

// Returns a token for the current transform, clip and quality settings, to be handed to Restore on
// the same graphics. A failed call that writes nothing yields 0.
unsigned Graphics::Save() noexcept {
  G::GraphicsState state = 0;
  RecordStatus(gp::GdipSaveGraphics(Native(), &state));
  return static_cast<unsigned>(state);
}

// Going back to an outer token also drops the saves nested inside it: after saving A and then B,
// restoring A makes B's token useless.
bool Graphics::Restore(unsigned state) noexcept {
  return RecordStatus(gp::GdipRestoreGraphics(Native(), static_cast<G::GraphicsState>(state)));
}

// ---- Pen ------------------------------------------------------------------

bool Pen::Create(Argb colour, float width, int unit) noexcept {
  G::GpPen* created = nullptr;
  bool ok = RecordStatus(gp::GdipCreatePen1(colour, width, static_cast<G::GpUnit>(unit), &created));
  SetNative(ok ? created : nullptr);
  return ok;
}

bool Pen::Create(const Brush& brush, float width, int unit) noexcept {
  G::GpPen* created = nullptr;
  // The stroke takes its colouring from the brush, so a gradient or texture can be used for
  // outlines.
  bool ok = RecordStatus(gp::GdipCreatePen2(brush.Native(), width, static_cast<G::GpUnit>(unit), &created));
  SetNative(ok ? created : nullptr);
  return ok;
}

float Pen::Width() noexcept {
  G::REAL width = 0;
  RecordStatus(gp::GdipGetPenWidth(Native(), &width));
  return width;
}

bool Pen::SetWidth(float width) noexcept { return RecordStatus(gp::GdipSetPenWidth(Native(), width)); }

Argb Pen::Colour() noexcept {
  G::ARGB colour = 0;
  // Fully transparent black is 0 as well, so a failure and that colour look alike unless
  // LastStatus is checked.
  return RecordStatus(gp::GdipGetPenColor(Native(), &colour)) ? colour : 0;
}

bool Pen::SetColour(Argb colour) noexcept { return RecordStatus(gp::GdipSetPenColor(Native(), colour)); }

bool Pen::SetDashStyle(int style) noexcept {
  return RecordStatus(gp::GdipSetPenDashStyle(Native(), static_cast<G::GpDashStyle>(style)));
}

bool Pen::SetLineJoin(int join) noexcept {
  return RecordStatus(gp::GdipSetPenLineJoin(Native(), static_cast<G::GpLineJoin>(join)));
}

bool Pen::SetAlignment(int alignment) noexcept {
  // The flat API calls this setting the pen mode. It decides whether the stroke is centred on the
  // outline or kept inside it.
  return RecordStatus(gp::GdipSetPenMode(Native(), static_cast<G::GpPenAlignment>(alignment)));
}

// ---- Brushes --------------------------------------------------------------

int Brush::Type() noexcept {
  G::GpBrushType type = G::BrushTypeSolidColor;
  // Solid brushes have type 0, so failure needs a value outside the enum and uses -1.
  return RecordStatus(gp::GdipGetBrushType(Native(), &type)) ? static_cast<int>(type) : -1;
}

bool SolidBrush::Create(Argb colour) noexcept {
  G::GpSolidFill* created = nullptr;
  bool ok = RecordStatus(gp::GdipCreateSolidFill(colour, &created));
  SetNative(ok ? created : nullptr);
  return ok;
}

Argb SolidBrush::Colour() noexcept {
  G::ARGB colour = 0;
  // The base class keeps a general brush pointer. The downcast is unchecked and relies on Create
  // having stored a solid fill; the gradient and texture brushes depend on their own create
  // methods in the same way.
  return RecordStatus(gp::GdipGetSolidFillColor(static_cast<G::GpSolidFill*>(Native()), &colour)) ? colour : 0;
}

bool SolidBrush::SetColour(Argb colour) noexcept {
  return RecordStatus(gp::GdipSetSolidFillColor(static_cast<G::GpSolidFill*>(Native()), colour));
}

bool LinearGradientBrush::Create(const PointF& point1, const PointF& point2, Argb colour1, Argb colour2,
                                 int wrapMode) noexcept {
  // The two points fix both the direction and the length of the colour change. Past either end,
  // the wrap mode decides how the pattern carries on.
  G::GpPointF p1 = ToNative(point1);
  G::GpPointF p2 = ToNative(point2);
  G::GpLineGradient* created = nullptr;
  bool ok =
      RecordStatus(gp::GdipCreateLineBrush(&p1, &p2, colour1, colour2, static_cast<G::GpWrapMode>(wrapMode), &created));
  SetNative(ok ? created : nullptr);
  return ok;
}

bool LinearGradientBrush::CreateFromRect(const RectF& rect, Argb colour1, Argb colour2, int mode,
                                         int wrapMode) noexcept {
  G::RectF r = ToNative(rect);
  G::GpLineGradient* created = nullptr;
  // The rectangle sets where the gradient runs, not what gets filled. In horizontal mode with x =
  // 10 and width = 100, colour1 lies at 10 and colour2 at 110, and a wider shape shows the pattern
  // repeating.
  bool ok = RecordStatus(gp::GdipCreateLineBrushFromRect(&r, colour1, colour2, static_cast<G::LinearGradientMode>(mode),
                                                         static_cast<G::GpWrapMode>(wrapMode), &created));
  SetNative(ok ? created : nullptr);
  return ok;
}

bool LinearGradientBrush::SetWrapMode(int wrapMode) noexcept {
  return RecordStatus(
      gp::GdipSetLineWrapMode(static_cast<G::GpLineGradient*>(Native()), static_cast<G::GpWrapMode>(wrapMode)));
}

bool TextureBrush::Create(const ImageObject& image, int wrapMode) noexcept {
  G::GpTexture* created = nullptr;
  bool ok = RecordStatus(gp::GdipCreateTexture(image.Native(), static_cast<G::GpWrapMode>(wrapMode), &created));
  SetNative(ok ? created : nullptr);
  return ok;
}

bool TextureBrush::Create(const ImageObject& image, int wrapMode, const RectF& sourceRect) noexcept {
  G::GpTexture* created = nullptr;
  // Only this part of the image becomes the tile, whereas the overload above uses the whole image.
  bool ok = RecordStatus(gp::GdipCreateTexture2(image.Native(), static_cast<G::GpWrapMode>(wrapMode), sourceRect.x,
                                                sourceRect.y, sourceRect.width, sourceRect.height, &created));
  SetNative(ok ? created : nullptr);
  return ok;
}

// Shifts where the tiles start, not the shape being filled. With plain tiling and a tile 16 wide,
// a shift of 20 looks the same as one of 4. Shifts add up over calls until ResetTransform.
bool TextureBrush::TranslateTransform(float dx, float dy, int order) noexcept {
  return RecordStatus(gp::GdipTranslateTextureTransform(static_cast<G::GpTexture*>(Native()), dx, dy,
                                                        static_cast<G::MatrixOrder>(order)));
}

bool TextureBrush::ResetTransform() noexcept {
  return RecordStatus(gp::GdipResetTextureTransform(static_cast<G::GpTexture*>(Native())));
}

bool TextureBrush::SetWrapMode(int wrapMode) noexcept {
  return RecordStatus(
      gp::GdipSetTextureWrapMode(static_cast<G::GpTexture*>(Native()), static_cast<G::GpWrapMode>(wrapMode)));
}

// ---- GraphicsPath ---------------------------------------------------------

bool GraphicsPath::Create(int fillMode) noexcept {
  G::GpPath* created = nullptr;
  // The fill mode matters where figures overlap: alternate leaves a hole where two of them cross,
  // while winding fills it when both run in the same direction.
  bool ok = RecordStatus(gp::GdipCreatePath(static_cast<G::GpFillMode>(fillMode), &created));
  SetNative(ok ? created : nullptr);
  return ok;
}

// Empties the path but keeps the native object for reuse. The library also puts the fill mode back
// to alternate, so a winding path has to be created again to stay winding.
bool GraphicsPath::Reset() noexcept { return RecordStatus(gp::GdipResetPath(Native())); }

// Angles are in degrees, clockwise from the positive x axis, on the ellipse inside the box. In a
// box at 0,0 sized 20 by 20, a start of 180 and a sweep of 90 run from (0, 10) to (10, 0). In an
// open figure a straight line joins the previous end point to the arc, so four corner arcs and
// CloseFigure make a rounded rectangle.
bool GraphicsPath::AddArc(float x, float y, float width, float height, float startAngle, float sweepAngle) noexcept {
  return RecordStatus(gp::GdipAddPathArc(Native(), x, y, width, height, startAngle, sweepAngle));
}

bool GraphicsPath::AddLine(float x1, float y1, float x2, float y2) noexcept {
  return RecordStatus(gp::GdipAddPathLine(Native(), x1, y1, x2, y2));
}

bool GraphicsPath::AddRectangle(const RectF& rect) noexcept {
  return RecordStatus(gp::GdipAddPathRectangle(Native(), rect.x, rect.y, rect.width, rect.height));
}

bool GraphicsPath::AddEllipse(float x, float y, float width, float height) noexcept {
  return RecordStatus(gp::GdipAddPathEllipse(Native(), x, y, width, height));
}

bool GraphicsPath::AddString(const std::string& text, const std::string& family, int style, float emSize,
                             const RectF& layout, const StringFormat& format) noexcept {
  return AddString(AnsiToWide(text), AnsiToWide(family), style, emSize, layout, format);
}

bool GraphicsPath::AddString(const std::wstring& text, const std::wstring& family, int style, float emSize,
                             const RectF& layout, const StringFormat& format) noexcept {
  FontFamily fontFamily;
  // The path needs a family object, not a name, so one is made just for this call. If the name is
  // not found, the path stays unchanged and the lookup's status remains for the caller.
  if (!fontFamily.Create(family)) return false;
  G::RectF rect = ToNative(layout);
  return RecordStatus(gp::GdipAddPathString(Native(), text.c_str(), lstrlenW(text.c_str()), fontFamily.Native(), style,
                                            emSize, &rect, format.Native()));
}

// Begins a new figure without closing the one before, so the next segment is not joined to the
// last point.
bool GraphicsPath::StartFigure() noexcept { return RecordStatus(gp::GdipStartPathFigure(Native())); }
// Joins the last point back to the figure's first with a line. Without it, a drawn outline stays
// open there and its ends get caps instead of a join.
bool GraphicsPath::CloseFigure() noexcept { return RecordStatus(gp::GdipClosePathFigure(Native())); }

int GraphicsPath::PointCount() noexcept {
  INT count = 0;
  return RecordStatus(gp::GdipGetPointCount(Native(), &count)) ? count : 0;
}

std::vector<PointF> GraphicsPath::Points() noexcept {
  int count = PointCount();
  // Covers both an empty path and a failed count. The status left by PointCount tells them apart:
  // Ok for the empty path, an error otherwise.
  if (count <= 0) return {};
  std::vector<G::GpPointF> native(static_cast<std::size_t>(count));
  if (!RecordStatus(gp::GdipGetPathPoints(Native(), native.data(), count))) return {};
  std::vector<PointF> points;
  points.reserve(native.size());
  for (const auto& p : native) points.push_back(PointF{p.X, p.Y});
  return points;
}

// Gives one byte per point in the order used by Points, so the two lists pair up by index as long
// as the path is not changed between the calls. A lone rectangle has 4 points with types 0, 1, 1
// and 129: a start, two lines, and a line (1) with the close flag (128).
std::vector<unsigned char> GraphicsPath::Types() noexcept {
  int count = PointCount();
  if (count <= 0) return {};
  std::vector<unsigned char> types(static_cast<std::size_t>(count));
  if (!RecordStatus(gp::GdipGetPathTypes(Native(), types.data(), count))) return {};
  return types;
}

RectF GraphicsPath::WorldBounds() noexcept {
  G::RectF bounds = ToNative(RectF{});
  // The nulls leave out a transform and a pen, so the box covers the bare geometry. A centred
  // stroke 4 wide reaches 2 beyond it on each side.
  if (!RecordStatus(gp::GdipGetPathWorldBounds(Native(), &bounds, nullptr, nullptr))) return RectF{};
  return FromNative(bounds);
}

// Tests the filled interior, not the outline. The null graphics means no transform or clip takes
// part. False can also mean that the call failed.
bool GraphicsPath::IsVisible(float x, float y) noexcept {
  BOOL visible = FALSE;
  return RecordStatus(gp::GdipIsVisiblePathPoint(Native(), x, y, nullptr, &visible)) && visible != FALSE;
}

// ---- FontFamily -----------------------------------------------------------

bool FontFamily::Create(const std::string& name) noexcept { return Create(AnsiToWide(name)); }

bool FontFamily::Create(const std::wstring& name) noexcept {
  G::GpFontFamily* created = nullptr;
  // Null selects the installed fonts. Unlike GDI font creation, an unknown name is an error here
  // and no similar face is substituted.
  bool ok = RecordStatus(gp::GdipCreateFontFamilyFromName(name.c_str(), nullptr, &created));
  SetNative(ok ? created : nullptr);
  return ok;
}

bool FontFamily::Create(const std::string& name, const FontCollection& collection) noexcept {
  return Create(AnsiToWide(name), collection);
}

bool FontFamily::Create(const std::wstring& name, const FontCollection& collection) noexcept {
  // An installed collection has a null Native(), so it must branch off before the null check
  // below, which would otherwise refuse it.
  if (collection.IsInstalledFonts()) return Create(name);
  // Cleared first so that the refusal below does not leave an earlier family in place.
  SetNative(nullptr);
  // A null collection would mean the installed fonts.
  if (collection.Native() == nullptr) return RecordStatus(G::InvalidParameter);
  G::GpFontFamily* created = nullptr;
  bool ok = RecordStatus(gp::GdipCreateFontFamilyFromName(name.c_str(), collection.Native(), &created));
  SetNative(ok ? created : nullptr);
  return ok;
}

bool FontFamily::CreateGenericSansSerif() noexcept {
  G::GpFontFamily* created = nullptr;
  // Needs no font name, which makes it a usable fallback when a lookup by name fails.
  bool ok = RecordStatus(gp::GdipGetGenericFontFamilySansSerif(&created));
  SetNative(ok ? created : nullptr);
  return ok;
}

std::wstring FontFamily::NameW() noexcept {
  // The library call takes no buffer size, so the array must have the full LF_FACESIZE length: 32
  // characters, terminator included. The 0 passed below asks for the name in the neutral language.
  WCHAR name[LF_FACESIZE] = {};
  if (!RecordStatus(gp::GdipGetFamilyName(Native(), name, 0))) return std::wstring();
  return std::wstring(name);
}

std::string FontFamily::Name() noexcept { return WideToAnsi(NameW()); }

// ---- Font -----------------------------------------------------------------

bool Font::Create(const std::string& family, float emSize, int style, int unit) noexcept {
  return Create(AnsiToWide(family), emSize, style, unit);
}

bool Font::Create(const std::wstring& family, float emSize, int style, int unit) noexcept {
  // The early return below never reaches the overload that replaces the native font, so the old
  // one is dropped here. A failed lookup then leaves no stale font behind.
  SetNative(nullptr);
  FontFamily fontFamily;
  if (!fontFamily.Create(family)) return false;
  return Create(fontFamily, emSize, style, unit);
}

bool Font::Create(const FontFamily& family, float emSize, int style, int unit) noexcept {
  G::GpFont* created = nullptr;
  bool ok = RecordStatus(gp::GdipCreateFont(family.Native(), emSize, style, static_cast<G::Unit>(unit), &created));
  SetNative(ok ? created : nullptr);
  return ok;
}

bool Font::CreateFromHdc(HDC dc, HFONT font) noexcept {
  LOGFONTA logfont{};
  // GetObjectA returns the number of bytes it copied. Only a full LOGFONTA, 60 bytes, counts; a
  // null or unsuitable handle falls through to the font currently selected in the DC.
  if (font != nullptr && GetObjectA(font, sizeof(logfont), &logfont) == static_cast<int>(sizeof(logfont))) {
    return CreateFromLogfont(dc, logfont);
  }
  return CreateFromHdc(dc);
}

bool Font::CreateFromHdc(HDC dc) noexcept {
  G::GpFont* created = nullptr;
  // GDI+ handles TrueType-style outlines, so a DC with a bitmap font selected makes this fail.
  bool ok = RecordStatus(gp::GdipCreateFontFromDC(dc, &created));
  SetNative(ok ? created : nullptr);
  return ok;
}

bool Font::CreateFromDefaultGuiFont() noexcept {
  LOGFONTA logfont{};
  if (GetObjectA(GetStockObject(DEFAULT_GUI_FONT), sizeof(logfont), &logfont) == 0) {
    SetNative(nullptr);
    // No GDI+ call has been made at this point, so the status is set by hand; otherwise LastStatus
    // would still show an earlier result.
    return RecordStatus(G::GenericError);
  }
  // The library needs a DC to interpret the logical font's height. The scope holds the screen DC
  // until the create call has finished and releases it on return.
  WindowDcScope screen(nullptr);
  return CreateFromLogfont(screen.Dc(), logfont);
}

bool Font::CreateFromLogfont(HDC dc, const LOGFONTA& logfont) noexcept {
  G::GpFont* created = nullptr;
  bool ok = RecordStatus(gp::GdipCreateFontFromLogfontA(dc, &logfont, &created));
  SetNative(ok ? created : nullptr);
  return ok;
}

// The number is in the font's own unit and means little without Unit(). A size of 12 in points is
// 12 * 96 / 72 = 16 pixels at 96 dpi, while 12 in pixels stays 12.
float Font::Size() noexcept {
  G::REAL size = 0;
  return RecordStatus(gp::GdipGetFontSize(Native(), &size)) ? size : 0.0f;
}

int Font::Style() noexcept {
  INT style = 0;
  return RecordStatus(gp::GdipGetFontStyle(Native(), &style)) ? style : 0;
}

// Gives the line spacing, which is larger than the em size for typical fonts. It depends on the
// unit and resolution of the graphics, so a value from one surface may not suit another.
float Font::Height(const Graphics& graphics) noexcept {
  G::REAL height = 0;
  return RecordStatus(gp::GdipGetFontHeight(Native(), graphics.Native(), &height)) ? height : 0.0f;
}

int Font::Unit() noexcept {
  G::Unit unit = G::UnitWorld;
  // The world unit is 0 too, so a 0 needs LastStatus to be read as a failure.
  return RecordStatus(gp::GdipGetFontUnit(Native(), &unit)) ? static_cast<int>(unit) : 0;
}

std::wstring Font::FamilyNameW() noexcept {
  G::GpFontFamily* family = nullptr;
  if (!RecordStatus(gp::GdipGetFamily(Native(), &family))) return std::wstring();
  FontFamily owner;
  // The library returns a family the caller must release, so a local wrapper takes it over and
  // lets it go after the name is read. The final status is that of reading the name.
  owner.SetNative(family);
  return owner.NameW();
}

std::string Font::FamilyName() noexcept { return WideToAnsi(FamilyNameW()); }

// ---- StringFormat ---------------------------------------------------------

bool StringFormat::Create(int flags, int language) noexcept {
  G::GpStringFormat* created = nullptr;
  // The language is narrowed to a 16-bit LANGID, so higher bits are lost.
  bool ok = RecordStatus(gp::GdipCreateStringFormat(flags, static_cast<LANGID>(language), &created));
  SetNative(ok ? created : nullptr);
  return ok;
}

bool StringFormat::CreateGenericDefault() noexcept {
  G::GpStringFormat* created = nullptr;
  bool ok = RecordStatus(gp::GdipStringFormatGetGenericDefault(&created));
  SetNative(ok ? created : nullptr);
  return ok;
}

bool StringFormat::CreateGenericTypographic() noexcept {
  G::GpStringFormat* created = nullptr;
  // This format leaves out the extra space GDI+ otherwise adds at the ends of a line, so measured
  // widths fit the glyphs more tightly. Measure and draw with the same format, or the text will
  // not match its box.
  bool ok = RecordStatus(gp::GdipStringFormatGetGenericTypographic(&created));
  SetNative(ok ? created : nullptr);
  return ok;
}

bool StringFormat::SetFlags(int flags) noexcept { return RecordStatus(gp::GdipSetStringFormatFlags(Native(), flags)); }

int StringFormat::Flags() noexcept {
  INT flags = 0;
  return RecordStatus(gp::GdipGetStringFormatFlags(Native(), &flags)) ? flags : 0;
}

bool StringFormat::SetAlignment(int alignment) noexcept {
  return RecordStatus(gp::GdipSetStringFormatAlign(Native(), static_cast<G::StringAlignment>(alignment)));
}

// Places the lines within the layout's height for horizontal text, while SetAlignment places the
// text along each line. Centring in a box needs both.
bool StringFormat::SetLineAlignment(int alignment) noexcept {
  return RecordStatus(gp::GdipSetStringFormatLineAlign(Native(), static_cast<G::StringAlignment>(alignment)));
}

bool StringFormat::SetTrimming(int trimming) noexcept {
  return RecordStatus(gp::GdipSetStringFormatTrimming(Native(), static_cast<G::StringTrimming>(trimming)));
}

// Controls how an ampersand is treated. With prefixes shown, "&File" is drawn and measured as File
// with the F underlined; with none, the ampersand is an ordinary character.
bool StringFormat::SetHotkeyPrefix(int prefix) noexcept {
  return RecordStatus(gp::GdipSetStringFormatHotkeyPrefix(Native(), prefix));
}

// ---- ImageAttributes ------------------------------------------------------

bool ImageAttributes::Create() noexcept {
  G::GpImageAttributes* created = nullptr;
  bool ok = RecordStatus(gp::GdipCreateImageAttributes(&created));
  SetNative(ok ? created : nullptr);
  return ok;
}

bool ImageAttributes::SetColourMatrix(const float (&matrix)[25]) noexcept {
  G::ColorMatrix native;
  // The flat array is read row by row, so entry 18 lands at row 3, column 3, since 3 * 5 + 3 = 18.
  // That entry scales alpha, and 0.5 there halves the opacity. Row 4 holds the amounts added to
  // each channel.
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 5; ++column) native.m[row][column] = matrix[row * 5 + column];
  // TRUE switches the adjustment on. The default type applies it to drawing categories without
  // settings of their own, and the null means no separate matrix for greys.
  return RecordStatus(gp::GdipSetImageAttributesColorMatrix(Native(), G::ColorAdjustTypeDefault, TRUE, &native, nullptr,
                                                            G::ColorMatrixFlagsDefault));
}

// ---- PathGradientBrush ----------------------------------------------------

namespace {
// An unchecked downcast that relies on Create having stored a path gradient. The setters below
// test IsValid before using it.
Gdiplus::GpPathGradient* GradientOf(const PathGradientBrush& brush) {
  return static_cast<Gdiplus::GpPathGradient*>(brush.Native());
}
}  // namespace

bool PathGradientBrush::Create(const GraphicsPath& path) noexcept {
  Gdiplus::GpPathGradient* created = nullptr;
  // A path without a native object is refused before the library is called, and the status is
  // recorded as for any other failure. The brush ends up empty either way.
  const bool ok = path.IsValid() ? RecordStatus(gp::GdipCreatePathGradientFromPath(path.Native(), &created))
                                 : RecordStatus(G::InvalidParameter);
  SetNative(ok ? created : nullptr);
  return ok;
}

bool PathGradientBrush::SetCentreColour(Argb colour) noexcept {
  if (!IsValid()) return RecordStatus(G::InvalidParameter);
  return RecordStatus(gp::GdipSetPathGradientCenterColor(GradientOf(*this), colour));
}

bool PathGradientBrush::SetSurroundColour(Argb colour) noexcept {
  if (!IsValid()) return RecordStatus(G::InvalidParameter);
  Gdiplus::ARGB colours[1] = {colour};
  // One colour serves the whole boundary, however many points the path has. The library takes the
  // count by address because it also writes back how many colours it used, hence a variable and
  // not a constant.
  INT count = 1;
  return RecordStatus(gp::GdipSetPathGradientSurroundColorsWithCount(GradientOf(*this), colours, &count));
}

// Moves the spot where the centre colour is strongest, given in the same coordinates as the path.
// Off-centre points give a lit-from-one-side look.
bool PathGradientBrush::SetCentrePoint(PointF point) noexcept {
  if (!IsValid()) return RecordStatus(G::InvalidParameter);
  Gdiplus::GpPointF native;
  native.X = point.x;
  native.Y = point.y;
  return RecordStatus(gp::GdipSetPathGradientCenterPoint(GradientOf(*this), &native));
}

// Spreads the centre colour over a scaled copy of the path instead of a single point. With scales
// of 0.5, a path 100 wide shows the plain centre colour over an area 50 wide, and the blend fills
// the rest out to the edge.
bool PathGradientBrush::SetFocusScales(float x, float y) noexcept {
  if (!IsValid()) return RecordStatus(G::InvalidParameter);
  return RecordStatus(gp::GdipSetPathGradientFocusScales(GradientOf(*this), x, y));
}

}  // namespace corvelle
