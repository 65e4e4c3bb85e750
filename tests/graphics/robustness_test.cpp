// Bad bytes never crash or leak, and long create/release loops leave the
// live surfaces and the process's GDI objects where they started.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "support/gdi_object_probe.h"
#include "graphics/assets.h"
#include "graphics/drawing_primitives.h"
#include "graphics/image.h"
#include "graphics/image_strip.h"
#include "graphics/nine_grid_image.h"
#include "graphics_test_util.h"

namespace corvelle {
namespace {

using test::Bytes;

// Gives each embedded asset its own byte vector, which the tests can copy and alter without
// touching the asset.
std::vector<Bytes> AssetBytes() {
  std::vector<Bytes> all;
  std::size_t count = 0;
  const assets::NamedAsset* list = assets::AllAssets(&count);
  for (std::size_t i = 0; i < count; ++i) all.emplace_back(list[i].bytes.data, list[i].bytes.data + list[i].bytes.size);
  return all;
}

// Computes the CRC-32 that PNG chunks use, bit by bit, starting from all ones and inverting the
// result at the end.
std::uint32_t Crc32(const unsigned char* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in only when a 1 is shifted out.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return crc ^ 0xFFFFFFFFu;
}

// Rewrites every chunk's CRC so a mutation reaches the decoder's deeper checks
// instead of stopping at the checksum.
void FixChunkCrcs(Bytes& png) {
  // Chunks begin after the 8-byte signature. A chunk takes at least 12 bytes: length, type and
  // CRC, of 4 bytes each.
  std::size_t at = 8;
  while (at + 12 <= png.size()) {
    const std::uint32_t length = (std::uint32_t{png[at]} << 24) | (std::uint32_t{png[at + 1]} << 16) |
                                 (std::uint32_t{png[at + 2]} << 8) | png[at + 3];
    // The length may itself be mutated. Comparing it with the bytes left avoids an overflowing
    // sum, and the loop condition keeps the subtraction from wrapping. Chunks from this point on
    // keep their old CRCs.
    if (length > png.size() - at - 12) break;
    // The CRC covers type and data but not the length field. For a header chunk at 8 with 13 data
    // bytes, it runs over 17 bytes from 12, is stored at 29, and the next chunk starts at 33.
    const std::uint32_t crc = Crc32(&png[at + 4], length + 4);
    const std::size_t crcAt = at + 8 + length;
    png[crcAt] = static_cast<unsigned char>(crc >> 24);
    png[crcAt + 1] = static_cast<unsigned char>(crc >> 16);
    png[crcAt + 2] = static_cast<unsigned char>(crc >> 8);
    png[crcAt + 3] = static_cast<unsigned char>(crc);
    at = crcAt + 4;
  }
}

// Works on a copy and draws all its choices from the caller's generator, so the order of calls
// decides the result and a fixed seed repeats it.
Bytes Mutate(const Bytes& source, std::mt19937& random, int kind) {
  Bytes bytes = source;
  // Gives an index from 0 to n - 1, or 0 when n is 0, which avoids a division by zero.
  auto pick = [&](std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(random() % n); };
  switch (kind) {
    case 0:  // flip a few bytes, checksums repaired
    case 1: {
      const int flips = 1 + static_cast<int>(random() % 6);
      // The XOR value lies between 1 and 255, so each flip really changes the byte it hits.
      for (int i = 0; i < flips; ++i) bytes[pick(bytes.size())] ^= static_cast<unsigned char>(1 + random() % 255);
      // Kind 1 makes the same flips but keeps the old checksums, so the mismatch itself is tested
      // too.
      if (kind == 0) FixChunkCrcs(bytes);
      break;
    }
    case 2:  // truncated
      // The new length is below the old one, so at least one byte is lost and the result may be
      // empty.
      bytes.resize(pick(bytes.size()));
      break;
    case 3: {  // a random run overwritten, checksums repaired
      const std::size_t start = pick(bytes.size());
      const std::size_t length = 1 + pick(64);
      // The run is 1 to 64 bytes long and is cut off at the end of the data.
      for (std::size_t i = start; i < bytes.size() && i < start + length; ++i)
        bytes[i] = static_cast<unsigned char>(random());
      FixChunkCrcs(bytes);
      break;
    }
    case 4: {  // header sizes changed, checksums repaired
      if (bytes.size() > 24) {
        // Bytes 16 to 23 hold the width and height, 4 bytes each with the high byte first. A value
        // of 0 to 3 can thus make a side tiny or zero, or, in a high byte, at least 16777216.
        bytes[16 + pick(8)] = static_cast<unsigned char>(random() % 4);
        FixChunkCrcs(bytes);
      }
      break;
    }
    default: {  // random bytes behind a PNG signature
      bytes.assign(pick(600), 0);
      for (auto& b : bytes) b = static_cast<unsigned char>(random());
      const unsigned char signature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
      // The data may be shorter than the signature, so the copy stops at whichever ends first.
      for (std::size_t i = 0; i < 8 && i < bytes.size(); ++i) bytes[i] = signature[i];
      break;
    }
  }
  return bytes;
}

TEST(Robustness, MutatedPngsGiveEmptyResultsAndLeakNothing) {
  const std::vector<Bytes> assets = AssetBytes();
  // This also guards the modulo by assets.size() in the loop below.
  ASSERT_EQ(23u, assets.size());
  // Warm up the library's own caches before counting objects.
  {
    // What the library creates once on first use would otherwise look like a leak in the counts
    // taken below.
    Image warm;
    warm.LoadFromBytes(assets[0]);
    ImageStrip strip;
    strip.LoadStrip(assets[0]);
    MemorySurface::FromImage(0, 0, assets[0], true).Reset();
  }
  const std::size_t surfaces = MemorySurfaceCount();
  const std::size_t headroom = test::GdiObjectHeadroom();

  // The fixed seed gives the same mutations on every run, so a failure can be repeated.
  std::mt19937 random(20261213u);
  int decoded = 0;
  constexpr int kMutations = 3000;
  for (int i = 0; i < kMutations; ++i) {
    // 23 assets and 6 kinds share no factor, so each asset meets each kind once in every 138
    // rounds.
    const Bytes bytes = Mutate(assets[static_cast<std::size_t>(i) % assets.size()], random, i % 6);
    Image image;
    if (image.LoadFromBytes(bytes)) {
      ++decoded;
      EXPECT_GT(image.Width(), 0);
    } else {
      EXPECT_TRUE(image.IsEmpty());
      EXPECT_EQ(0, image.Width());
    }
    Bitmap bitmap;
    bitmap.LoadFromBytes(bytes);
    ImageStrip strip;
    const int cells = strip.LoadStrip(bytes);
    // LoadStrip reports one cell even for bytes that do not decode. Callers must look at the
    // cell's width or image to tell, as the checks below do.
    ASSERT_GE(cells, 1);
    if (bitmap.IsEmpty()) {
      EXPECT_EQ(1, cells);
      EXPECT_EQ(0, strip.CellWidth(1));
      EXPECT_TRUE(strip.CellImage(1).empty());
    }
    NineGridImage grid;
    const bool loaded = grid.LoadNineGrid(bytes, bytes);
    // The bitmap tells whether the bytes decode at all. The check goes one way only: undecodable
    // bytes must not load as a grid.
    if (bitmap.IsEmpty()) {
      EXPECT_FALSE(loaded);
    }
    if (loaded) {
      EXPECT_EQ(9u, grid.Pieces(kNineGridHover).size());
    }
    MemorySurface surface = MemorySurface::FromImage(0, 0, bytes, true);
    // A surface is made whether or not the bytes decode; its Bitmap() is null exactly when they do
    // not.
    EXPECT_TRUE(surface);
    EXPECT_EQ(bitmap.IsEmpty(), surface.Bitmap() == nullptr);
  }
  RecordProperty("decoded", decoded);
  std::printf("[          ] %d of %d mutations decoded\n", decoded, kMutations);
  // More than 150 of the 3000 must decode, or the test would exercise little beyond early
  // refusals.
  EXPECT_GT(decoded, kMutations / 20);  // the fuzzing reaches past the header checks
  EXPECT_EQ(surfaces, MemorySurfaceCount());
  EXPECT_EQ(headroom, test::GdiObjectHeadroom());
}

TEST(Robustness, RandomAndEmptyBytesAreRefusedEverywhere) {
  std::mt19937 random(7u);
  for (int i = 0; i < 500; ++i) {
    // Lengths run from 0 to 299, so empty input can occur here as well.
    Bytes bytes(static_cast<std::size_t>(random() % 300));
    for (auto& b : bytes) b = static_cast<unsigned char>(random());
    Image image;
    EXPECT_FALSE(image.LoadFromBytes(bytes));
    ImageStrip strip;
    EXPECT_EQ(1, strip.LoadStrip(bytes));
    NineGridImage grid;
    EXPECT_FALSE(grid.LoadNineGrid(bytes));
    // The 4×4 surface is still usable when the image is refused; it just carries no bitmap.
    MemorySurface blank = MemorySurface::FromImage(4, 4, bytes, true);
    EXPECT_TRUE(blank);
    EXPECT_EQ(nullptr, blank.Bitmap());
  }
  Image image;
  EXPECT_FALSE(image.LoadFromBytes(nullptr, 0));
  // A null pointer is refused even with a length of 100, so the length alone must not lead to a
  // read.
  EXPECT_FALSE(image.LoadFromBytes(nullptr, 100));
}

TEST(Robustness, TenThousandSurfacesAndImagesLeaveNothingBehind) {
  const Bytes png = test::MakeSolidPng(16, 16, 0xFF336699);
  auto cycle = [&](int i) {
    // Surfaces of all three kinds in turn, and an image decoded and disposed.
    MemorySurface surface;
    switch (i % 3) {
      // Sizes vary from 24×16 to 30×20, so reuse of surfaces is tried with differing sizes and not
      // just one.
      case 0: surface = MemorySurface(RECT{0, 0, 24 + i % 7, 16 + i % 5}); break;
      case 1: surface = MemorySurface::FromImage(0, 0, png, true); break;
      default: surface = MemorySurface::FromImage(8, 8, nullptr, 0, false); break;
    }
    Image image;
    image.LoadFromBytes(i % 2 == 0 ? ByteSpan(png) : ByteSpan(assets::ArrowUp()));
    if (i % 10 == 0) {
      // The Graphics object draws on the surface's DC, so it has to end with this block, before
      // surface.Reset() below.
      Graphics graphics(surface.Dc());
      graphics.DrawImage(image, 0.0f, 0.0f);
      Bitmap bitmap;
      bitmap.LoadFromBytes(png);
      UniqueBitmap gdi = bitmap.ToGdiBitmap(0);
    }
    image.Dispose();
    surface.Reset();
    surface.Reset();  // again: harmless
  };
  // Three rounds touch each kind of surface once, and round 0 also runs the drawing block, so
  // first-use objects exist before the counts are taken.
  for (int i = 0; i < 3; ++i) cycle(i);
  // The baseline is taken with an empty pool, and the pool is emptied again before the final
  // object count, so both describe the same state.
  ReleaseSurfacePool();
  const std::size_t surfaces = MemorySurfaceCount();
  const std::size_t headroom = test::GdiObjectHeadroom();
  for (int i = 0; i < 10000; ++i) cycle(i);
  EXPECT_EQ(surfaces, MemorySurfaceCount());
  // Surfaces kept for reuse are bounded and go with the pool.
  EXPECT_LE(ReleaseSurfacePool(), 24u);
  EXPECT_EQ(headroom, test::GdiObjectHeadroom());
}

TEST(GdiObjectProbe, SeesObjectsHeldAndFreed) {
  const std::size_t start = test::GdiObjectsInUse();
  std::vector<UniqueBrush> held;
  for (int i = 0; i < 250; ++i) held.emplace_back(CreateSolidBrush(RGB(i, 0, 0)));
  // The growth must be exact: one object for each of the 250 brushes held. This shows that the
  // leak checks in the other tests can see single objects.
  EXPECT_EQ(start + 250, test::GdiObjectsInUse());
  held.clear();
  // The baseline is taken after clear() has freed the brushes, so it must start at the first count
  // again and show no growth.
  test::GdiObjectBaseline baseline;
  EXPECT_EQ(start, baseline.Start());
  EXPECT_EQ(0, baseline.Growth());
}

}  // namespace
}  // namespace corvelle
