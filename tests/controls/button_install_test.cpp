// Which buttons the push-button installer takes, and what skinning a button
// does to it: entry, properties, procedure, style, styled look options.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include "button_fixture.h"
#include "graphics/drawing_primitives.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/control_dispatch.h"

namespace corvelle::test {
namespace {

// One row drives one of three outcomes: the push-button installer takes the button, the
// check-button skin takes it, or nothing does. The test reads checkKind when taken is false, so it
// has no effect on rows that are taken.
struct StyleCase {
  const char* name;
  // For rows that are not taken this must be a bare type value, because the test compares it with
  // the style masked by BS_TYPEMASK. An extra bit such as BS_FLAT would be masked off on one side
  // and make the comparison fail.
  DWORD style;
  bool taken;
  int checkKind;  // the kind the check-button skin gives it instead (0: none)
};

// The names become test names once other characters are replaced by underscores, so they must
// still differ from each other after that.
const StyleCase kStyleCases[] = {
    {"push button", BS_PUSHBUTTON, true, 0},
    {"default push button", BS_DEFPUSHBUTTON, true, 0},
    {"user button", BS_USERBUTTON, true, 0},
    {"push button with flat and multi-line bits", BS_PUSHBUTTON | BS_FLAT | BS_MULTILINE, true, 0},
    {"owner-drawn button", BS_OWNERDRAW, false, 0},
    {"check box", BS_CHECKBOX, false, kButtonCheckBox},
    {"auto check box", BS_AUTOCHECKBOX, false, kButtonCheckBox},
    {"three-state box", BS_3STATE, false, 0},
    {"auto three-state box", BS_AUTO3STATE, false, 0},
    {"radio button", BS_RADIOBUTTON, false, 0},
    {"auto radio button", BS_AUTORADIOBUTTON, false, kButtonRadio},
    {"group box", BS_GROUPBOX, false, 0},
    {"push box", BS_PUSHBOX, false, kButtonCheckBox},
};

class InstallerStyles : public ButtonTest, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(InstallerStyles, TakesOnlyPushButtonStyles) {
  const StyleCase& c = GetParam();
  HWND host = CreateHost();
  HWND button = CreateButton(host, "按钮", c.style, 40, 60, 120, 32);
  const WNDPROC ownProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(button, GWLP_WNDPROC));
  SkinnedWindow& record = Skin(host);

