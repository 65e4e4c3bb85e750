#pragma once
// A canvas turned into a bar of large picture buttons ("items"): an icon with
// a title under it, a fading glass highlight under the mouse, a pressed look
// and a framed look for the selected item. Clicks are reported by item number.
// Everything is drawn into a back buffer that starts as the picture behind the
// canvas, so the bar looks transparent over the skinned window.
#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/drawing_primitives.h"
#include "graphics/image.h"
#include "graphics/nine_grid_image.h"
#include "graphics/patch_memo.h"
#include "skin/tooltip.h"
#include "widgets/widget_base.h"

namespace corvelle {

class Graphics;

// An item's picture as drawn: decoded once and kept at the size it is drawn
// at, since decoding costs far more than a whole fade step otherwise would.
struct NavIconCache {
  bool decoded = false;  // a decode was tried
  int naturalWidth = 0;  // 0: the picture does not decode
  int naturalHeight = 0;
  int width = 0;  // size of `scaled`
  int height = 0;
  std::shared_ptr<Bitmap> scaled;
};

struct NavItem {
  std::vector<unsigned char> image;  // encoded picture
  std::string imageFile;             // used instead of `image` when not empty
  std::string title;
  int style = 0;  // 0 icon above title, 1 icon left of title
  std::string tooltipText;
  int split = 0;
  int toggle = 0;
  int selected = 0;
  int splitX = 0;
  int splitPartWidth = 0;
  HWND subWindow = nullptr;
  int disabled = 0;
  int hidden = 0;
  int savedWidth = 0;
  int savedHeight = 0;
  NavIconCache icon;
};

struct NavItemRect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct NavFade {
  int item = 0;
  int step = 0;
};

using NavClickCallback = std::function<void(std::int32_t)>;

enum class NavFillKind {
  kNone,      // the picture behind the canvas shows unchanged
  kSolid,     // `colour` at `alpha`
  kGradient,  // top to bottom: `colour` at `alpha` to `bottomColour` at `bottomAlpha`
};

// What the bar lays over the picture behind the canvas before it draws its
// items: the whole client area, or a rounded rectangle over it.
struct NavBackgroundFill {
  NavFillKind kind = NavFillKind::kNone;
  COLORREF colour = 0;
  int alpha = 255;  // 0..255; values outside are clamped
  COLORREF bottomColour = 0;
  int bottomAlpha = 255;
  int cornerSize = 0;  // 0: square corners; else the corners' arc size, up to 100
};

struct NavAttachOptions {
  std::optional<COLORREF> textColour;  // default 0
  NavBackgroundFill backgroundFill;    // default: none
  std::optional<int> singleSelection;  // default 0
  std::optional<int> orientation;      // default 0: a row; 1: a column
  const NineGridImage* nineGrid = nullptr;
};

struct NavItemOptions {
  std::vector<unsigned char> image;
  std::string title;
  std::optional<int> style;
  std::string tooltipText;
  std::optional<int> split;
  std::optional<int> toggle;
  std::optional<int> select;
  std::optional<int> width;
  std::optional<int> height;
  HWND subWindow = nullptr;
  std::optional<int> insertPosition;  // 1-based
  std::string imageFile;
};

struct NavTextStyle {
  std::optional<std::string> fontName;  // default "宋体"
  std::optional<int> fontSize;          // default 13
  std::optional<COLORREF> glowColour;   // default 0
  std::optional<COLORREF> textColour;   // default 0xFFFFFF
  int glow = 0;
};

class NavigationBar : public WidgetBase {
 public:
  // Fade timing: eight steps of 20 alpha, one every 20 ms, up to 160.
  static constexpr int kFadeSteps = 8;
  static constexpr int kFadeAlphaStep = 20;
  static constexpr UINT kFadePeriod = 20;
  static constexpr int kItemGap = 5;

  NavigationBar() noexcept = default;
  ~NavigationBar() override;

  void ReleaseMembers() noexcept override;
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

  void Destroy() noexcept;
  int SetClickCallback(NavClickCallback callback);
  // Called with the item's number when the drop-down part of a split item is
  // pressed and released; such a click is no click on the item itself.
  int SetPartClickCallback(NavClickCallback callback);
  // Instance number, 0 when the window is unusable or already attached.
  int Attach(HWND canvas, int itemWidth, int itemHeight, const NavAttachOptions& options = {});
  // Replaces the fill and repaints the whole bar. 1, or 0 when not attached.
  int SetBackgroundFill(const NavBackgroundFill& fill);
  const NavBackgroundFill& BackgroundFill() const noexcept { return backgroundFill_; }
  int AddItem(const NavItemOptions& options);
  int AddSeparator(int afterItem, COLORREF colour, int width);
  int RemoveItem(int item);
  int SetTextStyle(const NavTextStyle& style);
  int SelectItem(int item, int select);
  int IsSelected(int item) const;
  int IsHidden(int item) const;
  int IsDisabled(int item) const;
  // {left, top, right, bottom}; all zero for an unknown item.
  RECT GetItemRect(int item) const;
  // The drop-down part of a split item (`splitPartWidth` wide at `splitX`, the
  // item's height), in client coordinates; all zero for an unknown, hidden or
  // unsplit item.
  RECT GetSplitPartRect(int item) const;
  // The same in screen coordinates, for a menu opened right below the part;
  // all zero as above or when the bar is not attached.
  RECT SplitPartScreenRect(int item) const;
  int SetUseInverseColour(int flag = 1);
  int SetItemImage(int item, const std::vector<unsigned char>& image, const std::string& file,
                   const std::string& tooltip);
  std::string GetItemTitle(int item) const;
  int SetDisabled(int item, int flag = 1);
  int SetHidden(int item, int flag = 1);
  HDC GetBackBuffer() const noexcept { return backBuffer_.Dc(); }
  void Relayout();

