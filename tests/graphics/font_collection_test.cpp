// Font collections: the installed fonts, and private fonts added from memory
// or a file and drawn with.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "graphics/drawing_primitives.h"
#include "graphics/font_collection.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics_test_util.h"

namespace corvelle {
namespace {

using test::Bytes;
using test::DibPixel;

// The first TrueType file in the machine's font folders (Wine shows them on
// drive Z:), "" when there is none.
std::string FindFontFile() {
  const std::string root = "Z:\\usr\\share\\fonts\\truetype\\";
  // The plain DejaVu face first: one family, one style.
  const std::string preferred = root + "dejavu\\DejaVuSans.ttf";
  if (GetFileAttributesA(preferred.c_str()) != INVALID_FILE_ATTRIBUTES) return preferred;
  // Without the preferred file, the folders under the root are searched one level deep and the
  // first .ttf listed wins, so the font used can differ between machines.
  WIN32_FIND_DATAA folder{};
  HANDLE folders = FindFirstFileA((root + "*").c_str(), &folder);
  if (folders == INVALID_HANDLE_VALUE) return std::string();
  std::string found;
  do {
    // A continue in a do-while goes to the condition, so FindNextFileA still moves on to the next
    // folder. The dot test drops "." and "..", which the search returns as directories too.
    if ((folder.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 || folder.cFileName[0] == '.') continue;
    WIN32_FIND_DATAA file{};
    const std::string directory = root + folder.cFileName + "\\";
    HANDLE files = FindFirstFileA((directory + "*.ttf").c_str(), &file);
    if (files == INVALID_HANDLE_VALUE) continue;
    found = directory + file.cFileName;
    FindClose(files);
  } while (found.empty() && FindNextFileA(folders, &folder));
  FindClose(folders);
  return found;
}

// A file that cannot be opened gives an empty result instead of an error; SetUp turns that into a
// failure.
Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Pixels text in `font` paints on a 120×40 transparent surface, row by row.
std::vector<Argb> DrawnText(const Font& font) {
  MemorySurface surface(120, 40);
  Graphics graphics(surface.Dc());
  SolidBrush black(0xFF000000);
  StringFormat defaultFormat;
  // The drawing has to be flushed before DibPixel reads the bitmap. A failure returns an empty
  // vector, which PaintedCount counts as 0; a successful call returns 120 * 40 = 4800 pixels.
  if (!graphics.DrawString(L"Corvelle Wg", font, RectF{0, 0, 120, 40}, defaultFormat, black) || !graphics.Flush()) {
    return {};
  }
  std::vector<Argb> pixels;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 120; ++x) pixels.push_back(DibPixel(surface.Dc(), x, y));
  return pixels;
}

// Relies on the surface starting as zero: a pixel the text left alone is 0, and partly covered
// edge pixels count as painted.
int PaintedCount(const std::vector<Argb>& pixels) {
  int painted = 0;
  for (Argb pixel : pixels) painted += pixel != 0 ? 1 : 0;
  return painted;
}

// Gives each test a real font, as a path and as bytes. Without a font on the machine the tests are
// skipped; a font that is found but reads as empty fails them. In both cases the test body does
// not run.
class PrivateFonts : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = FindFontFile();
    if (path_.empty()) GTEST_SKIP() << "no TrueType font file under /usr/share/fonts/truetype on this machine";
    bytes_ = ReadFile(path_);
    ASSERT_FALSE(bytes_.empty()) << path_;
  }
  std::string path_;
  Bytes bytes_;
};

TEST_F(PrivateFonts, AFontAddedFromMemoryListsItsFamilyAndDraws) {
  PrivateFontCollection fonts;
  ASSERT_TRUE(fonts.IsValid());
  EXPECT_FALSE(fonts.IsInstalledFonts());
  // Starting from 0 shows that the one family counted below comes from the added font.
  EXPECT_EQ(0, fonts.FamilyCount());
  ASSERT_TRUE(fonts.AddMemoryFont(bytes_)) << path_ << " status " << LastStatus();
  ASSERT_EQ(1, fonts.FamilyCount());
  std::vector<FontFamily> families = fonts.Families();
  ASSERT_EQ(1u, families.size());
  const std::wstring name = families[0].NameW();
  ASSERT_FALSE(name.empty());

  FontFamily family;
  ASSERT_TRUE(family.Create(name, fonts));
  EXPECT_EQ(name, family.NameW());
  Font font(family, 20.0f, kFontRegular, kUnitPixel);
  ASSERT_TRUE(font.IsValid());
  EXPECT_EQ(name, font.FamilyNameW());
  const std::vector<Argb> drawn = DrawnText(font);
  EXPECT_GT(PaintedCount(drawn), 100);

  // Another face draws other pixels: the private one is the one used.
  Font installed(test::InstalledFamily(), 20.0f, kFontRegular, kUnitPixel);
  ASSERT_TRUE(installed.IsValid());
  EXPECT_NE(drawn, DrawnText(installed));
}

