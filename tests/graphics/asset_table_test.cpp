// The embedded PNG assets: sizes and pixel format read from the bytes the
// program carries, and the check-box strip's cell layout decoded through the
// system image library.
#include <gtest/gtest.h>

#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "graphics/assets.h"

namespace corvelle {
namespace {

using AssetFn = ByteView (*)();

struct AssetCase {
  const char* name;
  AssetFn fn;
  std::uint32_t width;
  std::uint32_t height;
};

// The order matters: AllAssetsListsEachAssetOnceInOrder compares this table with AllAssets index
// by index, so a new asset needs its row at the same position in both.
const AssetCase kAssets[] = {
    {"CheckBoxStrip", assets::CheckBoxStrip, 131, 16},
    {"MessageCloseGlyph", assets::MessageCloseGlyph, 38, 18},
    {"SmallTick", assets::SmallTick, 13, 12},
    {"ArrowUp", assets::ArrowUp, 14, 14},
    {"ArrowDown", assets::ArrowDown, 14, 14},
    {"ArrowLeft", assets::ArrowLeft, 14, 14},
    {"ArrowRight", assets::ArrowRight, 14, 14},
    {"ProgressGlowWhite", assets::ProgressGlowWhite, 90, 24},
    {"ProgressGlowCyan", assets::ProgressGlowCyan, 126, 23},
    {"ProgressGlowSoft", assets::ProgressGlowSoft, 161, 28},
    {"GreenDot", assets::GreenDot, 6, 6},
    {"DropArrow", assets::DropArrow, 7, 5},
    {"LogoImage", assets::LogoImage, 192, 50},
    {"NavIconFeed", assets::NavIconFeed, 64, 64},
    {"NavIconUser", assets::NavIconUser, 64, 64},
    {"NavIconInfo", assets::NavIconInfo, 64, 64},
    {"NavIconExit", assets::NavIconExit, 64, 64},
    {"CaptionHelp", assets::CaptionHelp, 26, 18},
    {"CaptionMenu", assets::CaptionMenu, 26, 18},
    {"CaptionMinimize", assets::CaptionMinimize, 26, 18},
    {"CaptionMaximize", assets::CaptionMaximize, 26, 18},
    {"CaptionRestore", assets::CaptionRestore, 26, 18},
    {"CaptionClose", assets::CaptionClose, 38, 18},
};

constexpr std::size_t kAssetCount = sizeof kAssets / sizeof kAssets[0];

// PNG stores its integers with the high byte first, so the bytes 00 00 00 83 (hex) give 131. Each
// byte is widened to unsigned before the shift, which keeps a high bit in p[0] from landing in a
// sign bit.
std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

// The fixed header of a PNG file: signature, then the IHDR chunk.
struct PngHeader {
  bool valid = false;
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bitDepth = 0;
  int colourType = 0;
};

// Returns a header with valid still false as soon as a check fails. The 33 bytes required are the
// 8-byte signature plus the whole IHDR chunk: 4 for the length, 4 for the type, 13 of data and 4
// for the checksum. The checksum itself is not compared.
PngHeader ReadPngHeader(ByteView bytes) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PngHeader h;
  if (bytes.data == nullptr || bytes.size < 33) return h;
  const unsigned char* p = bytes.data;
  if (std::memcmp(p, kSignature, 8) != 0) return h;
  if (BigEndian32(p + 8) != 13 || std::memcmp(p + 12, "IHDR", 4) != 0) return h;
  // The chunk's data starts at offset 16, after signature (8), length (4) and type (4): width at
  // 16, height at 20, then one byte each for bit depth and colour type.
  h.width = BigEndian32(p + 16);
  h.height = BigEndian32(p + 20);
  h.bitDepth = p[24];
  h.colourType = p[25];
  h.valid = true;
  return h;
}

// An IEND chunk has no data, so its twelve bytes are the same in every PNG. Comparing them at the
// very end catches both a truncated asset and stray bytes after the image. The caller must have
// ruled out a null data pointer.
bool EndsWithIend(ByteView bytes) {
  static const unsigned char kIend[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
  return bytes.size >= 12 && std::memcmp(bytes.data + bytes.size - 12, kIend, 12) == 0;
}

TEST(AssetTable, EveryAssetIsAnRgbaPngOfItsSize) {
  for (const AssetCase& c : kAssets) {
    SCOPED_TRACE(c.name);
    const ByteView bytes = c.fn();
    ASSERT_NE(nullptr, bytes.data);
    const PngHeader h = ReadPngHeader(bytes);
    ASSERT_TRUE(h.valid);
    EXPECT_EQ(c.width, h.width);
    EXPECT_EQ(c.height, h.height);
    EXPECT_EQ(8, h.bitDepth);
    EXPECT_EQ(6, h.colourType);  // truecolour with alpha
    EXPECT_TRUE(EndsWithIend(bytes));
  }
}

TEST(AssetTable, AllAssetsListsEachAssetOnceInOrder) {
  std::size_t count = 0;
  const assets::NamedAsset* all = assets::AllAssets(&count);
  ASSERT_NE(nullptr, all);
  // Has to be fatal: the loop below indexes kAssets with the same count.
  ASSERT_EQ(kAssetCount, count);
  // The count pointer is optional, and a repeated call must return the same table, not a new one.
  EXPECT_EQ(all, assets::AllAssets(nullptr));
  std::set<const unsigned char*> distinct;
  for (std::size_t i = 0; i < count; ++i) {
    SCOPED_TRACE(kAssets[i].name);
    EXPECT_STREQ(kAssets[i].name, all[i].name);
    const ByteView direct = kAssets[i].fn();
    EXPECT_EQ(direct.data, all[i].bytes.data);
    EXPECT_EQ(direct.size, all[i].bytes.size);
    distinct.insert(direct.data);
  }
  // The set holds data addresses, so two names that share one block of bytes would make it smaller
  // than the table.
  EXPECT_EQ(kAssetCount, distinct.size());
}

// --- decoding through GDI+ ---------------------------------------------------

class GdiplusSession {
 public:
  GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    ok_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
  }
  ~GdiplusSession() {
    if (ok_) Gdiplus::GdiplusShutdown(token_);
  }
  // A copy would shut the same token down twice.
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
  bool ok() const { return ok_; }

 private:
  ULONG_PTR token_ = 0;
  bool ok_ = false;
};

// Decodes one asset through a memory stream and owns both the stream and the bitmap. It needs a
// running GDI+ session for its whole life; callers test ok() before they read sizes or pixels.
class DecodedBitmap {
 public:
  // Any failure returns early with bitmap_ null, which ok() reports. The TRUE makes the stream own
  // its memory block, so the final Release frees it.
  explicit DecodedBitmap(ByteView bytes) {
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream_))) return;
    ULONG written = 0;
    if (FAILED(stream_->Write(bytes.data, static_cast<ULONG>(bytes.size), &written)) || written != bytes.size) return;
    LARGE_INTEGER zero{};
    // Writing left the position at the end of the stream; without the rewind the decoder would
    // find no data.
    stream_->Seek(zero, STREAM_SEEK_SET, nullptr);
    if (Gdiplus::DllExports::GdipCreateBitmapFromStream(stream_, &bitmap_) != Gdiplus::Ok) bitmap_ = nullptr;
  }
  ~DecodedBitmap() {
    // The bitmap goes before the stream, because GDI+ may read from the stream for as long as the
    // image exists.
    if (bitmap_) Gdiplus::DllExports::GdipDisposeImage(bitmap_);
    if (stream_) stream_->Release();
  }
  DecodedBitmap(const DecodedBitmap&) = delete;
  DecodedBitmap& operator=(const DecodedBitmap&) = delete;

  bool ok() const { return bitmap_ != nullptr; }
  UINT Width() const {
    UINT w = 0;
    Gdiplus::DllExports::GdipGetImageWidth(bitmap_, &w);
    return w;
  }
  UINT Height() const {
    UINT h = 0;
    Gdiplus::DllExports::GdipGetImageHeight(bitmap_, &h);
    return h;
  }
  // 0xAARRGGBB, not premultiplied.
  std::uint32_t Pixel(int x, int y) const {
    // If the call fails, the zero stays and reads as a fully transparent pixel.
    Gdiplus::ARGB argb = 0;
    Gdiplus::DllExports::GdipBitmapGetPixel(bitmap_, x, y, &argb);
    return argb;
  }

 private:
  IStream* stream_ = nullptr;
  Gdiplus::GpBitmap* bitmap_ = nullptr;
};

