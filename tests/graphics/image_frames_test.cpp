// Image objects: frames of animations, property items and palettes, read
// back from real images and from what the image draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "graphics/drawing_primitives.h"
#include "graphics/image.h"
#include "graphics_test_util.h"

namespace corvelle {
namespace {

using test::Bytes;
using test::DibPixel;
using test::GifFrame;

constexpr int kGifWidth = 6;
constexpr int kGifHeight = 4;
const std::vector<Argb> kGifColours = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// Frame i is painted in colour i, its delay is delays[i].
Bytes ThreeFrameGif(const std::vector<int>& delays = {10, 25, 50}) {
  std::vector<GifFrame> frames;
  for (std::size_t i = 0; i < delays.size(); ++i) {
    GifFrame frame;
    frame.indexes.assign(kGifWidth * kGifHeight, static_cast<unsigned char>(i % 4));
    frame.delay = delays[i];
    frames.push_back(frame);
  }
  return test::MakeGif(kGifWidth, kGifHeight, kGifColours, frames);
}

Argb Opaque(Argb rgb) { return 0xFF000000u | rgb; }

// What the image shows when drawn at (0, 0) on a transparent surface.
Argb DrawnPixel(const ImageObject& image, int x, int y) {
  MemorySurface surface(kGifWidth, kGifHeight);
  Graphics graphics(surface.Dc());
  if (!graphics.DrawImage(image, 0.0f, 0.0f, static_cast<float>(image.Width()), static_cast<float>(image.Height())) ||
      !graphics.Flush()) {
    return 0xDEADBEEF;
  }
  return DibPixel(surface.Dc(), x, y);
}

TEST(ImageFrames, AnimatedGifCountsSelectsAndDrawsEachFrame) {
  Bitmap gif;
  ASSERT_TRUE(gif.LoadFromBytes(ThreeFrameGif()));
  EXPECT_EQ(std::string(kGifFormat), gif.RawFormat());
  const std::vector<std::string> dimensions = gif.FrameDimensions();
  ASSERT_FALSE(dimensions.empty());
  EXPECT_EQ(std::string(kFrameDimensionTime), dimensions.front());
  EXPECT_EQ(3, gif.FrameCount());
  EXPECT_EQ(3u, gif.FrameCount(kFrameDimensionTime));
  for (int frame : {0, 1, 2, 0}) {
    SCOPED_TRACE(frame);
    ASSERT_TRUE(gif.SelectFrame(frame));
    EXPECT_EQ(Opaque(kGifColours[frame]), gif.GetPixel(3, 2));
    EXPECT_EQ(Opaque(kGifColours[frame]), DrawnPixel(gif, 3, 2));
  }
}

TEST(ImageFrames, OutOfRangeFramesAreRefusedAndTheShownFrameStays) {
  Bitmap gif;
  ASSERT_TRUE(gif.LoadFromBytes(ThreeFrameGif()));
  ASSERT_TRUE(gif.SelectFrame(1));
  for (int frame : {3, -1, 1000000, INT_MIN}) {
    SCOPED_TRACE(frame);
    EXPECT_FALSE(gif.SelectFrame(frame));
    EXPECT_EQ(Gdiplus::InvalidParameter, LastStatus());
    EXPECT_EQ(Opaque(kGifColours[1]), DrawnPixel(gif, 0, 0));
  }
}

TEST(ImageFrames, DelaysComeInFrameOrderInHundredthsOfASecond) {
  Image gif;
  ASSERT_TRUE(gif.LoadFromBytes(ThreeFrameGif({7, 0, 300})));
  EXPECT_EQ((std::vector<int>{7, 0, 300}), gif.FrameDelays());
  const std::optional<PropertyItem> item = gif.Property(kPropertyTagFrameDelay);
  ASSERT_TRUE(item.has_value());
  EXPECT_EQ(kPropertyTypeLong, item->type);
  EXPECT_EQ(3u * 4u, item->value.size());
  const std::vector<unsigned long> ids = gif.PropertyIds();
  EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), kPropertyTagFrameDelay));
  EXPECT_EQ(static_cast<int>(ids.size()), gif.PropertyCount());
}

TEST(ImageFrames, AStillPictureHasOneFrameAndNoDelays) {
  Bitmap png;
  ASSERT_TRUE(png.LoadFromBytes(test::MakeSolidPng(5, 5, 0xFF336699)));
  EXPECT_EQ(1, png.FrameCount());
  EXPECT_TRUE(png.SelectFrame(0));
  EXPECT_FALSE(png.SelectFrame(1));
  EXPECT_TRUE(png.FrameDelays().empty());
  EXPECT_EQ(0xFF336699u, png.GetPixel(4, 4));
}