TEST_F(PrivateFonts, AFontFileAddsItsFamilyAndTheCollectionMovesWhole) {
  PrivateFontCollection fonts;
  ASSERT_TRUE(fonts.AddFontFile(path_)) << path_;
  ASSERT_EQ(1, fonts.FamilyCount());
  const std::wstring name = fonts.Families().at(0).NameW();
  PrivateFontCollection moved(std::move(fonts));
  // The moved-from object must still answer calls: it has no native collection left, so it counts
  // 0 families and records InvalidParameter.
  EXPECT_FALSE(fonts.IsValid());
  EXPECT_EQ(0, fonts.FamilyCount());
  EXPECT_EQ(Gdiplus::InvalidParameter, LastStatus());
  EXPECT_EQ(1, moved.FamilyCount());
  FontFamily family;
  EXPECT_FALSE(family.Create(name, fonts));  // never the installed face of that name
  EXPECT_EQ(Gdiplus::InvalidParameter, LastStatus());
  EXPECT_FALSE(family.IsValid());
  EXPECT_TRUE(family.Create(name, moved));
  PrivateFontCollection assigned;
  // The target already holds an empty collection of its own, which the assignment has to replace
  // with the one moved in.
  assigned = std::move(moved);
  EXPECT_EQ(1, assigned.FamilyCount());
  EXPECT_FALSE(moved.IsValid());
}

TEST_F(PrivateFonts, FamilyListCountsAreCheckedBeforeTheLibrary) {
  PrivateFontCollection fonts;
  ASSERT_TRUE(fonts.AddMemoryFont(bytes_));
  // Counts of zero and below are refused; a count above the number of families is allowed and
  // gives what there is, so INT_MAX finds 1.
  struct Case {
    int count;
    int found;
    GpStatus status;
  };
  const Case cases[] = {{0, 0, Gdiplus::InvalidParameter},
                        {-3, 0, Gdiplus::InvalidParameter},
                        {INT_MIN, 0, Gdiplus::InvalidParameter},
                        {1, 1, Gdiplus::Ok},
                        {INT_MAX, 1, Gdiplus::Ok}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Two entries to begin with, so that both outcomes, 0 and 1, need the list to be resized.
    std::vector<FontFamily> families(2);
    EXPECT_EQ(c.found, fonts.FamilyList(c.count, families));
    EXPECT_EQ(c.status, LastStatus());
    EXPECT_EQ(static_cast<std::size_t>(c.found), families.size());
  }
}

TEST(FontCollection, TheInstalledFontsListTheirFamilies) {
  FontCollection installed;
  EXPECT_TRUE(installed.IsInstalledFonts());
  const int count = installed.FamilyCount();
  ASSERT_GT(count, 0);
  std::vector<FontFamily> families = installed.Families();
  EXPECT_EQ(static_cast<std::size_t>(count), families.size());
  const std::string known = test::InstalledFamily();
  ASSERT_FALSE(known.empty());
  bool listed = false;
  for (FontFamily& family : families) listed = listed || family.Name() == known;
  EXPECT_TRUE(listed) << known;
  FontFamily family;
  EXPECT_TRUE(family.Create(known, installed));
  std::vector<FontFamily> none;
  // The lower limit holds for the installed fonts as well: a count of 0 is an error, not an empty
  // success.
  EXPECT_EQ(0, installed.FamilyList(0, none));
  EXPECT_EQ(Gdiplus::InvalidParameter, LastStatus());
}

TEST(FontCollection, BadFontBytesAndPathsAddNothing) {
  PrivateFontCollection fonts;
  ASSERT_TRUE(fonts.IsValid());
  EXPECT_FALSE(fonts.AddMemoryFont(nullptr, 0));
  EXPECT_EQ(Gdiplus::InvalidParameter, LastStatus());
  const Bytes junk(4096, 0xAB);
  EXPECT_FALSE(fonts.AddMemoryFont(junk));
  // Junk bytes and a missing file need only give some error; the null call above has to give
  // InvalidParameter exactly.
  EXPECT_NE(Gdiplus::Ok, LastStatus());
  EXPECT_FALSE(fonts.AddFontFile(test::ProgramDirectory() + "no_such_font.ttf"));
  EXPECT_NE(Gdiplus::Ok, LastStatus());
  EXPECT_EQ(0, fonts.FamilyCount());
  FontFamily family;
  EXPECT_FALSE(family.Create(test::InstalledFamily(), fonts));  // installed, but not in this collection
  EXPECT_FALSE(family.IsValid());
}

}  // namespace
}  // namespace corvelle