  // Redraws one item (into `graphics` during a full paint; on its own
  // otherwise: background restored and drawn into the back buffer, and that
  // rectangle left for the canvas's next paint to show).
  void DrawItem(int item, Graphics* graphics, bool hover, bool pressed, int alpha);
  void DrawItemPlain(int item, bool hover);
  // Item under a packed client position (low word x, high word y), 0 if none.
  int HitTest(LPARAM position) const;
  // The split item whose drop-down part is under the position, 0 if none.
  int HitTestSplitPart(LPARAM position) const;
  void OnMouseMove(LPARAM position);
  void OnClick(LPARAM position);
  // The same as a click in the middle of the item (keyboard users' road).
  void ClickItem(int item);
  // Reports the drop-down part of a split item as a click there would (the
  // keyboard users' road to its menu); nothing for any other item.
  void ClickSplitPart(int item);
  // Copies `area` of the back buffer onto `target`, the DC of the canvas's paint.
  void PaintFromBuffer(HDC target, const RECT& area);
  void PaintFull(HDC target);
  void PlaceSubWindows();
  int Detach() noexcept;

  int ItemCount() const noexcept { return static_cast<int>(items_.size()); }
  int HoverItem() const noexcept { return hoverItem_; }
  int PressedItem() const noexcept { return pressedItem_; }
  // The split item whose drop-down part is under the mouse / held pressed, 0 if none.
  int HoverPart() const noexcept { return hoverPart_; }
  int PressedPart() const noexcept { return pressedPart_; }
  int SelectedItem() const noexcept { return selectedItem_; }
  int LastClicked() const noexcept { return lastClicked_; }
  NavFade FadeIn() const noexcept { return fadeIn_; }
  NavFade FadeOut() const noexcept { return fadeOut_; }
  bool MouseTracking() const noexcept { return mouseTracking_ != 0; }
  const Tooltip& ItemTooltips() const noexcept { return tooltip_; }

 private:
  LRESULT OnMouseMoveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseHover(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnTimer(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnButtonUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMouseLeave(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnMove(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnSize(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnPaint(HWND window);
  LRESULT OnEraseBackground(WPARAM wParam);
  LRESULT OnPositionChanging(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  void AdvanceFades();
  void StopFadeTimer();
  // Starts fading the hover item out, finishing a fade-out still running.
  void SwitchHoverAway();
  void LayoutRects();
  void DrawDecoration(Graphics& g, const NavItem& item, float x, float y, float w, float h, bool hover, bool pressed,
                      int alpha);
  // How an item's drop-down part is drawn over the item's own look.
  enum class PartLook { kNone, kHover, kPressed };
  PartLook PartLookOf(int item, bool hover) const;
  void DrawSplitPart(Graphics& g, const NavItem& item, float x, float y, float w, float h, PartLook look);
  void DrawBackgroundFill(HDC target, const RECT& client);
  // The alpha the hover item's highlight has reached in its fade.
  int HoverAlpha(int item) const;
  // Shows the hover item's part under the mouse or not, at once.
  void SetHoverPart(int part);
  void ReportPartClick(int item);
  void DrawIconAndTitle(Graphics& g, NavItem& item, float x, float y, float w, float h);
  void DrawSeparators(Graphics& g);
  COLORREF TitleColour(const NavItem& item) const;
  // The area a single-item redraw may change: the item and the shadow below it.
  RECT ItemArea(int item) const;
  void PrepareItemLooks();
  NavItem* ItemAt(int item);
  const NavItem* ItemAt(int item) const;

  int itemWidth_ = 0;
  int itemHeight_ = 0;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  COLORREF textColour_ = 0;
  int useInverseColour_ = 0;
  std::vector<NavItem> items_;
  std::vector<int> separators_;
  COLORREF separatorColour_ = 0;
  int separatorWidth_ = 1;
  int pressedItem_ = 0;
  // Item numbers, renumbered with pressedItem_ and hoverItem_: the split item
  // pressed on its drop-down part, the one whose part the mouse is over.
  int pressedPart_ = 0;
  int hoverPart_ = 0;
  std::vector<NavItemRect> itemRects_;
  int hoverItem_ = 0;
  NavClickCallback clickCallback_;
  NavClickCallback partClickCallback_;
  int clientLeft_ = 0;
  int clientTop_ = 0;
  int splitWidth_ = 13;
  int singleSelection_ = 0;
  int lastClicked_ = 0;
  int selectedItem_ = 0;
  MemorySurface backBuffer_;
  NavBackgroundFill backgroundFill_;
  Image dropArrow_;  // split items' arrow, decoded when one is first drawn
  // The picture behind the canvas as the last full paint found it, with the
  // background fill over it: single-item redraws restore their rectangle from
  // it instead of composing it anew.
  MemorySurface background_;
  // Single-item redraws as drawn since the last full paint (hover fades pass
  // through the same few looks every time); forgotten by every full paint.
  PatchMemo itemLooks_;
  Tooltip tooltip_;
  std::string fontName_ = "宋体";
  int fontSize_ = 12;
  int glow_ = 0;
  COLORREF glowColour_ = 0;
  int orientation_ = 0;
  NavFade fadeIn_;
  NavFade fadeOut_;
  int mouseTracking_ = 0;
  int buttonDown_ = 0;
  int hasNineGrid_ = 0;
  NineGridImage nineGrid_;
  bool fadeTimer_ = false;
};

}  // namespace corvelle