// Every frame, property and palette operation of an empty image: a defined
// failure with InvalidParameter recorded.
TEST(ImageFrames, EmptyImageFailsEveryFramePropertyAndPaletteOperation) {
  Bitmap empty;
  PropertyItem item{kPropertyTagImageDescription, kPropertyTypeAscii, {'a', 0}};
  const std::vector<std::pair<const char*, std::function<bool()>>> cases = {
      {"FrameCount", [&] { return empty.FrameCount() != 0; }},
      {"SelectFrame", [&] { return empty.SelectFrame(0); }},
      {"FrameDelays", [&] { return !empty.FrameDelays().empty(); }},
      {"PropertyCount", [&] { return empty.PropertyCount() != 0; }},
      {"PropertyIds", [&] { return !empty.PropertyIds().empty(); }},
      {"Property", [&] { return empty.Property(kPropertyTagFrameDelay).has_value(); }},
      {"SetProperty", [&] { return empty.SetProperty(item); }},
      {"RemoveProperty", [&] { return empty.RemoveProperty(kPropertyTagImageDescription); }},
      {"Palette", [&] { return empty.Palette().has_value(); }},
      {"SetPalette",
       [&] {
         return empty.SetPalette(ImagePalette{0, {0xFF000000}});
       }},
  };
  for (const auto& [name, call] : cases) {
    SCOPED_TRACE(name);
    SetLastStatus(Gdiplus::Ok);
    EXPECT_FALSE(call());
    EXPECT_EQ(Gdiplus::InvalidParameter, LastStatus());
  }
}

TEST(ImageProperties, AnItemSetOnAPictureReadsBackAndSurvivesJpeg) {
  Bitmap bitmap;
  ASSERT_TRUE(bitmap.CreateEmpty(8, 8, kPixelFormat32bppRgb));
  const int before = bitmap.PropertyCount();
  const PropertyItem description{kPropertyTagImageDescription, kPropertyTypeAscii, {'s', 'h', 'o', 'p', 0}};
  if (!bitmap.SetProperty(description)) {
    // The library keeps no items set on an image (Wine's does not): a defined
    // failure, and the image is as it was.
    EXPECT_EQ(Gdiplus::PropertyNotSupported, LastStatus());
    EXPECT_EQ(before, bitmap.PropertyCount());
    EXPECT_FALSE(bitmap.Property(kPropertyTagImageDescription).has_value());
    EXPECT_EQ(Gdiplus::PropertyNotFound, LastStatus());
    GTEST_SKIP() << "this image library keeps no property items set on an image";
  }
  EXPECT_EQ(before + 1, bitmap.PropertyCount());
  const std::vector<unsigned long> ids = bitmap.PropertyIds();
  EXPECT_NE(ids.end(), std::find(ids.begin(), ids.end(), kPropertyTagImageDescription));
  std::optional<PropertyItem> read = bitmap.Property(kPropertyTagImageDescription);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(description.id, read->id);
  EXPECT_EQ(description.type, read->type);
  EXPECT_EQ(description.value, read->value);

  Bitmap jpeg;
  ASSERT_TRUE(jpeg.LoadFromBytes(bitmap.EncodeToBytes(kJpegFormat)));
  read = jpeg.Property(kPropertyTagImageDescription);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(description.value, read->value);

  // Setting it again replaces the value; removing it leaves none.
  ASSERT_TRUE(bitmap.SetProperty(PropertyItem{kPropertyTagImageDescription, kPropertyTypeAscii, {'x', 0}}));
  EXPECT_EQ(before + 1, bitmap.PropertyCount());
  EXPECT_EQ((std::vector<unsigned char>{'x', 0}), bitmap.Property(kPropertyTagImageDescription)->value);
  ASSERT_TRUE(bitmap.RemoveProperty(kPropertyTagImageDescription));
  EXPECT_FALSE(bitmap.Property(kPropertyTagImageDescription).has_value());
  EXPECT_EQ(Gdiplus::PropertyNotFound, LastStatus());
  EXPECT_EQ(before, bitmap.PropertyCount());
  EXPECT_FALSE(bitmap.RemoveProperty(kPropertyTagImageDescription));
}