constexpr std::uint32_t Argb(int a, int r, int g, int b) {
  return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

constexpr std::uint32_t kMagenta = Argb(255, 255, 0, 255);
// Six cells of 21 columns with one separator column between neighbours: 6 * 21 + 5 = 131, the
// strip's width. Cells therefore start 22 apart.
constexpr int kCellLeft[6] = {0, 22, 44, 66, 88, 110};
constexpr int kSeparators[5] = {21, 43, 65, 87, 109};

class DecodedAssets : public ::testing::Test {
 protected:
  // Built before the test body and destroyed after it, so the session outlives each DecodedBitmap
  // local to a test.
  GdiplusSession gdiplus_;
};

TEST_F(DecodedAssets, EveryAssetDecodesAtItsSize) {
  ASSERT_TRUE(gdiplus_.ok());
  for (const AssetCase& c : kAssets) {
    SCOPED_TRACE(c.name);
    DecodedBitmap bmp(c.fn());
    ASSERT_TRUE(bmp.ok());
    EXPECT_EQ(c.width, bmp.Width());
    EXPECT_EQ(c.height, bmp.Height());
  }
}

TEST_F(DecodedAssets, CheckBoxStripSeparatorColumnsAreOpaqueMagentaAndNothingElseIs) {
  ASSERT_TRUE(gdiplus_.ok());
  DecodedBitmap strip(assets::CheckBoxStrip());
  ASSERT_TRUE(strip.ok());
  const std::set<int> separators(std::begin(kSeparators), std::end(kSeparators));
  for (int x = 0; x < 131; ++x) {
    SCOPED_TRACE("column " + std::to_string(x));
    if (separators.count(x)) {
      // Separators are checked over their full height, the other columns in row 2 alone.
      for (int y = 0; y < 16; ++y) EXPECT_EQ(kMagenta, strip.Pixel(x, y)) << "row " << y;
    } else {
      // Row 2 is where the strip cutter looks for separators.
      EXPECT_NE(kMagenta, strip.Pixel(x, 2));
    }
  }
}

struct BoxCase {
  int cell;  // 1-based
  std::uint32_t fill;
  std::uint32_t border;
};

// Cell 5 is partly see-through: its colours are compared with alpha 191 and channels that are not
// premultiplied.
const BoxCase kBoxes[] = {
    {2, Argb(255, 230, 234, 237), Argb(255, 131, 146, 157)},
    {5, Argb(191, 233, 233, 233), Argb(191, 144, 144, 144)},
    {6, Argb(255, 208, 216, 221), Argb(255, 131, 146, 157)},
};

TEST_F(DecodedAssets, CheckBoxStripBoxCellsHaveExactFillBorderAndExtent) {
  ASSERT_TRUE(gdiplus_.ok());
  DecodedBitmap strip(assets::CheckBoxStrip());
  ASSERT_TRUE(strip.ok());
  for (const BoxCase& box : kBoxes) {
    const int left = kCellLeft[box.cell - 1];
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 21; ++x) {
        SCOPED_TRACE("cell " + std::to_string(box.cell) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        // The box is 14 by 14 pixels, from 2 to 15 both ways. It touches the bottom row of the
        // strip and leaves columns 16 to 20 of the cell empty. In cell 5, which starts at 88, the
        // side borders are columns 90 and 103.
        const bool inside = x >= 2 && x <= 15 && y >= 2 && y <= 15;
        const bool edge = inside && (x == 2 || x == 15 || y == 2 || y == 15);
        const std::uint32_t pixel = strip.Pixel(left + x, y);
        // Outside the box only the alpha counts, since a fully transparent pixel may hold any
        // colour.
        if (!inside)
          EXPECT_EQ(0u, pixel >> 24);
        else if (edge)
          EXPECT_EQ(box.border, pixel);
        else
          EXPECT_EQ(box.fill, pixel);
      }
    }
  }
}

