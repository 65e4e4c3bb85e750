// Skinned edit boxes: the border band and its focus and hover looks on the
// screen, the drawn scroll bar following typed text, input that behaves as
// in a plain edit box, and nothing left behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/edit_skin.h"
#include "controls/scroll_bar_overlay.h"
#include "edit_skin_fixture.h"
#include "graphics/drawing_primitives.h"
#include "skin/control_background.h"
#include "support/screen_pixels.h"
#include "support/clipboard.h"
#include "support/gdi_object_probe.h"
#include "support/message_pump.h"
#include "support/leak_check.h"

namespace corvelle::test {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kTheme = 0xDDCA22;
constexpr DWORD kCodeBox = ES_MULTILINE | ES_AUTOVSCROLL | WS_BORDER;  // like the marketing-code box
constexpr DWORD kLogBox = ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;  // like the run log
constexpr int kTolerance = 3;

enum class Action { None, Focus, Hover };

struct FrameCase {
  const char* name;
  DWORD style;
  DWORD exStyle;
  Action action;
  COLORREF outer;  // pixel (0, middle) of the box
  COLORREF inner;  // pixel (1, middle)
};

const COLORREF kNormal = Blend(kWhite, 0x000000, 80);
const COLORREF kFocused = Blend(kWhite, kTheme, 180);
const COLORREF kHoverOuter = Blend(Blend(kWhite, kWhite, 60), kTheme, 90);
const COLORREF kHoverInner = Blend(kWhite, kTheme, 180);

// Some systems' edit controls drop WS_BORDER at creation (no frame of their
// own) and draw a line inside the text area instead; the style is put back so
// that the skin's one-pixel band is what is looked at.
void RestoreBorderStyle(HWND edit, DWORD style) {
  const LONG_PTR now = GetWindowLongPtrA(edit, GWL_STYLE);
  if (!(style & WS_BORDER) || (now & WS_BORDER)) return;
  SetWindowLongPtrA(edit, GWL_STYLE, now | WS_BORDER);
  SetWindowPos(edit, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

class EditFrameTest : public EditSkinTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(EditFrameTest, BandAndOutlineOnTheScreen) {
  const FrameCase& c = GetParam();
  HWND top = CreateTopWindow();
  HWND edit = CreateEdit(top, c.style, c.exStyle, 60, 100, 220, 40, "text");
  RestoreBorderStyle(edit, c.style);
  ASSERT_NE(Skin(top), nullptr);
  Show(top);
  SetFocus(top);
  MoveMouseTo(20, 700);
  ASSERT_NE(EntryOf(edit), nullptr);

  RECT rect{};
  GetWindowRect(edit, &rect);
  const int middle = (rect.bottom - rect.top) / 2;
  switch (c.action) {
    case Action::None: break;
    case Action::Focus: SetFocus(edit); break;
    case Action::Hover: MoveMouseTo(rect.left + 100, rect.top + middle); break;
  }
  const COLORREF outer = WaitForPixel(edit, 0, middle, c.outer, kTolerance);
  EXPECT_LE(ChannelDistance(outer, c.outer), kTolerance) << std::hex << outer << " want " << c.outer;
  if (c.inner != CLR_INVALID) {
    const COLORREF inner = WaitForPixel(edit, 1, middle, c.inner, kTolerance);
    EXPECT_LE(ChannelDistance(inner, c.inner), kTolerance) << std::hex << inner << " want " << c.inner;
  }
  // The same all round the box: the bottom edge, the right edge.
  const int w = rect.right - rect.left;
  const int h = rect.bottom - rect.top;
  EXPECT_LE(ChannelDistance(PixelInWindow(edit, w / 2, h - 1), c.outer), kTolerance);
  EXPECT_LE(ChannelDistance(PixelInWindow(edit, w - 1, middle), c.outer), kTolerance);

  // Leaving the box or losing the focus brings the normal look back.
  if (c.action == Action::None) return;
  const COLORREF normal = EditBorderType(edit) == 0 ? kWhite : kNormal;
  if (c.action == Action::Hover) MoveMouseTo(20, 700);
  if (c.action == Action::Focus) SetFocus(top);
  const COLORREF back = WaitForPixel(edit, 0, middle, normal, kTolerance);
  EXPECT_LE(ChannelDistance(back, normal), kTolerance) << std::hex << back;
}

INSTANTIATE_TEST_SUITE_P(
    Looks, EditFrameTest,
    ::testing::Values(FrameCase{"border", WS_BORDER, 0, Action::None, kNormal, CLR_INVALID},
                      FrameCase{"border_focused", WS_BORDER, 0, Action::Focus, kFocused, CLR_INVALID},
                      FrameCase{"border_hover_keeps_single_edge", WS_BORDER, 0, Action::Hover, kNormal, CLR_INVALID},
                      FrameCase{"border_and_client_edge", WS_BORDER, WS_EX_CLIENTEDGE, Action::Hover, kNormal, kWhite},
                      FrameCase{"client_edge", 0, WS_EX_CLIENTEDGE, Action::None, kNormal, kWhite},
                      FrameCase{"client_edge_focused", 0, WS_EX_CLIENTEDGE, Action::Focus, kFocused, kWhite},
                      FrameCase{"client_edge_hover_double_edge", 0, WS_EX_CLIENTEDGE, Action::Hover, kHoverOuter,
                                kHoverInner},
                      FrameCase{"static_edge_band_without_outline", 0, WS_EX_STATICEDGE, Action::None, kWhite, kWhite},
                      FrameCase{"multiline_code_box_focused", kCodeBox, 0, Action::Focus, kFocused, CLR_INVALID}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

TEST_F(EditSkinTest, BorderTypes) {
  HWND top = CreateTopWindow();
  struct {
    DWORD style;
    DWORD exStyle;
    int type;
  } cases[] = {{WS_BORDER, 0, 1},           {WS_BORDER, WS_EX_CLIENTEDGE, 1}, {0, WS_EX_CLIENTEDGE, 2},
               {0, WS_EX_DLGMODALFRAME, 2}, {0, WS_EX_STATICEDGE, 0},         {0, 0, 0}};
  for (const auto& c : cases) {
    HWND window = CreateWindowExA(c.exStyle, "Static", "", WS_CHILD | c.style, 10, 10, 100, 30, top, nullptr,
                                  GetModuleHandleA(nullptr), nullptr);
    EXPECT_EQ(EditBorderType(window), c.type) << std::hex << c.style << " " << c.exStyle;
    DestroyWindow(window);
  }
  EXPECT_EQ(EditBorderType(nullptr), 0);
}

TEST_F(EditSkinTest, InstallerTakesEachDirectEditChildOnceAndLeavesOthersAlone) {
  HWND top = CreateTopWindow();
  HWND a = CreateEdit(top, WS_BORDER, 0, 10, 60, 100, 24);
  HWND b = CreateEdit(top, kLogBox, WS_EX_CLIENTEDGE, 10, 100, 200, 100);
  HWND panel = CreatePanel(top, 300, 60, 200, 200);
  HWND nested = CreateEdit(panel, WS_BORDER, 0, 10, 10, 100, 24);
  HWND combo = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, 10, 220, 120, 200, top, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
  const WNDPROC nestedProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(nested, GWLP_WNDPROC));
  SkinnedWindow* record = Skin(top);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->Edits().Count(), 2);
  for (HWND edit : {a, b}) {
    EXPECT_NE(EntryOf(edit), nullptr);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_WNDPROC)), &EditWndProc);
    EXPECT_EQ(ReadProp(edit, prop::kOwnerId), record->Number());
    EXPECT_EQ(ReadProp(edit, prop::kTextColour), 0);
    EXPECT_EQ(ReadProp(edit, prop::kDisabledTextColour), 0x606060);
    EXPECT_NE(ReadProp(edit, prop::kOldProc), 0);
  }
  EXPECT_EQ(EntryOf(a)->vScrollOverlay, nullptr);
  EXPECT_NE(EntryOf(b)->vScrollOverlay, nullptr);
  EXPECT_EQ(EntryOf(b)->hScrollOverlay, nullptr);
  // Deeper boxes wait for their container; the combo box's own edit is not taken.
  EXPECT_EQ(EntryOf(nested), nullptr);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(nested, GWLP_WNDPROC)), nestedProc);
  HWND comboEdit = FindWindowExA(combo, nullptr, "Edit", nullptr);
  if (comboEdit != nullptr) {
    EXPECT_EQ(EntryOf(comboEdit), nullptr);
  }

  // Handing the same parent over again adds nothing.
  SkinEditBoxes(*record, top);
  EXPECT_EQ(record->Edits().Count(), 2);
  // The plain child window's boxes when it is handed over.
  SkinEditBoxes(*record, panel);
  EXPECT_EQ(record->Edits().Count(), 3);
  EXPECT_NE(EntryOf(nested), nullptr);
  // Bad input.
  SkinEditBoxes(*record, nullptr);
  EXPECT_EQ(record->Edits().Count(), 3);
  EXPECT_FALSE(PaintEditFrame(nullptr));
}

