// Image objects: decoding from bytes, encoding back, pixels, conversions.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "graphics/assets.h"
#include "graphics/drawing_primitives.h"
#include "graphics/image.h"
#include "graphics/memory_stream.h"
#include "graphics_test_util.h"

namespace corvelle {
namespace {

using test::Bytes;
using test::MakePng;

// Pixel (x, y) = a colour that names its position.
Argb PositionColour(int x, int y) {
  // Red carries x and green carries y, over a fixed blue and full alpha, so (6, 4) gives
  // 0xFF060440. Both coordinates must stay below 256, or y would spill into red and x into alpha.
  return 0xFF000000u | (static_cast<Argb>(x) << 16) | (static_cast<Argb>(y) << 8) | 0x40u;
}

TEST(MemoryStream, HoldsACopyOfTheBytesAndGivesThemBack) {
  const unsigned char bytes[] = {1, 2, 3, 4, 5};
  MemoryStream stream;
  ASSERT_TRUE(stream.CreateFromBytes(bytes, sizeof(bytes)));
  EXPECT_NE(nullptr, stream.Stream());
  EXPECT_EQ(Bytes(bytes, bytes + 5), stream.Bytes());
  // The source is read after the move on purpose: it must have given up its stream, not share it
  // with the new owner.
  MemoryStream moved(std::move(stream));
  EXPECT_EQ(nullptr, stream.Stream());
  EXPECT_EQ(Bytes(bytes, bytes + 5), moved.WrittenBytes());
  MemoryStream empty;
  // Zero bytes from a null pointer count as a valid, empty stream, not as a failure.
  EXPECT_TRUE(empty.CreateFromBytes(nullptr, 0));
  EXPECT_TRUE(empty.WrittenBytes().empty());
}

TEST(Image, DecodesSyntheticPngWithSizeAndPixels) {
  const Bytes png = MakePng(7, 5, PositionColour);
  ASSERT_FALSE(png.empty());
  Bitmap bitmap;
  ASSERT_TRUE(bitmap.LoadFromBytes(png));
  // Width and height differ so that swapping them would show, and (6, 4) is the last pixel of the
  // 7×5 image.
  EXPECT_EQ(7, bitmap.Width());
  EXPECT_EQ(5, bitmap.Height());
  EXPECT_EQ(PositionColour(6, 4), bitmap.GetPixel(6, 4));
  EXPECT_EQ(PositionColour(3, 2), bitmap.GetPixel(3, 2));
  EXPECT_EQ(std::string(kPngFormat), bitmap.RawFormat());
  Image image;
  ASSERT_TRUE(image.LoadFromBytes(png.data(), png.size()));
  EXPECT_EQ(7, image.Width());
  EXPECT_TRUE(image.Dispose());
  EXPECT_TRUE(image.IsEmpty());
  // Dispose reports whether there was an image to release, so a second call returns false and does
  // no harm.
  EXPECT_FALSE(image.Dispose());
}

TEST(Image, UndecodableBytesLeaveTheObjectEmptyAndEveryOperationFails) {
  const unsigned char junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  // The three inputs are a broken signature of 7 bytes, no bytes at all, and 1000 bytes that
  // resemble no image header.
  for (const auto& bytes : {Bytes(junk, junk + sizeof(junk)), Bytes(), Bytes(1000, 0xAB)}) {
    Bitmap bitmap;
    EXPECT_FALSE(bitmap.LoadFromBytes(bytes));
    // The status is read straight after the failed load, before another call can replace it.
    EXPECT_NE(Gdiplus::Ok, LastStatus());
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_EQ(0, bitmap.Width());
    // A failed read gives 0, the same value as a fully transparent pixel, so the pixel alone
    // cannot tell an empty object from a clear one. IsEmpty can.
    EXPECT_EQ(0u, bitmap.GetPixel(0, 0));
    EXPECT_TRUE(bitmap.EncodeToBytes(kPngFormat).empty());
    EXPECT_FALSE(bitmap.ToGdiBitmap());
    EXPECT_FALSE(bitmap.Dispose());
  }
}

TEST(Image, LoadingAgainReplacesTheEarlierImage) {
  Bitmap bitmap;
  ASSERT_TRUE(bitmap.LoadFromBytes(MakePng(3, 3, PositionColour)));
  ASSERT_TRUE(bitmap.LoadFromBytes(test::MakeSolidPng(9, 4, 0xFF112233)));
  EXPECT_EQ(9, bitmap.Width());
  // (8, 3) is the last pixel of the 9×4 image and lies outside the earlier 3×3 one, so it can only
  // come from the second load.
  EXPECT_EQ(0xFF112233u, bitmap.GetPixel(8, 3));
  // A failed load also drops the image held before, so callers must not expect the old picture to
  // survive bad bytes.
  EXPECT_FALSE(bitmap.LoadFromBytes(Bytes{1, 2, 3}));
  EXPECT_TRUE(bitmap.IsEmpty());
}

TEST(Image, AcceptsEmbeddedAssetViews) {
  Image image;
  ASSERT_TRUE(image.LoadFromBytes(assets::NavIconFeed()));
  EXPECT_EQ(64, image.Width());
  EXPECT_EQ(64, image.Height());
}

TEST(Image, EncodesToPngAndBackUnchanged) {
  Bitmap source;
  ASSERT_TRUE(source.LoadFromBytes(MakePng(6, 4, PositionColour)));
  const Bytes png = source.EncodeToBytes(kPngFormat);
  // A PNG signature takes 8 bytes. The assertion also stops the test before the indexing below
  // could run past a short result.
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(0x89, png[0]);
  EXPECT_EQ('P', png[1]);
  // An empty parameter list must work like no list at all.
  const std::vector<EncoderParameter> none;
  EXPECT_FALSE(source.EncodeToBytes(kPngFormat, &none).empty());
  EXPECT_FALSE(source.EncodeToBytes().empty());  // its own raw format, PNG
  Bitmap again;
  ASSERT_TRUE(again.LoadFromBytes(png));
  // PNG is lossless, so each of the 24 pixels must match exactly, with no tolerance.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(PositionColour(x, y), again.GetPixel(x, y));
}

TEST(Image, EncoderLookupIsExactAndUnknownFormatsGiveNothing) {
  bool foundPng = false;
  for (const EncoderInfo& encoder : ImageEncoders()) {
    if (encoder.formatId == kPngFormat) {
      foundPng = true;
      EXPECT_EQ("image/png", encoder.mimeType);
    }
  }
  EXPECT_TRUE(foundPng);
  EXPECT_FALSE(FindEncoderClassId(kPngFormat).empty());
  // The format text is compared as a string: the same GUID in lower case finds no encoder.
  EXPECT_TRUE(FindEncoderClassId("{b96b3caf-0728-11d3-9d7b-0000f81ef32e}").empty());  // case matters
  Bitmap bitmap;
  ASSERT_TRUE(bitmap.CreateEmpty(2, 2));
  // Neither a well-formed GUID without an encoder nor text that is no GUID gets a fallback format;
  // both give empty bytes.
  EXPECT_TRUE(bitmap.EncodeToBytes("{00000000-0000-0000-0000-000000000000}").empty());
  EXPECT_TRUE(bitmap.EncodeToBytes("not a guid").empty());
}

TEST(Bitmap, CreateEmptySetPixelAndClonePart) {
  Bitmap bitmap;
  ASSERT_TRUE(bitmap.CreateEmpty(10, 8, kPixelFormat32bppArgb));
  EXPECT_EQ(kPixelFormat32bppArgb, bitmap.PixelFormat());
  EXPECT_EQ(0u, bitmap.GetPixel(9, 7));
  EXPECT_TRUE(bitmap.SetPixel(4, 3, 0x80FF0000));
  // The half-transparent colour comes back unchanged because this format stores colour that is not
  // premultiplied by alpha.
  EXPECT_EQ(0x80FF0000u, bitmap.GetPixel(4, 3));
  // Columns run from 0 to 9, so 10 is the first one outside.
  EXPECT_FALSE(bitmap.SetPixel(10, 0, 0));
  Bitmap part;
  ASSERT_TRUE(bitmap.ClonePart(RectF{3, 2, 4, 3}, kPixelFormat32bppArgb, part));
  EXPECT_EQ(4, part.Width());
  EXPECT_EQ(3, part.Height());
  // The part starts at (3, 2), so the pixel set at (4, 3) lands at (4 - 3, 3 - 2) = (1, 1).
  EXPECT_EQ(0x80FF0000u, part.GetPixel(1, 1));
  Bitmap outside;
  // Columns 8 to 12 would pass the right edge at 10. Such a rectangle is refused whole, not
  // clipped, and one of zero width is refused too.
  EXPECT_FALSE(bitmap.ClonePart(RectF{8, 0, 5, 5}, kPixelFormat32bppArgb, outside));
  EXPECT_FALSE(bitmap.ClonePart(RectF{0, 0, 0, 5}, kPixelFormat32bppArgb, outside));
  EXPECT_TRUE(outside.IsEmpty());
  Bitmap invalid;
  EXPECT_FALSE(invalid.CreateEmpty(0, 5));
}

TEST(Bitmap, GdiBitmapRoundTripKeepsPixels) {
  Bitmap source;
  ASSERT_TRUE(source.LoadFromBytes(MakePng(5, 5, PositionColour)));
  UniqueBitmap gdi = source.ToGdiBitmap(0);
  ASSERT_TRUE(gdi);
  BITMAP info{};
  GetObjectA(gdi.get(), sizeof(info), &info);
  EXPECT_EQ(5, info.bmWidth);
  Bitmap back;
  ASSERT_TRUE(back.FromGdiBitmap(gdi.get()));
  EXPECT_EQ(5, back.Width());
  // Only the colour is compared, here 0x020340; the mask leaves alpha out of the check.
  EXPECT_EQ(PositionColour(2, 3) & 0x00FFFFFF, back.GetPixel(2, 3) & 0x00FFFFFF);
}

TEST(Bitmap, IconRoundTrip) {
  Bitmap source;
  ASSERT_TRUE(source.LoadFromBytes(test::MakeSolidPng(16, 16, 0xFF00FF00)));
  UniqueIcon icon = source.ToIcon();
  ASSERT_TRUE(icon);
  Bitmap back;
  ASSERT_TRUE(back.FromIcon(icon.get()));
  EXPECT_EQ(16, back.Width());
  // Unlike the GDI bitmap test, this one compares alpha as well, so an opaque pixel must still be
  // opaque after passing through an icon.
  EXPECT_EQ(0xFF00FF00u, back.GetPixel(8, 8));
}

TEST(Image, CloneAndPropertiesOfADecodedImage) {
  Image image;
  ASSERT_TRUE(image.LoadFromBytes(MakePng(12, 6, PositionColour)));
  Image copy;
  ASSERT_TRUE(image.CloneImage(copy));
  EXPECT_EQ(12, copy.Width());
  const RectF bounds = image.Bounds();
  EXPECT_EQ(12.0f, bounds.width);
  EXPECT_EQ(6.0f, bounds.height);
  EXPECT_EQ(1, image.Type());  // bitmap
  EXPECT_GT(image.HorizontalResolution(), 0.0f);
  EXPECT_TRUE(image.RotateFlip(1));  // 90°
  // The rotation changes the image in place: 12×6 has become 6×12, and the thumbnail below is made
  // from the turned image.
  EXPECT_EQ(6, image.Width());
  Image thumbnail;
  EXPECT_TRUE(image.Thumbnail(3, 2, thumbnail));
  EXPECT_EQ(3, thumbnail.Width());
}

TEST(Image, SaveToFileWritesAFileThatLoadsAgain) {
  Bitmap source;
  ASSERT_TRUE(source.LoadFromBytes(MakePng(4, 4, PositionColour)));
  const std::string path = test::ProgramDirectory() + "image_test_save.png";
  ASSERT_TRUE(source.SaveToFile(path, kPngFormat));
  Bitmap loaded;
  ASSERT_TRUE(loaded.LoadFromFile(path));
  EXPECT_EQ(PositionColour(3, 1), loaded.GetPixel(3, 1));
  // GDI+ can keep a file open for as long as an image loaded from it lives, so the image is
  // released first; otherwise the delete could fail and leave the file behind.
  loaded.Dispose();
  DeleteFileA(path.c_str());
  Bitmap missing;
  EXPECT_FALSE(missing.LoadFromFile(test::ProgramDirectory() + "no_such_file.png"));
}

}  // namespace
}  // namespace corvelle
