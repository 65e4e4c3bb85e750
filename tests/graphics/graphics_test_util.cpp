#include "graphics_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/gdiplus_session.h"
#include "graphics/image.h"

namespace corvelle::test {

namespace {

// The image library is started once for the whole test program.
class GdiplusEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { session_ = new GdiplusSession(); }
  void TearDown() override {
    delete session_;
    session_ = nullptr;
  }

 private:
  GdiplusSession* session_ = nullptr;
};

::testing::Environment* const g_environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

}  // namespace

Bytes MakePng(int width, int height, const std::function<Argb(int x, int y)>& pixel) {
  Bitmap bitmap;
  // An image that cannot be created gives no bytes.
  if (!bitmap.CreateEmpty(width, height, kPixelFormat32bppArgb)) return {};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) bitmap.SetPixel(x, y, pixel(x, y));
  return bitmap.EncodeToBytes(kPngFormat);
}

Bytes MakeSolidPng(int width, int height, Argb colour) {
  return MakePng(width, height, [colour](int, int) { return colour; });
}

namespace {

void PutShort(Bytes& out, int value) {
  out.push_back(static_cast<unsigned char>(value & 0xFF));
  out.push_back(static_cast<unsigned char>((value >> 8) & 0xFF));
}

// Image data with 2-bit codes in 3-bit words: a clear code before every two
// pixels keeps the code table from growing, so no compression is needed.
Bytes GifImageData(const std::vector<unsigned char>& indexes) {
  constexpr unsigned kClear = 4, kEnd = 5, kCodeBits = 3;
  Bytes packed;
  unsigned accumulator = 0, bits = 0;
  auto put = [&](unsigned code) {
    accumulator |= code << bits;
    bits += kCodeBits;
    while (bits >= 8) {
      packed.push_back(static_cast<unsigned char>(accumulator & 0xFF));
      accumulator >>= 8;
      bits -= 8;
    }
  };
  for (std::size_t i = 0; i < indexes.size(); ++i) {
    if (i % 2 == 0) put(kClear);
    put(indexes[i] & 3u);
  }
  put(kEnd);
  if (bits > 0) packed.push_back(static_cast<unsigned char>(accumulator & 0xFF));
  Bytes data{2};  // minimum code size
  for (std::size_t at = 0; at < packed.size(); at += 255) {
    const std::size_t length = std::min<std::size_t>(255, packed.size() - at);
    data.push_back(static_cast<unsigned char>(length));
    data.insert(data.end(), packed.begin() + at, packed.begin() + at + length);
  }
  data.push_back(0);
  return data;
}

}  // namespace

Bytes MakeGif(int width, int height, const std::vector<Argb>& colours, const std::vector<GifFrame>& frames, bool loop) {
  Bytes out{'G', 'I', 'F', '8', '9', 'a'};
  PutShort(out, width);
  PutShort(out, height);
  out.push_back(0xF1);  // global table of 4 entries, 2 bits of colour resolution
  out.push_back(0);     // background index
  out.push_back(0);     // aspect
  for (int i = 0; i < 4; ++i) {
    const Argb colour = i < static_cast<int>(colours.size()) ? colours[static_cast<std::size_t>(i)] : 0;
    out.push_back(static_cast<unsigned char>((colour >> 16) & 0xFF));
    out.push_back(static_cast<unsigned char>((colour >> 8) & 0xFF));
    out.push_back(static_cast<unsigned char>(colour & 0xFF));
  }
  if (loop) {
    const unsigned char netscape[] = {0x21, 0xFF, 11,  'N', 'E', 'T', 'S', 'C', 'A', 'P',
                                      'E',  '2',  '.', '0', 3,   1,   0,   0,   0};
    out.insert(out.end(), netscape, netscape + sizeof(netscape));
  }
  for (const GifFrame& frame : frames) {
    out.insert(out.end(), {0x21, 0xF9, 4, 0x04});  // graphic control: keep the frame, no transparency
    PutShort(out, frame.delay);
    out.insert(out.end(), {0, 0});
    out.push_back(0x2C);  // image descriptor: whole screen, global table
    PutShort(out, 0);
    PutShort(out, 0);
    PutShort(out, width);
    PutShort(out, height);
    out.push_back(0);
    const Bytes data = GifImageData(frame.indexes);
    out.insert(out.end(), data.begin(), data.end());
  }
  out.push_back(0x3B);
  return out;
}

Argb DibPixel(HDC dc, int x, int y) {
  HGDIOBJ bitmap = GetCurrentObject(dc, OBJ_BITMAP);
  DIBSECTION dib{};
  // This marker stands for no readable pixel, here and for coordinates outside the bitmap.
  if (GetObjectA(bitmap, sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBits == nullptr) return 0xDEADBEEF;
  if (x < 0 || y < 0 || x >= dib.dsBm.bmWidth || y >= dib.dsBm.bmHeight) return 0xDEADBEEF;
  GdiFlush();
  // A positive height means the bottom row is stored first: with 30 rows, y = 0 is row 29.
  const int row = dib.dsBmih.biHeight > 0 ? dib.dsBm.bmHeight - 1 - y : y;
  const auto* bits = static_cast<const std::uint8_t*>(dib.dsBm.bmBits) + row * dib.dsBm.bmWidthBytes;
  const std::uint32_t* pixel = reinterpret_cast<const std::uint32_t*>(bits) + x;
  return *pixel;
}

SIZE SelectedBitmapSize(HDC dc) {
  BITMAP info{};
  if (GetObjectA(GetCurrentObject(dc, OBJ_BITMAP), sizeof(info), &info) == 0) return SIZE{0, 0};
  return SIZE{info.bmWidth, info.bmHeight};
}

std::string InstalledFamily() {
  for (const char* name : {"Tahoma", "宋体", "SimSun", "Arial", "Microsoft Sans Serif"}) {
    FontFamily family;
    if (family.Create(name)) return name;
  }
  return std::string();
}

std::string ProgramDirectory() {
  char path[MAX_PATH] = {};
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string text(path, length);
  std::size_t slash = text.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

}  // namespace corvelle::test
