#include "controls/container_skin.h"

#include <commctrl.h>

#include <cstring>
#include <memory>
#include <string>

#include "graphics/caught_exception.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/canvas.h"
#include "skin/container_refresh.h"
#include "skin/control_background.h"
#include "skin/control_message.h"
#include "skin/control_dispatch.h"
#include "skin/skin_state.h"
#include "skin/surface_graphics.h"

namespace corvelle {

namespace {

constexpr int kCorner = 5;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kWhite = 0xFFFFFF;

// Placement of a tab control's tabs.
enum TabPlacement : int { kTabsTop = 0, kTabsLeft = 1, kTabsRight = 2, kTabsBottom = 3 };

// A null window matches no class, so callers can hand over the result of GetParent unchecked.
bool ClassIs(HWND window, const char* name) {
  char buffer[64] = {};
  return window != nullptr && GetClassNameA(window, buffer, sizeof buffer) > 0 && lstrcmpiA(buffer, name) == 0;
}

// A declared container that is a button with this style bit is drawn as a group
// box (BS_GROUPBOX has it; so do the radio and three-state styles, which are
// never declared containers).
constexpr LONG_PTR kGroupBoxStyleBit = 0x4;

// BS_GROUPBOX is 7 and contains the bit 4; a push button (0) or an automatic check box (3) does
// not.
bool IsGroupBox(HWND window) {
  return ClassIs(window, "Button") && (GetWindowLongPtrA(window, GWL_STYLE) & kGroupBoxStyleBit) != 0;
}

using ContainerMessage = ContainerSkin::Message;

void StrokeRounded(Graphics& g, float x, float y, float width, float height, int corner, Argb colour) {
  GraphicsPath path(0);
  AddRoundedRectangle(path, x, y, width, height, corner);
  Pen pen(colour, 1.0f);
  g.DrawPath(pen, path);
}

// How far from the edges of its rectangle a rounded outline (corner kCorner,
// anti-aliased, one pixel in) can reach. Outlines are drawn band by band
// within it (DrawAlongEdges): the image library's cost of a path grows with
// its bounds, and an outline drawn whole cost a container-sized pass.
constexpr int kOutlineReach = kCorner + 3;

// --- painting -----------------------------------------------------------------

void PaintDoubleFrame(HDC surface, int width, int height) {
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // The outlines are drawn band by band, so the function handed over can run several times and has
  // to draw the same each time.
  DrawAlongEdges(surface, RECT{0, 0, width, height}, kOutlineReach, [&](Graphics& g) {
    StrokeRounded(g, 0, 0, w - 1, h - 1, kCorner, ToArgb(kBlack, 40));
    // Lies one pixel inside the dark outline on every side: with a width of 100 the dark one runs
    // from 0 to 99 and the light one from 1 to 1 + 97 = 98.
    StrokeRounded(g, 1, 1, w - 3, h - 3, 3, ToArgb(kWhite, 100));
  });
}

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

void PaintGroupFrame(HWND window, const ContainerSkin& skin, HDC surface, int width, int height) {
  const std::string text = WindowText(window);
  RECT caption{};
  MemorySurface behind;
  if (!text.empty()) {
    const int textWidth =
        MeasureTextWidth(text, skin.FontName(), static_cast<float>(skin.FontSize()), skin.FontStyle());
    const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    int x = width - textWidth - 10;
    if ((style & BS_CENTER) == BS_CENTER) {
      x = (width - textWidth) / 2;
    } else if ((style & BS_LEFT) != 0) {
      x = 10;
    }
    caption = RECT{x, 1, x + textWidth, 1 + skin.FontSize() + 3};
    // What lies under the caption before the frame crosses it.
    behind = MemorySurface(textWidth, skin.FontSize() + 3);
    if (behind) BitBlt(behind.Dc(), 0, 0, textWidth, skin.FontSize() + 3, surface, caption.left, caption.top, SRCCOPY);
  }
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  DrawAlongEdges(surface, RECT{0, 5, width, height}, kOutlineReach, [&](Graphics& g) {
    StrokeRounded(g, 0, 5, w - 1, h - 6, kCorner, ToArgb(kBlack, 40));
    StrokeRounded(g, 1, 6, w - 3, h - 8, 3, ToArgb(kWhite, 90));
  });
  if (text.empty() || !behind) return;
  BitBlt(surface, caption.left, caption.top, caption.right - caption.left, caption.bottom - caption.top, behind.Dc(), 0,
         0, SRCCOPY);
  SurfaceGraphics graphics(surface);
  Graphics& g = graphics.Get();
  Font font(skin.FontName(), static_cast<float>(skin.FontSize()), skin.FontStyle(), kUnitWorld);
  StringFormat format(0, 0);
  format.SetAlignment(kAlignCenter);
  SolidBrush brush(ToArgb(static_cast<COLORREF>(ReadProp(window, prop::kTextColour))));
  const RectF layout{static_cast<float>(caption.left), static_cast<float>(caption.top),
                     static_cast<float>(caption.right - caption.left),
                     static_cast<float>(caption.bottom - caption.top)};
  g.DrawString(text, font, layout, format, brush);
}

TabPlacement PlacementOf(HWND tab) {
  const LONG_PTR style = GetWindowLongPtrA(tab, GWL_STYLE);
  const bool vertical = (style & TCS_VERTICAL) != 0;
  // TCS_RIGHT and TCS_BOTTOM are the same bit; only TCS_VERTICAL tells which of the two is meant.
  const bool rightOrBottom = (style & 0x2) != 0;
  if (vertical && rightOrBottom) return kTabsRight;
  if (rightOrBottom) return kTabsBottom;
  if (vertical) return kTabsLeft;
  return kTabsTop;
}

// In client coordinates. All zeros for item -1, which TCM_GETCURSEL returns when no tab is
// selected; callers recognise that by the empty size.
RECT ItemRect(HWND tab, int item) {
  RECT rect{};
  if (item >= 0) SendMessageA(tab, TCM_GETITEMRECT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&rect));
  return rect;
}

// True when the tab control's parent is a container of the same record: the
// parent's tint then already shows through, and the tabs are not tinted again.
bool ParentIsContainer(const SkinnedWindow* record, HWND tab) {
  return FindContainer(record, GetParent(tab)) != nullptr;
}

// A tab's outline (corner e), open towards the page.
void AddTabOutline(GraphicsPath& path, TabPlacement placement, float x, float y, float w, float h, float e) {
  // A GDI+ path joins each piece to the end of the one before with a straight line, so the pieces
  // must follow one another around the tab. Left and bottom tabs get their cut corners from such
  // joints, for example from (x + half, y) to (x, y + half). The figure is never closed: a pen
  // leaves the page side open, while a fill closes it by itself.
  const float half = e / 2.0f;
  switch (placement) {
    case kTabsTop:
      path.AddLine(x, y + h - 1, x, y + e);
      // The arc's box is e wide, so the curve covers half of it: with e = 5 it ends 2.5 from the
      // left edge, where the next line starts.
      path.AddArc(x, y, e, e, 180.0f, 90.0f);
      path.AddLine(x + half, y, x + w - 1 - e, y);
      path.AddArc(x + w - 1 - e, y, e, e, 270.0f, 90.0f);
      path.AddLine(x + w - 1, y + e, x + w - 1, y + h - 1);
      break;
    case kTabsLeft:
      path.AddLine(x + w - 1, y, x + half, y);
      path.AddLine(x, y + half, x, y + h - 1 - half);
      path.AddLine(x + half, y + h - 1, x + w - 1, y + h - 1);
      break;
    case kTabsBottom:
      path.AddLine(x, y, x, y + h - 1 - half);
      path.AddLine(x + half, y + h - 1, x + w - 1 - half, y + h - 1);
      path.AddLine(x + w - 1, y + h - 1 - half, x + w - 1, y);
      break;
    case kTabsRight:
      path.AddLine(x, y, x + w - 1 - e, y);
      path.AddArc(x + w - 1 - e, y, e, e, 270.0f, 90.0f);
      path.AddLine(x + w - 1, y + e, x + w - 1, y + h - 1 - e);
      path.AddArc(x + w - 2 - e, y + h - 2 - e, e + 1, e + 1, 0.0f, 90.0f);
      path.AddLine(x + w - 1 - e, y + h - 1, x, y + h - 1);
      break;
  }
}

std::string TabText(HWND tab, int item) {
  char buffer[256] = {};
  TCITEMA info{};
  info.mask = TCIF_TEXT | TCIF_IMAGE;
  info.pszText = buffer;
  info.cchTextMax = sizeof buffer;
  if (!SendMessageA(tab, TCM_GETITEMA, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(&info))) return {};
  // The control may hand back its own buffer instead of filling ours.
  const char* text = info.pszText != nullptr ? info.pszText : buffer;
  // The length is bounded whichever buffer the text is in: a text without a terminating zero in
  // its first 256 bytes is cut there.
  return std::string(text, strnlen(text, sizeof buffer));
}

// Draws tab `item` into `g`, whose origin is the tab control's client origin.
void PaintTab(Graphics& g, const SkinnedWindow* record, HWND tab, const ContainerSkin& skin, int item, bool selected,
              TabPlacement placement) {
  const RECT rect = ItemRect(tab, item);
  const float x = static_cast<float>(rect.left);
  const float y = static_cast<float>(rect.top);
  const float w = static_cast<float>(rect.right - rect.left);
  const float h = static_cast<float>(rect.bottom - rect.top);
  const bool across = placement == kTabsTop || placement == kTabsBottom;  // gradient runs top to bottom
  const PointF start{x, y};
  const PointF end = across ? PointF{x, y + h} : PointF{x + w, y};

  GraphicsPath outline(0);
  AddTabOutline(outline, placement, x, y, w, h, static_cast<float>(kCorner));
  if (!selected) {
    SolidBrush wash(ToArgb(kWhite, 80));
    g.FillPath(wash, outline);
    const bool tinted = skin.Tint() != 0 && !ParentIsContainer(record, tab);
    const Argb tint = ToArgb(static_cast<COLORREF>(skin.Tint()), static_cast<unsigned>(skin.Alpha()));
    const Argb from = tinted ? tint : ToArgb(kWhite, 80);
    const Argb to = tinted ? tint : ToArgb(static_cast<COLORREF>(SkinEngine().themeColour), 10);
    LinearGradientBrush gradient(start, end, from, to);
    g.FillPath(gradient, outline);
    Pen pen(ToArgb(kBlack, 70), 1.0f);
    g.DrawPath(pen, outline);
  } else {
    const Argb strong = ToArgb(kWhite, 220);
    const Argb own = ToArgb(kWhite, static_cast<unsigned>(skin.Alpha()));
    const bool startsStrong = placement == kTabsTop || placement == kTabsLeft;
    LinearGradientBrush gradient(start, end, startsStrong ? strong : own, startsStrong ? own : strong);
    g.FillPath(gradient, outline);
    Pen pen(ToArgb(kBlack, 120), 1.0f);
    g.DrawPath(pen, outline);
    float innerWidth = w - 3;
    float innerHeight = h - 3;
    if (placement == kTabsTop) innerHeight = h - 1;
    if (placement == kTabsLeft) innerWidth = w - 1;
    GraphicsPath inner(0);
    AddTabOutline(inner, placement, x + 1, y + 1, innerWidth, innerHeight, 3.0f);
    Pen light(ToArgb(kWhite, 120), 1.0f);
    g.DrawPath(light, inner);
  }

  const std::string text = TabText(tab, item);
  if (text.empty()) return;
  SolidBrush brush(ToArgb(static_cast<COLORREF>(ReadProp(tab, prop::kTextColour))));
  Font font(skin.FontName(), static_cast<float>(skin.FontSize()), skin.FontStyle(), kUnitWorld);
  StringFormat format(0x800, 0);
  format.SetAlignment(kAlignCenter);
  format.SetLineAlignment(kAlignCenter);
  if (!across) format.SetFlags(0x2);
  g.DrawString(text, font, RectF{x, y + 3, w, h - 2}, format, brush);
}

void PaintTabControl(const SkinnedWindow* record, HWND tab, const ContainerSkin& skin, HDC surface,
                     const RECT& client) {
  const int count = static_cast<int>(SendMessageA(tab, TCM_GETITEMCOUNT, 0, 0));
  const int selected = static_cast<int>(SendMessageA(tab, TCM_GETCURSEL, 0, 0));
  const int rows = static_cast<int>(SendMessageA(tab, TCM_GETROWCOUNT, 0, 0));
  const RECT s = ItemRect(tab, selected);
  const TabPlacement placement = PlacementOf(tab);
  const bool vertical = placement == kTabsLeft || placement == kTabsRight;
  const int depth = (vertical ? s.right - s.left : s.bottom - s.top) * rows;

  RECT page{};
  RECT seam{};
  switch (placement) {
    case kTabsTop:
      page = RECT{0, depth + 1, client.right, client.bottom};
      seam = RECT{s.left + 1, s.bottom - 1, s.right - 1, s.bottom + 2};
      break;
    case kTabsLeft:
      page = RECT{depth + 1, 0, client.right, client.bottom};
      seam = RECT{s.right - 1, s.top + 1, s.right + 2, s.bottom - 1};
      break;
    case kTabsBottom:
      page = RECT{0, 0, client.right, client.bottom - depth - 1};
      seam = RECT{s.left + 1, s.top - 1, s.right - 1, s.top + 1};
      break;
    case kTabsRight:
      page = RECT{0, 0, client.right - depth - 1, client.bottom};
      seam = RECT{s.left - 1, s.top + 1, s.left + 2, s.bottom - 1};
      break;
  }

  {
    const float left = static_cast<float>(page.left);
    const float top = static_cast<float>(page.top);
    const float width = static_cast<float>(page.right - page.left);
    const float height = static_cast<float>(page.bottom - page.top);
    DrawAlongEdges(surface, page, kOutlineReach, [&](Graphics& g) {
      StrokeRounded(g, left, top, width - 1, height - 1, kCorner, ToArgb(kBlack, 80));
      StrokeRounded(g, left + 1, top + 1, width - 3, height - 3, kCorner, ToArgb(kWhite, 120));
    });
    SurfaceGraphics graphics(surface);
    Graphics& g = graphics.Get();
    for (int i = 0; i < count; ++i) PaintTab(g, record, tab, skin, i, i == selected, placement);
  }

  // The selected tab opens into the page.
  if (selected < 0 || seam.right <= seam.left || seam.bottom <= seam.top) return;
  MemorySurface gap = ComposeControlBackground(tab, seam);
  if (!gap) return;
  const int width = seam.right - seam.left;
  const int height = seam.bottom - seam.top;
  if (skin.Tint() != 0 && (placement == kTabsTop || placement == kTabsLeft) && !ParentIsContainer(record, tab)) {
    SurfaceGraphics graphics(gap.Dc());
    SolidBrush tint(ToArgb(static_cast<COLORREF>(skin.Tint()), static_cast<unsigned>(skin.Alpha())));
    graphics.Get().FillRectangle(tint, 0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height));
  }
  BitBlt(surface, seam.left, seam.top, width, height, gap.Dc(), 0, 0, SRCCOPY);
}

