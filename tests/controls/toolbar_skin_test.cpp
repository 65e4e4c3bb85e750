// Skinned toolbars: taken by the window skin whatever its control colour
// handling, drawn whole in their own paint (bodies for hot, pressed and
// checked buttons, images and texts, faded disabled buttons, separators and
// drop-down arrows), and behaving exactly as an unskinned twin: the same
// commands, checks, drop-downs and tooltip questions reach the parent.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "bar_skin_fixture.h"
#include "controls/toolbar_skin.h"
#include "graphics/gdi_handles.h"
#include "graphics/window_subclass.h"
#include "notification_log.h"
#include "picture_parts.h"
#include "skin/skin_state.h"
#include "skin/skin_window_setup.h"
#include "support/leak_check.h"
#include "support/message_pump.h"

namespace corvelle::test {
namespace {

constexpr COLORREF kImageColour = 0x0000FF;  // every button's image: a red square
constexpr int kImageSize = 16;
constexpr int kToolbarId = 7;

// The buttons every test toolbar holds, by index.
enum Button : int { kPlain, kCheck, kSeparator, kDropDown, kWholeDropDown, kDisabled, kCount };
constexpr int kFirstCommand = 101;
int CommandOf(int index) { return kFirstCommand + index; }

constexpr DWORD kToolbarStyle = TBSTYLE_FLAT | TBSTYLE_TOOLTIPS | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;

WNDPROC ProcOf(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(window, GWLP_WNDPROC)); }

RECT ItemRect(HWND toolbar, int index) {
  RECT r{};
  SendMessageA(toolbar, TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  return r;
}

bool PureRed(COLORREF p) { return ChannelDistance(p, kImageColour) <= 8; }
// The image over the backdrop at the disabled alpha: red, but mixed.
// (The backdrop, 0x00E080, is far less red.)
bool FadedRed(COLORREF p) {
  return GetRValue(p) >= 150 && GetGValue(p) >= 60 && GetGValue(p) <= 190 && GetBValue(p) < 40 && !PureRed(p);
}

// The texts' ink over the backdrop (0x00E080) and the bodies: far darker in green.
bool TextInk(COLORREF p) { return GetGValue(p) < 150 && !PureRed(p); }

// Top-left corner of the red image within a picture; {-1, -1} when none.
POINT ImageCorner(const Pixels& grid) {
  for (int y = 0; y < grid.height; ++y) {
    for (int x = 0; x < grid.width; ++x) {
      if (PureRed(grid.At(x, y))) return POINT{x, y};
    }
  }
  return POINT{-1, -1};
}

// An image list this test owns: the toolbar does not destroy one it is given.
class RedImages {
 public:
  RedImages() : list_(ImageList_Create(kImageSize, kImageSize, ILC_COLOR32, 1, 0)) {
    MemorySurface picture(kImageSize, kImageSize);
    UniqueBrush red(CreateSolidBrush(kImageColour));
    RECT all{0, 0, kImageSize, kImageSize};
    FillRect(picture.Dc(), &all, red.get());
    if (list_ != nullptr) ImageList_Add(list_, picture.Bitmap(), nullptr);
  }
  ~RedImages() {
    if (list_ != nullptr) ImageList_Destroy(list_);
  }
  RedImages(const RedImages&) = delete;
  RedImages& operator=(const RedImages&) = delete;
  HIMAGELIST Get() const { return list_; }

 private:
  HIMAGELIST list_;
};

class ToolbarSkinTest : public BarSkinTest {
 protected:
  void TearDown() override {
    for (HWND window : parents_) {
      if (IsWindow(window)) DestroyWindow(window);
    }
    BarSkinTest::TearDown();
  }

  // A toolbar of the test buttons in `parent`: a push button, a check
  // button, a separator, a drop-down with its arrow part, a whole drop-down
  // and a disabled button, each with the red image and a text.
  HWND AddToolbar(HWND parent, DWORD style, int x, int y) {
    HWND toolbar =
        CreateWindowExA(0, TOOLBARCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | style, x, y, 400, 48, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kToolbarId)), GetModuleHandleA(nullptr), nullptr);
    SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.Get()));
    SendMessageA(toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
    static const char* const texts[kCount] = {"New", "Check", "", "Drop", "Whole", "Off"};
    const BYTE styles[kCount] = {BTNS_BUTTON, BTNS_CHECK, BTNS_SEP, BTNS_DROPDOWN, BTNS_WHOLEDROPDOWN, BTNS_BUTTON};
    TBBUTTON buttons[kCount] = {};
    for (int i = 0; i < kCount; ++i) {
      buttons[i].iBitmap = styles[i] == BTNS_SEP ? 6 : 0;
      buttons[i].idCommand = styles[i] == BTNS_SEP ? 0 : CommandOf(i);
      buttons[i].fsState = i == kDisabled ? 0 : TBSTATE_ENABLED;
      buttons[i].fsStyle = styles[i];
      buttons[i].iString = reinterpret_cast<INT_PTR>(texts[i]);
    }
    SendMessageA(toolbar, TB_ADDBUTTONSA, kCount, reinterpret_cast<LPARAM>(buttons));
    return toolbar;
  }

  // A skinned window holding one skinned toolbar, painted.
  HWND SkinnedToolbar(DWORD style = kToolbarStyle) {
    HWND window = CreateSkinnedWindow();
    Show(window);
    HWND toolbar = AddToolbar(window, style, 20, 60);
    SkinToolbars(RecordOf(window), window);
    Flush(window);
    return toolbar;
  }

  // A parent whose notifications go to `log`, skinned or not, with a toolbar.
  HWND MakeTwin(NotificationLog& log, bool skinned) {
    HWND parent = log.CreateParent(460, 200);
    parents_.push_back(parent);
    HWND toolbar = AddToolbar(parent, kToolbarStyle, 20, 60);
    if (skinned) SkinWindow(parent, SkinWindowOptions{});
    ShowWindow(parent, SW_SHOWNOACTIVATE);
    Flush(parent);
    log.Clear();
    return toolbar;
  }

  RedImages images_;
  std::vector<HWND> parents_;
};