// Collects a cell's 16 * 21 = 336 pixels row by row, so that two cells can be compared with ==
// wherever they sit in the strip.
std::vector<std::uint32_t> CellPixels(const DecodedBitmap& strip, int cell) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 21; ++x) pixels.push_back(strip.Pixel(kCellLeft[cell - 1] + x, y));
  return pixels;
}

TEST_F(DecodedAssets, CheckBoxStripTickCellsAreGreenMarksAndTheSmallOnesMatch) {
  ASSERT_TRUE(gdiplus_.ok());
  DecodedBitmap strip(assets::CheckBoxStrip());
  ASSERT_TRUE(strip.ok());
  const std::uint32_t green = Argb(255, 93, 151, 2);
  for (int cell : {1, 3, 4}) {
    SCOPED_TRACE("cell " + std::to_string(cell));
    const std::vector<std::uint32_t> pixels = CellPixels(strip, cell);
    std::size_t solid = 0, clear = 0;
    // Partly transparent edge pixels fall into neither count, so the two need not add up to 336.
    for (std::uint32_t p : pixels) {
      if (p == green) ++solid;
      if ((p >> 24) == 0) ++clear;
    }
    // A mark, not a filled cell: some opaque green, mostly see-through.
    EXPECT_GE(solid, 12u);
    EXPECT_GT(clear, pixels.size() / 2);
  }
  EXPECT_EQ(CellPixels(strip, 3), CellPixels(strip, 4));
  // The large mark of the animation's first frame covers more than the small one.
  auto coverage = [](const std::vector<std::uint32_t>& px) {
    std::size_t n = 0;
    for (std::uint32_t p : px) n += (p >> 24) >= 128;
    return n;
  };
  // Whole-number arithmetic: if the small mark covered 41 pixels, 41 * 3 / 2 would be 61 and the
  // large one would need at least 62.
  EXPECT_GT(coverage(CellPixels(strip, 1)), coverage(CellPixels(strip, 3)) * 3 / 2);
}

}  // namespace
}  // namespace corvelle
