// Check boxes and auto radio buttons of a skinned window: which buttons the
// installer takes, what they show state by state (read back from the screen
// against the check-box strip's own pixels), the click animation and bad input.
#include "controls/check_button_skin.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "control_skin_fixture.h"
#include "controls/button_skin.h"
#include "graphics/gdi_handles.h"
#include "graphics/image.h"
#include "graphics/image_strip.h"
#include "graphics/window_properties.h"
#include "skin/control_background.h"
#include "skin/control_dispatch.h"
#include "skin/skin_window_setup.h"
#include "support/gdi_object_probe.h"
#include "support/message_pump.h"
#include "support/leak_check.h"

namespace corvelle::test {
namespace {

constexpr int kW = 140;
constexpr int kH = 20;
constexpr int kCellTop = (kH - 16) / 2;
constexpr int kCellWidth = 21;
constexpr int kBoxColumns = 17;  // the caption starts at x + 17
constexpr COLORREF kTheme = 0xDDCA22;

class CheckButtonSkin : public ControlSkinTest {
 protected:
  void SetUp() override {
    ControlSkinTest::SetUp();
    // The pointer stays off the test windows: a stray mouse move would start a hover.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    family_ = InstalledFamily();
    font_.reset(CreateFontA(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                            CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, family_.c_str()));
  }

  HWND Host() {
    if (host_ == nullptr) host_ = CreateSkinnedWindow();
    return host_;
  }
  // A button in the skinned window, not yet skinned.
  HWND Button(const char* text, DWORD style, int x = 40, int y = 60, int width = kW, int height = kH) {
    HWND button = CreateChild(Host(), "BUTTON", text, style, x, y, width, height);
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
    return button;
  }
  // Runs the check-button installer on the window through the engine's table.
  void Install() {
    ControlInstallerFn install = ControlSkins().installers[static_cast<int>(ControlInstaller::CheckButtons)];
    ASSERT_NE(nullptr, install);
    install(RecordOf(Host()), Host(), 0, 0);
    Show(Host());
  }
  HWND Skinned(const char* text, DWORD style, int y = 60) {
    HWND button = Button(text, style, 40, y);
    Install();
    return button;
  }

  static Pixels Screen(HWND button) {
    WindowDcScope dc(button);
    RECT client{};
    GetClientRect(button, &client);
    return CaptureDc(dc.Dc(), 0, 0, client.right, client.bottom);
  }

  // The strip's cells layered in order over the back buffer behind the box
  // part of the button: what the screen must show there.
  Pixels ExpectedBox(HWND button, std::initializer_list<int> cells) {
    const RECT place = ControlRectInWindow(button);
    Pixels expected = CaptureDc(RecordOf(button).BackBuffer().Dc(), place.left, place.top, kBoxColumns, kH);
    const ImageStrip& strip = *SkinEngine().checkBoxStrip;
    for (const int cell : cells) {
      Bitmap picture;
      EXPECT_TRUE(picture.LoadFromBytes(strip.CellImage(cell)));
      for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < kBoxColumns && x < picture.Width(); ++x) {
          const Argb p = picture.GetPixel(x, y);
          COLORREF& under = expected.pixels[static_cast<size_t>((y + kCellTop) * kBoxColumns + x)];
          under = Blend(under, RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF), static_cast<int>(p >> 24));
        }
      }
    }
    return expected;
  }

  // Pixels of the box part that differ from `expected` by more than the tolerance.
  static int BoxMismatches(const Pixels& screen, const Pixels& expected, int tolerance = 3) {
    int wrong = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kBoxColumns; ++x) {
        if (ChannelDistance(screen.At(x, y), expected.At(x, y)) > tolerance) ++wrong;
      }
    }
    return wrong;
  }

  static void SendMouse(HWND button, UINT message, int x = 8, int y = 10) {
    const WPARAM keys = message == WM_LBUTTONDOWN || message == WM_MOUSEMOVE ? MK_LBUTTON : 0;
    SendMessageA(button, message, message == WM_MOUSEMOVE ? 0 : keys, MAKELPARAM(x, y));
  }

  std::string family_;
  UniqueFont font_;
  HWND host_ = nullptr;
};

