/*
 * Turns an existing window into a bar of clickable items, each with a picture, a title and
 * optionally a drop-down part. Two surfaces carry the drawing: one holds what lies behind the
 * items, the other the finished bar, and a paint either rebuilds both or copies the finished one
 * to the screen. Between full paints a mouse, fade or click handler redraws single items in the
 * finished surface and invalidates their area. Items are numbered from 1, 0 stands for none, and
 * the item list and the rectangle list must stay the same length and order. A callback may detach
 * the bar, so code that runs after one has to allow for that.
 */
#include "widgets/navigation_bar.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "graphics/assets.h"
#include "graphics/gdi_handles.h"
#include "graphics/glow_text.h"
#include "graphics/image.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/skin_state.h"
#include "skin/surface_graphics.h"
#include "widgets/widget_drawing.h"

namespace corvelle {

namespace {

// HitTest adds this margin with opposite signs on the two axes: a point exactly on the left or
// right edge is outside an item, one exactly on the top or bottom edge is inside.
constexpr double kTolerance = 1e-7;
constexpr int kCorner = 5;
// A redrawn item reaches 3 pixels below its rectangle (its outer shadow).
constexpr int kShadowDepth = 3;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kDisabledTitle = 0x606060;

// Clamps before the cast, so that -5 gives 0 and not a huge unsigned number.
unsigned Alpha(int alpha) { return static_cast<unsigned>(std::clamp(alpha, 0, 255)); }

// The fill as it is drawn: alphas within 0..255, no negative corner, an
// unknown kind read as none.
NavBackgroundFill Sanitised(NavBackgroundFill fill) {
  if (fill.kind != NavFillKind::kSolid && fill.kind != NavFillKind::kGradient) fill.kind = NavFillKind::kNone;
  fill.alpha = std::clamp(fill.alpha, 0, 255);
  fill.bottomAlpha = std::clamp(fill.bottomAlpha, 0, 255);
  fill.cornerSize = std::max(fill.cornerSize, 0);
  return fill;
}

// The window's handle value doubles as the timer id. OnTimer compares against it, so another timer
// on the same window does not move the fades.
UINT_PTR TimerId(HWND window) { return reinterpret_cast<UINT_PTR>(window); }

// The gradient runs from one point to the other and is mirrored beyond them, so a path that
// reaches slightly past an end keeps that end's colour instead of jumping to the opposite one.
void FillVertical(Graphics& g, const GraphicsPath& path, PointF from, PointF to, Argb first, Argb second) {
  LinearGradientBrush brush(from, to, first, second, kWrapTileFlipXY);
  g.FillPath(brush, path);
}

// A pen 1 pixel wide covers both x and x + w. Callers therefore pass the width and height less 1
// to stay within the item.
void Outline(Graphics& g, float x, float y, float w, float h, int corner, Argb colour) {
  GraphicsPath path(0);
  AddRoundedRectangle(path, x, y, w, h, corner);
  Pen pen(colour, 1.0f);
  g.DrawPath(pen, path);
}

// The ring between the item's rounded outline and the same outline 3 pixels
// deeper, darkest near the item.
void OuterShadow(Graphics& g, float x, float y, float w, float h, unsigned centreAlpha) {
  // Both outlines share the left, top and right sides and differ at the bottom and in the corner
  // size. For h = 60 the inner one ends at y + 59 and the outer one at y + 62.
  GraphicsPath outer(0);
  AddRoundedRectangle(outer, x, y, w - 1, h - 1 + kShadowDepth, kCorner + 3);
  GraphicsPath inner(0);
  AddRoundedRectangle(inner, x, y, w - 1, h - 1, kCorner);
  // The exclusion must not outlive this function: callers go on to draw outlines inside the very
  // area that is cut out here.
  const unsigned state = g.Save();
  g.SetClip(inner, kCombineExclude);
  PathGradientBrush brush(outer);
  brush.SetCentreColour(ToArgb(kBlack, centreAlpha));
  brush.SetSurroundColour(ToArgb(kWhite, 0));
  brush.SetFocusScales(0.8f, 0.8f);
  g.FillPath(brush, outer);
  g.Restore(state);
}

// Decodes an item's picture (file first, then bytes); empty when neither decodes.
bool LoadPicture(const NavItem& item, Image& picture) {
  if (!item.imageFile.empty() && picture.LoadFromFile(item.imageFile)) return true;
  return !item.image.empty() && picture.LoadFromBytes(item.image);
}

// Natural size of the item's picture, decoded on first use; false when it does not decode.
bool PictureSize(NavItem& item, int* width, int* height) {
  NavIconCache& cache = item.icon;
  if (!cache.decoded) {
    // Set before the attempt, so a picture that does not decode is not loaded again at every draw.
    // Only a fresh cache, as SetItemImage puts in, allows another try.
    cache.decoded = true;
    Image picture;
    if (LoadPicture(item, picture)) {
      cache.naturalWidth = picture.Width();
      cache.naturalHeight = picture.Height();
    }
  }
  *width = cache.naturalWidth;
  *height = cache.naturalHeight;
  return cache.naturalWidth > 0 && cache.naturalHeight > 0;
}

// The item's picture scaled to width x height, made when the size changes.
const Bitmap* ScaledPicture(NavItem& item, int width, int height) {
  // The bitmap belongs to the item's cache. The pointer is good until the cache is replaced or
  // another size is asked for, so callers draw with it at once and do not keep it.
  NavIconCache& cache = item.icon;
  if (cache.scaled && cache.width == width && cache.height == height) return cache.scaled.get();
  // The old size is dropped first: if anything below fails, the cache holds no bitmap and the
  // caller draws no icon.
  cache.scaled.reset();
  Image picture;
  if (width < 1 || height < 1 || !LoadPicture(item, picture)) return nullptr;
  auto scaled = std::make_shared<Bitmap>();
  if (!scaled->CreateEmpty(width, height, kPixelFormat32bppPArgb)) return nullptr;
  {
    // The inner block ends the Graphics before the bitmap goes into the cache and is drawn from.
    Graphics g;
    if (!g.CreateFromImage(*scaled)) return nullptr;
    g.SetInterpolationMode(kInterpolationHighQualityBicubic);
    g.SetPixelOffsetMode(4);  // half: the picture's edges land on the bitmap's edges
    g.DrawImage(picture, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  }
  cache.scaled = std::move(scaled);
  cache.width = width;
  cache.height = height;
  return cache.scaled.get();
}

}  // namespace

NavigationBar::~NavigationBar() {
  // Without this the window would go on sending its messages to an object that no longer exists.
  if (IsAttached()) Detach();
}

// Puts the bar back into its unattached state. The separator colour and width may keep their
// values, as they are read only while separators_ has entries and AddSeparator sets both with each
// entry. The decoded drop arrow stays too and serves the next attachment.
void NavigationBar::ReleaseMembers() noexcept {
  WidgetBase::ReleaseMembers();
  itemWidth_ = itemHeight_ = clientWidth_ = clientHeight_ = 0;
  textColour_ = 0;
  useInverseColour_ = 0;
  items_.clear();
  separators_.clear();
  pressedItem_ = hoverItem_ = 0;
  pressedPart_ = hoverPart_ = 0;
  itemRects_.clear();
  clickCallback_ = nullptr;
  partClickCallback_ = nullptr;
  clientLeft_ = clientTop_ = 0;
  splitWidth_ = 13;
  singleSelection_ = lastClicked_ = selectedItem_ = 0;
  backgroundFill_ = NavBackgroundFill{};
  backBuffer_.Reset();
  background_.Reset();
  itemLooks_.Reset();
  tooltip_.Destroy();
  fontName_ = "宋体";
  fontSize_ = 12;
  glow_ = 0;
  glowColour_ = 0;
  orientation_ = 0;
  fadeIn_ = fadeOut_ = NavFade{};
  mouseTracking_ = buttonDown_ = 0;
  hasNineGrid_ = 0;
  nineGrid_ = NineGridImage{};
  // Only clears the flag. The timer itself has to be killed while the window is still known, which
  // Detach does beforehand.
  fadeTimer_ = false;
}

void NavigationBar::Destroy() noexcept {
  if (IsAttached()) Detach();
}

int NavigationBar::SetClickCallback(NavClickCallback callback) {
  // An empty callback switches the reports off. Releasing the members drops the callback, so it
  // has to be set again after a Detach.
  clickCallback_ = std::move(callback);
  return 1;
}

int NavigationBar::SetPartClickCallback(NavClickCallback callback) {
  partClickCallback_ = std::move(callback);
  return 1;
}

int NavigationBar::Attach(HWND canvas, int itemWidth, int itemHeight, const NavAttachOptions& options) {
  // One object serves one window: a second Attach without a Detach in between returns 0 and leaves
  // the first attachment as it is.
  if (canvas == nullptr || !IsWindow(canvas) || IsAttached()) return 0;
  const int number = RegisterInstance(canvas);
  if (number == 0) return 0;
  WriteOwnerNumber(canvas);
  WriteProp(canvas, prop::kListId, number);

  fontName_ = "宋体";
  fontSize_ = 12;
  RECT client{};
  // The stored client height is what DrawItem and ItemArea cut tall items against.
  GetClientRect(canvas, &client);
  clientLeft_ = client.left;
  clientTop_ = client.top;
  clientWidth_ = client.right - client.left;
  clientHeight_ = client.bottom - client.top;
  itemWidth_ = itemWidth;
  itemHeight_ = itemHeight;
  // Options left out give black titles, no single selection and a horizontal bar.
  textColour_ = options.textColour.value_or(0);
  backgroundFill_ = Sanitised(options.backgroundFill);
  singleSelection_ = options.singleSelection.value_or(0);
  orientation_ = options.orientation.value_or(0);
  splitWidth_ = 13;
  if (options.nineGrid != nullptr && options.nineGrid->IsLoaded()) {
    nineGrid_ = *options.nineGrid;
    hasNineGrid_ = 1;
  }

  // Brings the window to the top of its siblings without moving, resizing or activating it.
  SetWindowPos(canvas, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  // The last step that can fail. Both window properties written above are taken off again, so a
  // failed Attach leaves no trace of the bar on the window.
  if (!InstallMessageEntry()) {
    RemoveWindowProperty(canvas, prop::kOwnerId);
    RemoveWindowProperty(canvas, prop::kListId);
    DetachFromWindow();
    return 0;
  }
  return number;
}

int NavigationBar::SetBackgroundFill(const NavBackgroundFill& fill) {
  if (!IsAttached()) return 0;
  backgroundFill_ = Sanitised(fill);
  // The fill lies under every item: the whole bar is drawn again.
  Invalidate();
  return 1;
}

// Lays the items out one after another with kItemGap between them, downwards for orientation 1 and
// to the right for any other value. Needs itemRects_ to be as long as items_ already. Two items 80
// and 60 wide start at 0 and at 80 + kItemGap.
void NavigationBar::LayoutRects() {
  float next = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    NavItemRect& rect = itemRects_[i];
    const NavItem& item = items_[i];
    if (item.hidden) {
      // A hidden item keeps its place in the numbering but has no size and does not move `next`,
      // so the item after it takes its position and no double gap appears.
      rect.width = rect.height = 0;
    } else {
      rect.width = static_cast<float>(item.savedWidth);
      rect.height = static_cast<float>(item.savedHeight);
    }
    if (orientation_ == 1) {
      rect.x = 0;
      rect.y = next;
      if (!item.hidden) next = rect.y + rect.height + kItemGap;
    } else {
      rect.x = next;
      rect.y = 0;
      if (!item.hidden) next = rect.x + rect.width + kItemGap;
    }
  }
}

// Adds an item at the end, or before an existing one. Returns 0 without a window or for a position
// that does not exist.
int NavigationBar::AddItem(const NavItemOptions& options) {
  if (!IsAttached()) return 0;
  const int count = ItemCount();
  int position = count + 1;
  if (options.insertPosition) {
    // An explicit position has to name an existing item: with 3 items 1 to 3 are accepted and 4 is
    // refused. Appending means leaving the position out, which is also the only way into an empty
    // bar.
    if (*options.insertPosition < 1 || *options.insertPosition > count) return 0;
    position = *options.insertPosition;
  }
  NavItem item;
  item.image = options.image;
  item.imageFile = options.imageFile;
  item.title = options.title;
  item.style = options.style.value_or(0);
  item.tooltipText = options.tooltipText;
  item.split = options.split.value_or(0);
  // Outside single selection the wish to start selected counts only when the toggle option was
  // given too. With single selection the toggle option is ignored, as the next line shows.
  if (singleSelection_ != 0 || options.toggle) item.selected = options.select.value_or(0) != 0 ? 1 : 0;
  if (singleSelection_ == 0) item.toggle = options.toggle.value_or(0);
  item.subWindow = options.subWindow;
  item.savedWidth = options.width.value_or(itemWidth_);
  item.savedHeight = options.height.value_or(itemHeight_);
  if (item.split) {
    // The part ends 2 pixels before the item's right edge. An 80 wide item with a 13 wide part
    // gets splitX 65, so the part covers 65 up to 78.
    item.splitX = item.savedWidth - splitWidth_ - 2;
    item.splitPartWidth = splitWidth_;
  }

  const auto at = static_cast<std::ptrdiff_t>(position - 1);
  items_.insert(items_.begin() + at, std::move(item));
  // Both lists grow at the same index before LayoutRects runs, since it reads them side by side.
  itemRects_.insert(itemRects_.begin() + at, NavItemRect{});
  LayoutRects();
  // Numbers after an insertion moved up by one.
  if (position <= selectedItem_) ++selectedItem_;

  // Taken only after the insertion, which may move the items in memory. Nothing below adds or
  // removes an item, so the reference stays good to the end.
  NavItem& added = items_[static_cast<std::size_t>(at)];
  if (!added.tooltipText.empty()) {
    if (tooltip_.GetWindow() == nullptr) tooltip_.Create(GetWindow());
    // Valid only now that LayoutRects has placed the new item. The tool's id is the item's number.
    const RECT rect = GetItemRect(position);
    tooltip_.AddTool(rect, true, added.tooltipText, static_cast<UINT_PTR>(position));
  }
  if (singleSelection_ != 0 && options.select.value_or(0) == 1) {
    // Clears the new item's flag along with the others, so its own flag is set again right after.
    for (NavItem& other : items_) other.selected = 0;
    added.selected = 1;
    selectedItem_ = position;
  }
  Invalidate();
  return 1;
}

// The number is not checked here. DrawSeparators skips numbers without an item, so a separator may
// be added before the item it follows. Colour and width are shared: the latest call decides them
// for all separators.
int NavigationBar::AddSeparator(int afterItem, COLORREF colour, int width) {
  separators_.push_back(afterItem);
  separatorColour_ = colour;
  separatorWidth_ = width < 1 ? 1 : width;
  Invalidate();
  return 1;
}

// Erases the item and its rectangle, then corrects the numbers the bar remembers. With item 3
// removed, a remembered 3 becomes 0, a 5 becomes 4 and a 2 stays.
int NavigationBar::RemoveItem(int item) {
  if (ItemAt(item) == nullptr) return 0;
  const auto at = static_cast<std::ptrdiff_t>(item - 1);
  items_.erase(items_.begin() + at);
  itemRects_.erase(itemRects_.begin() + at);
  auto renumber = [item](int& number) {
    if (number == item) {
      number = 0;
    } else if (number > item) {
      --number;
    }
  };
  renumber(selectedItem_);
  renumber(hoverItem_);
  renumber(pressedItem_);
  renumber(pressedPart_);
  renumber(hoverPart_);
  renumber(lastClicked_);
  // A fade whose item becomes 0 ends by itself, because AdvanceFades works only on numbers above
  // 0.
  renumber(fadeIn_.item);
  renumber(fadeOut_.item);
  LayoutRects();
  Invalidate();
  return 1;
}

// A value left out falls back to the default given here, not to the current setting: a call that
// passes only a text colour also sets the size to 13 and the glow colour to 0.
int NavigationBar::SetTextStyle(const NavTextStyle& style) {
  fontName_ = style.fontName.value_or("宋体");
  fontSize_ = style.fontSize.value_or(13);
  glowColour_ = style.glowColour.value_or(0);
  textColour_ = style.textColour.value_or(0xFFFFFF);
  glow_ = style.glow;
  Invalidate();
  return 1;
}

// Changes the selection without running the click callback and without showing or hiding
// sub-windows; OnClick does those. Under single selection, selecting clears every other item, and
// deselecting the current item leaves none selected.
int NavigationBar::SelectItem(int item, int select) {
  NavItem* target = ItemAt(item);
  if (target == nullptr) return 0;
  if (singleSelection_ != 0 && select != 0) {
    for (NavItem& other : items_) other.selected = 0;
    selectedItem_ = item;
  } else if (singleSelection_ != 0 && selectedItem_ == item) {
    selectedItem_ = 0;
  }
  target->selected = select != 0 ? 1 : 0;
  Invalidate();
  return 1;
}

// An unknown number reads as 0 here and in the two queries below, so 0 does not prove that the
// item exists.
int NavigationBar::IsSelected(int item) const {
  const NavItem* target = ItemAt(item);
  return target != nullptr ? target->selected : 0;
}

int NavigationBar::IsHidden(int item) const {
  const NavItem* target = ItemAt(item);
  return target != nullptr ? target->hidden : 0;
}

int NavigationBar::IsDisabled(int item) const {
  const NavItem* target = ItemAt(item);
  return target != nullptr ? target->disabled : 0;
}

// Cuts the layout's fractions down to whole pixels. An unknown number gives an all-zero rectangle,
// a hidden item an empty one at the place where it would start.
RECT NavigationBar::GetItemRect(int item) const {
  if (ItemAt(item) == nullptr) return RECT{};
  const NavItemRect& r = itemRects_[static_cast<std::size_t>(item - 1)];
  return RECT{static_cast<LONG>(r.x), static_cast<LONG>(r.y), static_cast<LONG>(r.x + r.width),
              static_cast<LONG>(r.y + r.height)};
}

RECT NavigationBar::GetSplitPartRect(int item) const {
  const NavItem* target = ItemAt(item);
  if (target == nullptr || !target->split || target->hidden) return RECT{};
  const NavItemRect& r = itemRects_[static_cast<std::size_t>(item - 1)];
  // Within the item, however narrow the item is.
  const float left = std::clamp(r.x + static_cast<float>(target->splitX), r.x, r.x + r.width);
  // In a 10 wide item with a 13 wide part splitX is 10 - 13 - 2 = -5. The left edge is then held
  // at the item's left and the right edge at its right, so the part fills the whole item.
  const float right = std::clamp(left + static_cast<float>(target->splitPartWidth), left, r.x + r.width);
  return RECT{static_cast<LONG>(left), static_cast<LONG>(r.y), static_cast<LONG>(right),
              static_cast<LONG>(r.y + r.height)};
}

// The same rectangle in screen coordinates. It is empty without a window, and for an item that has
// no drop-down part or is hidden.
RECT NavigationBar::SplitPartScreenRect(int item) const {
  RECT part = GetSplitPartRect(item);
  HWND window = GetWindow();
  if (window == nullptr || IsRectEmpty(&part)) return RECT{};
  POINT corners[2] = {{part.left, part.top}, {part.right, part.bottom}};
  MapWindowPoints(window, HWND_DESKTOP, corners, 2);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

int NavigationBar::SetUseInverseColour(int flag) {
  useInverseColour_ = flag != 0 ? 1 : 0;
  Invalidate();
  return 1;
}

int NavigationBar::SetItemImage(int item, const std::vector<unsigned char>& image, const std::string& file,
                                const std::string& tooltip) {
  NavItem* target = ItemAt(item);
  if (target == nullptr) return 0;
  target->image = image;
  target->imageFile = file;
  // A fresh cache drops both the remembered size and the scaled bitmap, so the next draw decodes
  // the new picture.
  target->icon = NavIconCache{};
  // An empty tooltip leaves the present one in place. The first text for an item registers a tool
  // under its number, and later ones only replace that tool's text.
  if (!tooltip.empty()) {
    if (tooltip_.GetWindow() == nullptr) tooltip_.Create(GetWindow());
    if (target->tooltipText.empty()) {
      tooltip_.AddTool(GetItemRect(item), true, tooltip, static_cast<UINT_PTR>(item));
    } else {
      tooltip_.UpdateText(static_cast<UINT_PTR>(item), tooltip);
    }
    target->tooltipText = tooltip;
  }
  // The kept hover pictures show the old image.
  itemLooks_.Forget();
  // Has to follow Forget: DrawItem looks for a kept picture first and would copy the old image
  // back.
  DrawItemPlain(item, item == hoverItem_);
  return 1;
}

std::string NavigationBar::GetItemTitle(int item) const {
  const NavItem* target = ItemAt(item);
  return target != nullptr ? target->title : std::string();
}

int NavigationBar::SetDisabled(int item, int flag) {
  NavItem* target = ItemAt(item);
  if (target == nullptr) return 0;
  // HitTest no longer reports a disabled item, so it takes neither hover nor clicks from here on.
  target->disabled = flag != 0 ? 1 : 0;
  // The kept hover pictures show the item as it was.
  itemLooks_.Forget();
  DrawItemPlain(item, false);
  return 1;
}

int NavigationBar::SetHidden(int item, int flag) {
  NavItem* target = ItemAt(item);
  if (target == nullptr) return 0;
  target->hidden = flag != 0 ? 1 : 0;
  // Hiding or showing an item shifts all the items after it, so redrawing this one alone would not
  // do.
  Relayout();
  return 1;
}

void NavigationBar::Relayout() {
  LayoutRects();
  for (int i = 1; i <= ItemCount(); ++i) {
    if (!items_[static_cast<std::size_t>(i - 1)].tooltipText.empty()) {
      // Tools carry their item's number as id, which lets each be moved to its item's new
      // rectangle.
      tooltip_.SetToolRect(static_cast<UINT_PTR>(i), GetItemRect(i));
    }
  }
  Invalidate();
}

// Turns a 1-based number into an item, null outside the range. As 0 is outside, callers can pass a
// remembered "none" straight in. The pointer is good until items_ next grows or shrinks.
NavItem* NavigationBar::ItemAt(int item) {
  if (item < 1 || item > ItemCount()) return nullptr;
  return &items_[static_cast<std::size_t>(item - 1)];
}

const NavItem* NavigationBar::ItemAt(int item) const {
  if (item < 1 || item > ItemCount()) return nullptr;
  return &items_[static_cast<std::size_t>(item - 1)];
}

// Number of the item at a mouse position, 0 for a gap or a disabled item. A hidden item has no
// width and cannot be hit.
int NavigationBar::HitTest(LPARAM position) const {
  // The macros read signed values, so a position left of or above the window stays negative.
  const double px = GET_X_LPARAM(position);
  const double py = GET_Y_LPARAM(position);
  for (std::size_t i = 0; i < itemRects_.size(); ++i) {
    const NavItemRect& r = itemRects_[i];
    // An item at x 0, 80 wide and 60 high, is hit for px 1 to 79 and for py 0 to 60.
    const bool insideX = px - r.x > kTolerance && r.x + r.width - px > kTolerance;
    const bool insideY = py - r.y > -kTolerance && r.y + r.height - py > -kTolerance;
    if (insideX && insideY) return items_[i].disabled ? 0 : static_cast<int>(i) + 1;
  }
  return 0;
}

int NavigationBar::HitTestSplitPart(LPARAM position) const {
  // Off every item this is 0, for which GetSplitPartRect returns an empty rectangle, so the test
  // below covers that case as well.
  const int item = HitTest(position);
  const RECT part = GetSplitPartRect(item);
  if (IsRectEmpty(&part)) return 0;
  // The item's own hit test has settled the top and bottom edges; the part
  // starts at its separator line.
  const int px = GET_X_LPARAM(position);
  // The left edge counts and the right one does not: a part from 65 to 78 is hit for 65 up to 77.
  // The result is the item's number, not a flag.
  return px >= part.left && px < part.right ? item : 0;
}

// --- drawing ---------------------------------------------------------------

COLORREF NavigationBar::TitleColour(const NavItem& item) const {
  if (item.disabled) return kDisabledTitle;
  // The inversion also sets the top byte, which the mask clears again: a backdrop of 0x102030
  // gives 0xEFDFCF.
  if (useInverseColour_) return ~static_cast<COLORREF>(SkinEngine().backdropColour) & 0xFFFFFF;
  return textColour_;
}

// Draws what marks an item as hovered, pressed or selected; a plain resting item gets nothing.
// Pressed and selected have fixed strengths, while the hover highlight takes all its alphas from
// `alpha` and so fades as one.
void NavigationBar::DrawDecoration(Graphics& g, const NavItem& item, float x, float y, float w, float h, bool hover,
                                   bool pressed, int alpha) {
  if (item.disabled) return;
  // A nine-grid picture replaces all the drawn effects, the split separator included. Selected
  // items use the pressed picture, and the hover picture does not fade: it shows at full strength
  // for any alpha above 0.
  if (hasNineGrid_) {
    const int state = pressed ? kNineGridPressed : (item.selected ? kNineGridPressed : kNineGridHover);
    if (pressed || item.selected || (hover && alpha > 0)) {
      nineGrid_.Draw(g, state);
    }
    return;
  }
  // Tested before the hover branch, so a selected item keeps its look under the mouse.
  if (pressed || item.selected) {
    Outline(g, x, y, w - 1, h - 1, kCorner, ToArgb(kBlack, 120));
    if (orientation_ != 1 && !item.toggle) OuterShadow(g, x, y, w, h, 250);
    Outline(g, x + 1, y + 1, w - 3, h - 3, kCorner, ToArgb(kWhite, 150));
    GraphicsPath sheen(0);
    if (pressed) {
      // The pressed sheen grows toward the bottom and the selected one fades toward it, which
      // tells the two states apart inside the same outlines.
      AddTopRoundedRectangle(sheen, x + 1, y + 1, w - 3, h - 2, kCorner);
      FillVertical(g, sheen, PointF{x, y + 1}, PointF{x, y + h - 1}, ToArgb(kWhite, 0), ToArgb(kWhite, 100));
    } else {
      AddRoundedRectangle(sheen, x + 1, y + 1, w - 3, h, kCorner);
      FillVertical(g, sheen, PointF{x, y + 1}, PointF{x, y + 1 + h}, ToArgb(kWhite, 100), ToArgb(kWhite, 10));
    }
  } else if (alpha > 0) {
    const unsigned a = Alpha(alpha);
    // Style 1 gets one gradient over the whole item, falling to a tenth: 200 at the top becomes 20
    // at the bottom. Other styles get a sheen over the upper half and a glow rising from below.
    if (item.style == 1) {
      GraphicsPath fill(0);
      AddRoundedRectangle(fill, x + 1, y + 1, w - 3, h - 3, kCorner);
      FillVertical(g, fill, PointF{x + 1, y + 1}, PointF{x + 1, y + h - 2}, ToArgb(kWhite, a), ToArgb(kWhite, a / 10));
    } else {
      GraphicsPath sheen(0);
      AddTopRoundedRectangle(sheen, x + 1, y + 1, w - 3, (h - 2) / 2, kCorner);
      FillVertical(g, sheen, PointF{x + 1, y + 1}, PointF{x + 1, y + 1 + h / 2}, ToArgb(kWhite, a),
                   ToArgb(kWhite, a / 20));
      GraphicsPath glow(0);
      // Only the upper half of the ellipse is used. For h = 60 its box starts at y + 39 and is 39
      // high, so the arc peaks at y + 39 and ends at y + 58.5. The glow is brightest at y + 60,
      // just under that shape.
      glow.AddArc(x + 1, y + 0.65f * h, w - 3, 0.65f * h, 180.0f, 180.0f);
      glow.CloseFigure();
      PathGradientBrush glowBrush(glow);
      glowBrush.SetCentrePoint(PointF{x + w / 2, y + h});
      glowBrush.SetCentreColour(ToArgb(kWhite, a));
      glowBrush.SetSurroundColour(ToArgb(kWhite, 0));
      g.FillPath(glowBrush, glow);
    }
    OuterShadow(g, x, y, w, h, a);
    Outline(g, x, y, w - 1, h - 1, kCorner, ToArgb(kBlack, a));
    Outline(g, x + 1, y + 1, w - 3, h - 3, kCorner, ToArgb(kWhite, a));
  }
  // Depends on `hover` and not on the alpha, so the separator is there from the first step of a
  // fade-in and gone from the first step of a fade-out.
  if (item.split && (hover || pressed || item.selected)) {
    const float lineX = x + static_cast<float>(item.splitX);
    const PointF top{lineX, y + 0.1f * h};
    const PointF bottom{lineX, y + 0.9f * h};
    LinearGradientBrush dark(top, bottom, ToArgb(kBlack, 100), ToArgb(kBlack, 10), kWrapTileFlipXY);
    LinearGradientBrush light(top, bottom, ToArgb(kWhite, 100), ToArgb(kWhite, 10), kWrapTileFlipXY);
    Pen darkPen, lightPen;
    darkPen.Create(dark, 1.0f);
    lightPen.Create(light, 1.0f);
    // A dark line with a light one directly to its right reads as a groove. DrawSplitPart starts
    // its light 2 pixels in to leave both lines visible.
    g.DrawLine(darkPen, lineX, top.y, lineX, bottom.y);
    g.DrawLine(lightPen, lineX + 1, top.y, lineX + 1, bottom.y);
  }
}

// How the drop-down part alone should look now. A press on the part wins over everything and needs
// no hover. The result depends on the press and hover fields, so handlers set those before they
// redraw.
NavigationBar::PartLook NavigationBar::PartLookOf(int item, bool hover) const {
  const NavItem* target = ItemAt(item);
  if (target == nullptr || !target->split || target->disabled) return PartLook::kNone;
  if (pressedPart_ == item) return PartLook::kPressed;
  // While the item's body is held down the press owns its look.
  if (buttonDown_ && pressedItem_ == item) return PartLook::kNone;
  return hover && hoverPart_ == item ? PartLook::kHover : PartLook::kNone;
}

// The part's own light between its separator lines and the item's inner
// outline (lit from above under the mouse, sunk while pressed), then its arrow.
void NavigationBar::DrawSplitPart(Graphics& g, const NavItem& item, float x, float y, float w, float h, PartLook look) {
  if (look != PartLook::kNone) {
    // For an 80 wide item with splitX 65 and a part of 13 this fills from 67 to 78, past the two
    // separator lines.
    const float left = x + static_cast<float>(item.splitX) + 2;
    const float width = static_cast<float>(item.splitPartWidth) - 2;
    const unsigned state = g.Save();
    // The fill is a plain rectangle; clipping it to the item's inner outline keeps it out of the
    // rounded corners.
    GraphicsPath inside(0);
    AddRoundedRectangle(inside, x + 1, y + 1, w - 3, h - 3, kCorner);
    g.SetClip(inside, kCombineIntersect);
    const PointF top{left, y + 2};
    const PointF bottom{left, y + h - 3};
    const bool pressed = look == PartLook::kPressed;
    LinearGradientBrush light(top, bottom, pressed ? ToArgb(kBlack, 90) : ToArgb(kWhite, 110),
                              pressed ? ToArgb(kBlack, 20) : ToArgb(kWhite, 25), kWrapTileFlipXY);
    g.FillRectangle(light, left, top.y, width, bottom.y - top.y);
    g.Restore(state);
  }
  // Decoded at the first need and kept for later items. The arrow is drawn for every split item,
  // also without a part look and over nine-grid pictures.
  if (dropArrow_.IsEmpty()) {
    const ByteView bytes = assets::DropArrow();
    dropArrow_.LoadFromBytes(bytes.data, bytes.size);
  }
  if (!dropArrow_.IsEmpty()) {
    // Pressed, the arrow moves down a pixel with the part.
    const float drop = look == PartLook::kPressed ? 1.0f : 0.0f;
    g.DrawImage(dropArrow_, x + static_cast<float>(item.splitX), y + (h - 5) / 2 + drop);
  }
}

// Paints the fill into the picture behind the items. Redraws of single items copy that picture
// back, so they bring the fill along without drawing it again.
void NavigationBar::DrawBackgroundFill(HDC target, const RECT& client) {
  const NavBackgroundFill& fill = backgroundFill_;
  if (fill.kind == NavFillKind::kNone || target == nullptr) return;
  const float width = static_cast<float>(client.right - client.left);
  const float height = static_cast<float>(client.bottom - client.top);
  if (width <= 0 || height <= 0) return;
  SurfaceGraphics surface(target);
  Graphics& g = surface.Get();
  const Argb top = ToArgb(fill.colour, Alpha(fill.alpha));
  // A solid fill uses the same colour at both ends, so one gradient brush serves both kinds.
  const Argb bottom = fill.kind == NavFillKind::kGradient ? ToArgb(fill.bottomColour, Alpha(fill.bottomAlpha)) : top;
  LinearGradientBrush brush(PointF{0, 0}, PointF{0, height}, top, bottom, kWrapTileFlipXY);
  if (fill.cornerSize > 0) {
    g.SetSmoothingMode(kSmoothingAntiAlias);
    g.SetPixelOffsetMode(4);  // half: the shape's straight edges cover the outer pixels whole
    GraphicsPath shape(0);
    AddEvenRoundedRectangle(shape, 0, 0, width, height, fill.cornerSize);
    g.FillPath(brush, shape);
  } else {
    g.FillRectangle(brush, 0.0f, 0.0f, width, height);
  }
  surface.Sync();
}

// Three layouts: without a usable picture the title is centred in the whole item, with style 1 the
// icon stands left of the title, and otherwise it stands above it. In the two picture layouts the
// width of the drop-down part is kept free on the right.
void NavigationBar::DrawIconAndTitle(Graphics& g, NavItem& item, float x, float y, float w, float h) {
  const COLORREF colour = TitleColour(item);
  Font font(fontName_, static_cast<float>(fontSize_), kFontRegular, kUnitWorld);
  SolidBrush textBrush(ToArgb(colour, 255));
  StringFormat defaultFormat;  // empty: left and top aligned
  const float part = static_cast<float>(item.splitPartWidth);

  auto drawTitle = [&](const RectF& box, const StringFormat& format) {
    if (item.title.empty()) return;
    if (glow_) {
      GlowTextOptions glowOptions;
      glowOptions.family = fontName_.c_str();
      glowOptions.size = static_cast<float>(fontSize_);
      // An invalid format is passed on as null; the default format used under the icon is the one
      // created empty.
      glowOptions.format = format.IsValid() ? &format : nullptr;
      DrawGlowText(g, item.title.c_str(), box, colour, glowColour_, glowOptions);
    } else {
      g.DrawString(item.title, font, box, format, textBrush);
    }
  };

  int pictureWidth = 0;
  int pictureHeight = 0;
  if (!PictureSize(item, &pictureWidth, &pictureHeight)) {
    StringFormat centred(0, 0);
    centred.SetAlignment(kAlignCenter);
    centred.SetLineAlignment(kAlignCenter);
    drawTitle(RectF{x, y, w, h}, centred);
    return;
  }
  if (item.style == 1) {
    // The icon is always drawn square, with the smallest of picture width, picture height and item
    // height less 4 as its side. In an item 30 high a 32 x 32 picture becomes 26 x 26, and a 48 x
    // 16 one is squeezed to 16 x 16.
    int ih = std::min(pictureHeight, static_cast<int>(h) - 4);
    int iw = std::min(pictureWidth, ih);
    ih = iw = std::min(iw, ih);
    const float iy = y + (h - static_cast<float>(ih)) / 2;
    if (const Bitmap* icon = ScaledPicture(item, iw, ih)) {
      g.DrawImage(*icon, x + 3, iy, static_cast<float>(iw), static_cast<float>(ih));
    }
    StringFormat middle(0, 0);
    middle.SetLineAlignment(kAlignCenter);
    // The title starts 3 pixels after the icon: with a side of 26 that is x + 32. Its box ends
    // where the drop-down part begins.
    const float textX = x + 3 + static_cast<float>(iw) + 3;
    drawTitle(RectF{textX, y, x + w - part - textX, h}, middle);
    return;
  }
  int iw = std::min(pictureWidth, static_cast<int>(w - part - 4));
  // Leaves room for one title line below: an item 80 high with font size 12 allows at most 58. If
  // nothing is left, ScaledPicture returns null for a size below 1 and only the title is drawn.
  int ih = std::min(pictureHeight, static_cast<int>(h) - fontSize_ - 10);
  iw = ih = std::min(iw, ih);
  const float side = static_cast<float>(iw);
  if (const Bitmap* icon = ScaledPicture(item, iw, ih)) {
    // The left edge is cut to a whole pixel so that the already scaled bitmap is not smeared over
    // two columns. With w = 80, a side of 48 and a part of 13, 9.5 becomes 9.
    g.DrawImage(*icon, static_cast<float>(static_cast<int>(x + (w - side - part) / 2)), y + 2, side, side);
  }
  drawTitle(RectF{x, y + side + 5, w - part, h - side}, defaultFormat);
}

void NavigationBar::DrawSeparators(Graphics& g) {
  if (separators_.empty()) return;
  Pen pen(ToArgb(separatorColour_, 120), static_cast<float>(separatorWidth_));
  for (int after : separators_) {
    // Separators are kept by item number and may name an item that does not exist; such an entry
    // draws nothing.
    if (after < 1 || after > ItemCount()) continue;
    const NavItemRect& r = itemRects_[static_cast<std::size_t>(after - 1)];
    if (orientation_ == 1) {
      // The line lies in the middle of the gap after the item, across the bar's direction, and
      // stops 2 pixels short of the item's edges at both ends.
      const float lineY = r.y + r.height + kItemGap / 2.0f;
      g.DrawLine(pen, r.x + 2, lineY, r.x + r.width - 2, lineY);
    } else {
      const float lineX = r.x + r.width + kItemGap / 2.0f;
      g.DrawLine(pen, lineX, r.y + 2, lineX, r.y + r.height - 2);
    }
  }
}

// The pixels one item's redraw may touch: they are restored, drawn, kept and invalidated as a
// unit. It has to compute x, y and height exactly as DrawItem does. The number is not checked, so
// callers pass only existing items.
RECT NavigationBar::ItemArea(int item) const {
  const NavItemRect& r = itemRects_[static_cast<std::size_t>(item - 1)];
  const float x = std::max(0.0f, r.x);
  const float y = std::max(0.0f, r.y);
  float h = r.height;
  // With a client height of 50, an item 60 high at y 0 is cut to 47, and the shadow depth brings
  // the area's bottom back to 50.
  if (y + h - 3 > static_cast<float>(clientHeight_)) h = static_cast<float>(clientHeight_) - y - 3;
  return RECT{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + r.width),
              static_cast<LONG>(y + h) + kShadowDepth};
}

// Works in two ways. With a Graphics it is one step of a full paint and draws only the item. With
// null it redraws a single item: it restores the background, draws, and invalidates the area for
// the next paint.
void NavigationBar::DrawItem(int item, Graphics* graphics, bool hover, bool pressed, int alpha) {
  NavItem* target = ItemAt(item);
  // Before the first full paint there is no back buffer, so redraws asked for by handlers do
  // nothing; that first paint draws the items anyway.
  if (target == nullptr || target->hidden || !backBuffer_) return;
  const NavItemRect& r = itemRects_[static_cast<std::size_t>(item - 1)];
  const float x = std::max(0.0f, r.x);
  const float y = std::max(0.0f, r.y);
  const float w = r.width;
  float h = r.height;
  if (y + h - 3 > static_cast<float>(clientHeight_)) h = static_cast<float>(clientHeight_) - y - 3;

  const RECT area = ItemArea(item);
  const PartLook partLook = PartLookOf(item, hover);
  // A look drawn since the last full paint comes out the same again. The
  // pressed and selected looks are left out: a click changes the selection
  // without a full paint. While dirty, a full paint with new looks is due.
  const bool memoable =
      graphics == nullptr && !pressed && partLook != PartLook::kPressed && !target->selected && !IsDirty();
  // The number fills the upper 32 bits, the hover flags sit at 0x10000 and 0x20000, and the alpha
  // stays below them. Item 3, hovered, at alpha 100 gives 0x300010064.
  const std::uint64_t lookKey = (static_cast<std::uint64_t>(item) << 32) | (hover ? 0x10000u : 0u) |
                                (partLook == PartLook::kHover ? 0x20000u : 0u) |
                                static_cast<std::uint64_t>(std::clamp(alpha, 0, 255));
  // The canvas's next paint shows the item, once for every change before it.
  if (memoable && itemLooks_.Restore(lookKey, backBuffer_.Dc(), area)) {
    InvalidateRect(GetWindow(), &area, FALSE);
    return;
  }
  std::optional<SurfaceGraphics> own;
  if (graphics == nullptr) {
    // Put the picture behind the canvas back under this item only.
    BitBlt(backBuffer_.Dc(), area.left, area.top, area.right - area.left, area.bottom - area.top, background_.Dc(),
           area.left, area.top, SRCCOPY);
    // Created only after the background has been copied back through the same DC.
    own.emplace(backBuffer_.Dc(), area);
    graphics = &own->Get();
  }
  Graphics& g = *graphics;
  const unsigned state = g.Save();
  g.SetSmoothingMode(kSmoothingAntiAlias);
  g.SetTextRenderingHint(4);
  // Keeps long titles and the glow within the item, so they do not run into its neighbour.
  g.SetClip(RectF{x, y, w, h});
  // All items share the one nine-grid object, so its destination is set again for each item before
  // DrawDecoration uses it.
  if (hasNineGrid_)
    nineGrid_.SetDestination(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h));
  DrawDecoration(g, *target, x, y, w, h, hover, pressed, alpha);
  DrawIconAndTitle(g, *target, x, y, w, h);
  if (target->split) DrawSplitPart(g, *target, x, y, w, h, partLook);
  g.Restore(state);
  if (own) {
    // The drawing has to be finished and its Graphics gone before Store reads the pixels through
    // the DC.
    own->Sync();
    own.reset();
    if (memoable) itemLooks_.Store(lookKey, backBuffer_.Dc(), area);
    InvalidateRect(GetWindow(), &area, FALSE);
  }
}

// Draws the item without its highlight. With alpha 0 `hover` still affects the split separator and
// the look of the drop-down part.
void NavigationBar::DrawItemPlain(int item, bool hover) { DrawItem(item, nullptr, hover, false, 0); }

// Rebuilds everything from the back to the front: the picture behind the window, the fill, the
// separators, the items. Only this function refreshes background_, which later redraws of single
// items depend on.
void NavigationBar::PaintFull(HDC target) {
  HWND window = GetWindow();
  RECT client{};
  GetClientRect(window, &client);
  background_ = ComposeControlBackground(window, client);
  // If no background can be composed, an empty surface of the same size takes its place, so that
  // the copies below still have a source.
  if (!background_) background_ = MemorySurface(client);
  DrawBackgroundFill(background_.Dc(), client);
  // The back buffer is kept while the size stays; it is overwritten whole.
  if (!backBuffer_ || PaintedWidth() != client.right || PaintedHeight() != client.bottom) {
    backBuffer_ = MemorySurface(client);
  }
  if (backBuffer_) {
    BitBlt(backBuffer_.Dc(), 0, 0, client.right, client.bottom, background_.Dc(), 0, 0, SRCCOPY);
    SurfaceGraphics surface(backBuffer_.Dc());
    Graphics& g = surface.Get();
    DrawSeparators(g);
    // Items are drawn without any hover highlight; a running fade puts it back with its next step.
    for (int i = 1; i <= ItemCount(); ++i) DrawItem(i, &g, false, false, 0);
    surface.Sync();
  }
  CommitControlImage(window, backBuffer_.Dc(), false);
  PresentToPaintDc(window, target, backBuffer_.Dc(), client);
  // The size recorded here is what the next call compares with to decide whether the back buffer
  // can be kept.
  SetPaintedSize(client.right, client.bottom);
  // Runs before the dirty flag is cleared. DrawItem uses kept looks only while the bar is not
  // dirty, so it cannot meet a look made over the old background.
  PrepareItemLooks();
  SetDirty(0);
}

// Empties the store of finished item pictures and makes each slot large enough for the biggest
// item, since any item may land in any slot.
void NavigationBar::PrepareItemLooks() {
  // Room for the looks of two items fading at once: hovered or not, at every step.
  constexpr int kLooks = 2 * 2 * (kFadeSteps + 1);
  int width = 0;
  int height = 0;
  for (int i = 1; i <= ItemCount(); ++i) {
    const RECT area = ItemArea(i);
    width = std::max(width, static_cast<int>(area.right - area.left));
    height = std::max(height, static_cast<int>(area.bottom - area.top));
  }
  itemLooks_.Forget();
  // Without a visible item there is nothing to keep, and the store is given up altogether. A
  // hidden item still has the shadow's height in its area, so here the width decides.
  if (width <= 0 || height <= 0) {
    itemLooks_.Reset();
    return;
  }
  itemLooks_.Prepare(width, height, kLooks);
}

// Draws nothing itself: single-item redraws have already brought the back buffer up to date, and
// copying the invalid area is enough.
void NavigationBar::PaintFromBuffer(HDC target, const RECT& area) {
  HWND window = GetWindow();
  PresentToPaintDc(window, target, backBuffer_.Dc(), area);
  CommitControlImage(window, backBuffer_.Dc(), false);
}

// Puts each item's sub-window with its top left corner at the item's bottom left corner, keeping
// its size, stacking and activation.
void NavigationBar::PlaceSubWindows() {
  HWND window = GetWindow();
  for (int i = 1; i <= ItemCount(); ++i) {
    const NavItem& item = items_[static_cast<std::size_t>(i - 1)];
    if (item.subWindow == nullptr || !IsWindow(item.subWindow)) continue;
    const RECT rect = GetItemRect(i);
    POINT below{rect.left, rect.bottom};
    ClientToScreen(window, &below);
    // SetWindowPos takes a child's place in its parent's client coordinates. Without a parent the
    // screen coordinates stand.
    if (HWND parent = GetParent(item.subWindow)) ScreenToClient(parent, &below);
    SetWindowPos(item.subWindow, nullptr, below.x, below.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// --- mouse and fades -------------------------------------------------------

int NavigationBar::HoverAlpha(int item) const {
  // The alpha the fade-in has reached for this item. A finished fade-in keeps its item and last
  // step, so this goes on returning the full highlight while the mouse rests there.
  return item > 0 && fadeIn_.item == item ? fadeIn_.step * kFadeAlphaStep : 0;
}

// Ends the hover of the current item and starts its fade-out. It leaves hoverItem_ alone, so
// callers must give that its new value afterwards.
void NavigationBar::SwitchHoverAway() {
  const int item = hoverItem_;
  // A lit drop-down part goes at once; the rest of the highlight fades.
  const bool partLit = item > 0 && hoverPart_ == item && PartLookOf(item, true) == PartLook::kHover;
  // Read before fadeIn_ is cleared below, as it would be 0 afterwards. The same goes for partLit
  // and hoverPart_ above.
  const int alpha = HoverAlpha(item);
  hoverPart_ = 0;
  fadeIn_ = NavFade{};
  // There is room for one fade-out only. An item still fading gives way and is drawn bare at once,
  // or it would stay half lit.
  if (fadeOut_.item > 0 && fadeOut_.step < kFadeSteps) DrawItemPlain(fadeOut_.item, false);
  fadeOut_ = NavFade{item, 0};
  if (partLit) DrawItem(item, nullptr, false, false, alpha);
}

// Redraws only when the visible look changes. While the item's body is held down the part has no
// look of its own, so moving over it costs nothing. The current fade alpha is passed on so that
// the highlight does not jump.
void NavigationBar::SetHoverPart(int part) {
  if (part == hoverPart_) return;
  const bool litBefore = PartLookOf(hoverItem_, true) == PartLook::kHover;
  hoverPart_ = part;
  if (hoverItem_ > 0 && litBefore != (PartLookOf(hoverItem_, true) == PartLook::kHover)) {
    DrawItem(hoverItem_, nullptr, true, false, HoverAlpha(hoverItem_));
  }
}

void NavigationBar::OnMouseMove(LPARAM position) {
  // A disabled item also gives 0 here, so moving onto one ends the hover just as leaving the items
  // does.
  const int h = HitTest(position);
  if (h == 0) {
    if (hoverItem_ > 0) {
      SwitchHoverAway();
      hoverItem_ = 0;
    }
    return;
  }
  if (h != hoverItem_) {
    // Has to come first: it works on the old hoverItem_ and clears fadeIn_, both of which are set
    // for the new item next.
    if (hoverItem_ > 0) SwitchHoverAway();
    hoverItem_ = h;
    fadeIn_ = NavFade{h, 0};
  }
  // Comes last because it redraws hoverItem_, which by now is the item under the mouse.
  SetHoverPart(HitTestSplitPart(position));
}

// One timer tick moves both fades a step and redraws their items. They are independent, so one
// item can light up while the previous one goes dark.
void NavigationBar::AdvanceFades() {
  if (fadeIn_.item > 0 && fadeIn_.step < kFadeSteps) {
    ++fadeIn_.step;
    DrawItem(fadeIn_.item, nullptr, true, false, fadeIn_.step * kFadeAlphaStep);
  }
  if (fadeOut_.item > 0 && fadeOut_.step < kFadeSteps) {
    ++fadeOut_.step;
    // Counts down from the full highlight, and the last step draws with alpha 0, which leaves the
    // item bare.
    DrawItem(fadeOut_.item, nullptr, false, false, kFadeSteps * kFadeAlphaStep - fadeOut_.step * kFadeAlphaStep);
  }
  // Once the mouse is gone and nothing fades any more the timer has no work.
  const bool fadingOut = fadeOut_.item > 0 && fadeOut_.step < kFadeSteps;
  const bool fadingIn = fadeIn_.item > 0 && fadeIn_.step < kFadeSteps;
  // While the mouse is over the bar the timer keeps running even when nothing fades, ready for the
  // next item.
  if (mouseTracking_ == 0 && !fadingOut && !fadingIn) {
    fadeIn_ = fadeOut_ = NavFade{};
    StopFadeTimer();
  }
}

void NavigationBar::StopFadeTimer() {
  if (fadeTimer_ && GetWindow() != nullptr) KillTimer(GetWindow(), TimerId(GetWindow()));
  fadeTimer_ = false;
}

// Clicks an item from code by handing OnClick the item's centre. All of a real click's rules
// apply, so a disabled item does not react.
void NavigationBar::ClickItem(int item) {
  if (ItemAt(item) == nullptr || static_cast<size_t>(item) > itemRects_.size()) return;
  const NavItemRect& r = itemRects_[static_cast<size_t>(item) - 1];
  OnClick(MAKELPARAM(static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2)));
}

void NavigationBar::ClickSplitPart(int item) { ReportPartClick(item); }

void NavigationBar::ReportPartClick(int item) {
  const NavItem* target = ItemAt(item);
  if (target == nullptr || !target->split || target->disabled || target->hidden || !partClickCallback_) return;
  // The callback may open a menu whose loop ends the bar's window.
  const NavClickCallback callback = partClickCallback_;
  // Nothing may follow this call that touches the object, since the bar can be detached by the
  // time it returns.
  callback(item);
}

void NavigationBar::OnClick(LPARAM position) {
  // The drop-down part of a split item has a report of its own.
  if (HitTestSplitPart(position) != 0) return;
  const int b = HitTest(position);
  NavItem* clicked = ItemAt(b);
  if (clicked == nullptr || clicked->disabled) return;
  // The state before the click, taken before the loop below clears every flag.
  const int c = clicked->selected;
  lastClicked_ = b;
  // Without single selection each click is reported, and only toggle items change their state.
  if (singleSelection_ == 0) {
    if (clicked->toggle) clicked->selected = clicked->selected ? 0 : 1;
    hoverItem_ = b;
    DrawItemPlain(b, true);
    if (clickCallback_) clickCallback_(b);
    return;
  }
  // Flags change before any redraw, because DrawItem reads them. With item 2 selected and a click
  // on 4, 2 is drawn bare and its sub-window hidden, 4 is drawn selected and its sub-window shown,
  // and the callback gets 4.
  for (NavItem& item : items_) item.selected = 0;
  clicked->selected = 1;
  const int d = selectedItem_;
  if (d >= 1 && d != b) {
    DrawItemPlain(d, false);
    if (const NavItem* old = ItemAt(d); old != nullptr && old->subWindow != nullptr) {
      ShowWindow(old->subWindow, SW_HIDE);
    }
  }
  hoverItem_ = b;
  DrawItemPlain(b, true);
  // Shown without being activated, so the keyboard focus stays where it is.
  if (b != d && clicked->subWindow != nullptr) ShowWindow(clicked->subWindow, SW_SHOWNA);
  // Selected before the callback runs, so that the callback may select
  // another item (a question the user declined).
  selectedItem_ = b;
  // A click on the item that is already selected is not reported again.
  if (clickCallback_ && b != d && c == 0) {
    // The callback may detach the bar (its window destroyed), which clears
    // the member while it runs.
    const NavClickCallback callback = clickCallback_;
    callback(b);
  }
}

// --- message handler -------------------------------------------------------

LRESULT NavigationBar::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Painting and background erasing are answered here. The other handlers do their work and then
  // pass the message on to the window's previous procedure.
  switch (message) {
    case WM_MOUSEMOVE: return OnMouseMoveMessage(window, message, wParam, lParam);
    case WM_MOUSEHOVER: return OnMouseHover(window, message, wParam, lParam);
    case WM_TIMER: return OnTimer(window, message, wParam, lParam);
    case WM_LBUTTONDOWN: return OnButtonDown(window, message, wParam, lParam);
    case WM_LBUTTONUP: return OnButtonUp(window, message, wParam, lParam);
    case WM_MOUSELEAVE: return OnMouseLeave(window, message, wParam, lParam);
    case WM_MOVE: return OnMove(window, message, wParam, lParam);
    case WM_SIZE: return OnSize(window, message, wParam, lParam);
    case WM_PAINT: return OnPaint(window);
    case WM_ERASEBKGND: return OnEraseBackground(wParam);
    case WM_WINDOWPOSCHANGING: return OnPositionChanging(window, message, wParam, lParam);
    case WM_DESTROY: return OnDestroy(window, message, wParam, lParam);
    default: return CallPreviousProc(window, message, wParam, lParam);
  }
}

LRESULT NavigationBar::OnMouseMoveMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  OnMouseMove(lParam);
  // Asked for again with every move until WM_MOUSEHOVER sets the flag. WM_MOUSELEAVE clears it,
  // since a leave ends the tracking and the next entry needs a new request.
  if (mouseTracking_ != 1) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_HOVER | TME_LEAVE;
    track.hwndTrack = window;
    // One millisecond makes the hover message follow almost at once, and that message is what
    // starts the fade timer.
    track.dwHoverTime = 1;
    TrackMouseEvent(&track);
  }
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT NavigationBar::OnMouseHover(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  mouseTracking_ = 1;
  // Setting a timer with an id already in use replaces it, so a timer left running by a fade-out
  // does not become two.
  fadeTimer_ = SetTimer(window, TimerId(window), kFadePeriod, nullptr) != 0;
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT NavigationBar::OnTimer(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (wParam == TimerId(window)) AdvanceFades();
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT NavigationBar::OnButtonDown(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  pressedItem_ = HitTest(lParam);
  pressedPart_ = HitTestSplitPart(lParam);
  // All three press fields are set before the redraw below, because PartLookOf reads them.
  buttonDown_ = 1;
  if (pressedPart_ > 0) {
    // Only the part looks pressed: the item keeps its hover and its fade.
    DrawItem(pressedPart_, nullptr, true, false, HoverAlpha(pressedPart_));
  } else {
    // Stops the fade-in, whose next step would paint the hover look over the pressed one.
    fadeIn_ = NavFade{};
    if (pressedItem_ > 0) DrawItem(pressedItem_, nullptr, false, true, 0);
  }
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT NavigationBar::OnButtonUp(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (buttonDown_) {
    // The pressed look ends with the press, whatever the release hits.
    const int pressed = std::exchange(pressedItem_, 0);
    const int part = std::exchange(pressedPart_, 0);
    // Cleared before the redraws, so that PartLookOf no longer sees a press.
    buttonDown_ = 0;
    if (part > 0 && part == hoverItem_) {
      // After a press on the part the item still has its hover, so it is redrawn at its present
      // fade alpha.
      DrawItem(part, nullptr, true, false, HoverAlpha(part));
    } else if (pressed > 0) {
      DrawItemPlain(pressed, pressed == hoverItem_);
    }
    // A press on a drop-down part counts only as a release on the same part.
    if (part > 0) {
      if (HitTestSplitPart(lParam) == part) ReportPartClick(part);
    } else {
      // An ordinary click is decided by the place where the button is released.
      OnClick(lParam);
    }
  }
  // A callback run above may have detached the bar, and then there is no previous procedure left
  // to call through this object.
  if (!IsAttached()) return 0;
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT NavigationBar::OnMouseLeave(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (GetCapture() == window) ReleaseCapture();
  // Lets the next move ask for tracking again and allows AdvanceFades to stop the timer once the
  // fade-out is done.
  mouseTracking_ = 0;
  fadeIn_ = NavFade{};
  // A pressed item the fade-out below does not cover loses its pressed look now.
  const int pressed = std::exchange(pressedItem_, 0);
  const int pressedPart = std::exchange(pressedPart_, 0);
  // A release outside the bar never arrives here; a later one inside must not count as a click.
  buttonDown_ = 0;
  // A pressed item that is also the hovered one is left to the fade-out, whose steps redraw it
  // unpressed. After a press on a drop-down part it is redrawn now in any case.
  if (pressed > 0 && (pressed != hoverItem_ || pressedPart > 0)) DrawItemPlain(pressed, false);
  if (hoverItem_ > 0) {
    SwitchHoverAway();
    hoverItem_ = 0;
    // The mouse may leave before any hover started the timer (a press
    // dragged straight out of the bar): the fade-out needs it all the same,
    // and it stops itself once the fade-out is done.
    if (!fadeTimer_) fadeTimer_ = SetTimer(window, TimerId(window), kFadePeriod, nullptr) != 0;
  }
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT NavigationBar::OnMove(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The bar shows what lies behind it, so a new position needs a newly composed background and not
  // a mere copy.
  Invalidate();
  PlaceSubWindows();
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT NavigationBar::OnSize(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only marks the bar; the next WM_PAINT sees the mark and rebuilds the surfaces at the new size.
  SetDirty(1);
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT NavigationBar::OnPaint(HWND window) {
  PaintScope paint(window);
  // A missing back buffer forces a full paint even when nothing is marked, since there would be
  // nothing to copy.
  if (IsDirty() || !backBuffer_) {
    PaintFull(paint.Dc());
  } else {
    PaintFromBuffer(paint.Dc(), paint.Paint().rcPaint);
  }
  return 0;
}

LRESULT NavigationBar::OnEraseBackground(WPARAM wParam) {
  SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
  // Reports the background as erased. Windows then does not fill it with the class brush, which
  // would flicker before each paint.
  return 1;
}

LRESULT NavigationBar::OnPositionChanging(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  NoteParentMoved(window);
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT NavigationBar::OnDestroy(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  StopFadeTimer();
  KillTimer(window, TimerId(window));
  // Fetched before Detach, which clears it. The window's own procedure still has to receive
  // WM_DESTROY.
  const WNDPROC previous = PreviousProc();
  Detach();
  return CallPreviousWindowProc(previous, window, message, wParam, lParam);
}

// Safe to repeat: without a window it only clears the fields again, and it returns 1 either way.
int NavigationBar::Detach() noexcept {
  HWND window = GetWindow();
  if (window != nullptr) {
    // The timer and the properties need the window handle, so they go before DetachFromWindow
    // forgets it.
    StopFadeTimer();
    RemoveWindowProperty(window, prop::kOwnerId);
    RemoveWindowProperty(window, prop::kListId);
  }
  tooltip_.Destroy();
  backBuffer_.Reset();
  background_.Reset();
  DetachFromWindow();  // restores the procedure, frees the entry, clears every field
  return 1;
}

}  // namespace corvelle
