/*
 * Supplies the graphics tests with made-up PNG images and reads back what was drawn. A
 * namespace-level registration hands an environment to the test framework, which starts GDI+
 * before the first test and stops it after the last; the PNG helpers need that session. Pixels are
 * read directly from the memory of the DIB section selected into a DC, so alpha is seen as well.
 */
#include "graphics_test_util.h"

#include <gtest/gtest.h>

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

std::string ProgramDirectory() {
  char path[MAX_PATH] = {};
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string text(path, length);
  std::size_t slash = text.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

}  // namespace corvelle::test
