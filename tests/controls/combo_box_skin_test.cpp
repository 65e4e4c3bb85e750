// Skinned combo boxes: the white body, outline and drop button on the screen,
// the children left as they draw themselves, hover and leave, and choosing
// with the mouse and the keyboard and typing working as in a plain combo box.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "controls/combo_box_skin.h"
#include "controls/edit_skin.h"
#include "controls/list_control_skin.h"
#include "graphics/window_subclass.h"
#include "list_skin_fixture.h"
#include "support/message_pump.h"
#include "support/screen_pixels.h"
#include "support/solid_png.h"

namespace corvelle::test {
namespace {

const COLORREF kNormalOutline = Blend(ListSkinTest::kWhite, 0x000000, 80);
const COLORREF kLitOutline = Blend(ListSkinTest::kWhite, ListSkinTest::kTheme, 200);

RECT ChildRectInCombo(HWND child, HWND combo) {
  RECT outer{};
  RECT rect{};
  GetWindowRect(combo, &outer);
  GetWindowRect(child, &rect);
  OffsetRect(&rect, -outer.left, -outer.top);
  return rect;
}

RECT ButtonOf(HWND combo) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  SendMessageA(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info.rcButton;
}

std::string TextOf(HWND window) {
  char text[128] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

// Dark pixels (text ink) in a rectangle of the captured window.
int InkIn(const Pixels& grid, const RECT& area) {
  int ink = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) {
      if (ChannelDistance(grid.At(x, y), 0x000000) < 100) ++ink;
    }
  }
  return ink;
}

bool SamePixels(const Pixels& a, const Pixels& b) {
  return a.width == b.width && a.height == b.height && a.pixels == b.pixels;
}

// The drop button's fill colour over the white body at row y (window
// coordinates): a vertical gradient, white/100 -> theme/100 when hovered,
// white/30 -> white/60 otherwise.
COLORREF ButtonFillAt(const RECT& button, int y, bool hover) {
  if (!hover) return ListSkinTest::kWhite;
  const double t = (y + 0.5 - button.top) / (button.bottom - button.top - 2);
  auto channel = [t](int shift) {
    const double white = 255.0;
    const double theme = (ListSkinTest::kTheme >> shift) & 0xFF;
    const double colour = white * (1 - t) + theme * t;
    return static_cast<COLORREF>(white + (colour - white) * 100.0 / 255.0 + 0.5) << shift;
  };
  return channel(0) | channel(8) | channel(16);
}

class ComboSkinTest : public ListSkinTest {
 protected:
  // True when the screen already shows what PaintCombo draws for the combo
  // box's present state: painting it once more changes nothing.
  bool ShowsItsOwnPicture(HWND combo) {
    PumpMessagesFor(100);
    const Pixels shown = CaptureWindow(combo);
    PaintCombo(combo);
    PumpMessagesFor(150);
    return SamePixels(shown, CaptureWindow(combo));
  }

  // Waits until the combo box's picture on the screen is no longer `old`.
  bool WaitForNewPicture(HWND combo, const Pixels& old) {
    return PumpUntil([&] { return !SamePixels(old, CaptureWindow(combo)); }, 3000);
  }
};

struct InstallCase {
  const char* name;
  DWORD style;
  bool hasEdit;
  bool listIsChild;  // the list is a child window of the combo box (simple combo)
};

class ComboInstallTest : public ComboSkinTest, public ::testing::WithParamInterface<InstallCase> {};

TEST_P(ComboInstallTest, OneEntryItsChildrenNone) {
  const InstallCase& c = GetParam();
  HWND top = CreateActiveWindow();
  HWND combo = CreateCombo(top, c.style, 40, 60, 160, 150, 1);
  SkinChildren(top);
  SkinnedWindow& record = RecordOf(top);

  ASSERT_EQ(record.ComboBoxes().Count(), 1);
  EXPECT_EQ(record.ComboBoxes().Find(combo), 1);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(combo, GWLP_WNDPROC)), &ComboWndProc);
  EXPECT_EQ(ReadProp(combo, prop::kListId), 1);
  EXPECT_EQ(ReadProp(combo, prop::kOwnerId), record.Number());
  EXPECT_EQ(ControlEntryOf(combo), record.ComboBoxes().At(1));
  EXPECT_NE(SavedWindowProc(combo, prop::kOldProc), nullptr);
  EXPECT_EQ(record.ComboBoxes().AtAs<ComboBoxSkin>(1)->oldWndProc, SavedWindowProc(combo, prop::kOldProc));

  // The inner edit box is no edit-box entry; only a simple combo's list is a list-control entry.
  HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
  EXPECT_EQ(edit != nullptr, c.hasEdit);
  EXPECT_EQ(record.Edits().Count(), 0);
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(SendMessageA(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info)));
  EXPECT_EQ(FindWindowExA(combo, nullptr, "ComboLBox", nullptr) != nullptr, c.listIsChild);
  EXPECT_EQ(record.Scrollables().Find(info.hwndList) != 0, c.listIsChild);
  EXPECT_EQ(record.Scrollables().Count(), c.listIsChild ? 1 : 0);

  // Handing the parent over again adds nothing and keeps one skin procedure in front.
  SkinEditBoxes(record, top);
  SkinListControls(record, top);
  EXPECT_EQ(record.ComboBoxes().Count(), 1);
  EXPECT_EQ(record.Scrollables().Count(), c.listIsChild ? 1 : 0);
  EXPECT_NE(SavedWindowProc(combo, prop::kOldProc), &ComboWndProc);
  // Still a working combo box after all that.
  SendMessageA(combo, CB_SETCURSEL, 3, 0);
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(TextOf(combo), "Delta");
}