void UpdateClickThroughChildren(HWND window) {
  for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsClickThrough(child)) {
      // Invalidating and updating together has each such child painted before the loop goes on.
      InvalidateRect(child, nullptr, TRUE);
      UpdateWindow(child);
    }
  }
}

LRESULT Dispatch(const ContainerMessage& m) {
  // Only the end of the container's window reaches here without a skin.
  if (m.message == WM_NCDESTROY) return ContainerSkin::Close(m);
  return m.entry->Handle(m);
}

}  // namespace

ContainerSkin::ContainerSkin(ContainerKind kind, const ContainerOptions& options, const ControlFont& font)
    : ContainerState(kind, static_cast<Colour>(options.colour), options.alpha.value_or(255),
                     options.rounded.value_or(0), kind != kPlainContainer || options.skinPaints.value_or(true)) {
  if (kind == kPlainContainer) return;  // only group boxes and tab controls write text
  fontName_ = font.family.empty() ? "宋体" : font.family;
  fontSize_ = font.size != 0 ? font.size : 12;
  fontStyle_ = font.style;
}

LRESULT ContainerSkin::Close(const Message& m) {
  WNDPROC previous = SavedWindowProc(m.hwnd, prop::kOldProc);
  if (previous == &ContainerWindowProc) previous = nullptr;
  RemoveContainer(m.hwnd);
  return CallPreviousWindowProc(previous, m.hwnd, m.message, m.wParam, m.lParam);
}