// A box taken into another window's record outlives that record: it keeps
// the skin's procedure, behaves as a plain box, and still lets go of a kept
// background when it goes.
TEST_F(EditSkinTest, ABoxWhoseRecordWentFirstStillWorksAndFreesItsKeptBackground) {
  HWND skinned = CreateTopWindow();
  HWND holder = CreateTopWindow(320, 200);
  HWND edit = CreateEdit(holder, kLogBox, WS_EX_CLIENTEDGE, 10, 10, 200, 100, "one");
  SkinnedWindow* record = Skin(skinned);
  ASSERT_NE(record, nullptr);
  SkinEditBoxes(*record, holder);
  ASSERT_NE(EntryOf(edit), nullptr);
  DestroyWindow(skinned);
  EXPECT_EQ(FindEditBoxSkin(edit), nullptr);
  EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(edit, GWLP_WNDPROC)), &EditWndProc);

  Show(holder);
  SetFocus(edit);
  SetWindowTextA(edit, "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\nh\r\ni\r\nj");
  SendMessageA(edit, EM_LINESCROLL, 0, 3);
  EXPECT_EQ(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 3);
  RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
  char text[8] = {};  // the first seven characters
  GetWindowTextA(edit, text, sizeof text);
  EXPECT_EQ(std::string(text), "a\r\nb\r\nc");
  // No skinned window is behind it any more.
  EXPECT_FALSE(PaintEditFrame(edit));

  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  WriteProp(edit, prop::kBackgroundBrush, reinterpret_cast<LONG_PTR>(brush));
  DestroyWindow(holder);
  EXPECT_EQ(0u, static_cast<unsigned>(GetObjectType(brush)));
}

