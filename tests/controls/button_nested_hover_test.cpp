// A styled button under the real mouse pointer, placed as the program places
// its buttons: inside a shape box inside another shape box of a skinned
// window. The hover look must show on the screen from the first mouse move
// until the pointer leaves, also when the system repaints the button in
// between (the page it is on was shown, it took the focus).
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "button_fixture.h"
#include "controls/container_skin.h"

namespace corvelle::test {
namespace {

constexpr COLORREF kShapeBoxColour = 0xFAF4E7;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kButtonWidth = 100;
constexpr int kButtonHeight = 30;

void DispatchFor(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  do {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  } while (GetTickCount() - start < milliseconds);
}

// The button as the screen shows it.
Pixels OnScreen(HWND button) {
  RECT rect{};
  GetWindowRect(button, &rect);
  WindowDcScope screen(nullptr);
  return CaptureDc(screen.Dc(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

// Pixels of the button's lowest rows, where the hover look draws its white
// highlight line, that are clearly lighter than in the resting look.
int HighlightPixels(const Pixels& picture, const Pixels& resting) {
  int count = 0;
  for (int y = picture.height - 6; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const COLORREF now = picture.At(x, y);
      const COLORREF before = resting.At(x, y);
      const int lighter = (GetRValue(now) - GetRValue(before)) + (GetGValue(now) - GetGValue(before)) +
                          (GetBValue(now) - GetBValue(before));
      if (lighter >= 20) ++count;
    }
  }
  return count;
}

bool Highlighted(int pixels) { return pixels >= 20; }
bool Resting(int pixels) { return pixels == 0; }

// Real pointer motion to a point relative to the button, then on by a pixel
// to and fro (a window that has only just been mapped may miss the first
// move); the messages are dispatched until the screen shows what `wanted`
// asks for, or the time is up.
bool MovePointerAndWait(HWND button, int x, int y, const Pixels& resting, bool (*wanted)(int), DWORD timeoutMs = 2000) {
  POINT at{x, y};
  ClientToScreen(button, &at);
  const DWORD start = GetTickCount();
  for (int step = 0;; ++step) {
    SetCursorPos(at.x + (step & 1), at.y);
    DispatchFor(20);
    if (wanted(HighlightPixels(OnScreen(button), resting))) return true;
    if (GetTickCount() - start >= timeoutMs) return false;
  }
}

enum class Repaint { SystemPaint, TakesFocus };

struct NestedCase {
  int depth;  // shape boxes between the window and the button
  Repaint repaint;
};

class NestedButtonHover : public ButtonTest, public ::testing::WithParamInterface<NestedCase> {
 protected:
  void TearDown() override {
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    ButtonTest::TearDown();
  }

  UniqueFont captionFont_{CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                      CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, "宋体")};

  // Host → shape boxes (depth of them) → a styled, framed button.
  HWND BuildNested(int depth) {
    HWND host = CreateHost();
    std::vector<HWND> boxes;
    HWND parent = host;
    for (int level = 0; level < depth; ++level) {
      const int inset = level == 0 ? 20 : 8;
      RECT client{};
      GetClientRect(parent, &client);
      parent = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, inset, inset + (level == 0 ? 30 : 0),
                               client.right - 2 * inset, client.bottom - 2 * inset - (level == 0 ? 30 : 0), parent,
                               nullptr, GetModuleHandleA(nullptr), nullptr);
      boxes.push_back(parent);
    }
    HWND button = CreateButton(parent, "生成店铺代码", BS_PUSHBUTTON, 54, 60, kButtonWidth, kButtonHeight);
    // The program's 12-pixel caption, which leaves the highlight line free.
    SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(captionFont_.get()), FALSE);
    Skin(host);
    for (size_t level = 0; level < boxes.size(); ++level) {
      ContainerOptions options;
      options.colour = kShapeBoxColour;
      if (level > 0) options.rounded = 1;
      SkinShapeBox(boxes[level], options);
    }
    ButtonOptions look;
    look.imageBesideText = true;
    look.framed = true;
    EXPECT_EQ(1, SkinButton(button, look));
    RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    DispatchFor(50);
    return button;
  }
};

TEST_P(NestedButtonHover, HoverLookStaysOnScreenUntilThePointerLeaves) {
  HWND button = BuildNested(GetParam().depth);
  ASSERT_NE(nullptr, FindButtonSkin(button));
  const Pixels resting = OnScreen(button);
  // The resting look stands on the shape box's tint (or the window body).
  ASSERT_GT(ChannelDistance(resting.At(kButtonWidth / 2, kButtonHeight - 3), kWhite), 4);

  ASSERT_TRUE(MovePointerAndWait(button, 50, 15, resting, Highlighted))
      << "no hover look on the first move over the button";

  // The system draws the button again while the pointer rests on it.
  if (GetParam().repaint == Repaint::SystemPaint) {
    Redraw(button);
  } else {
    SetFocus(button);
  }
  DispatchFor(50);
  EXPECT_TRUE(Highlighted(HighlightPixels(OnScreen(button), resting))) << "the repaint dropped the hover look";
  // Further moves over the button keep it.
  EXPECT_TRUE(MovePointerAndWait(button, 52, 16, resting, Highlighted)) << "no hover look after moving on the button";

  // Leaving takes the highlight away.
  EXPECT_TRUE(MovePointerAndWait(button, 50, kButtonHeight + 40, resting, Resting))
      << "the hover look stayed after leaving";
}

INSTANTIATE_TEST_SUITE_P(Depths, NestedButtonHover,
                         ::testing::Values(NestedCase{0, Repaint::SystemPaint}, NestedCase{1, Repaint::SystemPaint},
                                           NestedCase{2, Repaint::SystemPaint}, NestedCase{2, Repaint::TakesFocus}));

}  // namespace
}  // namespace corvelle::test