bool SamePixels(const Pixels& a, const Pixels& b) { return a.width == b.width && a.pixels == b.pixels; }

// ---------------------------------------------------------------- installer

struct TakeCase {
  const char* name;
  DWORD style;
  int kind;  // 0: left alone
};

TEST_F(CheckButtonSkin, InstallerTakesCheckBoxesAndAutoRadioButtonsOnly) {
  const TakeCase cases[] = {
      {"check box", BS_CHECKBOX, kButtonCheckBox},
      {"auto check box", BS_AUTOCHECKBOX, kButtonCheckBox},
      {"auto radio button", BS_AUTORADIOBUTTON, kButtonRadio},
      {"radio button", BS_RADIOBUTTON, 0},
      {"push button", BS_PUSHBUTTON, 0},
      {"default push button", BS_DEFPUSHBUTTON, 0},
      {"group box", BS_GROUPBOX, 0},
      {"three-state box", BS_AUTO3STATE, 0},
      {"owner-drawn", BS_OWNERDRAW, 0},
  };
  std::vector<HWND> buttons;
  int y = 10;
  for (const TakeCase& c : cases) {
    buttons.push_back(Button(c.name, c.style, 10, y));
    y += 24;
  }
  SendMessageA(buttons[1], BM_SETCHECK, BST_CHECKED, 0);
  Install();

  SkinnedWindow& record = RecordOf(Host());
  for (size_t i = 0; i < buttons.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    HWND b = buttons[i];
    const ButtonSkin* entry = FindButtonSkin(b);
    if (cases[i].kind == 0) {
      EXPECT_EQ(nullptr, entry);
      EXPECT_EQ(0, record.Buttons().Find(b));
      EXPECT_EQ(0, ReadProp(b, prop::kCheckAnimation));
      EXPECT_NE(reinterpret_cast<LONG_PTR>(&ButtonWndProc), GetWindowLongPtrA(b, GWLP_WNDPROC));
      continue;
    }
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(cases[i].kind, entry->Kind());
    EXPECT_EQ(cases[i].name, entry->Text());
    EXPECT_EQ(Host(), entry->Parent());
    EXPECT_EQ(-1, entry->GlowColour());
    EXPECT_EQ(i == 1, entry->Checked());
    EXPECT_EQ(ReadControlFont(b).family, entry->FontFamily());
    EXPECT_EQ(record.Buttons().Find(b), ReadProp(b, prop::kListId));
    EXPECT_EQ(RecordOf(Host()).Number(), ReadProp(b, prop::kOwnerId));
    EXPECT_EQ(entry, ControlEntryOf(b));
    EXPECT_EQ(0x606060, ReadProp(b, prop::kDisabledTextColour));
    EXPECT_EQ(cases[i].kind == kButtonCheckBox ? 1 : 0, ReadProp(b, prop::kCheckAnimation));
    EXPECT_EQ(reinterpret_cast<LONG_PTR>(&ButtonWndProc), GetWindowLongPtrA(b, GWLP_WNDPROC));
    EXPECT_NE(nullptr, GetPropA(b, prop::kOldProc));
    // The style stays the button's own.
    EXPECT_EQ(cases[i].style, static_cast<DWORD>(GetWindowLongPtrA(b, GWL_STYLE) & BS_TYPEMASK));
  }
}

TEST_F(CheckButtonSkin, ASecondInstallOnTheSameParentAddsNothingAndKeepsTheButtonWorking) {
  HWND box = Button("勾选", BS_AUTOCHECKBOX);
  Install();
  const int entries = RecordOf(Host()).Buttons().Count();
  const LONG_PTR index = ReadProp(box, prop::kListId);
  Install();
  EXPECT_EQ(entries, RecordOf(Host()).Buttons().Count());
  EXPECT_EQ(index, ReadProp(box, prop::kListId));
  // Still the system's check box behind the skin: a click toggles it.
  SendMouse(box, WM_LBUTTONDOWN);
  SendMouse(box, WM_LBUTTONUP);
  EXPECT_EQ(BST_CHECKED, SendMessageA(box, BM_GETCHECK, 0, 0));
}

