#pragma once
// What the gallery's second page does once its controls are made and skinned:
// the list view sorts by the column clicked, the toolbar's buttons and menu
// write what they did into the page's status text, and the page's image panel
// and navigation bar are widgets it owns. Lives as long as its gallery.
#include <windows.h>

#include <commctrl.h>

#include <string>
#include <utility>

#include "graphics/gdi_handles.h"
#include "widgets/image_panel.h"
#include "widgets/navigation_bar.h"

namespace corvelle {

struct ImageListTraits {
  using Handle = HIMAGELIST;
  static void Free(HIMAGELIST handle) noexcept { ImageList_Destroy(handle); }
};
using UniqueImageList = UniqueHandle<ImageListTraits>;

// Commands of the toolbar's buttons and of the menus the page opens; clear of
// the ids of the gallery's controls.
enum GalleryCommand : int {
  kCommandNew = 0x5001,
  kCommandSave,
  kCommandBold,
  kCommandExport,
  kCommandExportText,
  kCommandExportTable,
  kCommandMoreShops,
  kCommandMoreCoupons,
  kCommandMoreSettings,
};

// The text of a list view's cell (the first 63 bytes); empty for a cell it
// does not have.
std::string ListViewCellText(HWND view, int row, int column);

// The item of the second page's navigation bar that has a split part.
inline constexpr int kGallerySplitItem = 3;

class GallerySecondPage {
 public:
  GallerySecondPage() noexcept = default;
  GallerySecondPage(const GallerySecondPage&) = delete;
  GallerySecondPage& operator=(const GallerySecondPage&) = delete;

  // Sets up the toolbar, the image panel and the navigation bar of the page
  // made in `gallery`.
  void SetUp(HWND gallery);

  // A click on column `column` of the list view's header: sorted by it,
  // ascending first, the other way round on the next click of the same column.
  void SortByColumn(int column);
  // A command of the toolbar or a menu; false for one that is not the page's.
  bool RunCommand(int command);
  // The tooltip text of a toolbar button; false for another tool.
  bool FillToolTip(NMTTDISPINFOA& tip) const;
  // The toolbar's drop-down button: its menu under it.
  LRESULT OnToolbarDropDown(const NMTOOLBARA& button);
  void OpenNavigationMenu(int item);

  int SortColumn() const noexcept { return sortColumn_; }
  bool SortDescending() const noexcept { return descending_; }

 private:
  HWND Control(const char* name) const;
  void SetUpGalleryToolbar();
  void SetUpGalleryImagePanel();
  void SetUpGalleryNavigation();
  // Opens a menu of `choices` at the screen point and runs the one chosen.
  void RunMenu(const std::pair<int, const char*>* choices, int count, POINT at, UINT alignment);
  void WriteStatus(const char* what);

  HWND gallery_ = nullptr;
  int sortColumn_ = -1;  // -1: the rows are in the order they were added
  bool descending_ = false;
  // The toolbar does not own its image list; it goes after the toolbar.
  UniqueImageList toolbarImages_;
  ImagePanel picture_;
  NavigationBar navigation_;
};

}  // namespace corvelle