// The full paint: background, the container's own look, stored into the
// composition image and copied to the window around its children.
void ContainerSkin::PaintAfresh() {
  RECT client{};
  GetClientRect(hwnd, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  const bool rounded = Rounded() != 0;
  MemorySurface surface =
      rounded ? ComposeControlBackground(hwnd, client, 1, kCorner) : ComposeControlBackground(hwnd, client);
  if (!surface) return;
  switch (Kind()) {
    case kGroupBoxContainer: PaintGroupFrame(hwnd, *this, surface.Dc(), width, height); break;
    case kTabControlContainer: PaintTabControl(owner, hwnd, *this, surface.Dc(), client); break;
    default:
      if (rounded) PaintDoubleFrame(surface.Dc(), width, height);
      break;
  }
  CommitControlImage(hwnd, surface.Dc(), false);
  // The child exclusion is limited to the painted size, which is the new one.
  SetPaintedSize(width, height);
  if (HDC dc = ExcludeChildWindows(hwnd, nullptr)) {
    BitBlt(dc, 0, 0, width, height, surface.Dc(), 0, 0, SRCCOPY);
    ReleaseDC(hwnd, dc);
  }
  needsRepaint = false;
  SetParentMoved(false);
}

LRESULT ContainerSkin::OnMove(const Message& m) {
  if (SkinPaints()) {
    needsRepaint = true;
    MarkContainersDirty(m.record->Window(), false);
    InvalidateRect(m.hwnd, nullptr, FALSE);
  }
  return m.PassOn();
}

LRESULT ContainerSkin::OnSize(const Message& m) {
  needsRepaint = true;
  return m.PassOn();
}

LRESULT ContainerSkin::OnPaint(const Message& m) {
  if (!SkinPaints()) return m.PassOn();
  bool refreshed = false;
  {
    PaintScope paint(m.hwnd);
    if (needsRepaint || ParentMoved()) {
      PaintAfresh();
    } else {
      RefreshFromComposition(m.hwnd, false, paint.Dc());
      refreshed = true;
    }
  }
  if (refreshed) UpdateClickThroughChildren(m.hwnd);
  return 0;
}

LRESULT ContainerSkin::OnEraseBackground(const Message& m) {
  const SkinnedWindow& record = *m.record;
  if (SkinPaints() && !needsRepaint) {
    if (!record.Placement().Moving()) {
      needsRepaint = record.Active();
    } else if (!record.Placement().Sizing()) {
      needsRepaint = false;
    }
  }
  SetBkMode(reinterpret_cast<HDC>(m.wParam), TRANSPARENT);
  return 1;
}

LRESULT ContainerSkin::OnShowWindow(const Message& m) {
  if (m.wParam == 0) return m.PassOn();
  m.PassOn();
  // The replaced procedure may have run anything, this container's end included.
  const Message after = m.Again();
  if (after.entry != nullptr && after.entry->SkinPaints()) after.entry->needsRepaint = true;
  return DefWindowProcA(m.hwnd, m.message, m.wParam, m.lParam);
}

LRESULT ContainerSkin::OnDrawItem(const Message& m) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.lParam);
  if (item != nullptr && DispatchButtonDrawItem(*item)) return 1;
  return m.PassOn();
}