TEST_F(ToolbarSkinTest, TheWindowSkinTakesEveryToolbarWhateverItsColourHandling) {
  HWND window = CreatePlainWindow();
  HWND first = AddToolbar(window, kToolbarStyle, 0, 0);
  HWND second = AddToolbar(window, kToolbarStyle, 0, 60);
  const WNDPROC own = ProcOf(first);
  SkinEngine().controlColourHandling = false;
  SkinWindow(window, SkinWindowOptions{});
  SkinEngine().controlColourHandling = true;
  SkinnedWindow* record = SkinnedWindowOf(window);
  ASSERT_NE(nullptr, record);
  ASSERT_EQ(2, record->Toolbars().Count());
  int position = 1;
  for (HWND toolbar : {first, second}) {
    ToolbarSkin* skin = FindToolbarSkin(toolbar);
    ASSERT_NE(nullptr, skin);
    EXPECT_EQ(record, skin->owner);
    EXPECT_EQ(&ToolbarWndProc, ProcOf(toolbar));
    EXPECT_EQ(own, skin->oldWndProc);
    EXPECT_EQ(own, SavedWindowProc(toolbar, prop::kOldProc));
    EXPECT_EQ(own, SavedWindowProc(toolbar, prop::kToolbarOldProc));
    EXPECT_EQ(record->Number(), ReadProp(toolbar, prop::kToolbarOwnerId));
    EXPECT_EQ(position, ReadProp(toolbar, prop::kToolbarListId));
    EXPECT_EQ(position, ReadProp(toolbar, prop::kListId));
    ++position;
  }
  // Handed over again, a toolbar is not put behind its own skin; no parent
  // takes nothing.
  SkinToolbars(*record, window);
  SkinToolbars(*record, nullptr);
  EXPECT_EQ(2, record->Toolbars().Count());
  EXPECT_EQ(own, SavedWindowProc(first, prop::kOldProc));
  // Its end gives the toolbar its own procedure back and forgets it.
  DestroyWindow(first);
  EXPECT_EQ(nullptr, FindToolbarSkin(first));
  EXPECT_EQ(nullptr, FindToolbarSkin(nullptr));
}

