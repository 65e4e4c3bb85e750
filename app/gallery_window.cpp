/*
 * Runs the gallery window from opening to its last message. OpenGallery registers the classes,
 * creates the window, hangs a heap-allocated GalleryWindow on it, then creates, fills and skins
 * the first page's rows; the second page is made on the first visit to it. Controls are found by
 * their table name, which becomes an index, then an id, then a search among the child windows.
 * Messages arrive in GalleryWindowProc and Tab presses in TranslateGalleryKey; both reach the
 * state through GalleryOf, which can return nullptr early and late in the window's life.
 */
#include "app/gallery_window.h"

#include <commctrl.h>

#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>

#include "app/gallery_second_page.h"
#include "app/gui_controls.h"
#include "app/keyboard_navigation.h"
#include "app/startup.h"
#include "controls/button_skin.h"
#include "controls/container_skin.h"
#include "controls/label_skin.h"
#include "skin/message_box.h"
#include "skin/skin_window_setup.h"

namespace corvelle {
namespace {

constexpr const char kGalleryClass[] = "CorvelleGallery";
// Control ids start clear of the ids combo boxes give their own children.
constexpr int kFirstControlId = 3000;
// Window extra bytes: the gallery's GalleryWindow.
constexpr int kObjectSlot = 0;
constexpr const char kPageSwitch[] = "页面切换";
constexpr const char kSecondPage[] = "第二页";

// A COLORREF has its red in the lowest byte: 0xFAF4E7 is red 231, green 244, blue 250, and
// kGlowColour below is red 255, green 165, blue 0.
constexpr COLORREF kShapeTint = 0xFAF4E7;
constexpr COLORREF kColouredText = 0x0060C0;
constexpr COLORREF kGlowColour = 0x00A5FF;

const char* const kPageTitles[kGalleryPageCount] = {"基本控件", "控件用法"};

const std::vector<GalleryControlSpec>& FirstPage() { return GalleryWindowLayout().controls; }
const std::vector<GalleryControlSpec>& SecondPage() { return GalleryWindowLayout().secondPage; }
// The first table has 54 rows, so the second page's ids start at 3054.
int SecondPageFirstId() { return kFirstControlId + static_cast<int>(FirstPage().size()); }

// Index over both tables, the second page's rows after the first's: a
// control's id is kFirstControlId plus its index.
int SpecIndex(const char* name) {
  if (name == nullptr) return -1;
  int index = 0;
  for (const auto* rows : {&FirstPage(), &SecondPage()}) {
    for (const GalleryControlSpec& spec : *rows) {
      // The first match wins, so a name used twice would make its second row unreachable.
      if (std::strcmp(spec.name, name) == 0) return index;
      ++index;
    }
  }
  return -1;
}

bool CreateRows(HWND gallery, const std::vector<GalleryControlSpec>& rows, int firstId, HINSTANCE instance);
void SkinRows(HWND gallery, const std::vector<GalleryControlSpec>& rows);

// What a gallery keeps beyond its controls, from its creation to its
// WM_NCDESTROY: how closing it ends, the page shown and the second page's
// state once that page is made.
class GalleryWindow {
 public:
  explicit GalleryWindow(GalleryClose close) noexcept : close_(close) {}

  GalleryClose Close() const noexcept { return close_; }
  void SetClose(GalleryClose close) noexcept { close_ = close; }
  int Page() const noexcept { return page_; }
  // The first page's table ends with the tab strip; the second's does not.
  bool FirstPageShown() const noexcept { return page_ == static_cast<int>(GalleryPage::Controls); }
  GallerySecondPage* SecondPageState() const noexcept { return second_.get(); }

  bool ShowPage(HWND gallery, int page);
  // The tab stop after (before) `from` on the page shown, the tab strip last;
  // wraps round. nullptr when none can take the focus.
  HWND NextTabStop(HWND gallery, HWND from, bool backwards) const;

 private:
  bool MakeSecondPage(HWND gallery);

