#include "controls/list_header_skin.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "controls/button_skin.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/control_message.h"
#include "skin/surface_graphics.h"

namespace corvelle {

namespace {

using HeaderMessage = ListHeaderSkin::Message;

// What a header under the mouse is to its window's hot-control record.
constexpr int kHeaderHotKind = 8;

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kSilver = 0xC0C0C0;
// The list band's outline: resting, and lit (in the theme colour).
constexpr int kOutlineAlpha = 90;
constexpr int kLitOutlineAlpha = 200;
constexpr int kDisabledOutlineAlpha = 80;
constexpr int kArrowAlpha = 150;
// The system header's text margin on either side of an item.
constexpr int kTextMargin = 6;
// Room the sort arrow takes at the right of an item, and the arrow's half
// width and half height.
constexpr int kArrowRoom = 16;
constexpr int kArrowHalfWidth = 4;
constexpr int kArrowHalfHeight = 2;
// What the skin does not draw: headers with these keep the system look.
constexpr LONG_PTR kUndrawnStyles = HDS_FILTERBAR | HDS_CHECKBOXES;
constexpr UINT kTextFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

// One item of the header as it is drawn.
struct HeaderItem {
  int index = 0;
  RECT rect{};
  int format = 0;
  int image = -1;  // in the header's image list; -1: none
  std::string text;
  LPARAM data = 0;
};

std::vector<HeaderItem> ReadItems(HWND header) {
  std::vector<HeaderItem> items;
  const int count = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    HeaderItem item;
    item.index = i;
    if (!SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item.rect))) continue;
    char text[MAX_PATH] = {};
    HDITEMA info{};
    info.mask = HDI_FORMAT | HDI_TEXT | HDI_LPARAM | HDI_IMAGE;
    info.pszText = text;
    info.cchTextMax = static_cast<int>(sizeof text);
    if (SendMessageA(header, HDM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&info))) {
      item.format = info.fmt;
      // The item may name the text it shows through a pointer of its own.
      if (info.pszText != nullptr && info.pszText != LPSTR_TEXTCALLBACKA) item.text = info.pszText;
      item.data = info.lParam;
      if ((info.fmt & HDF_IMAGE) != 0) item.image = info.iImage;
    }
    items.push_back(std::move(item));
  }
  return items;
}

// The item whose rectangle holds `point` (client coordinates); -1 when none.
int ItemAt(HWND header, POINT point) {
  const int count = static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    RECT rect{};
    if (SendMessageA(header, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&rect)) &&
        PtInRect(&rect, point)) {
      return i;
    }
  }
  return -1;
}

Argb Scaled(COLORREF colour, int alpha, float amount) {
  return ToArgb(colour, static_cast<unsigned>(std::clamp(static_cast<int>(alpha * amount), 0, 255)));
}

RectF ToRectF(const RECT& r) {
  return RectF{static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.right - r.left),
               static_cast<float>(r.bottom - r.top)};
}

void FillGradient(Graphics& g, const RECT& r, Argb top, Argb bottom) {
  if (r.right <= r.left || r.bottom <= r.top) return;
  const RectF area = ToRectF(r);
  LinearGradientBrush brush(PointF{area.x, area.y}, PointF{area.x, area.y + area.height}, top, bottom);
  g.FillRectangle(brush, area.x, area.y, area.width, area.height);
}