TEST(ImageProperties, RemovingADecodedItemRemovesItOrLeavesItWhole) {
  Bitmap gif;
  ASSERT_TRUE(gif.LoadFromBytes(ThreeFrameGif()));
  const int before = gif.PropertyCount();
  ASSERT_GT(before, 0);
  if (gif.RemoveProperty(kPropertyTagFrameDelay)) {
    EXPECT_EQ(before - 1, gif.PropertyCount());
    EXPECT_FALSE(gif.Property(kPropertyTagFrameDelay).has_value());
    EXPECT_TRUE(gif.FrameDelays().empty());
  } else {
    // Wine's library does not remove items: the failure is recorded and the
    // image keeps its delays.
    EXPECT_EQ(Gdiplus::NotImplemented, LastStatus());
    EXPECT_EQ(before, gif.PropertyCount());
    EXPECT_EQ((std::vector<int>{10, 25, 50}), gif.FrameDelays());
  }
  EXPECT_EQ(3, gif.FrameCount());
}

TEST(ImageProperties, AValueBeyondTheCapIsRefusedBeforeTheLibrary) {
  Bitmap bitmap;
  ASSERT_TRUE(bitmap.CreateEmpty(2, 2));
  PropertyItem huge{kPropertyTagImageDescription, kPropertyTypeUndefined, {}};
  huge.value.resize(kMaxPropertyValueBytes + 1, 0x41);
  EXPECT_FALSE(bitmap.SetProperty(huge));
  EXPECT_EQ(Gdiplus::ValueOverflow, LastStatus());
  EXPECT_FALSE(bitmap.Property(kPropertyTagImageDescription).has_value());
}

// A buffer shaped as the library fills it: the header, then `valueBytes`
// bytes of value, the header's value pointer set by `place`.
struct ItemBuffer {
  std::vector<std::max_align_t> storage;
  std::size_t size = 0;
  Gdiplus::PropertyItem* Header() { return reinterpret_cast<Gdiplus::PropertyItem*>(storage.data()); }
  unsigned char* Value() { return reinterpret_cast<unsigned char*>(storage.data()) + sizeof(Gdiplus::PropertyItem); }
};

ItemBuffer MakeItemBuffer(std::size_t valueBytes, ULONG declaredLength) {
  ItemBuffer buffer;
  buffer.size = sizeof(Gdiplus::PropertyItem) + valueBytes;
  buffer.storage.resize(buffer.size / sizeof(std::max_align_t) + 2);
  Gdiplus::PropertyItem* header = buffer.Header();
  header->id = 0x10E;
  header->type = kPropertyTypeByte;
  header->length = declaredLength;
  header->value = buffer.Value();
  for (std::size_t i = 0; i < valueBytes; ++i) buffer.Value()[i] = static_cast<unsigned char>(i + 1);
  return buffer;
}