INSTANTIATE_TEST_SUITE_P(Styles, ComboInstallTest,
                         ::testing::Values(InstallCase{"simple", CBS_SIMPLE, true, true},
                                           InstallCase{"drop_down", CBS_DROPDOWN, true, false},
                                           InstallCase{"drop_down_list", CBS_DROPDOWNLIST, false, false}),
                         [](const ::testing::TestParamInfo<InstallCase>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(ComboSkinTest, BadWindowsAndGoneWindowsAreSafe) {
  HWND top = CreateActiveWindow();
  HWND combo = CreateCombo(top, CBS_DROPDOWNLIST, 40, 60, 160, 150, 0);
  HWND plain = CreateCombo(top, CBS_DROPDOWN, 40, 200, 160, 150, 0);
  SkinChildren(top);
  SkinnedWindow& record = RecordOf(top);
  UnlinkControlEntry(plain);  // a combo box no skin knows
  EXPECT_TRUE(PaintCombo(combo));
  EXPECT_FALSE(PaintCombo(nullptr));
  EXPECT_FALSE(PaintCombo(top));
  EXPECT_FALSE(PaintCombo(plain));
  EXPECT_FALSE(PaintCombo(reinterpret_cast<HWND>(static_cast<LONG_PTR>(0x7FFF0001))));
  SkinComboBoxes(record, nullptr);
  SkinComboBoxes(record, reinterpret_cast<HWND>(static_cast<LONG_PTR>(0x7FFF0001)));
  EXPECT_EQ(record.ComboBoxes().Count(), 2);

  // A combo box that is gone leaves its entry empty.
  DestroyWindow(combo);
  EXPECT_EQ(record.ComboBoxes().AtAs<ComboBoxSkin>(1)->hwnd, nullptr);
  EXPECT_FALSE(PaintCombo(combo));
  // A number written over its list position changes nothing; without its
  // entry the messages go through unchanged.
  WriteProp(plain, prop::kListId, 7);
  SendMessageA(plain, CB_SETCURSEL, 2, 0);
  EXPECT_EQ(TextOf(plain), "Gamma");
}

struct TextCase {
  const char* name;
  int selected;
  const char* text;
};

class ComboTextTest : public ComboSkinTest, public ::testing::WithParamInterface<TextCase> {};

// The installer copies the selected item into the window text, and the body
// shows it in the skin's own drawing.
TEST_P(ComboTextTest, DropDownListShowsTheSelectedItem) {
  const TextCase& c = GetParam();
  HWND top = CreateActiveWindow();
  HWND combo = CreateCombo(top, CBS_DROPDOWNLIST, 40, 60, 160, 150, c.selected);
  SkinChildren(top);
  ParkMouse();
  ASSERT_TRUE(ShowsItsOwnPicture(combo));
  EXPECT_EQ(TextOf(combo), c.text);

  const Pixels shot = CaptureWindow(combo);
  const RECT button = ButtonOf(combo);
  const int h = shot.height;
  EXPECT_LE(ChannelDistance(shot.At(0, h / 2), kNormalOutline), kTolerance);
  EXPECT_LE(ChannelDistance(shot.At(shot.width - 1, h / 2), kNormalOutline), kTolerance);
  EXPECT_LE(ChannelDistance(shot.At(shot.width / 2, 0), kNormalOutline), kTolerance);
  EXPECT_LE(ChannelDistance(shot.At(1, h / 2), kWhite), kTolerance);
  const int ink = InkIn(shot, RECT{2, 2, button.left - 1, h - 2});
  if (std::string(c.text).empty()) {
    EXPECT_EQ(ink, 0);
  } else {
    EXPECT_GT(ink, 10);
  }
  // The drop button: its soft outline and the chevron inside it.
  EXPECT_LE(ChannelDistance(shot.At(button.left, (button.top + button.bottom) / 2), Blend(kWhite, 0x000000, 35)), 8);
  int chevron = 0;
  for (int y = button.top + 2; y < button.bottom - 2; ++y) {
    for (int x = button.left + 2; x < button.right - 2; ++x) {
      if (ChannelDistance(shot.At(x, y), kWhite) > 40) ++chevron;
    }
  }
  EXPECT_GT(chevron, 5);
}

INSTANTIATE_TEST_SUITE_P(Selections, ComboTextTest,
                         ::testing::Values(TextCase{"first", 0, "Alpha"}, TextCase{"third", 2, "Gamma"},
                                           TextCase{"none", -1, ""}),
                         [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// The edit field keeps the system's drawing: repainting the combo box, also
// with the hover look, leaves every pixel of the edit as it was.
TEST_F(ComboSkinTest, DropDownEditFieldIsLeftAsTheSystemDrawsIt) {
  HWND top = CreateActiveWindow();
  HWND combo = CreateCombo(top, CBS_DROPDOWN, 40, 60, 160, 150, 1);
  SkinChildren(top);
  ParkMouse();
  HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(ShowsItsOwnPicture(combo));
  const Pixels before = CaptureWindow(edit);
  EXPECT_GT(InkIn(before, RECT{0, 0, before.width, before.height}), 10);  // "Beta"

  ASSERT_TRUE(PaintCombo(combo, true));
  EXPECT_TRUE(SamePixels(before, CaptureWindow(edit)));
  const int h = CaptureWindow(combo).height;
  EXPECT_LE(ChannelDistance(WaitForWindowPixel(combo, 0, h / 2, kLitOutline), kLitOutline), kTolerance);
  EXPECT_TRUE(SamePixels(before, CaptureWindow(edit)));
  ASSERT_TRUE(PaintCombo(combo, false));
  EXPECT_LE(ChannelDistance(WaitForWindowPixel(combo, 0, h / 2, kNormalOutline), kNormalOutline), kTolerance);
  EXPECT_TRUE(SamePixels(before, CaptureWindow(edit)));
}

TEST_F(ComboSkinTest, SimpleComboHasASeparatorAboveItsListAndNoDropButton) {
  HWND top = CreateActiveWindow();
  HWND combo = CreateCombo(top, CBS_SIMPLE, 40, 60, 160, 150, 1);
  SkinChildren(top);
  ParkMouse();
  HWND list = FindWindowExA(combo, nullptr, "ComboLBox", nullptr);
  HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
  ASSERT_NE(list, nullptr);
  ASSERT_NE(edit, nullptr);
  ASSERT_TRUE(ShowsItsOwnPicture(combo));

  const Pixels shot = CaptureWindow(combo);
  const RECT listRect = ChildRectInCombo(list, combo);
  const RECT editRect = ChildRectInCombo(edit, combo);
  const int line = listRect.top - 1;
  ASSERT_GE(line, editRect.bottom);
  for (int x : {2, shot.width / 2, shot.width - 2}) {
    EXPECT_LE(ChannelDistance(shot.At(x, line), kNormalOutline), kTolerance) << x;
  }
  // Every pixel the children do not cover is the skin's: white body, the
  // outline or the separator. No drop button anywhere.
  // The list lost its border, so all of it is the list's own.
  const RECT listInner = listRect;
  int foreign = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const POINT p{x, y};
      if (PtInRect(&editRect, p) || PtInRect(&listInner, p)) continue;
      const COLORREF pixel = shot.At(x, y);
      // Where the separator crosses the outline both lines show.
      const COLORREF crossing = Blend(kNormalOutline, 0x000000, 80);
      if (ChannelDistance(pixel, kWhite) > kTolerance && ChannelDistance(pixel, kNormalOutline) > kTolerance &&
          !(y == line && ChannelDistance(pixel, crossing) <= kTolerance)) {
        ++foreign;
      }
    }
  }
  EXPECT_EQ(foreign, 0);
  // The list draws its own items inside.
  EXPECT_GT(InkIn(CaptureWindow(list), RECT{0, 0, listRect.right - listRect.left, listRect.bottom - listRect.top}), 10);

  // Choosing in the list from the keyboard redraws its rows right to the
  // combo box's edges; the outline stays.
  SetFocus(combo);
  ASSERT_TRUE(WaitFor([edit] { return GetFocus() == edit; }));
  KeyTap(VK_DOWN);
  KeyTap(VK_DOWN);
  ASSERT_TRUE(WaitFor([combo] { return SendMessageA(combo, CB_GETCURSEL, 0, 0) == 3; }));
  RECT row{};
  ASSERT_NE(SendMessageA(list, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&row)), LB_ERR);
  const int y = listRect.top + (row.top + row.bottom) / 2;
  EXPECT_LE(ChannelDistance(WaitForWindowPixel(combo, 0, y, kNormalOutline), kNormalOutline), kTolerance);
  EXPECT_LE(ChannelDistance(WindowPixel(combo, shot.width - 1, y), kNormalOutline), kTolerance);
  EXPECT_TRUE(ShowsItsOwnPicture(combo));
}

// The mouse over the combo box lights the outline and the drop button;
// leaving it brings the black outline at alpha 80 and the white button back.
TEST_F(ComboSkinTest, HoverLightsOutlineAndButtonLeavingRestoresThem) {
  HWND top = CreateActiveWindow();
  HWND combo = CreateCombo(top, CBS_DROPDOWNLIST, 40, 60, 160, 150, 1);
  SkinChildren(top);
  ParkMouse();
  ASSERT_TRUE(ShowsItsOwnPicture(combo));
  const RECT button = ButtonOf(combo);
  RECT outer{};
  GetWindowRect(combo, &outer);
  const int h = outer.bottom - outer.top;
  const int x = button.left + 2;
  const int y = button.bottom - 3;
  EXPECT_LE(ChannelDistance(WindowPixel(combo, x, y), ButtonFillAt(button, y, false)), kTolerance);

  MoveMouseTo(outer.left + 30, outer.top + h / 2);
  const COLORREF lit = WaitForWindowPixel(combo, 0, h / 2, kLitOutline);
  EXPECT_LE(ChannelDistance(lit, kLitOutline), kTolerance) << std::hex << lit;
  const COLORREF fill = WindowPixel(combo, x, y);
  EXPECT_LE(ChannelDistance(fill, ButtonFillAt(button, y, true)), 10) << std::hex << fill;
  EXPECT_EQ(RecordOf(combo).Hot().Kind(), 3);
  EXPECT_EQ(RecordOf(combo).Hot().Control(), combo);

  ParkMouse();
  const COLORREF normal = WaitForWindowPixel(combo, 0, h / 2, kNormalOutline);
  EXPECT_LE(ChannelDistance(normal, kNormalOutline), kTolerance) << std::hex << normal;
  EXPECT_LE(ChannelDistance(WindowPixel(combo, x, y), kWhite), kTolerance);
  EXPECT_EQ(RecordOf(combo).Hot().Control(), nullptr);
}

// Pictures handed to the skin take the drop button's place, the hover one
// while the mouse is over it; a picture file wins over picture bytes.
TEST_F(ComboSkinTest, DropButtonShowsThePicturesItIsGiven) {
  HWND top = CreateActiveWindow();
  HWND combo = CreateCombo(top, CBS_DROPDOWNLIST, 40, 60, 160, 150, 1);
  SkinChildren(top);
  ParkMouse();
  ComboBoxSkin* skin = RecordOf(top).ComboBoxes().AtAs<ComboBoxSkin>(1);
  ASSERT_NE(skin, nullptr);
  const RECT button = ButtonOf(combo);
  const int x = (button.left + button.right) / 2;
  const int y = (button.top + button.bottom) / 2;

  skin->SetButtonPictures(SolidPng(8, 8, 0xFFFF0000), SolidPng(8, 8, 0xFF00FF00));
  ASSERT_TRUE(PaintCombo(combo));
  EXPECT_LE(ChannelDistance(WaitForWindowPixel(combo, x, y, 0x0000FF), 0x0000FF), kTolerance);
  ASSERT_TRUE(PaintCombo(combo, true));
  EXPECT_LE(ChannelDistance(WaitForWindowPixel(combo, x, y, 0x00FF00), 0x00FF00), kTolerance);

  char dir[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, dir);
  const std::string path = std::string(dir) + "corvelle_combo_button_test.png";
  const PngBytes blue = SolidPng(8, 8, 0xFF0000FF);
  {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(blue.data()), static_cast<std::streamsize>(blue.size()));
  }
  // Without a hover file the hover look shows the normal file, not the bytes.
  skin->SetButtonPictureFiles(path, std::string());
  ASSERT_TRUE(PaintCombo(combo, true));
  const COLORREF shown = WaitForWindowPixel(combo, x, y, 0xFF0000);
  DeleteFileA(path.c_str());
  EXPECT_LE(ChannelDistance(shown, 0xFF0000), kTolerance) << std::hex << shown;
}