TEST_F(ToolbarSkinTest, ButtonLooksAreReadFromTheToolbar) {
  HWND toolbar = SkinnedToolbar();
  SendMessageA(toolbar, TB_CHECKBUTTON, CommandOf(kCheck), TRUE);
  ToolbarButtonLook look;
  ASSERT_TRUE(ReadToolbarButtonLook(toolbar, kCheck, &look));
  EXPECT_TRUE(look.checked);
  EXPECT_TRUE(look.enabled);
  ASSERT_TRUE(ReadToolbarButtonLook(toolbar, kSeparator, &look));
  EXPECT_TRUE(look.separator);
  ASSERT_TRUE(ReadToolbarButtonLook(toolbar, kDropDown, &look));
  EXPECT_FALSE(IsRectEmpty(&look.arrowPart));
  EXPECT_EQ(look.rect.right, look.arrowPart.right);
  EXPECT_GT(look.arrowPart.left, look.rect.left);
  ASSERT_TRUE(ReadToolbarButtonLook(toolbar, kWholeDropDown, &look));
  EXPECT_TRUE(look.dropDownArrow);
  EXPECT_TRUE(IsRectEmpty(&look.arrowPart));
  ASSERT_TRUE(ReadToolbarButtonLook(toolbar, kDisabled, &look));
  EXPECT_FALSE(look.enabled);
  // No such button, a hidden one, or no toolbar: nothing to draw.
  EXPECT_FALSE(ReadToolbarButtonLook(toolbar, kCount, &look));
  EXPECT_FALSE(ReadToolbarButtonLook(toolbar, -1, &look));
  EXPECT_FALSE(ReadToolbarButtonLook(nullptr, 0, &look));
  EXPECT_FALSE(ReadToolbarButtonLook(toolbar, 0, nullptr));
  SendMessageA(toolbar, TB_HIDEBUTTON, CommandOf(kPlain), TRUE);
  EXPECT_FALSE(ReadToolbarButtonLook(toolbar, kPlain, &look));
}

// How a button is put into a state for its picture.
enum class Put { Normal, Hot, Pressed, Checked, Disabled };

struct LookCase {
  const char* name;
  int button;
  Put put;
};

class ToolbarLook : public ToolbarSkinTest, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ToolbarLook, EachButtonStateShowsOnTheScreen) {
  const LookCase& c = GetParam();
  HWND toolbar = SkinnedToolbar();
  const RECT rect = ItemRect(toolbar, c.button);
  const Pixels before = PartOf(CaptureClient(toolbar), rect);
  // Unlit, a button shows the backdrop around its image: no body.
  EXPECT_EQ(BackdropAt(toolbar, rect.left + 1, rect.top + 1), before.At(1, 1));
  EXPECT_EQ(kImageSize * kImageSize, CountIf(before, PureRed)) << "the image shows whole";
  const POINT corner = ImageCorner(before);

  const POINT centre = CentreOf(rect);
  switch (c.put) {
    case Put::Normal: break;
    case Put::Hot: SendMessageA(toolbar, WM_MOUSEMOVE, 0, PointAt(centre)); break;
    case Put::Pressed:
      SendMessageA(toolbar, WM_MOUSEMOVE, 0, PointAt(centre));
      SendMessageA(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, PointAt(centre));
      break;
    case Put::Checked: SendMessageA(toolbar, TB_CHECKBUTTON, CommandOf(c.button), TRUE); break;
    case Put::Disabled: SendMessageA(toolbar, TB_ENABLEBUTTON, CommandOf(c.button), FALSE); break;
  }
  Flush(toolbar);
  const Pixels after = PartOf(CaptureClient(toolbar), rect);
  if (c.put == Put::Pressed) SendMessageA(toolbar, WM_LBUTTONUP, 0, PointAt(centre));

  const bool lit = c.put == Put::Hot || c.put == Put::Pressed || c.put == Put::Checked;
  if (lit) {
    EXPECT_NE(BackdropAt(toolbar, rect.left + 1, rect.top + 1), after.At(1, 1)) << "a lit button has a body";
    EXPECT_GT(BlueShift(after), BlueShift(before) + 10) << "in the theme colour";
  }
  switch (c.put) {
    case Put::Normal:
      EXPECT_EQ(0, CountIf(after, FadedRed));
      EXPECT_EQ(corner.x, ImageCorner(after).x);
      break;
    case Put::Hot: EXPECT_EQ(corner.x, ImageCorner(after).x); break;
    case Put::Pressed:
    case Put::Checked:
      // The content moves with the pushed body.
      EXPECT_EQ(corner.x + 1, ImageCorner(after).x);
      EXPECT_EQ(corner.y + 1, ImageCorner(after).y);
      break;
    case Put::Disabled:
      EXPECT_EQ(0, CountIf(after, PureRed)) << "a disabled image is faded";
      EXPECT_GT(CountIf(after, FadedRed), kImageSize * kImageSize / 2);
      EXPECT_EQ(before.At(1, 1), after.At(1, 1));
      break;
  }
  // What the screen shows is what the window's composition image holds.
  EXPECT_LE(
      ChannelDistance(CompositionAt(toolbar, centre.x, centre.y), after.At(centre.x - rect.left, centre.y - rect.top)),
      2);
}