// The body of an item (or of the empty area after the last one), over opaque
// white: the push button's resting and disabled bodies, and its hover and
// pressed tints in the theme colour; `amount` is how far the hover has faded in.
void DrawBody(Graphics& g, const RECT& r, HeaderItemLook look, float amount) {
  const COLORREF theme = static_cast<COLORREF>(SkinEngine().themeColour);
  if (look == HeaderItemLook::Disabled) {
    FillGradient(g, r, ToArgb(kSilver, 255), ToArgb(kSilver, 255));
    FillGradient(g, r, ToArgb(kWhite, 10), ToArgb(kWhite, 50));
    return;
  }
  FillGradient(g, r, ToArgb(kWhite, 30), ToArgb(kGrey, 60));
  if (look == HeaderItemLook::Hover) {
    FillGradient(g, r, Scaled(theme, 60, amount), Scaled(kWhite, 80, amount));
    FillGradient(g, r, Scaled(kWhite, 100, amount), Scaled(theme, 30, amount));
  } else if (look == HeaderItemLook::Pressed) {
    const RECT sunk{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    FillGradient(g, sunk, ToArgb(theme, 60), ToArgb(kWhite, 100));
  }
}

// The bottom line and the item's divider in the band's outline colour; a lit
// item (hovered or pressed) gets the band's lit outline all round.
void DrawEdges(Graphics& g, const RECT& r, HeaderItemLook look, float amount, bool divider) {
  const float left = static_cast<float>(r.left);
  const float right = static_cast<float>(r.right - 1);
  const float bottom = static_cast<float>(r.bottom - 1);
  const int alpha = look == HeaderItemLook::Disabled ? kDisabledOutlineAlpha : kOutlineAlpha;
  Pen edge(ToArgb(kBlack, static_cast<unsigned>(alpha)), 1.0f);
  g.DrawLine(edge, left, bottom, right, bottom);
  if (divider && r.bottom - r.top > 8) {
    g.DrawLine(edge, right, static_cast<float>(r.top + 3), right, static_cast<float>(r.bottom - 5));
  }
  if (look != HeaderItemLook::Hover && look != HeaderItemLook::Pressed) return;
  const COLORREF theme = static_cast<COLORREF>(SkinEngine().themeColour);
  Pen lit(look == HeaderItemLook::Pressed ? ToArgb(theme, kLitOutlineAlpha) : Scaled(theme, kLitOutlineAlpha, amount),
          1.0f);
  g.DrawRectangle(lit, left, static_cast<float>(r.top), right - left, bottom - static_cast<float>(r.top));
}

// A small filled triangle at the item's right, pointing up or down.
void DrawSortArrow(Graphics& g, const RECT& r, bool up, bool disabled) {
  if (r.right - r.left < kArrowRoom + kTextMargin) return;
  const float cx = static_cast<float>(r.right - kArrowRoom / 2 - 4);
  const float cy = static_cast<float>((r.top + r.bottom) / 2);
  const float tip = up ? cy - kArrowHalfHeight : cy + kArrowHalfHeight;
  const float base = up ? cy + kArrowHalfHeight : cy - kArrowHalfHeight;
  GraphicsPath arrow(0);
  arrow.AddLine(cx - kArrowHalfWidth, base, cx + kArrowHalfWidth, base);
  arrow.AddLine(cx + kArrowHalfWidth, base, cx, tip);
  arrow.CloseFigure();
  SolidBrush brush(ToArgb(kBlack, disabled ? kDisabledOutlineAlpha : kArrowAlpha));
  g.FillPath(brush, arrow);
}

enum class SortArrow { None, Up, Down };

SortArrow SortArrowOf(int format) {
  if ((format & HDF_SORTUP) != 0) return SortArrow::Up;
  if ((format & HDF_SORTDOWN) != 0) return SortArrow::Down;
  return SortArrow::None;
}

UINT TextAlignment(int format) {
  switch (format & HDF_JUSTIFYMASK) {
    case HDF_RIGHT: return DT_RIGHT;
    case HDF_CENTER: return DT_CENTER;
    default: return DT_LEFT;
  }
}

// The item's picture (from the header's image list, left of the text) and text.
void DrawItemContent(HDC dc, const HeaderItem& item, HeaderItemLook look, HIMAGELIST images) {
  RECT box{item.rect.left + kTextMargin, item.rect.top, item.rect.right - kTextMargin, item.rect.bottom};
  if (SortArrowOf(item.format) != SortArrow::None) box.right -= kArrowRoom;
  // A pressed item's content sinks with it, as the system header's does.
  if (look == HeaderItemLook::Pressed) OffsetRect(&box, 1, 1);
  int cx = 0, cy = 0;
  if (images != nullptr && item.image >= 0 && item.image < ImageList_GetImageCount(images) &&
      ImageList_GetIconSize(images, &cx, &cy) && cx <= box.right - box.left) {
    ImageList_Draw(images, item.image, dc, box.left, (box.top + box.bottom - cy) / 2, ILD_TRANSPARENT);
    box.left += cx + kTextMargin;
  }
  if (item.text.empty() || box.right <= box.left) return;
  SetTextColor(dc, look == HeaderItemLook::Disabled ? static_cast<COLORREF>(kDisabledCaptionColour) : kBlack);
  DrawTextA(dc, item.text.c_str(), -1, &box, kTextFlags | TextAlignment(item.format));
}

// An owner-drawn item is drawn by the header's parent, as without the skin,
// over the skin's body.
void SendDrawItem(HWND header, HDC dc, const HeaderItem& item, bool pressed) {
  const HWND parent = GetParent(header);
  if (parent == nullptr) return;
  DRAWITEMSTRUCT draw{};
  draw.CtlType = ODT_HEADER;
  draw.CtlID = static_cast<UINT>(GetDlgCtrlID(header));
  draw.itemID = static_cast<UINT>(item.index);
  draw.itemAction = ODA_DRAWENTIRE;
  draw.itemState = pressed ? ODS_SELECTED : 0;
  draw.hwndItem = header;
  draw.hDC = dc;
  draw.rcItem = item.rect;
  draw.itemData = static_cast<ULONG_PTR>(item.data);
  SendMessageA(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
}

// What one picture of the header is drawn from.
struct HeaderPicture {
  RECT client{};
  bool disabled = false;
  float amount = 0.0f;  // how far the hot item's hover has faded in
  int pressed = -1;
  std::vector<HeaderItem> items;
  std::vector<HeaderItemLook> looks;  // one per item
};

// Bodies, edges and sort arrows, through the image library.
void DrawShapes(HDC surface, const HeaderPicture& p) {
  int end = 0;
  for (const HeaderItem& item : p.items) end = std::max(end, static_cast<int>(item.rect.right));
  const RECT rest{std::min(end, static_cast<int>(p.client.right)), 0, p.client.right, p.client.bottom};
  const HeaderItemLook restLook = p.disabled ? HeaderItemLook::Disabled : HeaderItemLook::Normal;
  SurfaceGraphics canvas(surface);
  Graphics& g = canvas.Get();
  g.FillRectangle(SolidBrush(ToArgb(kWhite, 255)), 0, 0, static_cast<int>(p.client.right),
                  static_cast<int>(p.client.bottom));
  for (size_t i = 0; i < p.items.size(); ++i) DrawBody(g, p.items[i].rect, p.looks[i], p.amount);
  DrawBody(g, rest, restLook, 0.0f);
  DrawEdges(g, rest, restLook, 0.0f, false);
  const auto lit = [](HeaderItemLook look) { return look == HeaderItemLook::Hover || look == HeaderItemLook::Pressed; };
  for (size_t i = 0; i < p.items.size(); ++i) {
    if (!lit(p.looks[i])) DrawEdges(g, p.items[i].rect, p.looks[i], p.amount, true);
  }
  // The lit outlines last, over their neighbours' dividers.
  for (size_t i = 0; i < p.items.size(); ++i) {
    if (lit(p.looks[i])) DrawEdges(g, p.items[i].rect, p.looks[i], p.amount, true);
    const SortArrow arrow = SortArrowOf(p.items[i].format);
    if (arrow != SortArrow::None) DrawSortArrow(g, p.items[i].rect, arrow == SortArrow::Up, p.disabled);
  }
}

// Pictures and text in the header's font, through GDI; owner-drawn items by
// the header's parent.
void DrawContents(HWND header, HDC surface, const HeaderPicture& p) {
  const HFONT font = reinterpret_cast<HFONT>(SendMessageA(header, WM_GETFONT, 0, 0));
  SelectObjectScope selected(surface, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
  const int mode = SetBkMode(surface, TRANSPARENT);
  const HIMAGELIST images = reinterpret_cast<HIMAGELIST>(SendMessageA(header, HDM_GETIMAGELIST, 0, 0));
  for (size_t i = 0; i < p.items.size(); ++i) {
    if ((p.items[i].format & HDF_OWNERDRAW) != 0) {
      SendDrawItem(header, surface, p.items[i], p.items[i].index == p.pressed);
    } else {
      DrawItemContent(surface, p.items[i], p.looks[i], images);
    }
  }
  SetBkMode(surface, mode);
}

// Asks for a leave message for the header.
void RequestLeave(HWND header) {
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, header, HOVER_DEFAULT};
  TrackMouseEvent(&track);
}

template <typename Each>
void ForEachChild(HWND parent, const char* className, Each each) {
  for (HWND child = FindWindowExA(parent, nullptr, className, nullptr); child != nullptr;
       child = FindWindowExA(parent, child, className, nullptr)) {
    each(child);
  }
}

void TakeHeader(SkinnedWindow& record, HWND header) {
  if ((GetWindowLongPtrA(header, GWL_STYLE) & kUndrawnStyles) != 0) return;
  // Taking a header twice would put the skin behind itself.
  if (FindListHeaderSkin(header) != nullptr ||
      GetWindowLongPtrA(header, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ListHeaderWndProc)) {
    return;
  }
  ListHeaderSkin& skin = record.Headers().Take(record, header, std::make_unique<ListHeaderSkin>());
  skin.oldWndProc = InstallWindowProc(header, &ListHeaderWndProc, prop::kOldProc);
  if (skin.oldWndProc == nullptr) {
    // The system refused: the header keeps its own look.
    record.Headers().Remove(&skin);
    return;
  }
  WriteProp(header, prop::kToolbarListId, record.Headers().Find(header));
  WriteProp(header, prop::kToolbarOldProc, reinterpret_cast<LONG_PTR>(skin.oldWndProc));
  InvalidateRect(header, nullptr, FALSE);
}

LRESULT Dispatch(const HeaderMessage& m) {
  // Only the end of the header's window reaches here without a skin.
  if (m.message == WM_NCDESTROY) return ListHeaderSkin::Close(m);
  return m.entry->Handle(m);
}

}  // namespace

ListHeaderSkin::~ListHeaderSkin() { StopFade(); }

HeaderItemLook ListHeaderSkin::LookOf(int item, bool disabled) const noexcept {
  if (disabled) return HeaderItemLook::Disabled;
  if (item >= 0 && item == pressedItem_) return HeaderItemLook::Pressed;
  if (item >= 0 && item == hotItem_) return HeaderItemLook::Hover;
  return HeaderItemLook::Normal;
}

MemorySurface ListHeaderSkin::Compose() {
  const HWND header = hwnd;
  if (header == nullptr || !IsWindow(header)) return MemorySurface();
  RECT client{};
  GetClientRect(header, &client);
  if (client.right < 1 || client.bottom < 1) return MemorySurface();
  MemorySurface surface = ComposeControlBackground(header, client);
  if (!surface) return surface;
  HeaderPicture picture;
  picture.client = client;
  // As the system header, by its own state: a list disabled leaves its header as it is.
  picture.disabled = !IsWindowEnabled(header);
  picture.amount = static_cast<float>(fadeStep_) / static_cast<float>(kHeaderFadeSteps);
  picture.pressed = pressedItem_;
  picture.items = ReadItems(header);
  for (const HeaderItem& item : picture.items) picture.looks.push_back(LookOf(item.index, picture.disabled));
  // Nothing of the skin is read from here on: an owner-drawn item's parent
  // may end the header.
  DrawShapes(surface.Dc(), picture);
  DrawContents(header, surface.Dc(), picture);
  if (IsWindow(header)) CommitControlImage(header, surface.Dc(), true);
  return surface;
}

LRESULT ListHeaderSkin::OnPaint(const Message& m) {
  // A paint into a given DC (as common controls take it) draws the whole header there.
  if (m.wParam != 0) return OnPrintClient(m);
  PaintScope paint(m.hwnd);
  if (!paint) return 0;
  MemorySurface picture = Compose();
  if (picture) PresentToPaintDc(m.hwnd, paint.Dc(), picture.Dc(), paint.Paint().rcPaint);
  return 0;
}

LRESULT ListHeaderSkin::OnPrintClient(const Message& m) {
  const HDC target = reinterpret_cast<HDC>(m.wParam);
  if (target == nullptr) return 0;
  MemorySurface picture = Compose();
  if (!picture) return 0;
  RECT client{};
  GetClientRect(m.hwnd, &client);
  BitBlt(target, 0, 0, client.right, client.bottom, picture.Dc(), 0, 0, SRCCOPY);
  return 0;
}

void ListHeaderSkin::InvalidateItem(int item) const {
  if (item < 0 || hwnd == nullptr) return;
  RECT rect{};
  if (SendMessageA(hwnd, HDM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect))) {
    InvalidateRect(hwnd, &rect, FALSE);
  }
}

