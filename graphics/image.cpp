/*
 * Loads, inspects, edits and saves pictures through the flat GDI+ interface. An image object owns
 * one native image plus, when it was decoded from memory, the stream the image may still read
 * from, so the image is disposed before its stream. Decoding goes through DecodeStream and
 * DecodeFile, which Image and Bitmap each define, while the shared loading code handles ownership
 * and failure. Nearly every library call passes its result through RecordStatus, so a zero or
 * empty result is told apart from a real value by reading the last status at once, before another
 * call replaces it. Sizes and counts reported by the library are checked against fixed limits
 * before property and palette buffers are filled or read.
 */
#include "graphics/image.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <utility>

namespace corvelle {

namespace G = Gdiplus;
namespace gp = Gdiplus::DllExports;

namespace {

// Two calls: the first measures, the second fills. Passing -1 as the length makes both counts
// include the terminator, so "abc" measures 4, is converted into 4 characters and is cut back to
// 3. A count of 0 is a failed conversion and 1 is a lone terminator; both give an empty string.
// Characters the OEM code page lacks come out as substitutes, so the result is not reversible in
// general.
std::string WideToOem(const wchar_t* text) {
  if (text == nullptr || *text == L'\0') return std::string();
  int count = WideCharToMultiByte(CP_OEMCP, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (count <= 1) return std::string();
  std::string narrow(static_cast<std::size_t>(count), '\0');
  WideCharToMultiByte(CP_OEMCP, 0, text, -1, narrow.data(), count, nullptr, nullptr);
  narrow.resize(static_cast<std::size_t>(count - 1));
  return narrow;
}

// The library's parameter block: a count, then {GUID, count, type, value
// pointer} per parameter. The value bytes stay in `parameters`.
class EncoderParameterBlock {
 public:
  // Keeps pointers into the caller's value bytes, so the parameter vector must outlive this block
  // and stay unchanged until the library call is done. A null vector leaves the storage empty and
  // Get() then returns null, whereas an empty vector still yields a block whose Count is 0.
  explicit EncoderParameterBlock(const std::vector<EncoderParameter>* parameters) {
    if (parameters == nullptr) return;
    std::size_t count = parameters->size();
    std::size_t bytes = offsetof(G::EncoderParameters, Parameter) + count * sizeof(G::EncoderParameter);
    // The native struct already declares one parameter, so an empty list would otherwise give a
    // buffer shorter than the struct itself.
    if (bytes < sizeof(G::EncoderParameters)) bytes = sizeof(G::EncoderParameters);
    storage_.assign(bytes, 0);
    auto* block = reinterpret_cast<G::EncoderParameters*>(storage_.data());
    block->Count = static_cast<UINT>(count);
    for (std::size_t i = 0; i < count; ++i) {
      const EncoderParameter& source = (*parameters)[i];
      G::EncoderParameter& target = block->Parameter[i];
      target.Guid = source.guid;
      target.NumberOfValues = source.valueCount;
      target.Type = source.valueType;
      // The native field is not const, hence the cast; the encoder only reads the values.
      target.Value = const_cast<unsigned char*>(source.value.data());
    }
  }
  const G::EncoderParameters* Get() const {
    return storage_.empty() ? nullptr : reinterpret_cast<const G::EncoderParameters*>(storage_.data());
  }

 private:
  std::vector<unsigned char, std::allocator<unsigned char>> storage_;
};

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

// PNG bytes whose chunks stay inside the buffer up to IEND (or up to the end of
// the data, on a chunk boundary). The system decoder trusts the declared chunk
// lengths and reads past the end of the data otherwise. Other formats pass.
bool ChunkLayoutIsSound(const unsigned char* bytes, std::size_t size) {
  // Data without the full signature is not judged here and goes to the decoder as it is.
  if (size < sizeof(kPngSignature) || std::memcmp(bytes, kPngSignature, sizeof(kPngSignature)) != 0) return true;
  std::size_t at = sizeof(kPngSignature);
  while (at < size) {
    // A chunk has 12 bytes besides its data: length 4, type 4 and checksum 4. The loop condition
    // keeps `at` below size, so the subtraction cannot wrap.
    if (size - at < 12) return false;  // a partial chunk header
    // The length is stored high byte first. Widening to 64 bits keeps the sum below from wrapping
    // even for a length of 0xFFFFFFFF.
    const std::uint64_t length = (std::uint64_t{bytes[at]} << 24) | (std::uint64_t{bytes[at + 1]} << 16) |
                                 (std::uint64_t{bytes[at + 2]} << 8) | bytes[at + 3];
    // With 33 bytes in all and `at` at 8, 25 bytes remain: a length of 13 needs exactly 25 and
    // passes, 14 needs 26 and is refused.
    if (length + 12 > size - at) return false;
    if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return true;
    // The check above proved that this step lands at or before the end, so `at` never passes size.
    at += static_cast<std::size_t>(length) + 12;
  }
  return true;
}

// Encoder class id for a format text; false (and nothing called) when no
// encoder handles it.
bool EncoderFor(const std::string& formatId, CLSID* classId) {
  // Goes from format id to class id as text and then back to binary form, since the encoder list
  // is kept as text.
  std::string classText = FindEncoderClassId(formatId);
  if (classText.empty()) return false;
  return GuidFromText(classText, classId);
}

constexpr std::size_t kPropertyHeaderBytes = sizeof(G::PropertyItem);
// Measured with offsetof because the native struct counts its first entry in its own size; sizeof
// would be one entry too large.
constexpr std::size_t kPaletteHeaderBytes = offsetof(G::ColorPalette, Entries);
// Bounds the id list that PropertyIds allocates from a count reported by the library.
constexpr UINT kMaxPropertyCount = 4096;
// Images hold one or two dimensions (frames, pages); more is not an image.
constexpr UINT kMaxFrameDimensions = 4;

// A buffer aligned for the library's records, in whole max_align_t units.
std::vector<std::max_align_t> AlignedBuffer(std::size_t bytes) {
  // Rounds up to whole units: with an 8-byte unit, 20 bytes become (20 + 7) / 8 = 3 units, or 24
  // bytes. The elements start as zero.
  return std::vector<std::max_align_t>((bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
}

// The widest palette the image layer hands the library, on the stack.
struct PaletteBlock {
  // The header already contains entry 0, so `more` adds one less than the maximum.
  G::ColorPalette header;
  G::ARGB more[kMaxPaletteEntries - 1];
};
// Palette and SetPalette treat header and entries as one run of bytes, which holds only while
// there is no padding between them.
static_assert(sizeof(PaletteBlock) == kPaletteHeaderBytes + kMaxPaletteEntries * sizeof(G::ARGB),
              "the entries follow the header without a gap");

}  // namespace

// Turns a filled native record into an item that owns its bytes, so the buffer may go afterwards.
// The header is copied out rather than read in place, which leaves no alignment demand on the
// buffer. Each way out records a status.
std::optional<PropertyItem> ReadPropertyItem(const void* buffer, std::size_t size) {
  if (buffer == nullptr || size < kPropertyHeaderBytes) {
    RecordStatus(G::InsufficientBuffer);
    return std::nullopt;
  }
  G::PropertyItem header;
  std::memcpy(&header, buffer, sizeof(header));
  if (header.length > kMaxPropertyValueBytes) {
    RecordStatus(G::ValueOverflow);
    return std::nullopt;
  }
  PropertyItem item;
  item.id = header.id;
  item.type = header.type;
  // An item without a value returns before the pointer is looked at, so a null value pointer is
  // accepted here.
  if (header.length == 0) {
    RecordStatus(G::Ok);
    return item;
  }
  // The value must lie inside the buffer the library filled.
  const auto* begin = static_cast<const unsigned char*>(buffer);
  const auto* end = begin + size;
  const auto* value = static_cast<const unsigned char*>(header.value);
  // The value pointer may point anywhere, and std::less orders unrelated pointers where the
  // built-in operator promises nothing.
  const std::less<const unsigned char*> before;
  // The order tests come first so that the subtraction is made only for a pointer within the
  // buffer. For a value starting 4 bytes before the end, a length of 4 passes and 5 is refused; a
  // value starting right at the end leaves 0 bytes and fails too, since the length is not zero
  // here.
  if (value == nullptr || before(value, begin) || before(end, value) ||
      static_cast<std::size_t>(end - value) < header.length) {
    RecordStatus(G::InsufficientBuffer);
    return std::nullopt;
  }
  item.value.assign(value, value + header.length);
  RecordStatus(G::Ok);
  return item;
}

// Reads a native palette from raw bytes and trusts its Count only after comparing it with both the
// fixed maximum and the room in the buffer.
std::optional<ImagePalette> ReadPalette(const void* buffer, std::size_t size) {
  if (buffer == nullptr || size < kPaletteHeaderBytes) {
    RecordStatus(G::InsufficientBuffer);
    return std::nullopt;
  }
  UINT flags = 0;
  UINT count = 0;
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  std::memcpy(&flags, bytes + offsetof(G::ColorPalette, Flags), sizeof(flags));
  std::memcpy(&count, bytes + offsetof(G::ColorPalette, Count), sizeof(count));
  if (count > kMaxPaletteEntries) {
    RecordStatus(G::ValueOverflow);
    return std::nullopt;
  }
  // Dividing the room avoids a product that could overflow. With an 8-byte header, 1032 bytes hold
  // (1032 - 8) / 4 = 256 entries, while 1031 bytes hold only 255 because the partial entry is
  // dropped.
  if ((size - kPaletteHeaderBytes) / sizeof(G::ARGB) < count) {
    RecordStatus(G::InsufficientBuffer);
    return std::nullopt;
  }
  ImagePalette palette;
  palette.flags = flags;
  palette.entries.resize(count);
  // An empty vector may have a null data pointer, which memcpy must not be given even for zero
  // bytes.
  if (count > 0) std::memcpy(palette.entries.data(), bytes + kPaletteHeaderBytes, count * sizeof(G::ARGB));
  RecordStatus(G::Ok);
  return palette;
}

// The text has braces and upper-case hex digits, 38 characters and a terminator, so 64 is ample.
// Format and class ids are exchanged and compared in this form.
std::string GuidToText(const GUID& guid) {
  wchar_t text[64] = {};
  if (StringFromGUID2(guid, text, 64) == 0) return std::string();
  return WideToOem(text);
}

bool GuidFromText(const std::string& text, GUID* guid) {
  if (guid == nullptr || text.empty()) return false;
  // Widens byte by byte, which is enough because GUID text is plain ASCII.
  std::wstring wide(text.begin(), text.end());
  return SUCCEEDED(CLSIDFromString(wide.data(), guid));
}

// Asks for the sizes first and then fetches all records in one block. The list is built afresh on
// each call and also replaces the last status. A failure, or no encoders, gives an empty list.
std::vector<EncoderInfo> ImageEncoders() {
  std::vector<EncoderInfo> encoders;
  UINT count = 0;
  UINT size = 0;
  if (!RecordStatus(gp::GdipGetImageEncodersSize(&count, &size)) || count == 0 || size == 0) return encoders;
  // Records followed by the texts they point into; keep it aligned for them.
  std::vector<std::max_align_t> buffer((size + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
  auto* infos = reinterpret_cast<G::ImageCodecInfo*>(buffer.data());
  if (!RecordStatus(gp::GdipGetImageEncoders(count, size, infos))) return encoders;
  for (UINT i = 0; i < count; ++i) {
    const G::ImageCodecInfo& info = infos[i];
    EncoderInfo e;
    // The texts are converted into strings of their own here because the record's pointers lead
    // into `buffer`, which ends with this function.
    e.classId = GuidToText(info.Clsid);
    e.formatId = GuidToText(info.FormatID);
    e.codecName = WideToOem(info.CodecName);
    e.dllName = WideToOem(info.DllName);
    e.formatDescription = WideToOem(info.FormatDescription);
    e.filenameExtension = WideToOem(info.FilenameExtension);
    e.mimeType = WideToOem(info.MimeType);
    e.flags = info.Flags;
    e.version = info.Version;
    e.signatureCount = info.SigCount;
    e.signatureSize = info.SigSize;
    encoders.push_back(std::move(e));
  }
  return encoders;
}

// Compares text exactly, so a format id must be spelled as GuidToText writes it: the same GUID in
// lower case or without braces finds nothing. The first match wins.
std::string FindEncoderClassId(const std::string& formatId) {
  if (formatId.empty()) return std::string();
  for (const EncoderInfo& encoder : ImageEncoders()) {
    if (encoder.formatId == formatId) return encoder.classId;
  }
  return std::string();
}

// ---- ImageObject ----------------------------------------------------------

ImageObject::~ImageObject() { Clear(); }

// Image and stream move together, since a decoded image may still need its stream.
ImageObject::ImageObject(ImageObject&& other) noexcept
    : native_(std::exchange(other.native_, nullptr)), stream_(std::move(other.stream_)) {}

ImageObject& ImageObject::operator=(ImageObject&& other) noexcept {
  if (this != &other) {
    // Disposes the current image before taking the other one, which would otherwise leak. The
    // self-assignment test above keeps this from destroying the very image being moved.
    Clear();
    native_ = std::exchange(other.native_, nullptr);
    stream_ = std::move(other.stream_);
  }
  return *this;
}

// Drops the image first and the stream second. It leaves the last status alone, unlike Dispose, so
// it can run in destructors and before a load without hiding an earlier result.
void ImageObject::Clear() noexcept {
  if (native_ != nullptr) gp::GdipDisposeImage(std::exchange(native_, nullptr));
  stream_.Release();
}

void ImageObject::ReplaceNative(G::GpImage* native) noexcept {
  // The earlier image may still read from the stream; it goes first.
  Clear();
  // Ownership passes to this object. Clear has released the old stream as well, so an image that
  // needs one must come through Adopt.
  native_ = native;
}

void ImageObject::Adopt(G::GpImage* native, MemoryStream stream) noexcept {
  // This releases the stream held so far, so the new stream is stored only afterwards; in the
  // other order it would be released at once.
  ReplaceNative(native);
  stream_ = std::move(stream);
}

// The old image goes before anything is tried, so any failure leaves the object empty. The bytes
// go into a stream that is kept with the image, because GDI+ may return to the source long after
// the load call.
bool ImageObject::LoadFromBytes(const unsigned char* bytes, std::size_t size, bool colourCorrection) noexcept {
  Clear();
  // Null bytes count as an empty input whatever size was passed; the layout check is then skipped
  // and the decoder decides.
  if (bytes == nullptr) size = 0;
  if (size > 0 && !ChunkLayoutIsSound(bytes, size)) return RecordStatus(G::UnknownImageFormat);
  MemoryStream stream;
  if (!stream.CreateFromBytes(bytes, size)) return RecordStatus(G::OutOfMemory);
  G::GpImage* decoded = nullptr;
  if (!RecordStatus(DecodeStream(stream.Stream(), colourCorrection, &decoded)) || decoded == nullptr) {
    // Frees an image handed out together with a failure status, before the local stream ends.
    if (decoded != nullptr) gp::GdipDisposeImage(decoded);
    return false;
  }
  // The members are set only after decoding succeeded, so image and stream always belong to the
  // same load.
  native_ = decoded;
  stream_ = std::move(stream);
  return true;
}

bool ImageObject::LoadFromFile(const std::string& path, bool colourCorrection) noexcept {
  return LoadFromFile(AnsiToWide(path), colourCorrection);
}

// Unlike LoadFromBytes it has no stream to keep; GDI+ opens the file itself and may hold it until
// the image is disposed. The old image is cleared first, so a failed load leaves the object empty.
bool ImageObject::LoadFromFile(const std::wstring& path, bool colourCorrection) noexcept {
  Clear();
  G::GpImage* decoded = nullptr;
  if (!RecordStatus(DecodeFile(path.c_str(), colourCorrection, &decoded)) || decoded == nullptr) {
    if (decoded != nullptr) gp::GdipDisposeImage(decoded);
    return false;
  }
  native_ = decoded;
  return true;
}

// Does the same as Clear but reports: the disposal status is recorded, and an object that is
// already empty yields false with InvalidParameter.
bool ImageObject::Dispose() noexcept {
  if (native_ == nullptr) {
    stream_.Release();
    return RecordStatus(G::InvalidParameter);
  }
  bool ok = RecordStatus(gp::GdipDisposeImage(std::exchange(native_, nullptr)));
  stream_.Release();
  return ok;
}

int ImageObject::Width() const noexcept {
  UINT width = 0;
  return RecordStatus(gp::GdipGetImageWidth(native_, &width)) ? static_cast<int>(width) : 0;
}

int ImageObject::Height() const noexcept {
  UINT height = 0;
  return RecordStatus(gp::GdipGetImageHeight(native_, &height)) ? static_cast<int>(height) : 0;
}

// The clone is made before the target is touched, so on failure the target keeps its old image.
bool ImageObject::CloneImage(ImageObject& target) const noexcept {
  if (&target == this) return RecordStatus(G::InvalidParameter);
  G::GpImage* clone = nullptr;
  if (!RecordStatus(gp::GdipCloneImage(native_, &clone))) return false;
  target.ReplaceNative(clone);
  return true;
}

// Encodes into a memory stream and returns the bytes written, or an empty vector on any failure.
std::vector<unsigned char> ImageObject::EncodeToBytes(const std::string& formatId,
                                                      const std::vector<EncoderParameter>* parameters) const {
  if (native_ == nullptr) {
    RecordStatus(G::InvalidParameter);
    return {};
  }
  CLSID encoder{};
  // Without a format the image's own is used, so one loaded from PNG is written as PNG. A bitmap
  // made in memory reports the memory-bitmap format, for which GDI+ has no encoder, so it needs an
  // explicit format.
  if (!EncoderFor(formatId.empty() ? RawFormat() : formatId, &encoder)) return {};
  MemoryStream stream;
  if (!stream.CreateEmpty()) {
    RecordStatus(G::OutOfMemory);
    return {};
  }
  EncoderParameterBlock block(parameters);
  if (!RecordStatus(gp::GdipSaveImageToStream(native_, stream.Stream(), &encoder, block.Get()))) return {};
  return stream.WrittenBytes();
}

bool ImageObject::SaveToFile(const std::string& path, const std::string& formatId,
                             const std::vector<EncoderParameter>* parameters) const noexcept {
  // An empty format means the image's own format here, while the wide-path overload takes it as
  // BMP. If RawFormat fails it returns an empty text, and the BMP choice then applies here too.
  return SaveToFile(AnsiToWide(path), formatId.empty() ? RawFormat() : formatId, parameters);
}

bool ImageObject::SaveToFile(const std::wstring& path, const std::string& formatId,
                             const std::vector<EncoderParameter>* parameters) const noexcept {
  if (native_ == nullptr) return RecordStatus(G::InvalidParameter);
  CLSID encoder{};
  if (!EncoderFor(formatId.empty() ? std::string(kBmpFormat) : formatId, &encoder)) return false;
  EncoderParameterBlock block(parameters);
  return RecordStatus(gp::GdipSaveImageToFile(native_, path.c_str(), &encoder, block.Get()));
}

// Gives the id in the spelling FindEncoderClassId compares, so the result can be passed on as a
// format id.
std::string ImageObject::RawFormat() const {
  GUID format{};
  if (!RecordStatus(gp::GdipGetImageRawFormat(native_, &format))) return std::string();
  return GuidToText(format);
}

RectF ImageObject::Bounds() const noexcept {
  G::RectF bounds;
  bounds.X = bounds.Y = bounds.Width = bounds.Height = 0;
  G::GpUnit unit = G::UnitPixel;
  // The library also reports the unit of the rectangle; it is received but not passed on to the
  // caller.
  if (!RecordStatus(gp::GdipGetImageBounds(native_, &bounds, &unit))) return RectF{};
  return RectF{bounds.X, bounds.Y, bounds.Width, bounds.Height};
}

PointF ImageObject::Dimension() const noexcept {
  G::REAL width = 0, height = 0;
  if (!RecordStatus(gp::GdipGetImageDimension(native_, &width, &height))) return PointF{};
  // Width is returned in x and height in y.
  return PointF{width, height};
}

int ImageObject::Type() const noexcept {
  G::ImageType type = G::ImageTypeUnknown;
  // On failure `type` keeps its starting value, so the result is ImageTypeUnknown.
  RecordStatus(gp::GdipGetImageType(native_, &type));
  return static_cast<int>(type);
}

unsigned ImageObject::Flags() const noexcept {
  UINT flags = 0;
  return RecordStatus(gp::GdipGetImageFlags(native_, &flags)) ? flags : 0;
}

int ImageObject::PixelFormat() const noexcept {
  G::PixelFormat format = 0;
  return RecordStatus(gp::GdipGetImagePixelFormat(native_, &format)) ? format : 0;
}

float ImageObject::HorizontalResolution() const noexcept {
  G::REAL dpi = 0;
  return RecordStatus(gp::GdipGetImageHorizontalResolution(native_, &dpi)) ? dpi : 0.0f;
}

float ImageObject::VerticalResolution() const noexcept {
  G::REAL dpi = 0;
  return RecordStatus(gp::GdipGetImageVerticalResolution(native_, &dpi)) ? dpi : 0.0f;
}

bool ImageObject::Thumbnail(int width, int height, ImageObject& target) const noexcept {
  // Sizes are tested before the casts below, where -1 would turn into 4294967295. GDI+ takes zero
  // for both sizes as a request for a size of its own choice, so zero is refused as well.
  if (&target == this || width <= 0 || height <= 0) return RecordStatus(G::InvalidParameter);
  G::GpImage* thumbnail = nullptr;
  if (!RecordStatus(gp::GdipGetImageThumbnail(native_, static_cast<UINT>(width), static_cast<UINT>(height), &thumbnail,
                                              nullptr, nullptr))) {
    return false;
  }
  target.ReplaceNative(thumbnail);
  return true;
}

// Returns the dimension ids as text that the text overloads of FrameCount and SelectFrame accept.
std::vector<std::string> ImageObject::FrameDimensions() const {
  UINT count = 0;
  if (!RecordStatus(gp::GdipImageGetFrameDimensionsCount(native_, &count)) || count == 0) return {};
  std::vector<GUID> ids(count);
  if (!RecordStatus(gp::GdipImageGetFrameDimensionsList(native_, ids.data(), count))) return {};
  std::vector<std::string> texts;
  for (const GUID& id : ids) texts.push_back(GuidToText(id));
  return texts;
}

// Text that is not a GUID is refused before the library is asked, and 0 is returned with
// InvalidParameter.
unsigned ImageObject::FrameCount(const std::string& dimensionId) const noexcept {
  GUID dimension{};
  if (!GuidFromText(dimensionId, &dimension)) {
    RecordStatus(G::InvalidParameter);
    return 0;
  }
  UINT count = 0;
  return RecordStatus(gp::GdipImageGetFrameCount(native_, &dimension, &count)) ? count : 0;
}

bool ImageObject::SelectFrame(const std::string& dimensionId, unsigned index) noexcept {
  GUID dimension{};
  if (!GuidFromText(dimensionId, &dimension)) return RecordStatus(G::InvalidParameter);
  return RecordStatus(gp::GdipImageSelectActiveFrame(native_, &dimension, index));
}

// Finds the dimension that the index-based overloads work on. It uses a fixed array instead of a
// vector, so nothing is allocated; a count above that array is refused before the list is fetched.
// The output is written only on success.
bool ImageObject::FirstFrameDimension(GUID* dimension) const noexcept {
  UINT count = 0;
  if (!RecordStatus(gp::GdipImageGetFrameDimensionsCount(native_, &count))) return false;
  if (count == 0 || count > kMaxFrameDimensions) return RecordStatus(count == 0 ? G::GenericError : G::ValueOverflow);
  GUID ids[kMaxFrameDimensions] = {};
  if (!RecordStatus(gp::GdipImageGetFrameDimensionsList(native_, ids, count))) return false;
  *dimension = ids[0];
  return true;
}

// Counts the frames of the first dimension; a count too large for int is held at INT_MAX rather
// than turning negative.
int ImageObject::FrameCount() const noexcept {
  GUID dimension{};
  if (!FirstFrameDimension(&dimension)) return 0;
  UINT count = 0;
  if (!RecordStatus(gp::GdipImageGetFrameCount(native_, &dimension, &count))) return 0;
  return count > INT_MAX ? INT_MAX : static_cast<int>(count);
}

bool ImageObject::SelectFrame(int index) noexcept {
  GUID dimension{};
  if (!FirstFrameDimension(&dimension)) return false;
  UINT count = 0;
  if (!RecordStatus(gp::GdipImageGetFrameCount(native_, &dimension, &count))) return false;
  // The negative test must come before the cast. With 3 frames, 0 to 2 are accepted, while 3 and
  // -1 are refused without changing the active frame.
  if (index < 0 || static_cast<UINT>(index) >= count) return RecordStatus(G::InvalidParameter);
  return RecordStatus(gp::GdipImageSelectActiveFrame(native_, &dimension, static_cast<UINT>(index)));
}

// Reads one 32-bit number per frame from the frame delay property, in the unit stored there: 12
// value bytes give 3 delays. An image without the property gives an empty list, with the status
// left by Property.
std::vector<int> ImageObject::FrameDelays() const {
  std::optional<PropertyItem> item = Property(kPropertyTagFrameDelay);
  if (!item) return {};
  // Any other type, or a length that is not a multiple of 4, cannot be split into whole delays.
  if (item->type != kPropertyTypeLong || item->value.size() % sizeof(std::uint32_t) != 0) {
    RecordStatus(G::InvalidParameter);
    return {};
  }
  std::vector<int> delays;
  delays.reserve(item->value.size() / sizeof(std::uint32_t));
  for (std::size_t at = 0; at < item->value.size(); at += sizeof(std::uint32_t)) {
    std::uint32_t delay = 0;
    // Copied out because a byte vector's contents need not be aligned for a 32-bit read.
    std::memcpy(&delay, item->value.data() + at, sizeof(delay));
    delays.push_back(delay > INT_MAX ? INT_MAX : static_cast<int>(delay));
  }
  return delays;
}

int ImageObject::PropertyCount() const noexcept {
  UINT count = 0;
  if (!RecordStatus(gp::GdipGetPropertyCount(native_, &count))) return 0;
  // The count sizes an allocation in PropertyIds, so an excessive one is reported as a failure
  // rather than cut down.
  if (count > kMaxPropertyCount) {
    RecordStatus(G::ValueOverflow);
    return 0;
  }
  return static_cast<int>(count);
}

std::vector<unsigned long> ImageObject::PropertyIds() const {
  const int count = PropertyCount();
  if (count <= 0) return {};
  std::vector<PROPID> ids(static_cast<std::size_t>(count));
  if (!RecordStatus(gp::GdipGetPropertyIdList(native_, static_cast<UINT>(count), ids.data()))) return {};
  return std::vector<unsigned long>(ids.begin(), ids.end());
}

// Asks for the size, fetches header and value into one buffer, and lets ReadPropertyItem check and
// copy the result.
std::optional<PropertyItem> ImageObject::Property(unsigned long id) const {
  UINT size = 0;
  if (!RecordStatus(gp::GdipGetPropertyItemSize(native_, id, &size))) return std::nullopt;
  // The reported size covers the header and the value. It is bounded before the allocation, so an
  // absurd size never reaches the heap.
  if (size > kPropertyHeaderBytes + kMaxPropertyValueBytes) {
    RecordStatus(G::ValueOverflow);
    return std::nullopt;
  }
  if (size < kPropertyHeaderBytes) {
    RecordStatus(G::InsufficientBuffer);
    return std::nullopt;
  }
  // The library writes a struct with a pointer in it, so the buffer needs more than byte
  // alignment.
  std::vector<std::max_align_t> buffer = AlignedBuffer(size);
  if (!RecordStatus(gp::GdipGetPropertyItem(native_, id, size, reinterpret_cast<G::PropertyItem*>(buffer.data())))) {
    return std::nullopt;
  }
  return ReadPropertyItem(buffer.data(), size);
}

bool ImageObject::SetProperty(const PropertyItem& item) noexcept {
  if (item.value.size() > kMaxPropertyValueBytes) return RecordStatus(G::ValueOverflow);
  G::PropertyItem native;
  native.id = item.id;
  // The limit checked above keeps this narrowing from losing anything.
  native.length = static_cast<ULONG>(item.value.size());
  native.type = item.type;
  // The library copies the value; it never writes through this pointer.
  native.value = const_cast<unsigned char*>(item.value.data());
  if (!RecordStatus(gp::GdipSetPropertyItem(native_, &native))) return false;
  // Workaround (Wine): its library answers Ok and keeps nothing. An item that
  // cannot be found right after it was set is reported as not supported.
  UINT size = 0;
  // Called without RecordStatus, so on success the last status is still the one from setting the
  // item.
  if (gp::GdipGetPropertyItemSize(native_, item.id, &size) != G::Ok) return RecordStatus(G::PropertyNotSupported);
  return true;
}

bool ImageObject::RemoveProperty(unsigned long id) noexcept {
  return RecordStatus(gp::GdipRemovePropertyItem(native_, id));
}

// The size is reported in bytes and includes the header: 256 entries take 8 + 1024 = 1032. It must
// fit the stack block before the library may write into it, and ReadPalette then checks the count
// the library stored.
std::optional<ImagePalette> ImageObject::Palette() const {
  INT size = 0;
  if (!RecordStatus(gp::GdipGetImagePaletteSize(native_, &size))) return std::nullopt;
  // The sign is tested first because a negative size would become huge in the unsigned comparison.
  if (size < 0 || static_cast<std::size_t>(size) > sizeof(PaletteBlock)) {
    RecordStatus(G::ValueOverflow);
    return std::nullopt;
  }
  if (static_cast<std::size_t>(size) < kPaletteHeaderBytes) {
    RecordStatus(G::InsufficientBuffer);
    return std::nullopt;
  }
  PaletteBlock block{};
  if (!RecordStatus(gp::GdipGetImagePalette(native_, &block.header, size))) return std::nullopt;
  return ReadPalette(&block, static_cast<std::size_t>(size));
}

bool ImageObject::SetPalette(const ImagePalette& palette) noexcept {
  if (palette.entries.size() > kMaxPaletteEntries) return RecordStatus(G::ValueOverflow);
  PaletteBlock block{};
  block.header.Flags = palette.flags;
  block.header.Count = static_cast<UINT>(palette.entries.size());
  // Entries are addressed as bytes from the start of the whole block, because all but the first
  // lie outside the array declared in the header.
  auto* entries = reinterpret_cast<unsigned char*>(&block) + kPaletteHeaderBytes;
  if (!palette.entries.empty()) std::memcpy(entries, palette.entries.data(), palette.entries.size() * sizeof(G::ARGB));
  return RecordStatus(gp::GdipSetImagePalette(native_, &block.header));
}

bool ImageObject::RotateFlip(int rotateFlipType) noexcept {
  return RecordStatus(gp::GdipImageRotateFlip(native_, static_cast<G::RotateFlipType>(rotateFlipType)));
}

// ---- Image ----------------------------------------------------------------

GpStatus Image::DecodeStream(IStream* stream, bool colourCorrection, G::GpImage** out) noexcept {
  // The ICM variants apply colour profile correction. This version lets GDI+ choose the kind of
  // image, so a metafile stays a metafile; Bitmap's version always yields a bitmap.
  return colourCorrection ? gp::GdipLoadImageFromStreamICM(stream, out) : gp::GdipLoadImageFromStream(stream, out);
}

GpStatus Image::DecodeFile(const wchar_t* path, bool colourCorrection, G::GpImage** out) noexcept {
  return colourCorrection ? gp::GdipLoadImageFromFileICM(path, out) : gp::GdipLoadImageFromFile(path, out);
}

// ---- Bitmap ---------------------------------------------------------------

GpStatus Bitmap::DecodeStream(IStream* stream, bool colourCorrection, G::GpImage** out) noexcept {
  // A separate variable is needed because the library writes a GpBitmap pointer; it is converted
  // to the base type when stored in `out`. It is stored whatever the status, so the loading code
  // can dispose it on failure.
  G::GpBitmap* bitmap = nullptr;
  GpStatus status = colourCorrection ? gp::GdipCreateBitmapFromStreamICM(stream, &bitmap)
                                     : gp::GdipCreateBitmapFromStream(stream, &bitmap);
  *out = bitmap;
  return status;
}

GpStatus Bitmap::DecodeFile(const wchar_t* path, bool colourCorrection, G::GpImage** out) noexcept {
  G::GpBitmap* bitmap = nullptr;
  GpStatus status =
      colourCorrection ? gp::GdipCreateBitmapFromFileICM(path, &bitmap) : gp::GdipCreateBitmapFromFile(path, &bitmap);
  *out = bitmap;
  return status;
}

bool Bitmap::CreateEmpty(int width, int height, int pixelFormat) noexcept {
  G::GpBitmap* bitmap = nullptr;
  if (width <= 0 || height <= 0) {
    // A refused size also drops the current image, so a false result always leaves the bitmap
    // empty.
    ReplaceNative(nullptr);
    return RecordStatus(G::InvalidParameter);
  }
  // A null pixel pointer with stride 0 makes the library allocate the pixels itself and own them.
  bool ok = RecordStatus(gp::GdipCreateBitmapFromScan0(width, height, 0, pixelFormat, nullptr, &bitmap));
  // The old image is disposed only once the new one has been tried, and goes on failure too. The
  // From functions below follow the same pattern.
  ReplaceNative(ok ? bitmap : nullptr);
  return ok;
}

bool Bitmap::FromIcon(HICON icon) noexcept {
  G::GpBitmap* bitmap = nullptr;
  bool ok = RecordStatus(gp::GdipCreateBitmapFromHICON(icon, &bitmap));
  ReplaceNative(ok ? bitmap : nullptr);
  return ok;
}

// The source handle stays with the caller; GDI+ requires that it is not selected into a device
// context during the call.
bool Bitmap::FromGdiBitmap(HBITMAP source, HPALETTE palette) noexcept {
  G::GpBitmap* bitmap = nullptr;
  bool ok = RecordStatus(gp::GdipCreateBitmapFromHBITMAP(source, palette, &bitmap));
  ReplaceNative(ok ? bitmap : nullptr);
  return ok;
}

// The graphics object supplies the resolution of the new bitmap; its drawing is not copied.
bool Bitmap::FromGraphics(int width, int height, const Graphics& graphics) noexcept {
  G::GpBitmap* bitmap = nullptr;
  bool ok = RecordStatus(gp::GdipCreateBitmapFromGraphics(width, height, graphics.Native(), &bitmap));
  ReplaceNative(ok ? bitmap : nullptr);
  return ok;
}

bool Bitmap::FromDib(const BITMAPINFO* info, void* bits) noexcept {
  G::GpBitmap* bitmap = nullptr;
  bool ok = RecordStatus(gp::GdipCreateBitmapFromGdiDib(info, bits, &bitmap));
  ReplaceNative(ok ? bitmap : nullptr);
  return ok;
}

bool Bitmap::FromResource(HINSTANCE instance, const wchar_t* name) noexcept {
  G::GpBitmap* bitmap = nullptr;
  bool ok = RecordStatus(gp::GdipCreateBitmapFromResource(instance, name, &bitmap));
  ReplaceNative(ok ? bitmap : nullptr);
  return ok;
}

// The background colour is blended in where pixels are transparent. The returned owner deletes the
// new GDI handle and is empty on failure; this bitmap is unchanged.
UniqueBitmap Bitmap::ToGdiBitmap(Argb background) const noexcept {
  HBITMAP bitmap = nullptr;
  if (!RecordStatus(gp::GdipCreateHBITMAPFromBitmap(NativeBitmap(), &bitmap, background))) return UniqueBitmap();
  return UniqueBitmap(bitmap);
}

UniqueIcon Bitmap::ToIcon() const noexcept {
  HICON icon = nullptr;
  if (!RecordStatus(gp::GdipCreateHICONFromBitmap(NativeBitmap(), &icon))) return UniqueIcon();
  return UniqueIcon(icon);
}

// Only a successful copy replaces the target's image; otherwise the target keeps what it had.
bool Bitmap::ClonePart(const RectF& rect, int pixelFormat, Bitmap& target) const noexcept {
  if (&target == this) return RecordStatus(G::InvalidParameter);
  G::GpBitmap* part = nullptr;
  if (!RecordStatus(
          gp::GdipCloneBitmapArea(rect.x, rect.y, rect.width, rect.height, pixelFormat, NativeBitmap(), &part))) {
    return false;
  }
  target.ReplaceNative(part);
  return true;
}

// 0 is also the value of a fully transparent black pixel, so the last status decides whether the
// read failed.
Argb Bitmap::GetPixel(int x, int y) const noexcept {
  G::ARGB colour = 0;
  return RecordStatus(gp::GdipBitmapGetPixel(NativeBitmap(), x, y, &colour)) ? colour : 0;
}

bool Bitmap::SetPixel(int x, int y, Argb colour) noexcept {
  return RecordStatus(gp::GdipBitmapSetPixel(NativeBitmap(), x, y, colour));
}

// On success `data` describes the locked pixels. The same structure must go to UnlockBits
// afterwards, since with a converted format or a write lock the changes reach the bitmap only
// then.
bool Bitmap::LockBits(const RectI& rect, unsigned flags, int pixelFormat, G::BitmapData* data) noexcept {
  G::GpRect native;
  native.X = rect.x;
  native.Y = rect.y;
  native.Width = rect.width;
  native.Height = rect.height;
  return RecordStatus(gp::GdipBitmapLockBits(NativeBitmap(), &native, flags, pixelFormat, data));
}

bool Bitmap::UnlockBits(G::BitmapData* data) noexcept {
  return RecordStatus(gp::GdipBitmapUnlockBits(NativeBitmap(), data));
}

// Changes only the stored dpi, not the pixels; drawing at natural size scales by it.
bool Bitmap::SetResolution(float dpiX, float dpiY) noexcept {
  return RecordStatus(gp::GdipBitmapSetResolution(NativeBitmap(), dpiX, dpiY));
}

}  // namespace corvelle