TEST_F(EditSkinTest, BandOfABoxInAPlainChildWindow) {
  HWND top = CreateTopWindow();
  HWND panel = CreatePanel(top, 40, 60, 400, 300, WS_BORDER);
  HWND edit = CreateEdit(panel, kCodeBox, 0, 20, 20, 300, 67, "inside a plain child");
  RestoreBorderStyle(edit, kCodeBox);
  ASSERT_NE(Skin(top), nullptr);
  SkinEditBoxes(*SkinnedWindowOf(top), panel);
  Show(top);
  SetFocus(top);
  MoveMouseTo(20, 700);
  RECT rect{};
  GetWindowRect(edit, &rect);
  const int middle = (rect.bottom - rect.top) / 2;
  EXPECT_LE(ChannelDistance(WaitForPixel(edit, 0, middle, kNormal, kTolerance), kNormal), kTolerance);
  SetFocus(edit);
  EXPECT_LE(ChannelDistance(WaitForPixel(edit, 0, middle, kFocused, kTolerance), kFocused), kTolerance);
  // The band is also in the window's composition image, where translucent
  // controls above find it.
  SkinnedWindow* record = SkinnedWindowOf(top);
  const RECT at = ControlRectInWindow(edit);
  EXPECT_LE(ChannelDistance(GetPixel(record->Composition().Dc(), at.left, at.top + middle), kFocused), kTolerance);
}