INSTANTIATE_TEST_SUITE_P(States, ToolbarLook,
                         ::testing::Values(LookCase{"Normal", kPlain, Put::Normal}, LookCase{"Hot", kPlain, Put::Hot},
                                           LookCase{"Pressed", kPlain, Put::Pressed},
                                           LookCase{"Checked", kCheck, Put::Checked},
                                           LookCase{"HotDropDown", kDropDown, Put::Hot},
                                           LookCase{"Disabled", kPlain, Put::Disabled}),
                         [](const ::testing::TestParamInfo<LookCase>& info) { return std::string(info.param.name); });

TEST_F(ToolbarSkinTest, SeparatorsAndDropDownArrowsAreDrawn) {
  HWND toolbar = SkinnedToolbar();
  const Pixels picture = CaptureClient(toolbar);
  const RECT separator = ItemRect(toolbar, kSeparator);
  const int middle = (separator.left + separator.right) / 2 - 1;
  const int y = (separator.top + separator.bottom) / 2;
  EXPECT_NE(BackdropAt(toolbar, middle, y), picture.At(middle, y)) << "the separator's line";
  EXPECT_EQ(BackdropAt(toolbar, separator.left, y), picture.At(separator.left, y));

  ToolbarButtonLook look;
  ASSERT_TRUE(ReadToolbarButtonLook(toolbar, kDropDown, &look));
  EXPECT_GT(CountIf(PartOf(picture, look.arrowPart), DarkGlyph), 4) << "the arrow part's arrow";
  // The whole drop-down carries its arrow at its right side, where a push
  // button has at most a little of its text's ink.
  auto rightSideInk = [&](int index) {
    RECT side = ItemRect(toolbar, index);
    side.left = side.right - 12;
    return CountIf(PartOf(picture, side), DarkGlyph);
  };
  EXPECT_GE(rightSideInk(kWholeDropDown), rightSideInk(kPlain) + 6) << "the whole drop-down's arrow";
}

TEST_F(ToolbarSkinTest, MissingImagesDrawNothingButTheText) {
  HWND window = CreateSkinnedWindow();
  Show(window);
  HWND empty = CreateChild(window, TOOLBARCLASSNAMEA, "", kToolbarStyle, 20, 20, 200, 30);
  HWND toolbar = CreateChild(window, TOOLBARCLASSNAMEA, "", kToolbarStyle, 20, 100, 300, 48);
  SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageA(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.Get()));
  // An image the list does not hold, none at all, and one the parent is to
  // give but does not (the skinned window answers no TBN_GETDISPINFO).
  TBBUTTON buttons[3] = {};
  const int images[3] = {99, I_IMAGENONE, I_IMAGECALLBACK};
  for (int i = 0; i < 3; ++i) {
    buttons[i].iBitmap = images[i];
    buttons[i].idCommand = CommandOf(i);
    buttons[i].fsState = TBSTATE_ENABLED;
    buttons[i].iString = reinterpret_cast<INT_PTR>("Text");
  }
  SendMessageA(toolbar, TB_ADDBUTTONSA, 3, reinterpret_cast<LPARAM>(buttons));
  SkinToolbars(RecordOf(window), window);
  ASSERT_NE(nullptr, FindToolbarSkin(empty));
  Flush(window);
  const Pixels nothing = CaptureClient(empty);
  EXPECT_EQ(BackdropAt(empty, 100, 15), nothing.At(100, 15)) << "an empty toolbar shows what lies behind it";
  const Pixels picture = CaptureClient(toolbar);
  for (int i = 0; i < 3; ++i) {
    const Pixels button = PartOf(picture, ItemRect(toolbar, i));
    EXPECT_EQ(0, CountIf(button, PureRed)) << i;
    EXPECT_GT(CountIf(button, TextInk), 10) << "the text still shows";
  }
}

// A parent that gives the image of every button that asks for one: the
// first image, in the notification form it names (ANSI or Unicode).
struct ImageGivingParent {
  static inline bool unicode = false;
  static inline std::vector<UINT> asked;
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFYFORMAT && lParam == NF_QUERY) return unicode ? NFR_UNICODE : NFR_ANSI;
    if (message == WM_NOTIFY) {
      auto* info = reinterpret_cast<NMTBDISPINFOA*>(lParam);
      if (info->hdr.code == TBN_GETDISPINFOA || info->hdr.code == TBN_GETDISPINFOW) {
        asked.push_back(info->hdr.code);
        if ((info->dwMask & TBNF_IMAGE) != 0 && info->idCommand == CommandOf(0)) info->iImage = 0;
        return 0;
      }
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
  }
};