TEST_F(CheckButtonSkin, SkinningAWindowHandsCheckBoxesToThisSkinAndPushButtonsToTheirs) {
  HWND window = CreatePlainWindow();
  HWND push = CreateChild(window, "BUTTON", "按钮", BS_PUSHBUTTON, 10, 10, 80, 24);
  HWND box = CreateChild(window, "BUTTON", "勾选", BS_AUTOCHECKBOX, 10, 40, 80, 20);
  HWND radio = CreateChild(window, "BUTTON", "单选", BS_AUTORADIOBUTTON, 10, 64, 80, 20);
  HWND group = CreateChild(window, "BUTTON", "分组", BS_GROUPBOX, 100, 10, 120, 80);
  SkinWindow(window, SkinWindowOptions{});
  ASSERT_NE(nullptr, FindButtonSkin(push));
  ASSERT_NE(nullptr, FindButtonSkin(box));
  ASSERT_NE(nullptr, FindButtonSkin(radio));
  EXPECT_EQ(kButtonPlain, FindButtonSkin(push)->Kind());
  EXPECT_EQ(kButtonCheckBox, FindButtonSkin(box)->Kind());
  EXPECT_EQ(kButtonRadio, FindButtonSkin(radio)->Kind());
  EXPECT_EQ(nullptr, FindButtonSkin(group));
  EXPECT_EQ(3, RecordOf(window).Buttons().Count());
}

// ---------------------------------------------------------------- check box look