  GalleryClose close_;
  int page_ = static_cast<int>(GalleryPage::Controls);
  // Empty until the second page is shown for the first time, then kept until the gallery goes, so
  // switching back and forth does not lose the page's sort order.
  std::unique_ptr<GallerySecondPage> second_;
};

// The class is checked before the slot is read, as another window's extra bytes would not hold
// this pointer. The result is also nullptr while CreateWindowExA is still running and after
// OnNcDestroy, so message handlers have to cope with that.
GalleryWindow* GalleryOf(HWND window) {
  if (!IsGalleryWindow(window)) return nullptr;
  return reinterpret_cast<GalleryWindow*>(GetWindowLongPtrA(window, kObjectSlot));
}

bool GalleryWindow::MakeSecondPage(HWND gallery) {
  // The ids follow on from the first page's, as GalleryControl expects. If a row fails, destroying
  // the page box takes the rows already made with it, because the box is the parent of every other
  // row in this table.
  if (!CreateRows(gallery, SecondPage(), SecondPageFirstId(), GetModuleHandleA(nullptr))) {
    // Nothing half-made stays: the page can be tried again.
    DestroyWindow(GalleryControl(gallery, kSecondPage));
    return false;
  }
  SkinRows(gallery, SecondPage());
  // Comes after the rows are created and skinned, since SetUp looks the controls up and attaches
  // widgets to them.
  second_ = std::make_unique<GallerySecondPage>();
  second_->SetUp(gallery);
  return true;
}

// The first page's own rows: the tab strip stays on both pages.
void ShowFirstPageRows(HWND gallery, bool show) {
  const HWND tabs = GalleryControl(gallery, kPageSwitch);
  for (const GalleryControlSpec& spec : FirstPage()) {
    HWND control = GalleryControl(gallery, spec.name);
    // Rows inside a box are left alone: they disappear and return with their parent. SW_SHOWNA
    // shows a control without activating it.
    if (spec.parent == nullptr && control != tabs) ShowWindow(control, show ? SW_SHOWNA : SW_HIDE);
  }
}

bool GalleryWindow::ShowPage(HWND gallery, int page) {
  if (page < 0 || page >= kGalleryPageCount) return false;
  if (page == page_) return true;
  const HWND tabs = GalleryControl(gallery, kPageSwitch);
  const HWND focus = GetFocus();
  // The page going first, so that the one coming is drawn once.
  if (page == static_cast<int>(GalleryPage::InUse)) {
    ShowFirstPageRows(gallery, false);
    // page_ has not changed yet, so after a failure the first page is shown again and the next
    // attempt starts over.
    if (second_ == nullptr && !MakeSecondPage(gallery)) {
      ShowFirstPageRows(gallery, true);
      return false;
    }
    ShowWindow(GalleryControl(gallery, kSecondPage), SW_SHOWNA);
  } else {
    ShowWindow(GalleryControl(gallery, kSecondPage), SW_HIDE);
    ShowFirstPageRows(gallery, true);
  }
  page_ = page;
  // Needed when the change came from a key or from ShowGalleryPage. TCM_SETCURSEL does not send
  // TCN_SELCHANGE, so this does not lead back into ShowPage.
  SendMessageA(tabs, TCM_SETCURSEL, static_cast<WPARAM>(page), 0);
  // Keys must not go on to a control the user no longer sees.
  if (focus != nullptr && IsChild(gallery, focus) && !IsWindowVisible(focus)) SetFocus(tabs);
  return true;
}

HWND GalleryWindow::NextTabStop(HWND gallery, HWND from, bool backwards) const {
  std::vector<HWND> order;
  for (const GalleryControlSpec& spec : FirstPageShown() ? FirstPage() : SecondPage())
    order.push_back(GalleryControl(gallery, spec.name));
  if (!FirstPageShown()) order.push_back(GalleryControl(gallery, kPageSwitch));
  const int count = static_cast<int>(order.size());
  // The row that holds `from` (a box's own child windows count as the box).
  int at = -1;
  // Climbs from the focused window towards the gallery until one is a row, so the edit field
  // inside a combo box leads to the combo box.
  for (HWND window = from; window != nullptr && window != gallery && at < 0; window = GetParent(window)) {
    for (int i = 0; i < count && at < 0; ++i)
      if (order[static_cast<size_t>(i)] == window) at = i;
  }
  // When from is no row, the start lies just outside the list: the first step then lands on the
  // first row, or on the last one when going backwards.
  if (at < 0) at = backwards ? count : -1;
  const int step = backwards ? -1 : 1;
  for (int n = 1; n <= count; ++n) {
    // Adding count turns a negative remainder into a valid index. The second page has 19 entries
    // with the tab strip, so one step back from 0 gives (-1 + 19) % 19 = 18. At n = count the walk
    // is back at its start, so a lone tab stop is itself returned.
    HWND candidate = order[static_cast<size_t>(((at + step * n) % count + count) % count)];
    if (candidate != nullptr && (GetWindowLongPtrA(candidate, GWL_STYLE) & WS_TABSTOP) != 0 &&
        IsWindowVisible(candidate) && IsWindowEnabled(candidate))
      return candidate;
  }
  return nullptr;
}

// --- the window's messages ----------------------------------------------------

LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const auto sender = reinterpret_cast<HWND>(lParam);
  // The test for nullptr matters: menu commands have no sender, and GalleryControl returns nullptr
  // for a control that does not exist, so the two would compare equal.
  if (HIWORD(wParam) == BN_CLICKED && sender != nullptr && sender == GalleryControl(hwnd, "消息框按钮")) {
    ShowSkinnedMessageBox(hwnd, kGalleryMessageText, MB_OK | MB_ICONINFORMATION, kGalleryMessageCaption);
    return 0;
  }
  const GalleryWindow* gallery = GalleryOf(hwnd);
  GallerySecondPage* page = gallery != nullptr ? gallery->SecondPageState() : nullptr;
  if (page != nullptr && sender != nullptr && sender == GalleryControl(hwnd, "工具栏") &&
      page->RunCommand(LOWORD(wParam)))
    return 0;
  return DefWindowProcA(hwnd, WM_COMMAND, wParam, lParam);
}

LRESULT OnNotify(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  GalleryWindow* gallery = GalleryOf(hwnd);
  if (header == nullptr || gallery == nullptr) return DefWindowProcA(hwnd, WM_NOTIFY, wParam, lParam);
  // Sent after the strip has changed its selection, so TCM_GETCURSEL already gives the new page.
  if (header->code == TCN_SELCHANGE && header->hwndFrom == GalleryControl(hwnd, kPageSwitch)) {
    gallery->ShowPage(hwnd, static_cast<int>(SendMessageA(header->hwndFrom, TCM_GETCURSEL, 0, 0)));
    return 0;
  }
  GallerySecondPage* page = gallery->SecondPageState();
  if (page == nullptr) return DefWindowProcA(hwnd, WM_NOTIFY, wParam, lParam);
  if (header->code == LVN_COLUMNCLICK && header->hwndFrom == GalleryControl(hwnd, "排序列表")) {
    page->SortByColumn(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
    return 0;
  }
  if (header->code == TBN_DROPDOWN && header->hwndFrom == GalleryControl(hwnd, "工具栏"))
    return page->OnToolbarDropDown(*reinterpret_cast<const NMTOOLBARA*>(lParam));
  // The sender here is the tooltip window and not the toolbar, so there is no test of hwndFrom;
  // FillToolTip decides by the command id.
  if (header->code == TTN_GETDISPINFOA && page->FillToolTip(*reinterpret_cast<NMTTDISPINFOA*>(lParam))) return 0;
  return DefWindowProcA(hwnd, WM_NOTIFY, wParam, lParam);
}

// Edit boxes: white background, black text, as in the main window.
LRESULT OnControlColour(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto control = reinterpret_cast<HWND>(lParam);
  char className[16] = {};
  // Disabled and read-only edit boxes send WM_CTLCOLORSTATIC as well, so the class name decides
  // which controls are coloured. A name too long for the buffer is cut and cannot equal Edit.
  if (control == nullptr || GetClassNameA(control, className, sizeof className) == 0 ||
      lstrcmpiA(className, "Edit") != 0)
    return DefWindowProcA(hwnd, message, wParam, lParam);
  const auto dc = reinterpret_cast<HDC>(wParam);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
}

LRESULT OnDestroy(HWND hwnd) {
  const GalleryWindow* gallery = GalleryOf(hwnd);
  if (gallery != nullptr && gallery->Close() == GalleryClose::EndsProgram) PostQuitMessage(0);
  return 0;
}

// The last message: the children, and with them the second page's widgets'
// windows, are gone.
LRESULT OnNcDestroy(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  // Frees what OpenGallery allocated. Clearing the slot right after makes GalleryOf return nullptr
  // for anything that still asks.
  delete GalleryOf(hwnd);
  SetWindowLongPtrA(hwnd, kObjectSlot, 0);
  return DefWindowProcA(hwnd, WM_NCDESTROY, wParam, lParam);
}

LRESULT CALLBACK GalleryWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: return OnCommand(hwnd, wParam, lParam);
    case WM_NOTIFY: return OnNotify(hwnd, wParam, lParam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: return OnControlColour(hwnd, message, wParam, lParam);
    case WM_DESTROY: return OnDestroy(hwnd);
    case WM_NCDESTROY: return OnNcDestroy(hwnd, wParam, lParam);
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

bool RegisterGalleryClass(HINSTANCE instance) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = GalleryWindowProc;
  wc.cbWndExtra = sizeof(LONG_PTR);
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(129));
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kGalleryClass;
  if (RegisterClassExA(&wc)) return true;
  // Opening a gallery again finds the class registered, which counts as success.
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// --- what goes into the controls ----------------------------------------------

const char* const kFruit[] = {"苹果", "香蕉", "橙子", "葡萄", "西瓜", "草莓", "芒果", "菠萝"};

void FillCombo(HWND combo, int selected) {
  for (const char* item : kFruit) SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  // A negative value is for the box with an edit field: no item is selected and the text is set
  // instead. 2 selects the third fruit, as items count from 0.
  if (selected >= 0) {
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  } else {
    SetWindowTextA(combo, "可编辑文本");
  }
}

void FillListBox(HWND list, int count) {
  for (int i = 1; i <= count; ++i) {
    const std::string item = "第 " + std::to_string(i) + " 项";
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
  }
  SendMessageA(list, LB_SETCURSEL, 1, 0);
}

void SetListViewText(HWND view, int row, int column, const std::string& text) {
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(view, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void FillListView(HWND view, int rows) {
  SendMessageA(view, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  // The widths add up to 296 of the first page's 316 pixels, which leaves 20 for the border and
  // the vertical scroll bar.
  const struct {
    const char* title;
    int width;
  } columns[] = {{"名称", 110}, {"数量", 70}, {"备注", 116}};
  int index = 0;
  for (const auto& c : columns) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = const_cast<char*>(c.title);
    column.cx = c.width;
    column.iSubItem = index;
    SendMessageA(view, LVM_INSERTCOLUMNA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
    ++index;
  }
  for (int row = 0; row < rows; ++row) {
    // 8 is the number of entries in kFruit and has to change with it.
    const std::string name = std::string(kFruit[row % 8]) + " " + std::to_string(row + 1);
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<char*>(name.c_str());
    SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    // Spreads the quantities over 1 to 100 out of order, so sorting by them visibly moves the
    // rows: rows 0, 1, 2 and 3 get 1, 38, 75 and 12.
    SetListViewText(view, row, 1, std::to_string((row * 37) % 100 + 1));
    SetListViewText(view, row, 2, row % 3 == 0 ? "新品" : "库存");
  }
}

HTREEITEM AddTreeItem(HWND tree, HTREEITEM parent, const char* text) {
  TVINSERTSTRUCTA insert{};
  insert.hParent = parent;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT;
  insert.item.pszText = const_cast<char*>(text);
  return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
}

void FillTree(HWND tree) {
  const struct {
    const char* root;
    const char* children[3];
    bool expanded;
  } branches[] = {{"店铺", {"宝贝一", "宝贝二", "宝贝三"}, true},
                  {"优惠券", {"满减券", "折扣券", nullptr}, true},
                  {"设置", {"账户", "提醒", nullptr}, false}};
  for (const auto& branch : branches) {
    HTREEITEM root = AddTreeItem(tree, TVI_ROOT, branch.root);
    for (const char* child : branch.children)
      if (child != nullptr) AddTreeItem(tree, root, child);
    // Comes after the children are in, because a branch without any cannot be expanded.
    if (branch.expanded) SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
  }
}

void FillLongText(HWND edit, int lines) {
  std::string text;
  for (int i = 1; i <= lines; ++i) {
    text += "第 " + std::to_string(i) + " 行";
    if (i % 3 == 1) text += "：这一行比编辑框宽，所以横向滚动条可以滚动它的末尾";
    // No line break after the last line, or the box would show an empty line below it.
    if (i < lines) text += "\r\n";
  }
  SetWindowTextA(edit, text.c_str());
}

// Takes the decimal digits apart: dividing by 10000 leaves the year, dividing by 100 and taking
// the remainder of 100 the month, and the remainder of 100 alone the day.
void FillDate(HWND picker, int yyyymmdd) {
  SYSTEMTIME day{};
  day.wYear = static_cast<WORD>(yyyymmdd / 10000);
  day.wMonth = static_cast<WORD>(yyyymmdd / 100 % 100);
  day.wDay = static_cast<WORD>(yyyymmdd % 100);
  SendMessageA(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&day));
}

void FillPageTabs(HWND tabs) {
  for (int page = 0; page < kGalleryPageCount; ++page) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(kPageTitles[page]);
    SendMessageA(tabs, TCM_INSERTITEMA, static_cast<WPARAM>(page), reinterpret_cast<LPARAM>(&item));
  }
}

// The meaning of spec.value depends on the fill: an item index for a combo box, a count for lists
// and long text, a position for trackbars, progress bars and up-downs, and the last field of the
// IP address. Runs right after the control is created, before it is skinned.
void Fill(HWND control, const GalleryControlSpec& spec) {
  switch (spec.fill) {
    case GalleryFill::None: break;
    case GalleryFill::Check: SendMessageA(control, BM_SETCHECK, BST_CHECKED, 0); break;
    case GalleryFill::Disable: EnableWindow(control, FALSE); break;
    case GalleryFill::CheckDisable:
      SendMessageA(control, BM_SETCHECK, BST_CHECKED, 0);
      EnableWindow(control, FALSE);
      break;
    case GalleryFill::ComboItems: FillCombo(control, spec.value); break;
    case GalleryFill::ListBoxItems: FillListBox(control, spec.value); break;
    case GalleryFill::ListViewRows: FillListView(control, spec.value); break;
    case GalleryFill::TreeItems: FillTree(control); break;
    case GalleryFill::LongText: FillLongText(control, spec.value); break;
    case GalleryFill::TrackbarSelect:
      SendMessageA(control, TBM_SETSEL, FALSE, MAKELPARAM(spec.selStart, spec.selEnd));
      [[fallthrough]];
    case GalleryFill::TrackbarRange:
      // The range goes before the position because a trackbar limits its position to the range it
      // has. The redraw waits for TBM_SETPOS.
      SendMessageA(control, TBM_SETRANGE, FALSE, MAKELPARAM(spec.low, spec.high));
      SendMessageA(control, TBM_SETTICFREQ, 10, 0);
      SendMessageA(control, TBM_SETPOS, TRUE, spec.value);
      break;
    case GalleryFill::ProgressRange:
      // Position 70 in the range 20 to 120 shows a half-full bar, since (70 - 20) / 100 is 0.5.
      SendMessageA(control, PBM_SETRANGE32, static_cast<WPARAM>(spec.low), spec.high);
      SendMessageA(control, PBM_SETPOS, static_cast<WPARAM>(spec.value), 0);
      break;
    case GalleryFill::IpAddress:
      SendMessageA(control, IPM_SETADDRESS, 0, MAKEIPADDRESS(192, 168, 1, spec.value));
      break;
    case GalleryFill::Date: FillDate(control, spec.value); break;
    case GalleryFill::PageTabs: FillPageTabs(control); break;
    case GalleryFill::UpDownRange:
      // An up-down starts with a range of 100 down to 0, in which the up arrow lowers the number;
      // a range with low below high reverses that. Setting the position also writes it into the
      // edit box through UDS_SETBUDDYINT.
      SendMessageA(control, UDM_SETRANGE32, static_cast<WPARAM>(spec.low), spec.high);
      SendMessageA(control, UDM_SETPOS32, 0, spec.value);
      break;
  }
}

// Stops at the first failure and leaves the controls made so far to the caller, which destroys the
// window that holds them. Each row uses up one id, so the ids match the indexes that SpecIndex
// counts.
bool CreateRows(HWND gallery, const std::vector<GalleryControlSpec>& rows, int firstId, HINSTANCE instance) {
  std::map<std::string, HWND> made;
  int id = firstId;
  for (const GalleryControlSpec& spec : rows) {
    HWND parent = gallery;
    if (spec.parent != nullptr) {
      const auto found = made.find(spec.parent);
      if (found == made.end()) return false;
      parent = found->second;
    }
    HWND control = CreateWindowExA(spec.exStyle, spec.className, spec.text, WS_CHILD | WS_VISIBLE | spec.style,
                                   spec.left, spec.top, spec.width, spec.height, parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), instance, nullptr);
    if (control == nullptr) return false;
    SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(LayoutFont()), FALSE);
    Fill(control, spec);
    made[spec.name] = control;
  }
  return true;
}

// --- the window-created steps -------------------------------------------------

std::vector<StatusItem> GalleryStatusItems() {
  return {StatusItem{-1, "控件一览", {}, 0}, StatusItem{-1, "Corvelle 工作室  版权所有", {}, 0},
          StatusItem{0, {}, {}, 0}};
}

void SkinGalleryWindow(HWND gallery) {
  SkinWindowOptions options;
  options.titleHeight = 36;
  options.framed = true;
  options.resizable = false;
  options.helpButton = false;
  options.menuButton = false;
  options.showTitle = true;
  options.colourBelowTitle = false;
  options.statusHeight = 25;
  options.statusItems = GalleryStatusItems();
  options.bodyColour = 0x00E080;
  SkinWindow(gallery, options);
  SetMainWindowLook(gallery);
}

void ApplyLook(HWND control, const GalleryControlSpec& spec) {
  switch (spec.look) {
    case GalleryLook::Plain: break;
    case GalleryLook::Shape: {
      ContainerOptions options;
      options.colour = kShapeTint;
      options.rounded = 1;
      SkinShapeBox(control, options);
      break;
    }
    case GalleryLook::Group:
    case GalleryLook::Tabs: SkinContainer(control); break;
    case GalleryLook::Page: SkinShapeBox(control); break;
    case GalleryLook::Label:
    case GalleryLook::Caption:
    case GalleryLook::Coloured:
    case GalleryLook::Glowing: {
      LabelOptions options;
      options.fontFamily = "宋体";
      if (spec.look == GalleryLook::Caption) options.fontStyle = 1;
      if (spec.look == GalleryLook::Coloured) options.textColour = kColouredText;
      if (spec.look == GalleryLook::Glowing) options.glowColour = kGlowColour;
      SkinLabel(control, options);
      break;
    }
    case GalleryLook::Styled: {
      ButtonOptions options;
      options.imageBesideText = true;
      options.framed = true;
      SkinButton(control, options);
      break;
    }
    case GalleryLook::Glow:
      // The caption glow of a check box or radio button lives in its button
      // skin; without a skin for these buttons there is none to set.
      if (ButtonSkin* skin = FindButtonSkin(control)) {
        skin->SetGlowColour(kGlowColour);
        InvalidateRect(control, nullptr, FALSE);
      }
      break;
  }
}

// Containers first, so that their children are skinned before the looks of
// single controls are set, as the main window does it.
void SkinRows(HWND gallery, const std::vector<GalleryControlSpec>& rows) {
  for (int pass = 0; pass < 2; ++pass) {
    for (const GalleryControlSpec& spec : rows) {
      const bool container = spec.look == GalleryLook::Shape || spec.look == GalleryLook::Group ||
                             spec.look == GalleryLook::Tabs || spec.look == GalleryLook::Page;
      // Pass 0 takes the containers, pass 1 the other rows. The Glow look depends on it: its check
      // box and radio button lie inside boxes and look for a button skin that must exist by then.
      if (container == (pass == 0)) ApplyLook(GalleryControl(gallery, spec.name), spec);
    }
  }
}

struct IdSearch {
  int id;
  HWND found;
};

BOOL CALLBACK MatchControlId(HWND child, LPARAM lParam) {
  auto* search = reinterpret_cast<IdSearch*>(lParam);
  if (GetDlgCtrlID(child) != search->id) return TRUE;
  search->found = child;
  return FALSE;
}

}  // namespace