void ListHeaderSkin::StopFade() noexcept {
  if (fadeRunning_ && hwnd != nullptr) KillTimer(hwnd, kHeaderFadeTimer);
  fadeRunning_ = false;
}

void ListHeaderSkin::SetHotItem(int item) {
  if (item == hotItem_) return;
  InvalidateItem(hotItem_);
  StopFade();
  hotItem_ = item;
  fadeStep_ = 0;
  if (item < 0) return;
  // Without a timer the highlight shows at once.
  fadeStep_ = 1;
  fadeRunning_ = SetTimer(hwnd, kHeaderFadeTimer, kHeaderFadePeriod, nullptr) != 0;
  if (!fadeRunning_) fadeStep_ = kHeaderFadeSteps;
  InvalidateItem(item);
}

void ListHeaderSkin::SetPressedItem(int item) {
  if (item == pressedItem_) return;
  InvalidateItem(pressedItem_);
  pressedItem_ = item;
  InvalidateItem(item);
}

bool ListHeaderSkin::FadeTick() {
  if (!fadeRunning_) return false;
  fadeStep_ = std::min(fadeStep_ + 1, kHeaderFadeSteps);
  if (fadeStep_ == kHeaderFadeSteps) StopFade();
  InvalidateItem(hotItem_);
  return true;
}