TEST_F(ToolbarSkinTest, AButtonWhoseParentGivesItsImageShowsThatImage) {
  WNDCLASSA type{};
  type.lpfnWndProc = &ImageGivingParent::Proc;
  type.hInstance = GetModuleHandleA(nullptr);
  type.lpszClassName = "CorvelleImageGivingParent";
  RegisterClassA(&type);
  for (bool unicode : {false, true}) {
    ImageGivingParent::unicode = unicode;
    ImageGivingParent::asked.clear();
    HWND parent = CreateWindowExA(0, type.lpszClassName, "", WS_POPUP, 0, 0, 400, 160, nullptr, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, parent);
    parents_.push_back(parent);
    HWND toolbar = CreateChild(parent, TOOLBARCLASSNAMEA, "", kToolbarStyle, 20, 60, 300, 48);
    SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageA(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_.Get()));
    // The parent gives the first button's image and not the second's.
    TBBUTTON buttons[2] = {};
    for (int i = 0; i < 2; ++i) {
      buttons[i].iBitmap = I_IMAGECALLBACK;
      buttons[i].idCommand = CommandOf(i);
      buttons[i].fsState = TBSTATE_ENABLED;
    }
    SendMessageA(toolbar, TB_ADDBUTTONSA, 2, reinterpret_cast<LPARAM>(buttons));
    SkinWindow(parent, SkinWindowOptions{});
    ASSERT_NE(nullptr, FindToolbarSkin(toolbar));
    ShowWindow(parent, SW_SHOWNOACTIVATE);
    Flush(parent);
    const Pixels picture = CaptureClient(toolbar);
    EXPECT_GT(CountIf(PartOf(picture, ItemRect(toolbar, 0)), PureRed), 20) << "unicode " << unicode;
    EXPECT_EQ(0, CountIf(PartOf(picture, ItemRect(toolbar, 1)), PureRed)) << "unicode " << unicode;
    ASSERT_FALSE(ImageGivingParent::asked.empty());
    for (UINT code : ImageGivingParent::asked) {
      EXPECT_EQ(unicode ? static_cast<UINT>(TBN_GETDISPINFOW) : static_cast<UINT>(TBN_GETDISPINFOA), code);
    }
    DestroyWindow(parent);
  }
}

TEST_F(ToolbarSkinTest, ListToolbarsPutTheTextBesideTheImage) {
  HWND toolbar = SkinnedToolbar(kToolbarStyle | TBSTYLE_LIST);
  const RECT rect = ItemRect(toolbar, kPlain);
  const Pixels button = PartOf(CaptureClient(toolbar), rect);
  const POINT corner = ImageCorner(button);
  ASSERT_GE(corner.x, 0);
  // The text's ink lies right of the image, level with it.
  bool inkRight = false;
  for (int x = corner.x + kImageSize + 1; x < button.width; ++x) {
    for (int y = corner.y; y < corner.y + kImageSize && y < button.height; ++y) {
      if (DarkGlyph(button.At(x, y))) inkRight = true;
    }
  }
  EXPECT_TRUE(inkRight);
}