TEST(ImageProperties, ItemsThatDoNotFitTheirBufferAreRefused) {
  constexpr int kElsewhere = 1000;
  unsigned char elsewhere[8] = {};
  struct Case {
    const char* name;
    std::size_t valueBytes;
    ULONG declared;
    int valueOffset;  // where the value pointer points, from the value area (kElsewhere: another array)
    bool nullValue;
    GpStatus status;
  };
  const Case cases[] = {
      {"fits", 4, 4, 0, false, Gdiplus::Ok},
      {"longer than the buffer", 4, 5, 0, false, Gdiplus::InsufficientBuffer},
      {"starts inside, runs out", 4, 4, 2, false, Gdiplus::InsufficientBuffer},
      {"points elsewhere", 4, 2, kElsewhere, false, Gdiplus::InsufficientBuffer},
      {"no value pointer", 4, 4, 0, true, Gdiplus::InsufficientBuffer},
      {"beyond the cap", 4, static_cast<ULONG>(kMaxPropertyValueBytes + 1), 0, false, Gdiplus::ValueOverflow},
      {"empty value", 0, 0, 0, true, Gdiplus::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ItemBuffer buffer = MakeItemBuffer(c.valueBytes, c.declared);
    if (c.nullValue) buffer.Header()->value = nullptr;
    if (c.valueOffset == kElsewhere) {
      buffer.Header()->value = elsewhere;
    } else if (c.valueOffset != 0) {
      buffer.Header()->value = buffer.Value() + c.valueOffset;
    }
    SetLastStatus(Gdiplus::Ok);
    const std::optional<PropertyItem> item = ReadPropertyItem(buffer.storage.data(), buffer.size);
    EXPECT_EQ(c.status, LastStatus());
    ASSERT_EQ(c.status == Gdiplus::Ok, item.has_value());
    if (item) {
      EXPECT_EQ(0x10Eu, item->id);
      EXPECT_EQ(std::vector<unsigned char>(buffer.Value(), buffer.Value() + c.declared), item->value);
    }
  }
  EXPECT_FALSE(ReadPropertyItem(nullptr, 64).has_value());
  EXPECT_EQ(Gdiplus::InsufficientBuffer, LastStatus());
  Gdiplus::PropertyItem header{};
  EXPECT_FALSE(ReadPropertyItem(&header, sizeof(header) - 1).has_value());
  EXPECT_EQ(Gdiplus::InsufficientBuffer, LastStatus());
}

// An indexed picture saved by the image library and decoded again keeps its
// colour table and draws its colours.
TEST(ImagePalette, AnIndexedPictureSavedAndDecodedKeepsItsColourTable) {
  const std::vector<Argb> colours = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  Bitmap indexed;
  ASSERT_TRUE(indexed.CreateEmpty(kGifWidth, kGifHeight, kPixelFormat8bppIndexed));
  ASSERT_TRUE(indexed.SetPalette(ImagePalette{0, colours}));
  for (const char* format : {kGifFormat, kPngFormat, kBmpFormat}) {
    SCOPED_TRACE(format);
    Bitmap decoded;
    ASSERT_TRUE(decoded.LoadFromBytes(indexed.EncodeToBytes(format)));
    EXPECT_EQ(kPixelFormat8bppIndexed, decoded.PixelFormat());
    const std::optional<ImagePalette> palette = decoded.Palette();
    ASSERT_TRUE(palette.has_value());
    ASSERT_GE(palette->entries.size(), colours.size());
    EXPECT_EQ(colours, std::vector<Argb>(palette->entries.begin(), palette->entries.begin() + 3));
    EXPECT_EQ(colours[0], DrawnPixel(decoded, 3, 2));  // every pixel is index 0
  }
}

// An indexed bitmap draws the colour its palette names for index 0.
TEST(ImagePalette, SettingThePaletteChangesWhatAnIndexedBitmapDraws) {
  Bitmap indexed;
  ASSERT_TRUE(indexed.CreateEmpty(kGifWidth, kGifHeight, kPixelFormat8bppIndexed));
  for (Argb colour : {0xFFFF0000u, 0xFF0000FFu}) {
    SCOPED_TRACE(colour);
    ASSERT_TRUE(indexed.SetPalette(ImagePalette{0, {colour, 0xFF00FF00u}}));
    const std::optional<ImagePalette> read = indexed.Palette();
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ((std::vector<Argb>{colour, 0xFF00FF00u}), read->entries);
    EXPECT_EQ(colour, DrawnPixel(indexed, 2, 2));
  }
}

TEST(ImagePalette, PalettesBeyondTheCapOrTheirBufferAreRefused) {
  Bitmap indexed;
  ASSERT_TRUE(indexed.CreateEmpty(2, 2, kPixelFormat8bppIndexed));
  ImagePalette tooLong{0, std::vector<Argb>(kMaxPaletteEntries + 1, 0xFF112233u)};
  EXPECT_FALSE(indexed.SetPalette(tooLong));
  EXPECT_EQ(Gdiplus::ValueOverflow, LastStatus());
  ImagePalette full{kPaletteHasAlpha, std::vector<Argb>(kMaxPaletteEntries, 0x80112233u)};
  ASSERT_TRUE(indexed.SetPalette(full));
  ASSERT_TRUE(indexed.Palette().has_value());
  EXPECT_EQ(full.entries, indexed.Palette()->entries);

  struct Case {
    const char* name;
    UINT count;
    std::size_t size;
    GpStatus status;
  };
  const Case cases[] = {
      {"fits", 3, 8 + 12, Gdiplus::Ok},
      {"one entry short", 3, 8 + 8, Gdiplus::InsufficientBuffer},
      {"no room for the header", 0, 7, Gdiplus::InsufficientBuffer},
      {"more than the cap", 1000, 8 + 4000, Gdiplus::ValueOverflow},
      {"huge count", 0xFFFFFFFFu, 8 + 4, Gdiplus::ValueOverflow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<UINT> words(2 + 1000, 0xFF445566u);
    words[0] = 0;
    words[1] = c.count;
    const std::optional<ImagePalette> palette = ReadPalette(words.data(), c.size);
    EXPECT_EQ(c.status, LastStatus());
    ASSERT_EQ(c.status == Gdiplus::Ok, palette.has_value());
    if (palette) {
      EXPECT_EQ(std::vector<Argb>(c.count, 0xFF445566u), palette->entries);
    }
  }
}

}  // namespace
}  // namespace corvelle
