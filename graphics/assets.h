// The PNG pictures compiled into the program. Each function returns a view of
// the PNG file bytes (8-bit RGBA); the bytes live for the whole program run.
#pragma once

#include <cstddef>

namespace corvelle {

// Non-owning view of a constant byte array.
struct ByteView {
  const unsigned char* data;
  std::size_t size;
};

namespace assets {

ByteView CheckBoxStrip();      // 131x16, six 21x16 cells, magenta separators
ByteView MessageCloseGlyph();  // 38x18
ByteView SmallTick();          // 13x12
ByteView ArrowUp();            // 14x14
ByteView ArrowDown();          // 14x14
ByteView ArrowLeft();          // 14x14
ByteView ArrowRight();         // 14x14
ByteView ProgressGlowWhite();  // 90x24
ByteView ProgressGlowCyan();   // 126x23
ByteView ProgressGlowSoft();   // 161x28
ByteView GreenDot();           // 6x6
ByteView DropArrow();          // 7x5
ByteView LogoImage();          // 192x50
ByteView NavIconFeed();        // 64x64
ByteView NavIconUser();        // 64x64
ByteView NavIconInfo();        // 64x64
ByteView NavIconExit();        // 64x64
ByteView CaptionHelp();        // 26x18
ByteView CaptionMenu();        // 26x18
ByteView CaptionMinimize();    // 26x18
ByteView CaptionMaximize();    // 26x18
ByteView CaptionRestore();     // 26x18
ByteView CaptionClose();       // 38x18

struct NamedAsset {
  const char* name;
  ByteView bytes;
};

// All assets in the order above; *count receives the number of entries
// (count may be null).
const NamedAsset* AllAssets(std::size_t* count);

}  // namespace assets
}  // namespace corvelle