const GalleryControlSpec* FindGallerySpec(const char* name) {
  const int index = SpecIndex(name);
  if (index < 0) return nullptr;
  const auto first = static_cast<int>(FirstPage().size());
  // Index 56 is past the 54 rows of the first table and so means row 2 of the second, counted from
  // 0. The pointer stays valid, because the layout is built once and kept.
  return index < first ? &FirstPage()[static_cast<size_t>(index)] : &SecondPage()[static_cast<size_t>(index - first)];
}

bool IsGalleryWindow(HWND window) {
  char className[32] = {};
  return window != nullptr && IsWindow(window) && GetClassNameA(window, className, sizeof className) > 0 &&
         std::strcmp(className, kGalleryClass) == 0;
}

HWND GalleryControl(HWND gallery, const char* name) {
  const int index = SpecIndex(name);
  if (index < 0 || !IsGalleryWindow(gallery)) return nullptr;
  IdSearch search{kFirstControlId + index, nullptr};
  // EnumChildWindows also visits children of children, which GetDlgItem does not, so rows inside a
  // box are found too. The result is nullptr for second-page controls until that page is made.
  EnumChildWindows(gallery, MatchControlId, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

bool ShowGalleryPage(HWND gallery, int page) {
  GalleryWindow* state = GalleryOf(gallery);
  return state != nullptr && state->ShowPage(gallery, page);
}

int ShownGalleryPage(HWND gallery) {
  const GalleryWindow* state = GalleryOf(gallery);
  return state != nullptr ? state->Page() : -1;
}

// Handles Tab when the message's root window is a gallery; true means the key is used up. Alt+Tab
// is left alone, plain Tab and Shift+Tab move the focus, and Ctrl+Tab changes the page unless a
// multi-line box has the focus.
bool TranslateGalleryKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB || msg.hwnd == nullptr) return false;
  const HWND gallery = GetAncestor(msg.hwnd, GA_ROOT);
  GalleryWindow* state = GalleryOf(gallery);
  if (state == nullptr || GetKeyState(VK_MENU) < 0) return false;
  const bool backwards = GetKeyState(VK_SHIFT) < 0;
  if (GetKeyState(VK_CONTROL) < 0 && IsMultiLineTypingBox(GetFocus())) {
    // The tab that Tab no longer types, as in the main window.
    SendMessageA(GetFocus(), WM_CHAR, '\t', msg.lParam);
    return true;
  }
  if (GetKeyState(VK_CONTROL) < 0) {
    // Going back is a step of count - 1 forward, which keeps the sum from going negative before
    // the remainder is taken; with two pages both directions give the other page.
    const int step = backwards ? kGalleryPageCount - 1 : 1;
    state->ShowPage(gallery, (state->Page() + step) % kGalleryPageCount);
    return true;
  }
  // Taken even with nowhere to go: a tab typed into a box is no way on.
  if (HWND next = state->NextTabStop(gallery, GetFocus(), backwards)) FocusByKeyboard(next);
  return true;
}