// The band's outline, drawn edge band by edge band, is one even ring per
// border pixel all round the box, corners included (a corner drawn twice
// would come out darker): the look's colour over white, worked out by hand.
TEST_F(EditSkinTest, TheBandsOutlineIsOneEvenRingWhateverTheLook) {
  // Over white: black at alpha 80 is 175 grey; the theme colour (0xDDCA22) at
  // alpha 180 is RGB(99, 218, 231) and at alpha 90 RGB(177, 236, 243).
  constexpr COLORREF kGreyRing = RGB(175, 175, 175);
  constexpr COLORREF kThemeRing = RGB(99, 218, 231);
  constexpr COLORREF kPaleThemeRing = RGB(177, 236, 243);
  struct Case {
    const char* name;
    bool edged, focused, hover;
    COLORREF rings[2];  // from the outside in; the client edge has two
  };
  HWND top = CreateTopWindow();
  HWND plain = CreateEdit(top, kCodeBox, 0, 40, 60, 300, 67, "plain");
  RestoreBorderStyle(plain, kCodeBox);
  HWND edged = CreateEdit(top, ES_MULTILINE, WS_EX_CLIENTEDGE, 40, 200, 300, 67, "edged");
  SkinnedWindow* record = Skin(top);
  ASSERT_NE(nullptr, record);
  Show(top);
  for (const Case& c :
       {Case{"border", false, false, false, {kGreyRing}}, Case{"border, focused", false, true, false, {kThemeRing}},
        Case{"client edge", true, false, false, {kGreyRing, kWhite}},
        Case{"client edge, hover", true, false, true, {kPaleThemeRing, kThemeRing}},
        Case{"client edge, focused", true, true, false, {kThemeRing, kWhite}}}) {
    HWND edit = c.edged ? edged : plain;
    const int border = EditBorderType(edit);
    ASSERT_EQ(c.edged ? 2 : 1, border) << c.name;
    ASSERT_TRUE(PaintEditFrame(edit, c.focused, c.hover)) << c.name;
    RECT outer{};
    GetWindowRect(edit, &outer);
    const int w = outer.right - outer.left;
    const int h = outer.bottom - outer.top;
    const RECT at = ControlRectInWindow(edit);
    const Pixels stored = CaptureDc(SkinnedWindowOf(top)->Composition().Dc(), at.left, at.top, w, h);
    // The rings of the border; inside them the box draws its own text area.
    for (int ring = 0; ring < border; ++ring) {
      const COLORREF want = c.rings[ring];
      for (int x = ring; x < w - ring; ++x) {
        ASSERT_LE(ChannelDistance(want, stored.At(x, ring)), 2) << c.name << " at " << x << "," << ring;
        ASSERT_LE(ChannelDistance(want, stored.At(x, h - 1 - ring)), 2) << c.name << " at " << x;
      }
      for (int y = ring; y < h - ring; ++y) {
        ASSERT_LE(ChannelDistance(want, stored.At(ring, y)), 2) << c.name << " at " << ring << "," << y;
        ASSERT_LE(ChannelDistance(want, stored.At(w - 1 - ring, y)), 2) << c.name << " at " << y;
      }
    }
  }
}