LRESULT ContainerSkin::OnWindowPosChanging(const Message& m) {
  NoteParentContainerMoved(m.hwnd);
  return m.PassOn();
}

LRESULT ContainerSkin::OnNotify(const Message& m) {
  const auto* header = reinterpret_cast<const NMHDR*>(m.lParam);
  if (header == nullptr) return m.PassOn();
  const HWND sender = header->hwndFrom;
  const UINT code = header->code;
  if (code == TVN_ITEMEXPANDINGA || code == TVN_ITEMEXPANDEDA) {
    InvalidateRect(sender, nullptr, TRUE);
  } else if (code == TCN_SELCHANGING) {
    if (ControlEntryOf(sender) != nullptr) {
      if (ContainerSkin* tab = FindContainerSkin(sender)) tab->needsRepaint = true;
    }
  } else if (code == UDN_DELTAPOS) {  // a tab control scrolls its tabs
    const HWND parent = GetParent(sender);
    if (ClassIs(parent, WC_TABCONTROLA) && ControlEntryOf(parent) != nullptr) {
      if (ContainerSkin* tab = FindContainerSkin(parent)) tab->needsRepaint = true;
    }
  }
  return m.PassOn();
}

// The list boxes' background brushes are kept in their properties; they go
// while the children still exist.
LRESULT ContainerSkin::OnDestroy(const Message& m) {
  for (HWND child = GetWindow(m.hwnd, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (!ClassIs(child, "ListBox")) continue;
    DeletePropertyObject(child, prop::kBackgroundBrush);
    DeletePropertyObject(child, prop::kBackgroundBitmap);
  }
  return m.PassOn();
}

LRESULT ContainerSkin::OnCtlColorListBox(const Message& m) {
  const HWND list = reinterpret_cast<HWND>(m.lParam);
  const HDC dc = reinterpret_cast<HDC>(m.wParam);
  if (list == nullptr || !ClassIs(list, "ListBox")) return m.PassOn();
  SetTextColor(dc, static_cast<COLORREF>(ReadProp(list, prop::kTextColour)));
  SetBkMode(dc, TRANSPARENT);
  DeletePropertyObject(list, prop::kBackgroundBrush);
  DeletePropertyObject(list, prop::kBackgroundBitmap);
  UniqueBitmap picture(ControlBackgroundBitmap(list));
  UniqueBrush brush(picture ? CreatePatternBrush(picture.get()) : nullptr);
  if (!brush) return m.PassOn();
  const HBRUSH handed = brush.get();
  WriteProp(list, prop::kBackgroundBrush, reinterpret_cast<LONG_PTR>(brush.release()));
  WriteProp(list, prop::kBackgroundBitmap, reinterpret_cast<LONG_PTR>(picture.release()));
  return reinterpret_cast<LRESULT>(handed);
}

LRESULT ContainerSkin::Handle(const Message& m) {
  switch (m.message) {
    case WM_MOVE: return OnMove(m);
    case WM_SIZE: return OnSize(m);
    case WM_PAINT: return OnPaint(m);
    case WM_ERASEBKGND: return OnEraseBackground(m);
    case WM_SHOWWINDOW: return OnShowWindow(m);
    case WM_DRAWITEM: return OnDrawItem(m);
    case WM_WINDOWPOSCHANGING: return OnWindowPosChanging(m);
    case WM_NOTIFY: return OnNotify(m);
    case WM_DESTROY: return OnDestroy(m);
    case WM_CTLCOLORLISTBOX: return OnCtlColorListBox(m);
    default: return m.PassOn();
  }
}

bool ContainerSkin::RedrawTab(int item) {
  if (Kind() != kTabControlContainer) return false;
  const int count = static_cast<int>(SendMessageA(hwnd, TCM_GETITEMCOUNT, 0, 0));
  if (item < 0 || item >= count) return false;
  const RECT rect = ItemRect(hwnd, item);
  if (rect.right <= rect.left || rect.bottom <= rect.top) return false;
  // Drawn by the tab control's own paint, from its current state.
  needsRepaint = true;
  RedrawWindow(hwnd, &rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
  return true;
}

ContainerSkin* FindContainerSkin(HWND window) {
  ContainerSkin* skin = ControlEntryOfAs<ContainerSkin>(window);
  return skin != nullptr && skin->hwnd == window && skin->owner != nullptr ? skin : nullptr;
}

void SkinContainer(HWND window, const ContainerOptions& options) {
  if (window == nullptr || !IsWindow(window)) return;
  const HWND top = GetAncestor(window, GA_ROOT);
  if (top == nullptr || top == window) return;
  SkinnedWindow* record = SkinnedWindowOf(top);
  if (record == nullptr || record->Containers().Find(window) != 0) return;

  RECT client{};
  GetClientRect(window, &client);
  ContainerKind kind = kPlainContainer;
  if (ClassIs(window, WC_TABCONTROLA)) {
    kind = kTabControlContainer;
  } else if (IsGroupBox(window)) {
    kind = kGroupBoxContainer;
  }
  const ControlFont font = kind != kPlainContainer ? ReadControlFont(window) : ControlFont{};
  auto skin = std::make_unique<ContainerSkin>(kind, options, font);
  skin->SetPaintedSize(client.right - client.left, client.bottom - client.top);
  ContainerSkin& added = record->Containers().Take(*record, window, std::move(skin));

  InstallControlSkins(*record, window, InstallerSequence::Container);

  added.needsRepaint = true;
  added.oldWndProc = InstallWindowProc(window, &ContainerWindowProc, prop::kOldProc);
  if (added.oldWndProc == nullptr) {
    record->Containers().Remove(&added);
    return;
  }
  added.SetCanvasAncestor(NearestCanvasHost(window));
  WriteProp(window, prop::kCanvasHostAncestor, reinterpret_cast<LONG_PTR>(added.CanvasAncestor()));
  // A window already on the screen shows its skinned look at once.
  InvalidateRect(window, nullptr, FALSE);
}

void SkinShapeBox(HWND window, const ContainerOptions& options) { SkinContainer(window, options); }

void RemoveContainer(HWND window) {
  ContainerSkin* skin = FindContainerSkin(window);
  if (skin == nullptr) return;
  // With another procedure in front of ours the chain must stay intact: ours
  // keeps passing messages on through the saved procedure.
  if (RestoreWindowProc(window, &ContainerWindowProc, skin->oldWndProc)) RemoveWindowProperty(window, prop::kOldProc);
  UnlinkControlEntry(window);
  skin->owner->Containers().Remove(skin);
}

LRESULT CALLBACK ContainerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlSkin<ContainerSkin>("ContainerWindowProc", &ContainerWindowProc, &Dispatch, window, message, wParam,
                                       lParam);
}

bool PaintTabItem(HWND tab, int item) {
  ContainerSkin* skin = FindContainerSkin(tab);
  return skin != nullptr && skin->RedrawTab(item);
}

}  // namespace corvelle