TEST_F(ToolbarSkinTest, RepaintingLeaksNothing) {
  HWND toolbar = SkinnedToolbar();
  const POINT centre = CentreOf(ItemRect(toolbar, kPlain));
  bool enabled = true;
  ExpectNothingLeaks(1, 40,
                     [&] {
                       // Disabled images go through a surface of their own.
                       enabled = !enabled;
                       SendMessageA(toolbar, TB_ENABLEBUTTON, CommandOf(kPlain), enabled);
                       SendMessageA(toolbar, WM_MOUSEMOVE, 0, PointAt(centre));
                       RedrawWindow(toolbar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                     },
                     {GdiObjectsRow(), MemorySurfacesRow()});
}

// One thing the user does to a toolbar.
enum class Act { Click, ClickArrowPart, AskTooltip };

struct BehaviourCase {
  const char* name;
  int button;
  Act act;
  int times;
  std::string heard;  // a line the parent must hear; empty: no command or drop-down at all
  bool checkedAfter;
};

class ToolbarBehaviour : public ToolbarSkinTest, public ::testing::WithParamInterface<BehaviourCase> {};

void Perform(const BehaviourCase& c, HWND toolbar) {
  ToolbarButtonLook look;
  ReadToolbarButtonLook(toolbar, c.button, &look);
  RECT target = look.rect;
  if (c.act == Act::ClickArrowPart && !IsRectEmpty(&look.arrowPart)) target = look.arrowPart;
  if (c.act == Act::ClickArrowPart && IsRectEmpty(&look.arrowPart)) target.left = target.right - 6;
  if (c.act == Act::AskTooltip) {
    // What the tooltip asks when it is about to show the button's tip; the
    // toolbar asks its parent in turn (TBN_GETINFOTIP, then TTN_GETDISPINFOA).
    NMTTDISPINFOW info{};
    info.hdr.hwndFrom = reinterpret_cast<HWND>(SendMessageA(toolbar, TB_GETTOOLTIPS, 0, 0));
    info.hdr.idFrom = static_cast<UINT_PTR>(CommandOf(c.button));
    info.hdr.code = TTN_GETDISPINFOW;
    SendMessageA(toolbar, WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    return;
  }
  const POINT at = CentreOf(target);
  SendMessageA(toolbar, WM_MOUSEMOVE, 0, PointAt(at));
  SendMessageA(toolbar, WM_LBUTTONDOWN, MK_LBUTTON, PointAt(at));
  SendMessageA(toolbar, WM_LBUTTONUP, 0, PointAt(at));
  // Away, so the next click starts afresh.
  SendMessageA(toolbar, WM_MOUSEMOVE, 0, PointAt(POINT{398, 46}));
}

TEST_P(ToolbarBehaviour, TheSkinnedToolbarActsAsItsUnskinnedTwin) {
  const BehaviourCase& c = GetParam();
  NotificationLog plainLog, skinnedLog;
  HWND plain = MakeTwin(plainLog, false);
  HWND skinned = MakeTwin(skinnedLog, true);
  ASSERT_NE(nullptr, FindToolbarSkin(skinned));
  ASSERT_EQ(nullptr, FindToolbarSkin(plain));
  for (int i = 0; i < c.times; ++i) {
    Perform(c, plain);
    Perform(c, skinned);
    PumpMessagesFor(0);
  }
  EXPECT_EQ(plainLog.Lines(), skinnedLog.Lines());
  const LRESULT checked = SendMessageA(skinned, TB_ISBUTTONCHECKED, CommandOf(c.button), 0);
  EXPECT_EQ(SendMessageA(plain, TB_ISBUTTONCHECKED, CommandOf(c.button), 0), checked);
  EXPECT_EQ(c.checkedAfter, checked != 0);
  if (c.heard.empty()) {
    EXPECT_EQ(0, skinnedLog.Count("command 1"));
    EXPECT_EQ(0, skinnedLog.Count("notify " + std::to_string(static_cast<int>(TBN_DROPDOWN))));
  } else {
    EXPECT_EQ(c.times, skinnedLog.Count(c.heard)) << c.heard;
  }
}

const std::string kDropDownHeard = "notify " + std::to_string(static_cast<int>(TBN_DROPDOWN));
const std::string kTooltipHeard = "notify " + std::to_string(static_cast<int>(TTN_GETDISPINFOA));

INSTANTIATE_TEST_SUITE_P(
    Acts, ToolbarBehaviour,
    ::testing::Values(BehaviourCase{"ClickSendsTheCommand", kPlain, Act::Click, 2, "command 101/0", false},
                      BehaviourCase{"CheckButtonToggles", kCheck, Act::Click, 1, "command 102/0", true},
                      BehaviourCase{"CheckButtonTogglesBack", kCheck, Act::Click, 2, "command 102/0", false},
                      BehaviourCase{"ArrowPartDropsDown", kDropDown, Act::ClickArrowPart, 1,
                                    kDropDownHeard + " from " + std::to_string(kToolbarId) + " item 104", false},
                      BehaviourCase{"DropDownButtonStillCommands", kDropDown, Act::Click, 1, "command 104/0", false},
                      BehaviourCase{"WholeDropDownDropsDown", kWholeDropDown, Act::Click, 1,
                                    kDropDownHeard + " from " + std::to_string(kToolbarId) + " item 105", false},
                      BehaviourCase{"DisabledDoesNothing", kDisabled, Act::Click, 2, "", false},
                      BehaviourCase{"TooltipQuestionsReachTheParent", kPlain, Act::AskTooltip, 1, kTooltipHeard,
                                    false}),
    [](const ::testing::TestParamInfo<BehaviourCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace corvelle::test