  const LONG_PTR style = GetWindowLongPtrA(button, GWL_STYLE);
  const WNDPROC proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(button, GWLP_WNDPROC));
  if (c.taken) {
    ASSERT_EQ(1, record.Buttons().Count()) << c.name;
    const ButtonSkin* entry = FindButtonSkin(button);
    ASSERT_NE(nullptr, entry) << c.name;
    EXPECT_EQ(kButtonPlain, entry->Kind());
    EXPECT_EQ(-1, entry->GlowColour());
    EXPECT_EQ("按钮", entry->Text());
    // The button's own font (20 pixels, bold), as the image library names it.
    const ControlFont font = ReadControlFont(button);
    EXPECT_EQ(font.family, entry->FontFamily());
    EXPECT_EQ(font.size, entry->FontSize());
    EXPECT_NE(12, entry->FontSize());
    EXPECT_EQ(kFontBold, entry->FontStyle());
    EXPECT_EQ(1, ReadProp(button, prop::kListId));
    EXPECT_EQ(record.Number(), ReadProp(button, prop::kOwnerId));
    EXPECT_EQ(kDisabledCaptionColour, ReadProp(button, prop::kDisabledTextColour));
    EXPECT_EQ(&ButtonWndProc, proc);
    EXPECT_EQ(ownProc, SavedWindowProc(button, prop::kOldProc));
    EXPECT_EQ(ownProc, entry->oldWndProc);
    EXPECT_EQ(BS_OWNERDRAW, style & BS_TYPEMASK);
  } else if (c.checkKind != 0) {
    // Taken by the check-button skin, which keeps the button's style.
    ASSERT_NE(nullptr, FindButtonSkin(button)) << c.name;
    EXPECT_EQ(c.checkKind, FindButtonSkin(button)->Kind()) << c.name;
    EXPECT_EQ(static_cast<LONG_PTR>(c.style), style & BS_TYPEMASK) << c.name;
  } else {
    EXPECT_EQ(0, record.Buttons().Count()) << c.name;
    EXPECT_EQ(ownProc, proc) << c.name;
    EXPECT_EQ(0, ReadProp(button, prop::kListId));
    EXPECT_EQ(static_cast<LONG_PTR>(c.style), style & BS_TYPEMASK) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, InstallerStyles, ::testing::ValuesIn(kStyleCases),
                         [](const ::testing::TestParamInfo<StyleCase>& info) {
                           std::string name = info.param.name;
                           for (char& ch : name) {
                             // GoogleTest accepts only letters, digits and underscores here, so
                             // "three-state box" becomes "three_state_box". The cast matters
                             // because isalnum is undefined for negative char values.
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

TEST_F(ButtonTest, InstallerTakesDirectChildrenInOrderAndLeavesOtherClassesAlone) {
  HWND host = CreateHost();
  HWND first = CreateButton(host, "一", BS_PUSHBUTTON, 10, 40, 80, 30);
  HWND check = CreateButton(host, "二", BS_AUTOCHECKBOX, 100, 40, 80, 30);
  HWND second = CreateButton(host, "三", BS_DEFPUSHBUTTON, 190, 40, 80, 30);
  HWND label = CreateWindowExA(0, "Static", "标签", WS_CHILD | WS_VISIBLE, 10, 100, 80, 20, host, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  HWND panel = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 10, 140, 200, 80, host, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  HWND nested = CreateButton(panel, "四", BS_PUSHBUTTON, 5, 5, 80, 30);
  SkinnedWindow& record = Skin(host);

  // The push buttons first; the check box comes after them from its own skin.
  ASSERT_EQ(3, record.Buttons().Count());
  EXPECT_EQ(first, record.Buttons().At(1)->hwnd);
  EXPECT_EQ(second, record.Buttons().At(2)->hwnd);
  EXPECT_EQ(2, ReadProp(second, prop::kListId));
  EXPECT_EQ(check, record.Buttons().At(3)->hwnd);
  EXPECT_EQ(kButtonCheckBox, record.Buttons().AtAs<ButtonSkin>(3)->Kind());
  EXPECT_EQ(0, ReadProp(label, prop::kListId));
  // Controls nested deeper wait for their own container to be skinned.
  EXPECT_EQ(0, ReadProp(nested, prop::kListId));
  EXPECT_EQ(nullptr, FindButtonSkin(nested));
}

TEST_F(ButtonTest, HandingTheSameParentTwiceLeavesOneEntryPerButton) {
  HWND host = CreateHost();
  HWND a = CreateButton(host, "甲", BS_PUSHBUTTON, 10, 40, 80, 30);
  HWND b = CreateButton(host, "乙", BS_PUSHBUTTON, 100, 40, 80, 30);
  SkinnedWindow& record = Skin(host);
  for (int round = 0; round < 2; ++round) {
    SkinPushButtons(record, host);
    InstallControlSkins(record, host, InstallerSequence::Window);
  }
  EXPECT_EQ(2, record.Buttons().Count());
  EXPECT_EQ(1, ReadProp(a, prop::kListId));
  EXPECT_EQ(2, ReadProp(b, prop::kListId));
  // Still one procedure in front of the button's own, not a chain of skins.
  EXPECT_NE(&ButtonWndProc, SavedWindowProc(a, prop::kOldProc));
}

TEST_F(ButtonTest, InstallerDoesNothingWithoutControlColourHandlingOrRecord) {
  HWND host = CreateHost();
  HWND button = CreateButton(host, "甲", BS_PUSHBUTTON, 10, 40, 80, 30);
  SkinEngine().controlColourHandling = false;
  SkinnedWindow& record = Skin(host);
  SkinEngine().controlColourHandling = true;
  EXPECT_EQ(0, record.Buttons().Count());
  SkinPushButtons(record, nullptr);
  EXPECT_EQ(0, record.Buttons().Count());
  EXPECT_EQ(nullptr, FindButtonSkin(button));
}

TEST_F(ButtonTest, SkinButtonOnAnInstalledButtonKeepsItsIndexAndTakesTheStyledLook) {
  HWND host = CreateHost();
  CreateButton(host, "甲", BS_PUSHBUTTON, 10, 40, 80, 30);
  HWND button = CreateButton(host, "乙", BS_PUSHBUTTON, 100, 40, 100, 30);
  SkinnedWindow& record = Skin(host);
  const WNDPROC saved = SavedWindowProc(button, prop::kOldProc);

  ButtonOptions options;
  options.imageBesideText = true;
  options.framed = true;
  options.textColour = 0x0000C0;
  EXPECT_EQ(1, SkinButton(button, options));
  EXPECT_EQ(2, record.Buttons().Count());
  EXPECT_EQ(2, ReadProp(button, prop::kListId));
  EXPECT_EQ(saved, SavedWindowProc(button, prop::kOldProc));
  const ButtonSkin* entry = FindButtonSkin(button);
  ASSERT_NE(nullptr, entry);
  EXPECT_EQ(kButtonStyled, entry->Kind());
  EXPECT_TRUE(entry->Framed());
  EXPECT_EQ(0x0000C0, ReadProp(button, prop::kTextColour));

  // The styled look: the plain look's white wash is gone, only the outlines show.
  Redraw(button);
  const PixelGrid screen = Screen(button);
  const PixelGrid under = BackBuffer(button);
  EXPECT_EQ(under.At(92, 15), screen.At(92, 15));
  EXPECT_EQ(screen.At(92, 15), Composition(button).At(92, 15));
}

TEST_F(ButtonTest, SkinButtonWithoutColourLeavesTheCaptionBlackAndTakesNewButtons) {
  SetLastError(0);
  HWND host = CreateHost();
  ASSERT_NE(nullptr, host) << GetLastError();
  SkinnedWindow& record = Skin(host);
  // Created after the window was skinned: the installer never saw it.
  HWND late = CreateButton(host, "晚", BS_PUSHBUTTON, 10, 40, 80, 30);
  ButtonOptions options;
  options.imageBesideText = true;
  EXPECT_EQ(1, SkinButton(late, options));
  EXPECT_EQ(1, record.Buttons().Count());
  EXPECT_EQ(1, ReadProp(late, prop::kListId));
  EXPECT_EQ(record.Number(), ReadProp(late, prop::kOwnerId));
  EXPECT_EQ(&ButtonWndProc, reinterpret_cast<WNDPROC>(GetWindowLongPtrA(late, GWLP_WNDPROC)));
  EXPECT_EQ(0, ReadProp(late, prop::kTextColour));
  const ButtonSkin* entry = FindButtonSkin(late);
  ASSERT_NE(nullptr, entry);
  EXPECT_EQ(ReadControlFont(late).family, entry->FontFamily());
  EXPECT_EQ(ReadControlFont(late).size, entry->FontSize());

  Redraw(late);
  const PixelGrid screen = Screen(late);
  COLORREF darkest = 0xFFFFFF;
  for (COLORREF p : screen.pixels) {
    if (GetRValue(p) + GetGValue(p) + GetBValue(p) < GetRValue(darkest) + GetGValue(darkest) + GetBValue(darkest)) {
      darkest = p;
    }
  }
  EXPECT_LE(ChannelDistance(darkest, 0x000000), 12) << std::hex << darkest;
}

TEST_F(ButtonTest, SkinButtonOutsideASkinnedWindowChangesNothing) {
  HWND host = CreateHost();
  HWND button = CreateButton(host, "甲", BS_PUSHBUTTON, 10, 40, 80, 30);
  const WNDPROC own = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(button, GWLP_WNDPROC));
  // The host was never handed to Skin, so there is no record to join and the result is 0. Null and
  // a handle value that names no window give the same answer.
  EXPECT_EQ(0, SkinButton(button));
  EXPECT_EQ(0, SkinButton(nullptr));
  EXPECT_EQ(0, SkinButton(reinterpret_cast<HWND>(static_cast<LONG_PTR>(0x7654321))));
  EXPECT_EQ(own, reinterpret_cast<WNDPROC>(GetWindowLongPtrA(button, GWLP_WNDPROC)));
  EXPECT_EQ(BS_PUSHBUTTON, GetWindowLongPtrA(button, GWL_STYLE) & BS_TYPEMASK);
  EXPECT_EQ(0, ReadProp(button, prop::kListId));
}

TEST_F(ButtonTest, SkinButtonTooltipIsCreatedOnceAndUpdated) {
  HWND host = CreateHost();
  HWND button = CreateButton(host, "甲", BS_PUSHBUTTON, 10, 40, 80, 30);
  Skin(host);
  ButtonOptions options;
  options.tooltip = "第一";
  ASSERT_EQ(1, SkinButton(button, options));
  const HWND tip = FindButtonSkin(button)->Tip().GetWindow();
  ASSERT_NE(nullptr, tip);
  EXPECT_EQ(1, SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0));
  options.tooltip = "第二";
  ASSERT_EQ(1, SkinButton(button, options));
  EXPECT_EQ(tip, FindButtonSkin(button)->Tip().GetWindow());
  EXPECT_EQ(1, SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0));
  char text[64] = {};
  TOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V1_SIZE;
  info.hwnd = button;
  info.uId = 1;
  info.lpszText = text;
  SendMessageA(tip, TTM_GETTEXTA, sizeof text, reinterpret_cast<LPARAM>(&info));
  EXPECT_STREQ("第二", text);
}

TEST_F(ButtonTest, SetTextIsKeptForTheCaption) {
  HWND host = CreateHost();
  HWND button = CreateButton(host, "甲", BS_PUSHBUTTON, 10, 40, 80, 30);
  Skin(host);
  SetWindowTextA(button, "新的");
  EXPECT_EQ("新的", FindButtonSkin(button)->Text());
  char text[16] = {};
  GetWindowTextA(button, text, sizeof text);
  EXPECT_STREQ("新的", text);
}

TEST_F(ButtonTest, DrawItemOfOtherItemsAndStaleButtonsIsLeftAlone) {
  HWND host = CreateHost();
  HWND button = CreateButton(host, "甲", BS_PUSHBUTTON, 10, 40, 80, 30);
  HWND plain = CreateButton(host, "乙", BS_OWNERDRAW, 100, 40, 80, 30);
  SkinnedWindow& record = Skin(host);
  WindowDcScope dc(button);
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_BUTTON;
  item.hwndItem = plain;  // owner-drawn by the application, not skinned
  item.hDC = dc.Dc();
  item.rcItem = RECT{0, 0, 80, 30};
  EXPECT_FALSE(DispatchButtonDrawItem(item));
  EXPECT_EQ(0, SendMessageA(host, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)));
  item.hwndItem = button;
  item.CtlType = ODT_MENU;
  const std::size_t surfaces = MemorySurfaceCount();
  DrawButtonItem(item);  // not a button item: nothing drawn
  EXPECT_EQ(surfaces, MemorySurfaceCount());
  item.CtlType = ODT_BUTTON;
  EXPECT_EQ(1, SendMessageA(host, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item)));

  // A number written over its list position changes nothing; a button that
  // no longer leads to its entry behaves as an unskinned one.
  WriteProp(button, prop::kListId, 9);
  EXPECT_NE(nullptr, FindButtonSkin(button));
  ControlEntry* entry = ControlEntryOf(button);
  UnlinkControlEntry(button);
  EXPECT_EQ(nullptr, FindButtonSkin(button));
  SendMouse(button, WM_MOUSEMOVE, 5, 5);
  EXPECT_EQ(0, ButtonFadeCount());
  RepaintButton(button, 0, true);
  EXPECT_EQ(0, ButtonFadeCount());
  LinkControlEntry(button, entry, record, 1);
}

}  // namespace
}  // namespace corvelle::test
