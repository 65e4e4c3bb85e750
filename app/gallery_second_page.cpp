/*
 * Brings the gallery's second page to life after its controls exist: SetUp prepares the toolbar,
 * the image panel and the navigation bar, looking each control up by name in the gallery whose
 * handle it stored first. Afterwards the window's message handlers call in for header clicks,
 * toolbar commands, tooltips and drop-downs. Commands from the buttons and from both popup menus
 * end in RunCommand, which names them through one table and writes the status text. The popup
 * menus run their own message loop, during which the gallery and this object may be destroyed.
 */
#include "app/gallery_second_page.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/gallery_window.h"
#include "graphics/assets.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/image.h"
#include "skin/skin_state.h"

namespace corvelle {
namespace {

struct MenuTraits {
  using Handle = HMENU;
  static void Free(HMENU handle) noexcept { DestroyMenu(handle); }
};
using UniqueMenu = UniqueHandle<MenuTraits>;

using Choice = std::pair<int, const char*>;

const Choice kExportChoices[] = {{kCommandExportText, "导出为文本"}, {kCommandExportTable, "导出为表格"}};
const Choice kMoreChoices[] = {
    {kCommandMoreShops, "店铺列表"}, {kCommandMoreCoupons, "优惠券"}, {kCommandMoreSettings, "设置"}};

// What each command writes into the status text.
const Choice kCommandNames[] = {
    {kCommandNew, "新建"},
    {kCommandSave, "保存"},
    {kCommandBold, "加粗"},
    {kCommandExport, "导出"},
    {kCommandExportText, "导出为文本"},
    {kCommandExportTable, "导出为表格"},
    {kCommandMoreShops, "店铺列表"},
    {kCommandMoreCoupons, "优惠券"},
    {kCommandMoreSettings, "设置"},
};

// The result also tells whether a command belongs to the page: RunCommand and FillToolTip refuse a
// command without a row in kCommandNames. A new menu choice therefore needs a row there too, or
// choosing it does nothing.
const char* CommandName(int command) {
  for (const Choice& c : kCommandNames)
    if (c.first == command) return c.second;
  return nullptr;
}

std::vector<unsigned char> Bytes(ByteView view) { return std::vector<unsigned char>(view.data, view.data + view.size); }

// --- the list view's order ------------------------------------------------------

// The rows' texts of the sorted column, by the number each row carries while
// the list view sorts.
// WINE-WORKAROUND: not LVM_SORTITEMSEX, whose positions Wine hands out from
// the list it is rearranging; a compare reading the rows by them sorts wrongly.
struct SortOrder {
  std::vector<std::string> texts;
  int column;
  bool descending;
};

// Gives each row its present position as its lParam and collects the column's texts under the same
// number, so texts[n] belongs to the row that carries n. It is done afresh before each sort,
// because the previous sort moved the rows and their numbers. The rows' lParam is overwritten, so
// nothing else may be kept there.
SortOrder ReadSortOrder(HWND view, int column, bool descending) {
  SortOrder order{{}, column, descending};
  const int rows = static_cast<int>(SendMessageA(view, LVM_GETITEMCOUNT, 0, 0));
  for (int row = 0; row < rows; ++row) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    item.lParam = row;
    SendMessageA(view, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    order.texts.push_back(ListViewCellText(view, row, column));
  }
  return order;
}

// The quantity column sorts as numbers, the others as text.
int CALLBACK CompareRows(LPARAM first, LPARAM second, LPARAM sortOrder) {
  const auto& o = *reinterpret_cast<const SortOrder*>(sortOrder);
  const auto count = static_cast<LPARAM>(o.texts.size());
  if (first < 0 || second < 0 || first >= count || second >= count) return 0;
  const std::string& a = o.texts[static_cast<size_t>(first)];
  const std::string& b = o.texts[static_cast<size_t>(second)];
  // The quantities that FillListView writes lie between 1 and 100, so their difference cannot
  // overflow. With 38 and 75 the result is -37 and the row with 38 comes first; descending turns
  // it into 37. As text, 100 would come before 38.
  const int byValue = o.column == 1 ? std::atoi(a.c_str()) - std::atoi(b.c_str()) : lstrcmpA(a.c_str(), b.c_str());
  return o.descending ? -byValue : byValue;
}

// The sorted column's header shows the arrow of its direction; the others none.
void ShowSortArrow(HWND view, int column, bool descending) {
  const auto header = reinterpret_cast<HWND>(SendMessageA(view, LVM_GETHEADER, 0, 0));
  const int count = header != nullptr ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
  for (int i = 0; i < count; ++i) {
    HDITEMA item{};
    item.mask = HDI_FORMAT;
    SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    // The format was read first and just the two arrow bits change, so the column's alignment and
    // other flags are kept.
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (i == column) item.fmt |= descending ? HDF_SORTDOWN : HDF_SORTUP;
    SendMessageA(header, HDM_SETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  }
}

// --- the toolbar's pictures -------------------------------------------------------

constexpr int kIconSize = 16;
// Pixels of this colour become transparent when the strip is added to the image list, so no
// picture may use it for itself.
constexpr COLORREF kIconMask = RGB(255, 0, 255);

void FillBox(HDC dc, int left, int top, int right, int bottom, COLORREF colour) {
  const UniqueBrush brush(CreateSolidBrush(colour));
  const RECT box{left, top, right, bottom};
  FillRect(dc, &box, brush.get());
}

// New: a sheet; save: a disk; bold: a heavy bar pair; export: an arrow.
void DrawToolbarIcons(HDC dc) {
  FillBox(dc, 0, 0, kIconSize * 4, kIconSize, kIconMask);
  FillBox(dc, 3, 1, 13, 15, RGB(90, 90, 90));
  FillBox(dc, 4, 2, 12, 14, RGB(255, 255, 255));
  const int save = kIconSize;
  FillBox(dc, save + 2, 2, save + 14, 14, RGB(30, 90, 200));
  FillBox(dc, save + 5, 2, save + 11, 6, RGB(235, 235, 235));
  const int bold = kIconSize * 2;
  FillBox(dc, bold + 3, 2, bold + 7, 14, RGB(20, 20, 20));
  FillBox(dc, bold + 7, 2, bold + 12, 6, RGB(20, 20, 20));
  FillBox(dc, bold + 7, 8, bold + 13, 14, RGB(20, 20, 20));
  const int out = kIconSize * 3;
  FillBox(dc, out + 2, 6, out + 9, 10, RGB(20, 150, 60));
  // The arrow's head, one column per step: at i = 0 it spans rows 2 to 13, at i = 5 rows 7 and 8,
  // so it narrows to a point.
  for (int i = 0; i < 6; ++i) FillBox(dc, out + 9 + i, 2 + i, out + 10 + i, 14 - i, RGB(20, 150, 60));
}

// A spinner of eight dots, the bright one a step further round in each
// frame: a horizontal strip of square frames, as PNG bytes.
constexpr int kSpinnerFrames = 8;
constexpr int kSpinnerSize = 24;

std::vector<unsigned char> SpinnerStrip(COLORREF colour) {
  Bitmap strip;
  if (!strip.CreateEmpty(kSpinnerSize * kSpinnerFrames, kSpinnerSize)) return {};
  {
    Graphics g;
    if (!g.CreateFromImage(strip)) return {};
    g.SetSmoothingMode(kSmoothingAntiAlias);
    constexpr float kPi = 3.14159265f;
    constexpr float kDot = 5.0f;
    const float centre = kSpinnerSize / 2.0f;
    // 12 - 2.5 - 1 = 8.5: the outer edge of a dot reaches 11 pixels from the centre, one short of
    // the frame's edge, so the dots of neighbouring frames do not touch in the strip.
    const float radius = centre - kDot / 2.0f - 1.0f;
    for (int frame = 0; frame < kSpinnerFrames; ++frame) {
      for (int dot = 0; dot < kSpinnerFrames; ++dot) {
        // How many steps the dot trails the bright one; adding kSpinnerFrames keeps the remainder
        // from going negative. In frame 2, dot 2 gives 0 and full alpha 255, dot 1 gives 1 and
        // 227, dot 3 gives 7 and 59.
        const int behind = (frame - dot + kSpinnerFrames) % kSpinnerFrames;  // 0: the bright one
        const SolidBrush brush(ToArgb(colour, static_cast<unsigned>(255 - behind * 28)));
        const float angle = 2.0f * kPi * static_cast<float>(dot) / kSpinnerFrames;
        const float x = static_cast<float>(frame * kSpinnerSize) + centre + radius * std::sin(angle) - kDot / 2.0f;
        const float y = centre - radius * std::cos(angle) - kDot / 2.0f;
        g.FillEllipse(brush, x, y, kDot, kDot);
      }
    }
  }
  return strip.EncodeToBytes(kPngFormat);
}

UniqueImageList MakeToolbarImages() {
  const WindowDcScope screen(nullptr);
  UniqueBitmap strip(CreateCompatibleBitmap(screen.Dc(), kIconSize * 4, kIconSize));
  const UniqueMemoryDc dc(CreateCompatibleDC(screen.Dc()));
  if (!strip || !dc) return {};
  {
    // ImageList_AddMasked needs a bitmap that is not selected into a device context, so the
    // selection has to end with this block.
    const SelectObjectScope selected(dc.get(), strip.get());
    DrawToolbarIcons(dc.get());
  }
  // The list copies the pictures; the strip goes with this function.
  UniqueImageList images(ImageList_Create(kIconSize, kIconSize, ILC_COLOR24 | ILC_MASK, 4, 0));
  if (images && ImageList_AddMasked(images.get(), strip.get(), kIconMask) < 0) images.reset();
  return images;
}

}  // namespace

std::string ListViewCellText(HWND view, int row, int column) {
  if (view == nullptr || row < 0) return {};
  char text[64] = {};
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessageA(view, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

HWND GallerySecondPage::Control(const char* name) const { return GalleryControl(gallery_, name); }

void GallerySecondPage::SetUp(HWND gallery) {
  gallery_ = gallery;
  SetUpGalleryToolbar();
  SetUpGalleryImagePanel();
  SetUpGalleryNavigation();
}

void GallerySecondPage::SetUpGalleryToolbar() {
  HWND toolbar = Control("工具栏");
  if (toolbar == nullptr) return;
  // A toolbar made with CreateWindowEx must learn the structure's size before it is given buttons.
  SendMessageA(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  // Splits the drop-down button: its arrow sends TBN_DROPDOWN, while the rest of it sends its
  // command like an ordinary button.
  SendMessageA(toolbar, TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  toolbarImages_ = MakeToolbarImages();
  SendMessageA(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(toolbarImages_.get()));
  // The first number is the picture's index in the strip that DrawToolbarIcons paints, so the two
  // have to keep the same order.
  TBBUTTON buttons[] = {
      {0, kCommandNew, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
      {1, kCommandSave, TBSTATE_ENABLED, BTNS_BUTTON, {}, 0, 0},
      {0, 0, 0, BTNS_SEP, {}, 0, 0},
      {2, kCommandBold, TBSTATE_ENABLED, BTNS_CHECK, {}, 0, 0},
      {3, kCommandExport, TBSTATE_ENABLED, BTNS_DROPDOWN, {}, 0, 0},
  };
  SendMessageA(toolbar, TB_ADDBUTTONSA, static_cast<WPARAM>(std::size(buttons)), reinterpret_cast<LPARAM>(buttons));
  // As wide as its buttons: a flat toolbar leaves the rest of its window to
  // its parent, and the page paints around its children only.
  SIZE size{};
  if (SendMessageA(toolbar, TB_GETMAXSIZE, 0, reinterpret_cast<LPARAM>(&size)) != 0 && size.cx > 0)
    SetWindowPos(toolbar, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The logo with a gloss over its top half, a small picture and a caption
// below it, and a spinner turning at the right.
void GallerySecondPage::SetUpGalleryImagePanel() {
  ImagePanelOptions options;
  options.shape = kPanelRounded;
  options.drawBorder = 1;
  options.lineColour = 0x808080;
  options.image = Bytes(assets::LogoImage());
  options.imageMode = 2;
  if (picture_.Attach(Control("图片面板"), options) == 0) return;
  PanelDecorationStyle gloss;
  gloss.kind = kDecorationTopGloss;
  gloss.alpha1 = 90;
  picture_.SetDecoration(gloss);
  picture_.AddExtraImage(PanelExtraImage{Bytes(assets::NavIconInfo()), RECT{10, 88, 30, 108}, 220});
  PanelExtraText caption;
  caption.text = "动画与装饰";
  caption.place = RECT{36, 86, 170, 110};
  caption.colour = 0x303030;
  caption.glow = 0xFFFFFF;
  picture_.AddExtraText(caption);
  PanelAnimationOptions spinner;
  spinner.picture = SpinnerStrip(static_cast<COLORREF>(SkinEngine().themeColour));
  spinner.place = RECT{184, 86, 184 + kSpinnerSize, 86 + kSpinnerSize};
  spinner.stripFrames = kSpinnerFrames;
  spinner.delays = {10};
  picture_.AddAnimation(spinner);
}

// A click on the split item's narrow right part opens a menu below it; a
// click on the rest of the item selects it.
void GallerySecondPage::SetUpGalleryNavigation() {
  NavAttachOptions options;
  options.textColour = 0xFFFFFF;
  options.singleSelection = 1;
  if (navigation_.Attach(Control("导航栏"), 100, 80, options) == 0) return;
  const struct {
    ByteView icon;
    const char* title;
    int split;
  } items[] = {{assets::NavIconFeed(), "首页", 0},
               {assets::NavIconUser(), "客户", 0},
               {assets::NavIconInfo(), "更多", 1},
               {assets::NavIconExit(), "离开", 0}};
  // Items are added in this order, and the split one has to stay the third, since
  // OpenNavigationMenu accepts kGallerySplitItem, which is 3.
  for (const auto& item : items) {
    NavItemOptions add;
    add.image = Bytes(item.icon);
    add.title = item.title;
    add.style = 0;
    add.split = item.split;
    navigation_.AddItem(add);
  }
  // Selected before the callbacks are set, so that this first selection does not replace the hint
  // in the status text.
  navigation_.SelectItem(1, 1);
  navigation_.SetClickCallback([this](std::int32_t item) {
    const std::string title = navigation_.GetItemTitle(item);
    WriteStatus(("导航：" + title).c_str());
  });
  navigation_.SetPartClickCallback([this](std::int32_t item) { OpenNavigationMenu(item); });
}

void GallerySecondPage::SortByColumn(int column) {
  HWND view = Control("排序列表");
  const auto header = reinterpret_cast<HWND>(SendMessageA(view, LVM_GETHEADER, 0, 0));
  // Also ends here when the list view is missing: a message to a null window returns 0, so header
  // is nullptr.
  if (header == nullptr || column < 0 || column >= static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)))
    return;
  // Reads the old sortColumn_, so it has to come before the assignment below. Clicks on columns 1,
  // 1, 1 and 0 give ascending, descending, ascending, ascending.
  descending_ = column == sortColumn_ && !descending_;
  sortColumn_ = column;
  SortOrder order = ReadSortOrder(view, column, descending_);
  SendMessageA(view, LVM_SORTITEMS, reinterpret_cast<WPARAM>(&order), reinterpret_cast<LPARAM>(&CompareRows));
  ShowSortArrow(view, column, descending_);
}

bool GallerySecondPage::RunCommand(int command) {
  const char* name = CommandName(command);
  if (name == nullptr) return false;
  std::string line = std::string("已执行：") + name;
  if (command == kCommandBold) {
    // The toolbar has switched the button before it sends the command, so this reads the new
    // state.
    const bool on = SendMessageA(Control("工具栏"), TB_ISBUTTONCHECKED, kCommandBold, 0) != 0;
    line += on ? "（开）" : "（关）";
  }
  WriteStatus(line.c_str());
  return true;
}

bool GallerySecondPage::FillToolTip(NMTTDISPINFOA& tip) const {
  const char* name = CommandName(static_cast<int>(tip.hdr.idFrom));
  if (name == nullptr) return false;
  // The tooltip is handed this pointer and no copy, so it must point to text that lasts, as the
  // table's literals do.
  tip.lpszText = const_cast<char*>(name);
  return true;
}

LRESULT GallerySecondPage::OnToolbarDropDown(const NMTOOLBARA& button) {
  if (button.iItem != kCommandExport) return TBDDRET_NODEFAULT;
  RECT rect{};
  SendMessageA(button.hdr.hwndFrom, TB_GETRECT, kCommandExport, reinterpret_cast<LPARAM>(&rect));
  // TrackPopupMenu wants screen coordinates; the rectangle is converted as two points.
  MapWindowPoints(button.hdr.hwndFrom, HWND_DESKTOP, reinterpret_cast<POINT*>(&rect), 2);
  RunMenu(kExportChoices, static_cast<int>(std::size(kExportChoices)), POINT{rect.left, rect.bottom}, TPM_LEFTALIGN);
  return TBDDRET_DEFAULT;
}

void GallerySecondPage::OpenNavigationMenu(int item) {
  if (item != kGallerySplitItem || !navigation_.IsAttached()) return;
  // The menu hangs from the split part's bottom left corner.
  const RECT part = navigation_.SplitPartScreenRect(item);
  if (IsRectEmpty(&part)) return;
  RunMenu(kMoreChoices, static_cast<int>(std::size(kMoreChoices)), POINT{part.left, part.bottom}, TPM_LEFTALIGN);
}

void GallerySecondPage::RunMenu(const Choice* choices, int count, POINT at, UINT alignment) {
  const UniqueMenu menu(CreatePopupMenu());
  if (!menu) return;
  for (int i = 0; i < count; ++i)
    AppendMenuA(menu.get(), MF_STRING, static_cast<UINT_PTR>(choices[i].first), choices[i].second);
  // The menu's loop may end the gallery, and this page with it.
  const HWND gallery = gallery_;
  // TPM_RETURNCMD makes the call return the chosen id instead of sending WM_COMMAND, and 0 when
  // the menu is dismissed, so no choice may have the id 0.
  const int chosen = TrackPopupMenu(menu.get(), alignment | TPM_TOPALIGN | TPM_RETURNCMD | TPM_LEFTBUTTON, at.x, at.y,
                                    0, gallery, nullptr);
  // The local handle is tested and not gallery_, as this object may already be gone. For the same
  // reason the callers touch no member after RunMenu returns.
  if (chosen != 0 && IsWindow(gallery)) RunCommand(chosen);
}

void GallerySecondPage::WriteStatus(const char* what) {
  if (HWND status = Control("操作记录")) SetWindowTextA(status, what);
}

}  // namespace corvelle