// Lines are typed until the box scrolls; the drawn thumb shows up and then
// moves on as more lines come.
TEST_F(EditSkinTest, TypingUntilTheLogBoxScrollsRepaintsTheDrawnThumb) {
  HWND top = CreateTopWindow();
  HWND log = CreateEdit(top, kLogBox, WS_EX_CLIENTEDGE, 40, 80, 350, 120);
  ASSERT_NE(Skin(top), nullptr);
  Show(top);
  EditBoxSkin* entry = EntryOf(log);
  ASSERT_NE(entry, nullptr);
  HWND overlay = entry->vScrollOverlay;
  ASSERT_NE(overlay, nullptr);
  RECT rect{};
  GetWindowRect(overlay, &rect);
  const int w = rect.right - rect.left;
  auto column = [&] { return CaptureScreen(RECT{rect.left + w / 2, rect.top, rect.left + w / 2 + 1, rect.bottom}); };
  const std::vector<COLORREF> empty = column();

  SetFocus(log);
  int lines = 0;
  while (SendMessageA(log, EM_GETFIRSTVISIBLELINE, 0, 0) == 0 && lines < 40) {
    TypeText("abc\n");
    ++lines;
    PumpMessagesFor(5);
  }
  ASSERT_GT(SendMessageA(log, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "typing never scrolled the box";
  const SCROLLBARINFO first = BarInfo(log);
  const int thumbY = (first.xyThumbTop + first.xyThumbBottom) / 2;
  EXPECT_TRUE(WaitFor([&] { return ChannelDistance(column()[static_cast<size_t>(thumbY)], empty[thumbY]) > 6; }))
      << "no thumb drawn after the box scrolled";

  for (int i = 0; i < 12; ++i) TypeText("more\n");
  const SCROLLBARINFO later = BarInfo(log);
  ASSERT_GT(later.xyThumbTop, first.xyThumbTop + 1);
  // Just above the new thumb the old one has gone: track again.
  const int vacated = later.xyThumbTop - 1;
  EXPECT_TRUE(WaitFor([&] {
    return ChannelDistance(column()[static_cast<size_t>(vacated)], empty[static_cast<size_t>(vacated)]) <= 3;
  })) << "the old thumb stayed on the screen";
}

// What a person does with a box must come out the same with and without the skin.
struct InputScript {
  const char* name;
  void (*run)(HWND window);
};

void TypeHello(HWND) { EditSkinTest::TypeText("Hello world 123"); }
void SelectWithShiftArrows(HWND) {
  EditSkinTest::TypeText("abcdef");
  for (int i = 0; i < 3; ++i) EditSkinTest::KeyTap(VK_LEFT, true, false);
}
void ReplaceSelectionByTyping(HWND) {
  EditSkinTest::TypeText("abcdef");
  EditSkinTest::KeyTap(VK_LEFT, true, false);
  EditSkinTest::KeyTap(VK_LEFT, true, false);
  EditSkinTest::TypeText("XY");
}
void PasteOverASelection(HWND window) {
  ASSERT_TRUE(PutOnClipboard("pasted https://example.com/x?y=1", window));
  EditSkinTest::TypeText("one two three");
  EditSkinTest::KeyTap(VK_HOME, true, false);
  EditSkinTest::KeyTap('V', false, true);
}
void LinesAndNavigation(HWND) {
  EditSkinTest::TypeText("first\nsecond line\nthird");
  EditSkinTest::KeyTap(VK_UP, false, false);
  EditSkinTest::KeyTap(VK_END, true, false);
  EditSkinTest::KeyTap(VK_UP, true, false);
  EditSkinTest::KeyTap(VK_BACK, false, false);
}

struct Outcome {
  std::string text;
  DWORD selStart = 0;
  DWORD selEnd = 0;
  POINT caret{};
  int firstLine = 0;
  std::vector<COLORREF> pixels;  // the text area, focus gone
};

class SameAsPlainBoxTest : public EditSkinTest, public ::testing::WithParamInterface<InputScript> {
 protected:
  Outcome Run(bool skinned) {
    HWND top = CreateTopWindow(420, 260);
    SetWindowPos(top, nullptr, skinned ? 40 : 520, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    HWND edit = CreateEdit(top, kCodeBox, 0, 40, 80, 350, 67);
    if (skinned) {
      EXPECT_NE(Skin(top), nullptr);
    }
    Show(top);
    MoveMouseTo(20, 700);
    EXPECT_EQ(EntryOf(edit) != nullptr, skinned);
    SetFocus(edit);
    GetParam().run(top);
    PumpMessagesFor(30);
    Outcome out;
    char buffer[512] = {};
    GetWindowTextA(edit, buffer, sizeof buffer);
    out.text = buffer;
    SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&out.selStart), reinterpret_cast<LPARAM>(&out.selEnd));
    GetCaretPos(&out.caret);
    out.firstLine = static_cast<int>(SendMessageA(edit, EM_GETFIRSTVISIBLELINE, 0, 0));
    SetFocus(top);
    RedrawWindow(edit, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    PumpMessagesFor(30);
    RECT client{};
    GetClientRect(edit, &client);
    POINT origin{0, 0};
    ClientToScreen(edit, &origin);
    out.pixels = CaptureScreen(RECT{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom});
    DestroyWindow(top);
    return out;
  }
};

TEST_P(SameAsPlainBoxTest, TextSelectionCaretAndPictureMatchAPlainBox) {
  const Outcome skinned = Run(true);
  const Outcome plain = Run(false);
  EXPECT_FALSE(plain.text.empty());
  EXPECT_EQ(skinned.text, plain.text);
  EXPECT_EQ(skinned.selStart, plain.selStart);
  EXPECT_EQ(skinned.selEnd, plain.selEnd);
  EXPECT_EQ(skinned.caret.x, plain.caret.x);
  EXPECT_EQ(skinned.caret.y, plain.caret.y);
  EXPECT_EQ(skinned.firstLine, plain.firstLine);
  EXPECT_TRUE(skinned.pixels == plain.pixels) << "the text area is drawn differently";
}

INSTANTIATE_TEST_SUITE_P(Scripts, SameAsPlainBoxTest,
                         ::testing::Values(InputScript{"typing", TypeHello},
                                           InputScript{"shift_arrows", SelectWithShiftArrows},
                                           InputScript{"typing_over_a_selection", ReplaceSelectionByTyping},
                                           InputScript{"ctrl_v_over_a_selection", PasteOverASelection},
                                           InputScript{"lines_and_navigation", LinesAndNavigation}),
                         [](const ::testing::TestParamInfo<InputScript>& info) {
                           return std::string(info.param.name);
                         });

// The program reads the marketing-code box every 100 ms and wipes text it does
// not take: a timer reading and writing the text goes through the skinned box
// while the user pastes. (Which text the program takes is the app tests'
// business; here the timer wipes whatever says "wipe".)
HWND g_codeBox = nullptr;

void CALLBACK ReadAndWipe(HWND, UINT, UINT_PTR, DWORD) {
  char buffer[1024] = {};
  GetWindowTextA(g_codeBox, buffer, sizeof buffer);
  if (std::string(buffer).find("wipe") != std::string::npos) SetWindowTextA(g_codeBox, "");
}

TEST_F(EditSkinTest, APeriodicReadAndWipeWorksThroughTheSkinnedBox) {
  HWND top = CreateTopWindow();
  g_codeBox = CreateEdit(top, kCodeBox, 0, 74, 119, 350, 67);
  RestoreBorderStyle(g_codeBox, kCodeBox);
  ASSERT_NE(Skin(top), nullptr);
  Show(top);
  ASSERT_NE(EntryOf(g_codeBox), nullptr);
  const UINT_PTR timer = SetTimer(top, 7, 100, ReadAndWipe);
  auto text = [] {
    char buffer[1024] = {};
    GetWindowTextA(g_codeBox, buffer, sizeof buffer);
    return std::string(buffer);
  };
  SetFocus(g_codeBox);

  ASSERT_TRUE(PutOnClipboard("please wipe me", top));
  KeyTap('V', false, true);
  ASSERT_EQ("please wipe me", text()) << "the paste reached the box";
  EXPECT_TRUE(WaitFor([&] { return text().empty(); }, 1000)) << text();

  const std::string kept = "https://example.com/kept?id=2206571234";
  ASSERT_TRUE(PutOnClipboard(kept, top));
  KeyTap('V', false, true);
  ASSERT_TRUE(WaitFor([&] { return text() == kept; }, 1000));
  PumpMessagesFor(350);  // several reads: the text must survive them
  EXPECT_EQ(text(), kept);
  // The box keeps its focused frame through all of it.
  RECT rect{};
  GetWindowRect(g_codeBox, &rect);
  const int middle = (rect.bottom - rect.top) / 2;
  EXPECT_LE(ChannelDistance(WaitForPixel(g_codeBox, 0, middle, kFocused, kTolerance), kFocused), kTolerance);
  KillTimer(top, timer);
  g_codeBox = nullptr;
}

// Skinning, painting, hovering, focusing and destroying windows with edit
// boxes leaves GDI objects, memory surfaces and windows where they were.
TEST_F(EditSkinTest, CreateSkinDestroyCyclesLeaveNothingBehind) {
  auto cycle = [this] {
    HWND top = CreateTopWindow();
    CreateEdit(top, kCodeBox, 0, 40, 70, 300, 67, "code");
    HWND log = CreateEdit(top, kLogBox | WS_HSCROLL, WS_EX_CLIENTEDGE, 40, 160, 400, 150, "a\r\nb\r\nc\r\nd\r\ne\r\nf");
    HWND panel = CreatePanel(top, 460, 70, 160, 200);
    CreateEdit(panel, kLogBox, WS_EX_CLIENTEDGE, 5, 5, 150, 100, "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8");
    Skin(top);
    SkinEditBoxes(*SkinnedWindowOf(top), panel);
    Show(top);
    SetFocus(log);
    SendMessageA(log, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("x\r\ny\r\nz\r\nw\r\nv\r\nu\r\nt\r\ns\r\nr\r\nq"));
    PaintEditFrame(log, true, true);
    PaintVScrollOverlay(log, kScrollHotThumb);
    PaintHScrollOverlay(log, kScrollHotFirstArrow);
    PumpMessagesFor(20);
    DestroyWindow(top);
    PumpMessagesFor(10);
  };
  // The first cycle fills the library's caches.
  ExpectNothingLeaks(1, 25, cycle,
                     {GdiObjectsRow(),
                      MemorySurfacesRow(),
                      ThreadWindowsRow(),
                      {"skin records", [] { return static_cast<long long>(SkinnedWindowCount()); }, 0, ""}});
}

}  // namespace
}  // namespace corvelle::test