void OpenGalleryNavigationMenu(HWND gallery, int item) {
  const GalleryWindow* state = GalleryOf(gallery);
  if (state != nullptr && state->SecondPageState() != nullptr) state->SecondPageState()->OpenNavigationMenu(item);
}

HWND OpenGallery(GalleryClose close, bool show) {
  HINSTANCE instance = GetModuleHandleA(nullptr);
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_BAR_CLASSES |
                                            ICC_PROGRESS_CLASS | ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES |
                                            ICC_INTERNET_CLASSES | ICC_DATE_CLASSES | ICC_TAB_CLASSES |
                                            ICC_UPDOWN_CLASS};
  InitCommonControlsEx(&icc);
  if (!RegisterGalleryClass(instance) || !RegisterControlClasses(instance)) return nullptr;
  const GalleryLayout& layout = GalleryWindowLayout();
  // The style has no WS_VISIBLE, so the window stays hidden until ShowWindow below. Messages sent
  // during this call find no state in the slot yet.
  HWND gallery = CreateWindowExA(0, kGalleryClass, layout.title, layout.style, layout.left, layout.top, layout.width,
                                 layout.height, nullptr, nullptr, instance, nullptr);
  if (gallery == nullptr) return nullptr;
  // The window owns the state once it is in the slot, and OnNcDestroy deletes it. Should this
  // allocation fail, the window has no state, and destroying it does not end the program.
  auto* state = new (std::nothrow) GalleryWindow(close);
  if (state == nullptr) {
    DestroyWindow(gallery);
    return nullptr;
  }
  SetWindowLongPtrA(gallery, kObjectSlot, reinterpret_cast<LONG_PTR>(state));
  if (!CreateRows(gallery, FirstPage(), kFirstControlId, instance)) {
    // Nothing half-made stays behind; the program must not end for it.
    state->SetClose(GalleryClose::KeepsProgram);
    DestroyWindow(gallery);
    return nullptr;
  }
  SkinGalleryWindow(gallery);
  SkinRows(gallery, FirstPage());
  if (show) {
    ShowWindow(gallery, SW_SHOWNORMAL);
    UpdateWindow(gallery);
  }
  return gallery;
}

}  // namespace corvelle
