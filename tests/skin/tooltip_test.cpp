// The tooltip wrapper against a real tooltip window.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>

#include "graphics/gdi_handles.h"
#include "skin/tooltip.h"

namespace corvelle {
namespace {

// The popup is created without WS_VISIBLE and has no frame, so it stays hidden and its client area
// is exactly width by height: MakeOwner(140, 60) gives the client rectangle 0, 0, 140, 60.
UniqueWindow MakeOwner(int width, int height) {
  return UniqueWindow(CreateWindowExA(0, "STATIC", "", WS_POPUP, 30, 30, width, height, nullptr, nullptr,
                                      GetModuleHandleA(nullptr), nullptr));
}

// The tool (owner, id) as the tooltip window holds it; false when unknown.
bool ReadTool(const Tooltip& tip, UINT_PTR id, TOOLINFOA* info, char* text = nullptr) {
  *info = TOOLINFOA{};
  // The shorter V1 size leaves out the later fields of the structure; a tooltip control older than
  // version 6 refuses the message when cbSize is larger.
  info->cbSize = TTTOOLINFOA_V1_SIZE;
  info->hwnd = tip.Owner();
  info->uId = id;
  // With a null text the control fills in only the other fields. TTM_GETTOOLINFOA carries no
  // buffer length, so a caller that passes one must make it big enough.
  info->lpszText = text;
  return SendMessageA(tip.GetWindow(), TTM_GETTOOLINFOA, 0, reinterpret_cast<LPARAM>(info)) != 0;
}

// Finds the tool by the same pair of owner and id as ReadTool. The zeroed buffer makes an unknown
// tool read as an empty string, and wParam limits the copy to 256 bytes with the terminator.
std::string ToolText(const Tooltip& tip, UINT_PTR id) {
  char buffer[256] = {};
  TOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V1_SIZE;
  info.hwnd = tip.Owner();
  info.uId = id;
  info.lpszText = buffer;
  SendMessageA(tip.GetWindow(), TTM_GETTEXTA, sizeof(buffer), reinterpret_cast<LPARAM>(&info));
  return buffer;
}

TEST(Tooltip, CreateMakesATopMostAlwaysShownTipThatWrapsAt600) {
  UniqueWindow owner = MakeOwner(100, 50);
  for (bool balloon : {false, true}) {
    Tooltip tip;
    HWND window = tip.Create(owner.get(), balloon);
    ASSERT_NE(nullptr, window);
    EXPECT_EQ(window, tip.GetWindow());
    EXPECT_EQ(owner.get(), tip.Owner());
    char className[64] = {};
    GetClassNameA(window, className, sizeof(className));
    EXPECT_STREQ("tooltips_class32", className);
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    EXPECT_NE(0, style & TTS_ALWAYSTIP);
    EXPECT_EQ(balloon, (style & TTS_BALLOON) != 0);
    EXPECT_NE(0, GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_EQ(600, SendMessageA(window, TTM_GETMAXTIPWIDTH, 0, 0));
  }
}

TEST(Tooltip, AddToolWithoutRectangleCoversTheOwnersClientAreaAtThatTime) {
  UniqueWindow owner = MakeOwner(140, 60);
  Tooltip tip;
  tip.Create(owner.get(), false);
  tip.AddTool("whole owner", 7);
  EXPECT_EQ(1, tip.ToolCount());
  TOOLINFOA info;
  ASSERT_TRUE(ReadTool(tip, 7, &info));
  // Taken before the resize and kept, so the second comparison still expects 140 by 60 although
  // the owner has grown to 300 by 200.
  RECT client{};
  GetClientRect(owner.get(), &client);
  EXPECT_TRUE(EqualRect(&client, &info.rect));
  // With TTF_SUBCLASS the control watches the owner's mouse messages itself; without it the owner
  // would have to pass them on with TTM_RELAYEVENT.
  EXPECT_EQ(static_cast<UINT>(TTF_SUBCLASS), info.uFlags & TTF_SUBCLASS);
  EXPECT_EQ("whole owner", ToolText(tip, 7));
  // A later resize does not move the tool; SetToolRect does.
  SetWindowPos(owner.get(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(ReadTool(tip, 7, &info));
  EXPECT_TRUE(EqualRect(&client, &info.rect));
  const RECT moved{10, 10, 250, 150};
  tip.SetToolRect(7, moved);
  ASSERT_TRUE(ReadTool(tip, 7, &info));
  EXPECT_TRUE(EqualRect(&moved, &info.rect));
}

TEST(Tooltip, ToolsWithRectanglesTextsAndDeletion) {
  UniqueWindow owner = MakeOwner(200, 100);
  Tooltip tip;
  tip.Create(owner.get(), false);
  const RECT left{0, 0, 50, 50}, right{100, 0, 150, 50};
  tip.AddTool(left, true, "left", 1);
  tip.AddTool(right, true, "right", 2);
  tip.AddToolWithCallback(RECT{}, false, 3);
  EXPECT_EQ(3, tip.ToolCount());
  TOOLINFOA info;
  ASSERT_TRUE(ReadTool(tip, 2, &info));
  EXPECT_TRUE(EqualRect(&right, &info.rect));
  tip.UpdateText(1, "changed");
  EXPECT_EQ("changed", ToolText(tip, 1));
  tip.DeleteTool(1);
  EXPECT_EQ(2, tip.ToolCount());
  EXPECT_FALSE(ReadTool(tip, 1, &info));
  tip.DeleteTool(42);  // unknown: nothing happens
  EXPECT_EQ(2, tip.ToolCount());
}

TEST(Tooltip, ColoursAndWidthReachTheTipWindow) {
  UniqueWindow owner = MakeOwner(50, 50);
  Tooltip tip;
  tip.Create(owner.get(), false);
  // The three channels differ, so a swap of red and blue would show.
  tip.SetBackColour(RGB(1, 2, 3));
  tip.SetTextColour(RGB(200, 100, 50));
  tip.SetMaxWidth(250);
  EXPECT_EQ(RGB(1, 2, 3), static_cast<COLORREF>(SendMessageA(tip.GetWindow(), TTM_GETTIPBKCOLOR, 0, 0)));
  EXPECT_EQ(RGB(200, 100, 50), static_cast<COLORREF>(SendMessageA(tip.GetWindow(), TTM_GETTIPTEXTCOLOR, 0, 0)));
  EXPECT_EQ(250, SendMessageA(tip.GetWindow(), TTM_GETMAXTIPWIDTH, 0, 0));
}

// Height of the tip window showing `text` as a tracked tool at a fixed place.
int ShownTipHeight(const Tooltip& tip, const std::string& text, int* width) {
  TOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V1_SIZE;
  // A tracked tool is shown by message instead of by hovering, and TTF_ABSOLUTE places it at
  // exactly the given screen position.
  info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  info.hwnd = tip.Owner();
  info.uId = 99;
  info.lpszText = const_cast<char*>(text.c_str());
  SendMessageA(tip.GetWindow(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  SendMessageA(tip.GetWindow(), TTM_TRACKPOSITION, 0, MAKELPARAM(40, 40));
  SendMessageA(tip.GetWindow(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
  RECT shown{};
  // Measured while the tip is active, as the control sizes its window to the text on activation.
  GetWindowRect(tip.GetWindow(), &shown);
  SendMessageA(tip.GetWindow(), TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&info));
  // Removing the tool frees id 99 for the next call, which adds it again with another text.
  SendMessageA(tip.GetWindow(), TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  *width = shown.right - shown.left;
  return shown.bottom - shown.top;
}

TEST(Tooltip, LongTextWrapsOntoSeveralLines) {
  UniqueWindow owner = MakeOwner(100, 50);
  Tooltip tip;
  tip.Create(owner.get(), false);
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "wrapping words ";
  int shortWidth = 0, longWidth = 0;
  const int shortHeight = ShownTipHeight(tip, "short", &shortWidth);
  const int longHeight = ShownTipHeight(tip, longText, &longWidth);
  // A height of 0 would let the comparison at the end pass with nothing shown.
  ASSERT_GT(shortHeight, 0);
  EXPECT_LE(longWidth, 600 + 40);  // text width plus margins
  EXPECT_GT(longWidth, shortWidth);
  // The margins count twice on the right, so two lines are not enough: with a 13 pixel line and 5
  // of margins, two lines give 31 against 36, three give 44.
  EXPECT_GE(longHeight, 2 * shortHeight);
}

TEST(Tooltip, WithoutCreateEverythingIsANoOpAndTheWindowGoesWithTheObject) {
  Tooltip empty;
  empty.AddTool("nothing", 1);
  empty.SetMaxWidth(10);
  EXPECT_EQ(0, empty.ToolCount());
  EXPECT_EQ(nullptr, empty.GetWindow());
  UniqueWindow owner = MakeOwner(50, 50);
  HWND window = nullptr;
  {
    Tooltip tip;
    window = tip.Create(owner.get(), false);
    ASSERT_TRUE(IsWindow(window));
    Tooltip moved(std::move(tip));
    EXPECT_EQ(window, moved.GetWindow());
    EXPECT_EQ(nullptr, tip.GetWindow());
  }
  // The owner is still alive here, so the tip cannot have gone with it as an owned window; the end
  // of the inner scope must have destroyed it.
  EXPECT_FALSE(IsWindow(window));
}

}  // namespace
}  // namespace corvelle