// Opening the list and choosing with the mouse, then with the keyboard: the
// selection changes as in a plain combo box and the body shows it.
TEST_F(ComboSkinTest, ChoosingWithMouseAndKeyboardStillWorks) {
  HWND top = CreateActiveWindow();
  HWND combo = CreateCombo(top, CBS_DROPDOWNLIST, 40, 60, 160, 150, 1);
  SkinChildren(top);
  ASSERT_TRUE(ShowsItsOwnPicture(combo));
  const Pixels beta = CaptureWindow(combo);
  RECT outer{};
  GetWindowRect(combo, &outer);
  const RECT button = ButtonOf(combo);

  ClickAt(outer.left + (button.left + button.right) / 2, outer.top + (button.top + button.bottom) / 2);
  ASSERT_TRUE(WaitFor([combo] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(SendMessageA(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info)));
  ASSERT_TRUE(IsWindowVisible(info.hwndList));
  RECT item{};
  ASSERT_NE(SendMessageA(info.hwndList, LB_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&item)), LB_ERR);
  MapWindowPoints(info.hwndList, nullptr, reinterpret_cast<POINT*>(&item), 2);
  ClickAt((item.left + item.right) / 2, (item.top + item.bottom) / 2);
  ASSERT_TRUE(WaitFor([combo] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 3);
  EXPECT_EQ(TextOf(combo), "Delta");
  EXPECT_TRUE(WaitForNewPicture(combo, beta));
  EXPECT_TRUE(ShowsItsOwnPicture(combo));
  const Pixels delta = CaptureWindow(combo);

  // The keyboard, with the focus on the combo box.
  SetFocus(combo);
  ASSERT_TRUE(WaitFor([combo] { return GetFocus() == combo; }));
  KeyTap(VK_DOWN);
  ASSERT_TRUE(WaitFor([combo] { return SendMessageA(combo, CB_GETCURSEL, 0, 0) == 4; }));
  EXPECT_EQ(TextOf(combo), "Epsilon");
  EXPECT_TRUE(WaitForNewPicture(combo, delta));
  EXPECT_TRUE(ShowsItsOwnPicture(combo));
  const Pixels epsilon = CaptureWindow(combo);
  KeyTap(VK_UP);
  KeyTap(VK_UP);
  ASSERT_TRUE(WaitFor([combo] { return SendMessageA(combo, CB_GETCURSEL, 0, 0) == 2; }));
  EXPECT_TRUE(WaitForNewPicture(combo, epsilon));
  // The focus shows in the outline, and the picture on the screen is the
  // skin's picture of the new selection.
  const int h = outer.bottom - outer.top;
  EXPECT_LE(ChannelDistance(WaitForWindowPixel(combo, 0, h / 2, kLitOutline), kLitOutline), kTolerance);
  EXPECT_TRUE(ShowsItsOwnPicture(combo));
}

TEST_F(ComboSkinTest, TypingIntoADropDownStillWorks) {
  HWND top = CreateActiveWindow();
  HWND combo = CreateCombo(top, CBS_DROPDOWN, 40, 60, 160, 150, -1);
  SkinChildren(top);
  HWND edit = FindWindowExA(combo, nullptr, "Edit", nullptr);
  ASSERT_NE(edit, nullptr);
  SetFocus(combo);
  ASSERT_TRUE(WaitFor([edit] { return GetFocus() == edit; }));
  for (WORD key : {WORD('G'), WORD('A'), WORD('M')}) KeyTap(key);
  ASSERT_TRUE(WaitFor([combo] { return TextOf(combo) == "gam"; }));
  EXPECT_EQ(TextOf(edit), "gam");
  PumpMessagesFor(50);
  const Pixels typed = CaptureWindow(edit);
  EXPECT_GT(InkIn(typed, RECT{0, 0, typed.width, typed.height}), 5);
  // F4 opens the list from the keyboard; Escape closes it again.
  KeyTap(VK_F4);
  ASSERT_TRUE(WaitFor([combo] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) != 0; }));
  KeyTap(VK_ESCAPE);
  ASSERT_TRUE(WaitFor([combo] { return SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0) == 0; }));
}

}  // namespace
}  // namespace corvelle::test
