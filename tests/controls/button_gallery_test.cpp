// Every look side by side in one skinned window, all with one caption: no
// two states may look the same. With CORVELLE_SHOT_DIR set, the window's picture is also written
// there as buttons.png for a person to look at.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "button_fixture.h"
#include "graphics/image.h"

namespace corvelle::test {
namespace {

void WritePng(const PixelGrid& grid, const std::string& path) {
  Bitmap bitmap;
  if (!bitmap.CreateEmpty(grid.width, grid.height)) return;
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      const COLORREF c = grid.At(x, y);
      bitmap.SetPixel(x, y, 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
    }
  }
  const PngBytes bytes = bitmap.EncodeToBytes(kPngFormat);
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
  }
}

struct Look {
  const char* name;
  bool styled;
  UINT state;  // drawn with this state (hover fades run out first)
  bool disabled;
  int image;  // 0 none, 1 beside the text, 2 above the text
  bool glow;
  bool captioned;  // every captioned look has the same caption, so only the look tells them apart
};

const Look kLooks[] = {
    {"plain", false, 0, false, 0, false, true},
    {"hover", false, kButtonHover, false, 0, false, true},
    {"focus", false, kButtonFocus, false, 0, false, true},
    {"pressed", false, kButtonPressed | kButtonFocus, false, 0, false, true},
    {"disabled", false, 0, true, 0, false, true},
    {"styled", true, 0, false, 0, false, true},
    {"styled hover", true, kButtonHover, false, 0, false, true},
    {"styled focus", true, kButtonFocus, false, 0, false, true},
    {"styled disabled", true, 0, true, 0, false, true},
    {"image beside the text", true, 0, false, 1, false, true},
    {"image without text", true, 0, false, 1, false, false},
    {"image above the text", true, 0, false, 2, false, true},
    {"glowing text", true, 0, false, 0, true, true},
};

TEST_F(ButtonTest, EveryLookIsDistinct) {
  HWND host = CreateHost(560, 340);
  const UniqueFont font(CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                    CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, "宋体"));
  std::vector<HWND> buttons;
  const int count = static_cast<int>(sizeof kLooks / sizeof kLooks[0]);
  for (int i = 0; i < count; ++i) {
    const Look& look = kLooks[i];
    const int height = look.image == 2 ? 56 : 30;
    HWND button = CreateButton(host, look.captioned ? "按钮" : "", BS_PUSHBUTTON, 20 + (i % 4) * 130, 50 + (i / 4) * 70,
                               110, height);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font.get()), FALSE);
    buttons.push_back(button);
  }
  Skin(host);
  const PngBytes picture = SolidPng(48, 48, 0xFF2080E0);
  for (int i = 0; i < count; ++i) {
    const Look& look = kLooks[i];
    if (look.styled) {
      ButtonOptions options;
      options.imageBesideText = look.image != 2;
      options.framed = true;
      if (look.image != 0) options.image = picture;
      if (look.glow) {
        options.textColour = 0xFFFFFF;
        options.glowColour = 0x804000;
      }
      ASSERT_EQ(1, SkinButton(buttons[i], options));
    }
    if (look.disabled) EnableWindow(buttons[i], FALSE);
    Redraw(buttons[i]);
  }
  for (int i = 0; i < count; ++i) {
    const Look& look = kLooks[i];
    if (look.state == 0) continue;
    RepaintButton(buttons[i], look.state & ~static_cast<UINT>(kButtonHover), (look.state & kButtonHover) != 0);
    FinishFade(buttons[i]);
  }

  std::vector<PixelGrid> pictures;
  for (HWND button : buttons) pictures.push_back(Screen(button));
  for (int i = 0; i < count; ++i) {
    for (int j = i + 1; j < count; ++j) {
      // The top 110 x 30 pixels that every button has.
      int differing = 0;
      for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 110; ++x) {
          if (pictures[i].At(x, y) != pictures[j].At(x, y)) ++differing;
        }
      }
      EXPECT_GT(differing, 10) << kLooks[i].name << " and " << kLooks[j].name << " look the same";
    }
  }
  if (const char* dir = std::getenv("CORVELLE_SHOT_DIR"))
    WritePng(CaptureClient(host), std::string(dir) + "/buttons.png");
  DestroyWindow(host);
}

}  // namespace
}  // namespace corvelle::test