LRESULT ListHeaderSkin::OnMouseMove(const Message& m) {
  RequestLeave(m.hwnd);
  SetHotItem(ItemAt(m.hwnd, MessagePoint(m.lParam)));
  if (!m.record->Hot().Is(m.hwnd, kHeaderHotKind)) m.record->Hot().Set(m.hwnd, kHeaderHotKind);
  return m.PassOn();
}

LRESULT ListHeaderSkin::OnMouseLeave(const Message& m) {
  m.record->Hot().Forget(m.hwnd);
  SetHotItem(-1);
  return m.PassOn();
}

// A press on an item of a header whose items are buttons sinks the item; a
// press on a divider starts the system's drag of it and sinks nothing.
LRESULT ListHeaderSkin::OnLButtonDown(const Message& m) {
  HDHITTESTINFO hit{};
  hit.pt = MessagePoint(m.lParam);
  const int item = static_cast<int>(SendMessageA(m.hwnd, HDM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  const bool buttons = (GetWindowLongPtrA(m.hwnd, GWL_STYLE) & HDS_BUTTONS) != 0;
  const bool onItem = (hit.flags & HHT_ONHEADER) != 0 && (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) == 0;
  SetPressedItem(buttons && onItem ? item : -1);
  return m.PassOn();
}

LRESULT ListHeaderSkin::OnLButtonUp(const Message& m) {
  SetPressedItem(-1);
  return PassOnThenFollowCursor(m);
}

LRESULT ListHeaderSkin::OnCaptureChanged(const Message& m) {
  SetPressedItem(-1);
  return PassOnThenFollowCursor(m);
}

// While the system control held the mouse, the leave request lapsed: the
// hover follows where the mouse is now, and asks again while it is here.
LRESULT ListHeaderSkin::PassOnThenFollowCursor(const Message& m) {
  const LRESULT result = m.PassOn();
  const Message after = m.Again();
  if (after.entry == nullptr || GetCapture() == m.hwnd) return result;
  POINT cursor{};
  if (!GetCursorPos(&cursor) || WindowFromPoint(cursor) != m.hwnd) {
    after.entry->SetHotItem(-1);
    return result;
  }
  RequestLeave(m.hwnd);
  ScreenToClient(m.hwnd, &cursor);
  after.entry->SetHotItem(ItemAt(m.hwnd, cursor));
  return result;
}

// The fade's own timer steps the fade; the system control's timers stay its own.
LRESULT ListHeaderSkin::OnTimer(const Message& m) {
  if (m.wParam != kHeaderFadeTimer || !fadeRunning_) return m.PassOn();
  FadeTick();
  return 0;
}

LRESULT ListHeaderSkin::OnDestroy(const Message& m) {
  StopFade();
  return m.PassOn();
}

// A disabled header hears no more of the mouse: what it had goes now.
LRESULT ListHeaderSkin::OnEnable(const Message& m) {
  if (m.wParam == 0) {
    SetHotItem(-1);
    SetPressedItem(-1);
  }
  return PassOnThenRepaint(m);
}

LRESULT ListHeaderSkin::PassOnThenRepaint(const Message& m) {
  const LRESULT result = m.PassOn();
  if (IsWindow(m.hwnd)) InvalidateRect(m.hwnd, nullptr, FALSE);
  return result;
}

LRESULT ListHeaderSkin::Close(const Message& m) {
  RemoveWindowProperty(m.hwnd, prop::kToolbarListId);
  RemoveWindowProperty(m.hwnd, prop::kToolbarOldProc);
  return CloseControlSkin(m, [](ListHeaderSkin& skin) {
    skin.StopFade();
    skin.hotItem_ = -1;
    skin.fadeStep_ = 0;
    skin.pressedItem_ = -1;
  });
}

LRESULT ListHeaderSkin::Handle(const Message& m) {
  switch (m.message) {
    case WM_PAINT: return OnPaint(m);
    case WM_PRINTCLIENT: return OnPrintClient(m);
    // The paint covers every pixel.
    case WM_ERASEBKGND: return 1;
    case WM_MOUSEMOVE: return OnMouseMove(m);
    case WM_MOUSELEAVE: return OnMouseLeave(m);
    case WM_LBUTTONDOWN: return OnLButtonDown(m);
    case WM_LBUTTONUP: return OnLButtonUp(m);
    case WM_CAPTURECHANGED: return OnCaptureChanged(m);
    case WM_TIMER: return OnTimer(m);
    case WM_DESTROY: return OnDestroy(m);
    case WM_WINDOWPOSCHANGING: NoteParentContainerMoved(m.hwnd); return m.PassOn();
    case WM_ENABLE: return OnEnable(m);
    case WM_SETFONT:
    case HDM_SETITEMA:
    case HDM_SETITEMW:
    case HDM_INSERTITEMA:
    case HDM_INSERTITEMW:
    case HDM_DELETEITEM:
    case HDM_SETORDERARRAY:
    case HDM_SETIMAGELIST: return PassOnThenRepaint(m);
    default: return m.PassOn();
  }
}

void SkinListHeaders(SkinnedWindow& record, HWND parent, int, int) {
  if (!SkinEngine().controlColourHandling || parent == nullptr || !IsWindow(parent)) return;
  ForEachChild(parent, WC_LISTVIEWA,
               [&](HWND view) { ForEachChild(view, WC_HEADERA, [&](HWND header) { TakeHeader(record, header); }); });
  ForEachChild(parent, WC_HEADERA, [&](HWND header) { TakeHeader(record, header); });
}

LRESULT CALLBACK ListHeaderWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlSkin<ListHeaderSkin>("ListHeaderWndProc", &ListHeaderWndProc, &Dispatch, hwnd, message, wParam,
                                        lParam);
}

ListHeaderSkin* FindListHeaderSkin(HWND header) { return ControlEntryOfAs<ListHeaderSkin>(header); }

}  // namespace corvelle