TEST_F(CheckButtonSkin, AnUncheckedBoxShowsTheGreyBoxTheBlueGreyOneUnderTheMouseAndLeavingRestoresIt) {
  HWND box = Skinned("", BS_AUTOCHECKBOX);
  EXPECT_EQ(0, BoxMismatches(Screen(box), ExpectedBox(box, {5}))) << "normal";
  SendMouse(box, WM_MOUSEMOVE);
  EXPECT_EQ(0, BoxMismatches(Screen(box), ExpectedBox(box, {2}))) << "hovered";
  SendMessageA(box, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(0, BoxMismatches(Screen(box), ExpectedBox(box, {5}))) << "left";
}

TEST_F(CheckButtonSkin, ACheckedBoxShowsTheMarkOverTheBoxInEveryHoverState) {
  HWND box = Skinned("", BS_AUTOCHECKBOX);
  SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
  // Repainted at once, without waiting for WM_PAINT.
  EXPECT_EQ(0, BoxMismatches(Screen(box), ExpectedBox(box, {5, 3}))) << "checked";
  SendMouse(box, WM_MOUSEMOVE);
  EXPECT_EQ(0, BoxMismatches(Screen(box), ExpectedBox(box, {2, 3}))) << "hovered";
  SendMessageA(box, WM_MOUSELEAVE, 0, 0);
  Flush(box);
  EXPECT_EQ(0, BoxMismatches(Screen(box), ExpectedBox(box, {5, 3}))) << "after a system repaint";
  // What is shown is what the window's composition image holds.
  EXPECT_EQ(Screen(box).At(6, 10), CompositionAt(box, 6, 10));
}

TEST_F(CheckButtonSkin, AnimationFramesAreTheStripCellsTheShrunkenOneCentred) {
  HWND box = Skinned("", BS_AUTOCHECKBOX);
  const Pixels empty = ExpectedBox(box, {5});
  PaintCheckBox(box, 0, true, 0);
  EXPECT_EQ(0, BoxMismatches(Screen(box), empty)) << "frame 0";
  PaintCheckBox(box, 0, true, 1);
  EXPECT_EQ(0, BoxMismatches(Screen(box), ExpectedBox(box, {5, 1}))) << "frame 1";
  PaintCheckBox(box, 0, true, 3);
  EXPECT_EQ(0, BoxMismatches(Screen(box), ExpectedBox(box, {5, 3}))) << "frame 3";

  // Frame 4 is shrunk about the cell's centre: 50 % while the box is
  // unchecked, 60 % while it is checked. Its mark stays inside the part of
  // the box the full cell's mark covers, and grows with the share.
  auto markPixels = [&](const Pixels& screen) {
    int count = 0;
    int left = kCellWidth, right = -1;
    // Within the box (the window's body behind it is green as well).
    for (int y = kCellTop + 2; y < kCellTop + 16; ++y) {
      for (int x = 2; x < 16; ++x) {
        const COLORREF p = screen.At(x, y);
        if (GetGValue(p) > GetRValue(p) + 40 && GetGValue(p) > GetBValue(p) + 40) {
          ++count;
          left = std::min(left, x);
          right = std::max(right, x);
        }
      }
    }
    return std::tuple<int, int, int>(count, left, right);
  };
  PaintCheckBox(box, 0, true, 4);
  const auto [halfCount, halfLeft, halfRight] = markPixels(Screen(box));
  SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
  PaintCheckBox(box, 0, true, 4);
  const auto [shareCount, shareLeft, shareRight] = markPixels(Screen(box));
  PaintCheckBox(box, 0, true, 3);
  const auto [fullCount, fullLeft, fullRight] = markPixels(Screen(box));
  EXPECT_GT(halfCount, 0);
  EXPECT_LT(halfCount, shareCount);
  EXPECT_LT(shareCount, fullCount);
  EXPECT_GT(halfLeft, fullLeft);
  EXPECT_LT(halfRight, fullRight);
  EXPECT_GE(shareLeft, fullLeft);
  EXPECT_LE(shareRight, fullRight);
}

// ---------------------------------------------------------------- click animation

// Watches the button's picture from a second thread while the window thread
// is busy: each distinct picture with the time it first showed.
class PictureRecorder {
 public:
  explicit PictureRecorder(HWND button) : button_(button), thread_([this] { Run(); }) {}
  ~PictureRecorder() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  struct Shot {
    double ms;          // when the recorder first saw the picture
    double previousMs;  // its look before: the picture came at some moment in between
    Pixels picture;
  };
  // Read only once stopped.
  const std::vector<Shot>& Shots() const { return shots_; }
  int Looks() const { return looks_; }

 private:
  void Run() {
    LARGE_INTEGER frequency{}, start{}, now{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    double previous = 0;
    while (!stop_) {
      Pixels picture;
      {
        WindowDcScope dc(button_);
        picture = CaptureDc(dc.Dc(), 0, 0, kBoxColumns, kH);
      }
      QueryPerformanceCounter(&now);
      const double ms = (now.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart;
      ++looks_;
      if (shots_.empty() || !SamePixels(shots_.back().picture, picture)) shots_.push_back({ms, previous, picture});
      previous = ms;
      Sleep(1);
    }
  }
  HWND button_;
  std::atomic<bool> stop_{false};
  std::atomic<int> looks_{0};
  std::vector<Shot> shots_;
  std::thread thread_;
};

struct ClickCase {
  const char* name;
  bool startChecked;
  int frames[4];     // in the order they show
  double pauses[3];  // after the first three frames, ms
  double total;
};

// The animation is named by the state the box is going to get.
const ClickCase kClicks[] = {
    {"becoming checked", false, {1, 3, 4, 0}, {50, 45, 30}, 125},
    {"becoming unchecked", true, {4, 3, 1, 3}, {50, 45, 40}, 135},
};

TEST_F(CheckButtonSkin, AClickPlaysTheFramesWithTheirPausesTowardsTheNewStateThenShowsIt) {
  for (const ClickCase& c : kClicks) {
    SCOPED_TRACE(c.name);
    HWND box = Button("", BS_AUTOCHECKBOX, 40, c.startChecked ? 100 : 60);
    Install();
    // The pictures of the frames, as drawn in the state the click leads to.
    SendMessageA(box, BM_SETCHECK, c.startChecked ? BST_UNCHECKED : BST_CHECKED, 0);
    Pixels frames[kCheckFrameCount];
    for (int f : {0, 1, 3, 4}) {
      PaintCheckBox(box, 0, true, f);
      frames[f] = CaptureDc(WindowDcScope(box).Dc(), 0, 0, kBoxColumns, kH);
    }
    RepaintCheckButton(box, 0);
    const Pixels finalLook = Screen(box);
    SendMessageA(box, BM_SETCHECK, c.startChecked ? BST_CHECKED : BST_UNCHECKED, 0);

    PictureRecorder recorder(box);
    SendMouse(box, WM_LBUTTONDOWN);
    LARGE_INTEGER frequency{}, start{}, end{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    SendMouse(box, WM_LBUTTONUP);
    QueryPerformanceCounter(&end);
    // Let the recorder look again at the final picture before stopping it.
    const int looks = recorder.Looks();
    WaitFor([&] { return recorder.Looks() >= looks + 2; });
    recorder.Stop();
    const double elapsed = (end.QuadPart - start.QuadPart) * 1000.0 / frequency.QuadPart;

    EXPECT_EQ(c.startChecked ? BST_UNCHECKED : BST_CHECKED, SendMessageA(box, BM_GETCHECK, 0, 0));
    EXPECT_GE(elapsed, c.total - 2);
    EXPECT_EQ(0, BoxMismatches(Screen(box), finalLook)) << "final look";

    // Find the frames among the recorded pictures, in order. Each came after
    // the recorder's look before it saw it, and at the latest when it saw it.
    const auto& shots = recorder.Shots();
    size_t at = 0;
    double cameAfter[4] = {-1, -1, -1, -1};
    double seenAt[4] = {-1, -1, -1, -1};
    for (int i = 0; i < 3; ++i) {
      const Pixels& frame = frames[c.frames[i]];
      while (at < shots.size() && !SamePixels(shots[at].picture, frame)) ++at;
      ASSERT_LT(at, shots.size()) << "frame " << c.frames[i] << " (step " << i + 1 << ") never showed";
      cameAfter[i] = shots[at].previousMs;
      seenAt[i] = shots[at].ms;
      ++at;
    }
    // The last frame shows only for the moment before the final repaint;
    // the next picture after the third frame ends its pause.
    ASSERT_LT(at, shots.size());
    seenAt[3] = shots[at].ms;
    for (int i = 0; i < 3; ++i) {
      // The longest the pause can have been: a recorder that was not running
      // for a while (descheduled) only makes this longer, never shorter.
      EXPECT_GE(seenAt[i + 1] - cameAfter[i], c.pauses[i] - 1) << "pause " << i + 1;
    }
  }
}

// Whether any recorded picture shows the big mark of the animation's frame 1.
bool BigMarkShowed(const PictureRecorder& recorder, const Pixels& bigMark) {
  for (const PictureRecorder::Shot& shot : recorder.Shots()) {
    if (SamePixels(shot.picture, bigMark)) return true;
  }
  return false;
}

struct QuietClick {
  const char* name;
  bool animationMark;  // "Xzk_dhxg" stays on the box
  int releaseX;        // where the mouse button comes up
  int expectedCheck;
};

TEST_F(CheckButtonSkin, NoAnimationPlaysWhenTheClickChangesNothingOrTheBoxIsNotMarkedForIt) {
  const QuietClick cases[] = {
      {"released outside the box", true, kW + 30, BST_UNCHECKED},
      {"box without the animation mark", false, 8, BST_CHECKED},
  };
  int y = 40;
  for (const QuietClick& c : cases) {
    SCOPED_TRACE(c.name);
    HWND box = Button("", BS_AUTOCHECKBOX, 40, y);
    y += 40;
    Install();
    if (!c.animationMark) RemoveWindowProperty(box, prop::kCheckAnimation);
    PaintCheckBox(box, 0, true, 1);
    const Pixels bigMark = CaptureDc(WindowDcScope(box).Dc(), 0, 0, kBoxColumns, kH);
    RepaintCheckButton(box, 0);

    PictureRecorder recorder(box);
    SendMouse(box, WM_LBUTTONDOWN);
    SendMouse(box, WM_LBUTTONUP, c.releaseX, 10);
    // The pictures for the next 150 ms: longer than any animation takes.
    PumpMessagesFor(150);
    recorder.Stop();
    EXPECT_FALSE(BigMarkShowed(recorder, bigMark));
    EXPECT_EQ(c.expectedCheck, SendMessageA(box, BM_GETCHECK, 0, 0));
    const Pixels expected = c.expectedCheck == BST_CHECKED ? ExpectedBox(box, {5, 3}) : ExpectedBox(box, {5});
    EXPECT_EQ(0, BoxMismatches(Screen(box), expected));
  }
}

struct KeyCase {
  const char* name;
  DWORD style;
};

TEST_F(CheckButtonSkin, TheSpaceKeyTogglesAndTheNewStateShowsAtOnce) {
  HWND box = Skinned("", BS_AUTOCHECKBOX, 60);
  HWND radio = Button("", BS_AUTORADIOBUTTON, 40, 100);
  Install();
  SetFocus(box);
  auto press = [](HWND b) {
    SendMessageA(b, WM_KEYDOWN, VK_SPACE, 0x00390001);
    SendMessageA(b, WM_KEYUP, VK_SPACE, 0xC0390001);
  };
  press(box);
  EXPECT_EQ(BST_CHECKED, SendMessageA(box, BM_GETCHECK, 0, 0));
  EXPECT_EQ(0, BoxMismatches(Screen(box), ExpectedBox(box, {5, 3}))) << "checked by key";
  press(box);
  EXPECT_EQ(BST_UNCHECKED, SendMessageA(box, BM_GETCHECK, 0, 0));
  EXPECT_EQ(0, BoxMismatches(Screen(box), ExpectedBox(box, {5}))) << "unchecked by key";

  const Pixels unchecked = Screen(radio);
  SetFocus(radio);
  press(radio);
  EXPECT_EQ(BST_CHECKED, SendMessageA(radio, BM_GETCHECK, 0, 0));
  EXPECT_FALSE(SamePixels(unchecked, Screen(radio))) << "the dot shows";
}

// ---------------------------------------------------------------- radio button

// Pixels of the mark's circle area near the theme colour.
int ThemePixels(const Pixels& screen) {
  int count = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < 16; ++x) {
      if (ChannelDistance(screen.At(x, y), kTheme) <= 70) ++count;
    }
  }
  return count;
}

TEST_F(CheckButtonSkin, ARadioButtonShowsTheThemeDotOnlyWhileChecked) {
  HWND radio = Skinned("", BS_AUTORADIOBUTTON);
  const int t = (kH - 12) / 2;
  const Pixels unchecked = Screen(radio);
  EXPECT_EQ(0, ThemePixels(unchecked));
  // A white circle over the backdrop, outlined dark.
  EXPECT_LE(ChannelDistance(unchecked.At(5, t + 3), 0xFFFFFF), 80);
  EXPECT_LT(unchecked.At(2, t + 6) & 0xFF, BackdropAt(radio, 2, t + 6) & 0xFF);

  // Pressing changes nothing until the state changes.
  SendMouse(radio, WM_LBUTTONDOWN);
  EXPECT_TRUE(SamePixels(unchecked, Screen(radio)));
  SendMouse(radio, WM_LBUTTONUP);
  ASSERT_EQ(BST_CHECKED, SendMessageA(radio, BM_GETCHECK, 0, 0));
  const Pixels checked = Screen(radio);
  EXPECT_GT(ThemePixels(checked), 6);
  // Only the dot changed: the corners of the circle area did not.
  EXPECT_EQ(unchecked.At(0, 0), checked.At(0, 0));

  SendMessageA(radio, BM_SETCHECK, BST_UNCHECKED, 0);
  EXPECT_EQ(0, ThemePixels(Screen(radio)));
}

TEST_F(CheckButtonSkin, HoverGivesARadioButtonAHaloAroundTheCircleOnly) {
  HWND radio = Skinned("", BS_AUTORADIOBUTTON);
  const int t = (kH - 12) / 2;
  const Pixels normal = Screen(radio);
  SendMouse(radio, WM_MOUSEMOVE);
  const Pixels hovered = Screen(radio);
  // Inside the circle nothing changes; in the ring just outside it, the halo shows.
  EXPECT_EQ(normal.At(8, t + 6), hovered.At(8, t + 6));
  EXPECT_EQ(normal.At(5, t + 4), hovered.At(5, t + 4));
  int ringChanged = 0;
  for (const POINT p : {POINT{0, t + 6}, POINT{15, t + 6}, POINT{8, t - 2}, POINT{8, t + 13}}) {
    if (ChannelDistance(normal.At(p.x, p.y), hovered.At(p.x, p.y)) > 8) ++ringChanged;
  }
  EXPECT_GE(ringChanged, 3);
  SendMessageA(radio, WM_MOUSELEAVE, 0, 0);
  EXPECT_TRUE(SamePixels(normal, Screen(radio)));
}

// ---------------------------------------------------------------- shared

struct LookCase {
  const char* name;
  DWORD style;
  bool checked;
};

TEST_F(CheckButtonSkin, DisabledButtonsLookLikeEnabledOnes) {
  const LookCase cases[] = {
      {"check box", BS_AUTOCHECKBOX, false},
      {"checked box", BS_AUTOCHECKBOX, true},
      {"radio button", BS_AUTORADIOBUTTON, false},
      {"checked radio button", BS_AUTORADIOBUTTON, true},
  };
  int y = 20;
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND b = Button("选项 Ab", c.style, 40, y);
    y += 30;
    Install();
    if (c.checked) SendMessageA(b, BM_SETCHECK, BST_CHECKED, 0);
    Flush(b);
    const Pixels enabled = Screen(b);
    EnableWindow(b, FALSE);
    Flush(b);
    EXPECT_TRUE(SamePixels(enabled, Screen(b)));
  }
}

struct SystemChange {
  const char* name;
  void (*apply)(HWND button);
};

void Disable(HWND b) { EnableWindow(b, FALSE); }
void Focus(HWND b) { SetFocus(b); }
void Unfocus(HWND b) {
  SetFocus(b);
  SetFocus(GetParent(b));
}
void Retitle(HWND b) { SetWindowTextA(b, "新的"); }
void Push(HWND b) { SendMessageA(b, BM_SETSTATE, TRUE, 0); }

// What the system does to a button on its own never brings its own look back.
TEST_F(CheckButtonSkin, SystemStateChangesKeepTheSkinnedBox) {
  const SystemChange changes[] = {
      {"disabled", &Disable},    {"focused", &Focus}, {"focus lost", &Unfocus},
      {"new caption", &Retitle}, {"pushed", &Push},
  };
  int y = 20;
  for (const SystemChange& change : changes) {
    SCOPED_TRACE(change.name);
    HWND box = Button("选项", BS_AUTOCHECKBOX, 40, y);
    y += 30;
    Install();
    SendMessageA(box, BM_SETCHECK, BST_CHECKED, 0);
    change.apply(box);
    Flush(box);
    EXPECT_EQ(0, BoxMismatches(Screen(box), ExpectedBox(box, {5, 3})));
  }
}

// Columns and rows holding near-black (caption) pixels right of the box.
RECT CaptionInk(const Pixels& screen) {
  RECT ink{screen.width, screen.height, -1, -1};
  for (int y = 0; y < screen.height; ++y) {
    for (int x = kBoxColumns; x < screen.width; ++x) {
      if (ChannelDistance(screen.At(x, y), 0x000000) <= 90) {
        ink.left = std::min<LONG>(ink.left, x);
        ink.top = std::min<LONG>(ink.top, y);
        ink.right = std::max<LONG>(ink.right, x);
        ink.bottom = std::max<LONG>(ink.bottom, y);
      }
    }
  }
  return ink;
}

TEST_F(CheckButtonSkin, AGlowingCaptionIsDrawnInTheSamePlaceAsThePlainOne) {
  // scripts/setup installs the fonts (and the Wine prefix's font replacements).
  ASSERT_FALSE(family_.empty()) << "no caption font installed (Tahoma, 宋体, SimSun or Arial)";
  const LookCase cases[] = {{"check box", BS_AUTOCHECKBOX, false}, {"radio button", BS_AUTORADIOBUTTON, false}};
  for (const LookCase& c : cases) {
    SCOPED_TRACE(c.name);
    HWND b = Button("Ab", c.style, 40, c.style == BS_AUTOCHECKBOX ? 60 : 120);
    Install();
    const Pixels plain = Screen(b);
    const RECT plainInk = CaptionInk(plain);
    ASSERT_GE(plainInk.right, plainInk.left) << "the caption shows";
    EXPECT_GE(plainInk.left, c.style == BS_AUTOCHECKBOX ? 17 : 15);

    constexpr COLORREF kGlow = 0x00FFFF;  // yellow
    FindButtonSkin(b)->SetGlowColour(static_cast<Colour>(kGlow));
    RepaintCheckButton(b, 0);
    const Pixels glowing = Screen(b);
    const RECT glowInk = CaptionInk(glowing);
    EXPECT_LE(std::abs(glowInk.left - plainInk.left), 1);
    EXPECT_LE(std::abs(glowInk.top - plainInk.top), 1);
    EXPECT_LE(std::abs(glowInk.right - plainInk.right), 1);
    EXPECT_LE(std::abs(glowInk.bottom - plainInk.bottom), 1);
    // The halo: yellowish pixels around the caption that the plain one lacks.
    int halo = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = kBoxColumns; x < kW; ++x) {
        const COLORREF p = glowing.At(x, y);
        if (GetBValue(p) + 60 < GetRValue(p) && GetBValue(p) + 60 < GetGValue(p) &&
            ChannelDistance(p, plain.At(x, y)) > 20) {
          ++halo;
        }
      }
    }
    EXPECT_GT(halo, 0);
  }
}

