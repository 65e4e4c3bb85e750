#pragma once
// The control gallery: a second skinned top-level window that shows every
// control class the skin engine knows, in its usual variants, laid out from a
// data table. It goes through the same skin start-up as the main window and
// carries no coupon logic. It serves as the fixture of the skin tests and as
// the source of the README's pictures of every control. Its second page,
// switched by the tab strip at its foot, shows controls in use: a sortable
// list view, up-down controls, a toolbar, an image panel and a navigation bar.
#include <windows.h>

#include <vector>

namespace corvelle {

// What the gallery puts into a control after creating it, before the skin
// takes it over (the skins read some of it at installation).
enum class GalleryFill {
  None,
  Check,           // BM_SETCHECK checked
  Disable,         // EnableWindow false
  CheckDisable,    // both
  ComboItems,      // items; `value` selected (-1 none)
  ListBoxItems,    // `value` items
  ListViewRows,    // three columns with a header, `value` rows
  TreeItems,       // a few branches, expanded
  LongText,        // `value` lines of text, some wider than the box
  TrackbarRange,   // range `low`..`high`, position `value`
  TrackbarSelect,  // the same plus the selection `selStart`..`selEnd`
  ProgressRange,   // range `low`..`high`, position `value`
  IpAddress,       // 192.168.1.`value`
  Date,            // the day `value` written as yyyymmdd
  PageTabs,        // one tab per page of the gallery
  UpDownRange,     // range `low`..`high`, position `value`
};

// How the gallery's window-created steps style a control beyond its class's skin.
enum class GalleryLook {
  Plain,     // whatever its class's skin makes of it
  Styled,    // a push button with the styled look
  Glow,      // a check box or radio button with a glowing caption
  Label,     // a label: plain text
  Caption,   // a label: section caption
  Coloured,  // a label in colour
  Glowing,   // a label with a glow
  Shape,     // a shape box, tinted and rounded
  Group,     // a group box made a container
  Tabs,      // a tab control made a container
  Page,      // a page made a container, untinted: the window shows through
};

// One row of the gallery's table. Positions are relative to the parent's
// client area.
struct GalleryControlSpec {
  const char* name;
  const char* className;
  const char* parent;  // nullptr: the gallery window
  int left, top, width, height;
  const char* text;
  DWORD style;  // besides WS_CHILD | WS_VISIBLE
  DWORD exStyle;
  GalleryLook look = GalleryLook::Plain;
  GalleryFill fill = GalleryFill::None;
  int value = 0;
  int low = 0, high = 0, selStart = 0, selEnd = 0;
};

struct GalleryLayout {
  const char* title;
  int left, top, width, height;
  DWORD style;
  std::vector<GalleryControlSpec> controls;  // parents always come before their children
  // Made and skinned when the second page is first shown: its first row is the
  // page itself, a container every other row sits in.
  std::vector<GalleryControlSpec> secondPage;
};

const GalleryLayout& GalleryWindowLayout();

// Whether closing the gallery ends the message loop (the gallery as the
// program's only window) or leaves the program running (tests, benches).
enum class GalleryClose { KeepsProgram = 0, EndsProgram = 1 };

// Creates the gallery with every control of its table, skins it and, unless
// `show` is false, shows and paints it. The skin engine must have started.
// Returns the window, or nullptr on failure.
HWND OpenGallery(GalleryClose close, bool show = true);

// A control of a gallery by its table name; nullptr for an unknown name, a
// window that is no gallery or a control of the second page not made yet.
HWND GalleryControl(HWND gallery, const char* name);

// The row of either page's table with that name, or nullptr.
const GalleryControlSpec* FindGallerySpec(const char* name);

// The gallery's pages, as its tab strip numbers them.
enum class GalleryPage { Controls = 0, InUse = 1 };
inline constexpr int kGalleryPageCount = 2;

// Shows `page` (0-based) and hides the other; the second page's controls are
// made and skinned when it is first shown. False for a window that is no
// gallery or a page out of range; the page shown then stays.
bool ShowGalleryPage(HWND gallery, int page);
// The page shown, -1 for a window that is no gallery.
int ShownGalleryPage(HWND gallery);

// Keyboard use of a gallery, run from the message loop before translation:
// Tab and Shift+Tab move the focus through the tab stops of the page shown
// and the tab strip, in table order; Ctrl+Tab and Ctrl+Shift+Tab switch to the
// next or previous page, except in a multi-line box, where Ctrl+Tab types a
// tab as in the main window. True when the key was taken.
bool TranslateGalleryKey(const MSG& msg);

// What the navigation bar's split-part click runs: a menu of the item's
// choices under its split part, its choice written into the page's status
// text. Returns when the menu closes; does nothing for a window that is no
// gallery, a second page not made yet or an item that is no split item.
void OpenGalleryNavigationMenu(HWND gallery, int item);

// Whether the window is a gallery.
bool IsGalleryWindow(HWND window);

// Text of the message box the gallery's message-box button shows.
inline constexpr const char kGalleryMessageText[] = "这是一个换肤的消息框。";
inline constexpr const char kGalleryMessageCaption[] = "消息框";

}  // namespace corvelle