namespace corvelle::test {
namespace {

// Writes the pixels as a 24-bit BMP file, for a person to look at.
bool SaveBmp(const std::string& path, const std::vector<COLORREF>& pixels, int width, int height) {
  const int stride = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + static_cast<DWORD>(stride * height);
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  FILE* out = fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  fwrite(&file, sizeof file, 1, out);
  fwrite(&info, sizeof info, 1, out);
  std::vector<unsigned char> row(static_cast<size_t>(stride), 0);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const COLORREF p = pixels[static_cast<size_t>(y * width + x)];
      row[static_cast<size_t>(x * 3)] = GetBValue(p);
      row[static_cast<size_t>(x * 3 + 1)] = GetGValue(p);
      row[static_cast<size_t>(x * 3 + 2)] = GetRValue(p);
    }
    fwrite(row.data(), row.size(), 1, out);
  }
  return fclose(out) == 0;
}

// The boxes of the program's pages side by side on one skinned window: a
// marketing-code box, a focused shop-code box, a hovered run log with its
// drawn scroll bar, and a box with both bars. Saved next to the test program
// (in the build tree, whatever the current folder is).
TEST_F(EditSkinTest, PictureOfSkinnedBoxesWithScrollBars) {
  HWND top = CreateTopWindow(kWidth, kHeight);
  std::string log;
  for (int i = 1; i <= 40; ++i) log += "Sun Dec 13 2026 18:" + std::to_string(10 + i) + ":00 GMT===>>>line\r\n";
  HWND code = CreateEdit(top, kCodeBox, 0, 30, 60, 350, 67, "https://taoquan.taobao.com/coupon/unify_apply.htm");
  HWND shop = CreateEdit(top, kCodeBox, 0, 30, 150, 350, 75, "<div style=\"height:0;overflow:hidden;\">");
  HWND runLog = CreateEdit(top, kLogBox, WS_EX_CLIENTEDGE, 30, 250, 580, 200, log.c_str());
  HWND both = CreateEdit(top, kLogBox | WS_HSCROLL | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, 410, 60, 200, 165,
                         (log + std::string(120, 'w')).c_str());
  for (HWND box : {code, shop}) RestoreBorderStyle(box, kCodeBox);
  ASSERT_NE(Skin(top), nullptr);
  Show(top);
  SendMessageA(both, EM_LINESCROLL, 8, 10);
  SetFocus(shop);
  RECT logRect{};
  GetWindowRect(runLog, &logRect);
  MoveMouseTo(logRect.left + 200, logRect.top + 100);
  const COLORREF hover = Blend(kWhite, kTheme, 90);
  EXPECT_LE(ChannelDistance(WaitForPixel(runLog, 0, 100, hover, kTolerance), hover), kTolerance);
  EXPECT_TRUE(IsWindowVisible(EntryOf(runLog)->vScrollOverlay));
  EXPECT_TRUE(IsWindowVisible(EntryOf(both)->hScrollOverlay));
  PumpMessagesFor(100);
  RECT rect{};
  GetWindowRect(top, &rect);
  const std::vector<COLORREF> pixels = CaptureScreen(rect);
  char exe[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameA(nullptr, exe, MAX_PATH);
  std::string folder(exe, length);
  folder.resize(folder.find_last_of('\\') + 1);
  ASSERT_FALSE(folder.empty()) << exe;
  EXPECT_TRUE(SaveBmp(folder + "edit_skin_picture.bmp", pixels, rect.right - rect.left, rect.bottom - rect.top));
}

}  // namespace
}  // namespace corvelle::test