TEST_F(CheckButtonSkin, BadWindowsAndStaleIndexesAreSafe) {
  HWND box = Skinned("", BS_AUTOCHECKBOX, 60);
  HWND plain = CreateChild(Host(), "BUTTON", "", BS_AUTOCHECKBOX, 40, 200, kW, kH);  // never skinned
  const Pixels before = Screen(box);
  for (HWND w : {static_cast<HWND>(nullptr), plain, reinterpret_cast<HWND>(static_cast<LONG_PTR>(0x7654))}) {
    PaintCheckBox(w, kButtonHover, false, 0);
    PaintCheckBox(w, 0, true, 1);
    PaintRadioButton(w, kButtonHover);
    RepaintCheckButton(w, 0);
  }
  for (int frame : {-1, 5, 99}) PaintCheckBox(box, kButtonHover, true, frame);
  EXPECT_TRUE(SamePixels(before, Screen(box)));
  // An installer given no parent takes nothing.
  HWND loose = Button("", BS_AUTOCHECKBOX, 40, 240);
  SkinCheckButtons(RecordOf(Host()), nullptr);
  EXPECT_EQ(nullptr, FindButtonSkin(loose));
  EXPECT_EQ(0, ReadProp(loose, prop::kCheckAnimation));

  // A button that no longer leads to its entry behaves as the system's own:
  // a click ticks it and the next one takes the tick back.
  UnlinkControlEntry(box);
  ASSERT_EQ(BST_UNCHECKED, SendMessageA(box, BM_GETCHECK, 0, 0));
  for (const LRESULT afterClick : {BST_CHECKED, BST_UNCHECKED}) {
    SendMouse(box, WM_MOUSEMOVE);
    SendMouse(box, WM_LBUTTONDOWN);
    SendMouse(box, WM_LBUTTONUP);
    EXPECT_EQ(afterClick, SendMessageA(box, BM_GETCHECK, 0, 0));
  }
  InvalidateRect(box, nullptr, TRUE);
  Flush(box);

  // A destroyed box: its handle draws nothing.
  HWND gone = Skinned("", BS_AUTORADIOBUTTON, 120);
  DestroyWindow(gone);
  PaintRadioButton(gone, kButtonHover);
  PaintCheckBox(gone, 0, true, 3);
  RepaintButton(gone, 0, true);
}

TEST_F(CheckButtonSkin, RepaintsReleaseEverythingTheyMake) {
  HWND box = Skinned("选项", BS_AUTOCHECKBOX, 60);
  HWND radio = Button("单选", BS_AUTORADIOBUTTON, 40, 100);
  Install();
  int i = 0;
  ExpectNothingLeaks(kCheckFrameCount, 40,
                     [&] {
                       PaintCheckBox(box, i % 2 == 0 ? static_cast<UINT>(kButtonHover) : 0u, i % 3 == 0,
                                     i % kCheckFrameCount);
                       PaintRadioButton(radio, i % 2 == 0 ? static_cast<UINT>(kButtonHover) : 0u);
                       ++i;
                     },
                     {GdiObjectsRow()});
}

}  // namespace
}  // namespace corvelle::test
