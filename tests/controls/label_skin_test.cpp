/*
 * Runs skinned labels in real windows and judges them mostly by pixels captured from the screen.
 * Each test creates a window, puts labels of a test class in it, hands them to SkinLabel and shows
 * the window, then waits for the entry's needsRepaint to clear before it captures. The test class
 * paints itself in a marker colour and samples the screen while it receives new text, so both
 * leftover plain painting and the order of drawing and storing can be seen. That sample travels
 * through two globals, which SetUp and the text test set before the message arrives.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "control_skin_fixture.h"
#include "controls/container_skin.h"
#include "controls/label_skin.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "graphics/window_subclass.h"
#include "skin/skin_state.h"
#include "support/gdi_object_probe.h"
#include "support/leak_check.h"

namespace corvelle::test {
namespace {

constexpr const char kLabelClass[] = "CorvelleControlsTestLabel";

// What the label's own procedure saw of the screen when the new text reached it.
int g_inkWhenTextArrived = -1;
// Must be set before the text changes, because the procedure counts this colour during WM_SETTEXT.
// As a COLORREF, 0x0000FF is red: the low byte is the red channel.
COLORREF g_inkColour = 0;

// Stands in for a label with a procedure of its own. The WM_SETTEXT case breaks out instead of
// returning, so DefWindowProcA stores the text only after the screen has been counted.
LRESULT CALLBACK PlainLabelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      const Pixels shown = CaptureClient(hwnd);
      g_inkWhenTextArrived = CountNear(shown, g_inkColour, 60);
      break;
    }
    case WM_PAINT: {
      PaintScope paint(hwnd);
      RECT client{};
      GetClientRect(hwnd, &client);
      // Fills with a colour that the tests then look for: a single pixel of it on a skinned label
      // shows that this plain painting got through.
      UniqueBrush brush(CreateSolidBrush(ControlSkinTest::kUnskinned));
      FillRect(paint.Dc(), &client, brush.get());
      return 0;
    }
    // Claims the background is erased, so the marker fill in WM_PAINT is the only thing this class
    // itself puts on the screen.
    case WM_ERASEBKGND: return 1;
    default: break;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

class LabelSkinTest : public ControlSkinTest {
 protected:
  void SetUp() override {
    ControlSkinTest::SetUp();
    // A window class is registered once per process and a second registration under the same name
    // fails, so the flag outlives the single test. It holds the result: after a failure the next
    // SetUp tries again.
    static bool registered = false;
    if (!registered) {
      WNDCLASSEXA wc = {};
      wc.cbSize = sizeof wc;
      wc.lpfnWndProc = PlainLabelProc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = kLabelClass;
      registered = RegisterClassExA(&wc) != 0;
    }
    family_ = InstalledFamily();
    ASSERT_FALSE(family_.empty());
    // -1 means that no WM_SETTEXT has arrived, which a count of 0 could not tell apart from a
    // label without ink. Resetting it here keeps one test's count out of the next.
    g_inkWhenTextArrived = -1;
  }

  HWND CreateLabel(HWND parent, const char* text, int x, int y, int width, int height) {
    return CreateChild(parent, kLabelClass, text, 0, x, y, width, height);
  }

  // Without a colour the option stays empty, and the tests then expect black text. The large bold
  // font gives strokes wide enough to contain pixels of the pure text colour.
  LabelOptions Options(std::optional<COLORREF> colour = std::nullopt, int wrap = 0) const {
    LabelOptions options;
    options.fontFamily = family_;
    options.fontSize = 20;
    options.fontStyle = kFontBold;
    options.textColour = colour;
    options.wrap = wrap;
    options.verticalAlignment = 0;
    return options;
  }

  // A skinned label "WW" in a shape box tinted kTint, shown and painted; null
  // when it does not paint. The box goes to `box` when asked for.
  HWND ShowLabelInTintedBox(HWND* box) {
    HWND window = CreateSkinnedWindow();
    HWND shape = CreateBox(window, 30, 50, 300, 200);
    HWND label = CreateLabel(shape, "WW", 20, 20, 120, 40);
    ContainerOptions tint;
    tint.colour = kTint;
    SkinShapeBox(shape, tint);
    if (SkinLabel(label, Options()) != 1) return nullptr;
    Show(window);
    // A cleared needsRepaint is the sign that the label has been painted. The wait comes after
    // Show because a hidden window gets no paint.
    if (!WaitFor([&] { return !ControlEntryOfAs<LabelSkin>(label)->needsRepaint; })) return nullptr;
    if (box != nullptr) *box = shape;
    return label;
  }

  std::string family_;
};

LabelSkin* EntryOf(HWND label) { return ControlEntryOfAs<LabelSkin>(label); }

TEST_F(LabelSkinTest, TextIsDrawnInItsColourOverTheBackdrop) {
  struct Case {
    std::optional<COLORREF> given;
    COLORREF expected;
  };
  // The first case gives no colour and expects black. The others must come out as given, channel
  // order included: 0x0060C0 has red C0, green 60 and blue 0, so swapped channels would miss the
  // expected colour.
  const Case cases[] = {{std::nullopt, 0x000000}, {0x0000FF, 0x0000FF}, {0x0060C0, 0x0060C0}, {0x808080, 0x808080}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    HWND window = CreateSkinnedWindow();
    HWND label = CreateLabel(window, "WWW", 40, 60, 120, 40);
    ASSERT_EQ(1, SkinLabel(label, Options(c.given)));
    Show(window);
    ASSERT_TRUE(WaitFor([&] { return !EntryOf(label)->needsRepaint; }));
    const Pixels screen = CaptureClient(label);
    const int solid = CountNear(screen, c.expected, 10);
    EXPECT_GT(solid, 20);  // solid strokes of the bold text
    // Tolerance 0 looks for the exact marker colour, so the label's own WM_PAINT fill must not
    // show anywhere.
    EXPECT_EQ(0, CountNear(screen, kUnskinned, 0));
    // Around the text: the backdrop it stands on.
    EXPECT_LE(ChannelDistance(screen.At(110, 36), BackdropAt(label, 110, 36)), 3);
    for (const Case& other : cases) {
      // Antialiased edges pass through other colours, solid strokes do not.
      if (ChannelDistance(other.expected, c.expected) > 60) {
        EXPECT_LT(CountNear(screen, other.expected, 10), solid / 4);
      }
    }
    DestroyWindow(window);
  }
}

TEST_F(LabelSkinTest, ExplicitLineBreaksMakeLinesAndOnlyWrapBreaksLongOnes) {
  struct Case {
    const char* text;
    int wrap;
    int fewestBands;
    int mostBands;
  };
  // The six words are wider than the 100 pixel label. With wrap 0 they must still form exactly one
  // band; with wrap 1 they form at least two and at most six, one per word, since the exact number
  // depends on the installed font.
  const Case cases[] = {
      {"WW\r\nWW", 0, 2, 2}, {"WW WW WW WW WW WW", 0, 1, 1}, {"WW WW WW WW WW WW", 1, 2, 6}, {"WW", 0, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.text << " wrap " << c.wrap);
    HWND window = CreateSkinnedWindow();
    HWND label = CreateLabel(window, c.text, 40, 60, 100, 120);
    ASSERT_EQ(1, SkinLabel(label, Options(0x000000, c.wrap)));
    Show(window);
    ASSERT_TRUE(WaitFor([&] { return !EntryOf(label)->needsRepaint; }));
    const Pixels screen = CaptureClient(label);
    const int bands = InkBands(InkRows(screen, BackdropAt(label, 0, 0), 40));
    EXPECT_GE(bands, c.fewestBands);
    EXPECT_LE(bands, c.mostBands);
    DestroyWindow(window);
  }
}

// First row of each run of ink rows.
std::vector<int> BandTops(const std::vector<bool>& rows) {
  std::vector<int> tops;
  // Rows {no, yes, yes, no, yes} give tops 1 and 4. The test for y == 0 comes first, so a run that
  // starts on the first row counts and rows[-1] is never read.
  for (size_t y = 0; y < rows.size(); ++y)
    if (rows[y] && (y == 0 || !rows[y - 1])) tops.push_back(static_cast<int>(y));
  return tops;
}

// Without wrapping every line of the text is drawn, inside the label: blank
// lines keep their place, a line wider than the label cuts off no later line,
// and lines that would not all fit at the font's spacing move closer.
TEST_F(LabelSkinTest, EveryLineIsDrawnInsideTheLabelBlankLinesIncluded) {
  struct Case {
    const char* name;
    const char* text;
    int height;
    int lines;     // lines of the text, blank ones included
    int inkLines;  // of them with text
  };
  // The order matters: the first case supplies the normal line spacing for the later ones. A break
  // at the very end of a text starts no further line in these counts, so the second text has 5
  // lines and the last one 8, four of them blank.
  const Case cases[] = {
      {"one after another", "WW\r\nWW\r\nWW", 200, 3, 3},
      {"blank lines between", "WW\r\n\r\nWW\r\n\r\nWW\r\n", 200, 5, 3},
      {"long first line", "WWWWWWWWWWWWWWWWWW\r\n\r\nWW\r\n\r\nWW", 200, 5, 3},
      {"more than fit", "W\r\n\r\nW\r\n\r\nW\r\n\r\nW\r\n\r\n", 100, 8, 4},
  };
  std::vector<int> plainTops;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND window = CreateSkinnedWindow();
    HWND label = CreateLabel(window, c.text, 40, 60, 100, c.height);
    ASSERT_EQ(1, SkinLabel(label, Options(0x000000)));
    Show(window);
    ASSERT_TRUE(WaitFor([&] { return !EntryOf(label)->needsRepaint; }));
    const Pixels screen = CaptureClient(label);
    const std::vector<bool> rows = InkRows(screen, BackdropAt(label, 0, 0), 40);
    const std::vector<int> tops = BandTops(rows);
    // Has to be an ASSERT: the code below indexes tops up to [2] for five lines and up to [3] for
    // eight, which is only valid with this many bands.
    ASSERT_EQ(static_cast<size_t>(c.inkLines), tops.size());
    // Inside: no ink on the label's last rows, where a cut-off line would end.
    EXPECT_FALSE(rows[rows.size() - 1]);
    if (plainTops.empty()) plainTops = tops;
    // Distance between neighbouring lines at the font's own spacing, measured in the first case
    // and kept for the rest.
    const int step = plainTops[1] - plainTops[0];
    if (c.lines == 5) {
      // A blank line between two lines doubles their distance.
      EXPECT_NEAR(2 * step, tops[1] - tops[0], 2);
      EXPECT_NEAR(2 * step, tops[2] - tops[1], 2);
    }
    if (c.lines == 8) {
      // Closer than the font's spacing, evenly: eight lines share the height.
      ASSERT_GT(step * c.lines, c.height) << "the case needs lines that do not fit at the font's spacing";
      // Text stands on every second line, so two tops are two shares of the height apart: 2 * 100
      // / 8 = 25 pixels. The next check compares the last pair with the same value, which shows
      // that the spacing stays even to the end.
      EXPECT_NEAR(2 * c.height / c.lines, tops[1] - tops[0], 1);
      EXPECT_NEAR(2 * c.height / c.lines, tops[3] - tops[2], 1);
    }
    DestroyWindow(window);
  }
}

TEST_F(LabelSkinTest, ACarriageReturnBeforeALineFeedDrawsNothingOfItsOwn) {
  HWND window = CreateSkinnedWindow();
  HWND crlf = CreateLabel(window, "WW\r\nWW", 40, 60, 100, 80);
  HWND lf = CreateLabel(window, "WW\nWW", 240, 60, 100, 80);
  ASSERT_EQ(1, SkinLabel(crlf, Options(0x000000)));
  ASSERT_EQ(1, SkinLabel(lf, Options(0x000000)));
  Show(window);
  ASSERT_TRUE(WaitFor([&] { return !EntryOf(crlf)->needsRepaint && !EntryOf(lf)->needsRepaint; }));
  // Compares every pixel, so a box or a gap drawn for the carriage return would show. The labels
  // have the same size and the same y, and the comparison also needs the backdrop to look alike
  // under both.
  EXPECT_EQ(CaptureClient(lf).pixels, CaptureClient(crlf).pixels);
}

TEST_F(LabelSkinTest, NewTextIsOnTheScreenBeforeTheLabelStoresIt) {
  HWND window = CreateSkinnedWindow();
  HWND label = CreateLabel(window, "", 40, 60, 160, 40);
  ASSERT_EQ(1, SkinLabel(label, Options(0x0000FF)));
  Show(window);
  ASSERT_TRUE(WaitFor([&] { return !EntryOf(label)->needsRepaint; }));
  EXPECT_EQ(0, CountNear(CaptureClient(label), 0x0000FF, 24));
  g_inkColour = 0x0000FF;
  // The call returns only after the label has handled WM_SETTEXT, so the count can be read on the
  // next line. The label was empty before, so any ink counted there belongs to the new text.
  SetWindowTextA(label, "WWW");
  EXPECT_GT(g_inkWhenTextArrived, 20);
  char stored[16] = {};
  GetWindowTextA(label, stored, sizeof stored);
  EXPECT_STREQ("WWW", stored);
  // An empty text leaves only the backdrop, at once.
  SetWindowTextA(label, "");
  EXPECT_EQ(0, CountNear(CaptureClient(label), 0x0000FF, 24));
}

TEST_F(LabelSkinTest, ALabelInATintedContainerStandsOnTheTint) {
  HWND label = ShowLabelInTintedBox(nullptr);
  ASSERT_NE(nullptr, label);
  // The point lies near the lower right corner of the 120 by 40 label, clear of the text, and must
  // have exactly the tint.
  EXPECT_EQ(kTint, ScreenAt(label, 110, 35));
  EXPECT_GT(CountNear(CaptureClient(label), 0x000000, 24), 20);
}

// A repaint over the ground the text was last drawn over puts the text back
// from the last paint; over another ground, or with another text, it draws:
// the pixels are those a fresh drawing gives either way.
TEST_F(LabelSkinTest, ARepaintGivesTheSamePixelsWhetherItDrawsOrPutsBackTheText) {
  HWND box = nullptr;
  HWND label = ShowLabelInTintedBox(&box);
  ASSERT_NE(nullptr, label);
  // ForgetLastDrawing forces a real drawing; without it the label may reuse its last one.
  // needsRepaint is set in both cases, because an unmarked label merely copies its composition.
  // RDW_UPDATENOW paints before the call returns, so the capture sees the result.
  auto repaint = [&](bool afresh) {
    LabelSkin* entry = EntryOf(label);
    if (afresh) entry->ForgetLastDrawing();
    entry->needsRepaint = true;
    RedrawWindow(label, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return CaptureClient(label).pixels;
  };
  const auto drawn = repaint(true);
  EXPECT_EQ(drawn, repaint(false)) << "put back";

  constexpr COLORREF kOtherTint = 0x2040A0;
  ContainerSkin* container = FindContainerSkin(box);
  ASSERT_NE(nullptr, container);
  container->SetTint(kOtherTint);
  container->needsRepaint = true;
  // The container is repainted first, so that the label finds a new ground beneath it. The
  // following repaint(false) has to notice that by itself; putting the old picture back would
  // still show the first tint.
  RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const auto overOtherTint = repaint(false);
  EXPECT_NE(drawn, overOtherTint);
  EXPECT_EQ(kOtherTint, ScreenAt(label, 110, 35));
  EXPECT_EQ(overOtherTint, repaint(true));

  SetWindowTextA(label, "MM");
  const auto otherText = repaint(false);
  EXPECT_NE(overOtherTint, otherText);
  EXPECT_EQ(otherText, repaint(true));
}

TEST_F(LabelSkinTest, LabelsOutsideSkinnedWindowsAndLabelsSkinnedTwice) {
  HWND plain = CreatePlainWindow();
  HWND outside = CreateLabel(plain, "x", 0, 0, 40, 20);
  const LONG_PTR own = GetWindowLongPtrA(outside, GWLP_WNDPROC);
  // A refused label returns 0 and keeps its window procedure, which the comparison with `own`
  // confirms.
  EXPECT_EQ(0, SkinLabel(outside, Options()));
  EXPECT_EQ(0, SkinLabel(nullptr, Options()));
  EXPECT_EQ(own, GetWindowLongPtrA(outside, GWLP_WNDPROC));

  HWND window = CreateSkinnedWindow();
  HWND label = CreateLabel(window, "WWW", 40, 60, 120, 40);
  const WNDPROC labelOwn = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(label, GWLP_WNDPROC));
  ASSERT_EQ(1, SkinLabel(label, Options(0x000000)));
  // Skinning again adds a second entry and makes the label's list id lead to it, so count and id
  // are both 2. The saved procedure must still be the label's own: saving the skin's procedure
  // there would make it call itself.
  ASSERT_EQ(1, SkinLabel(label, Options(0x0000FF)));
  const SkinnedWindow& record = RecordOf(window);
  EXPECT_EQ(2, record.Labels().Count());
  EXPECT_EQ(2, ReadProp(label, prop::kListId));
  EXPECT_EQ(labelOwn, SavedWindowProc(label, prop::kOldProc));
  Show(window);
  SetWindowTextA(label, "WW");  // reaches the label's own procedure, once
  char stored[8] = {};
  GetWindowTextA(label, stored, sizeof stored);
  EXPECT_STREQ("WW", stored);
  // The red of the second call shows, not the black of the first. Destroying the label afterwards
  // removes both entries, so the count falls from 2 to 0.
  EXPECT_GT(CountNear(CaptureClient(label), 0x0000FF, 24), 20);
  DestroyWindow(label);
  EXPECT_EQ(0, record.Labels().Count());
}

TEST_F(LabelSkinTest, MarkedLabelsRepaintAndUnmarkedOnesCopyTheirPicture) {
  HWND window = CreateSkinnedWindow();
  HWND label = CreateLabel(window, "WWW", 40, 60, 120, 40);
  ASSERT_EQ(1, SkinLabel(label, Options()));
  Show(window);
  ASSERT_TRUE(WaitFor([&] { return !EntryOf(label)->needsRepaint; }));
  const Pixels first = CaptureClient(label);
  // Size, show and move mark the label; a plain paint copies the composition.
  struct Case {
    const char* name;
    std::function<void()> act;
    bool marks;
  };
  // Size and move each change a value by one pixel, from 120 to 121 and from 40 to 41, because
  // Windows reports no size or move when nothing changes. The changes stay in force for the later
  // cases.
  const Case cases[] = {
      {"size", [&] { SetWindowPos(label, nullptr, 0, 0, 121, 40, SWP_NOMOVE | SWP_NOZORDER); }, true},
      {"move", [&] { SetWindowPos(label, nullptr, 41, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, true},
      {"show",
       [&] {
         ShowWindow(label, SW_HIDE);
         ShowWindow(label, SW_SHOW);
       },
       true},
      {"invalidate", [&] { RedrawWindow(label, nullptr, nullptr, RDW_INVALIDATE); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SkinnedWindow& record = RecordOf(window);
    record.SetActive(false);  // no erase rule in the way
    // Cleared by hand so that only the action can set it. The mark is read straight after the
    // action, since Flush paints the label and clears it again.
    EntryOf(label)->needsRepaint = false;
    c.act();
    EXPECT_EQ(c.marks, EntryOf(label)->needsRepaint);
    Flush(window);
    EXPECT_FALSE(EntryOf(label)->needsRepaint);
    const Pixels now = CaptureClient(label);
    // Compares the amount of ink instead of whole pictures, because the label is one pixel wider
    // after the first case.
    EXPECT_EQ(CountNear(first, 0x000000, 24), CountNear(now, 0x000000, 24));
  }
}

TEST_F(LabelSkinTest, RepeatedSkinAndDestroyGivesEveryObjectBack) {
  HWND window = CreateSkinnedWindow();
  Show(window);
  // One round goes through creating, skinning with a glow, painting, changing the text and
  // destroying. The window stays outside the round, so its own objects do not count as leaks of
  // the label.
  auto cycle = [&] {
    HWND label = CreateLabel(window, "WW\r\nWW", 40, 60, 120, 60);
    LabelOptions glowing = Options(0x000000);
    glowing.glowColour = 0xFFFFFF;
    SkinLabel(label, glowing);
    Flush(window);
    SetWindowTextA(label, "W");
    DestroyWindow(label);
  };
  ExpectNothingLeaks(1, 25, cycle, {MemorySurfacesRow(), GdiObjectsRow()});
  EXPECT_EQ(0, RecordOf(window).Labels().Count());
}

}  // namespace
}  // namespace corvelle::test
