#include "controls/combo_box_skin.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "controls/window_picture.h"
#include "graphics/assets.h"
#include "graphics/caught_exception.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/image.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/control_message.h"
#include "skin/surface_graphics.h"

namespace corvelle {

namespace {

using ComboMessage = ComboBoxSkin::Message;

// Goes into the record's hotControl together with the window. Set and Is need the same value, or
// every mouse move would count as the first one.
constexpr int kComboHotKind = 3;
// The three combo styles are the numbers 1, 2 and 3, so the two bits are tested apart: 1 alone is
// a simple combo, 2 alone a drop-down with an edit field, and both together (3) a drop-down list.
constexpr LONG_PTR kListStyleBit = 0x1;    // CBS_SIMPLE, CBS_DROPDOWNLIST
constexpr LONG_PTR kButtonStyleBit = 0x2;  // CBS_DROPDOWN, CBS_DROPDOWNLIST
constexpr Argb kOpaqueWhite = 0xFFFFFFFF;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr float kTextSize = 12.0f;
constexpr const char kTextFamily[] = "宋体";

// The comparison ignores case, as window classes do. A class name of more than 63 characters
// arrives cut off and cannot equal the short names asked for here; a failed query counts as no
// match.
bool ClassIs(HWND window, const char* name) {
  char buffer[64] = {};
  return GetClassNameA(window, buffer, sizeof buffer) > 0 && lstrcmpiA(buffer, name) == 0;
}

LONG_PTR StyleOf(HWND window) { return GetWindowLongPtrA(window, GWL_STYLE); }

// Reads the theme colour at each call, so a changed colour shows with the next paint.
Argb Theme(unsigned alpha) { return ToArgb(static_cast<COLORREF>(SkinEngine().themeColour), alpha); }

// The reported length may be larger than the real text, so the string is cut to what was copied.
// The extra byte takes the terminating zero: "abc" needs a buffer of 4 and ends as a string of 3.
std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(window, text.data(), length + 1);
  text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
  return text;
}

// The selected item becomes the window text, so that a drop-down list shows it.
void CopySelectionToText(HWND combo) {
  // CB_ERR is -1: with nothing selected the window text stays as it is.
  const LRESULT selected = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (selected < 0) return;
  const LRESULT length = SendMessageA(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
  if (length < 0) return;
  // CB_GETLBTEXT is told no buffer size, so the buffer must hold the length just asked for plus
  // the terminating zero.
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LRESULT copied =
      SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  SendMessageA(combo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// A window's rectangle relative to the top-left corner of `origin`'s window rectangle.
RECT RectInWindowOf(HWND window, const RECT& origin) {
  RECT rect{};
  GetWindowRect(window, &rect);
  OffsetRect(&rect, -origin.left, -origin.top);
  return rect;
}

// The common part of two rectangles; all zeros when they do not meet.
RECT operator&(const RECT& a, const RECT& b) {
  RECT both{};
  IntersectRect(&both, &a, &b);
  return both;
}

// Width of a window's frame (taken as equal on every side).
int BorderWidth(HWND window) {
  // Measured at the left side only, as client origin minus window edge: a window at x = 100 whose
  // client area starts at 102 has a border of 2. A negative difference counts as 0.
  RECT outer{};
  GetWindowRect(window, &outer);
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  const int border = origin.x - outer.left;
  return border > 0 ? border : 0;
}

// The children's areas, which the children draw: the picture leaves them out.
// The list of a simple combo gets a separator line above it. The outline stays
// the combo box's own, also where a child reaches the edge.
std::vector<RECT> LeaveOutChildren(Graphics& g, HWND combo, const RECT& outer, LONG_PTR style) {
  // Keeps one pixel free on every side for the outline. In a box of 120 by 24 this is {1, 1, 119,
  // 23}, and a child that reaches the edge is cut to it.
  const RECT inner{1, 1, outer.right - outer.left - 1, outer.bottom - outer.top - 1};
  std::vector<RECT> areas;
  if (!(style & kListStyleBit)) {
    HWND edit = FindWindowExA(combo, nullptr, nullptr, nullptr);
    if (edit != nullptr && IsWindowVisible(edit)) areas.push_back(RectInWindowOf(edit, outer) & inner);
    return areas;
  }
  RECT list{};
  bool hasList = false;
  for (HWND child = FindWindowExA(combo, nullptr, nullptr, nullptr); child != nullptr;
       child = FindWindowExA(combo, child, nullptr, nullptr)) {
    if (!IsWindowVisible(child)) continue;
    RECT area = RectInWindowOf(child, outer);
    if (ClassIs(child, "ComboLBox")) {
      list = area;
      hasList = true;
      // The body covers the list's own border, if it still has one; what
      // lies inside is the list's.
      const int border = BorderWidth(child);
      // Only the area shrinks. `list` keeps the full rectangle, because the separator is placed
      // from its outer top edge.
      InflateRect(&area, -border, -border);
    }
    areas.push_back(area & inner);
  }
  // A drop-down list comes this far too, but its list window is not a child of the combo box, so
  // it gets no separator.
  if (!hasList) return areas;
  Pen separator(ToArgb(kBlack, 80), 1.0f);
  const float y = static_cast<float>(list.top - 1);
  g.DrawLine(separator, 0.0f, y, static_cast<float>(list.right - list.left + 2), y);
  return areas;
}

// Draws the picture from `file` or, without one, from `bytes`; false when
// there is neither.
bool DrawButtonPicture(Graphics& g, const std::string& file, const PngBytes& bytes, const RectF& box) {
  if (file.empty() && bytes.empty()) return false;
  Image image;
  // A picture that does not load draws nothing.
  const bool loaded = !file.empty() ? image.LoadFromFile(file) : image.LoadFromBytes(bytes);
  if (loaded) g.DrawImage(image, box.x, box.y, box.width, box.height);
  return true;
}

// The drop button from the given picture, or as vectors without one.
void DrawDropButton(Graphics& g, const std::string& file, const PngBytes& bytes, const RECT& button, bool hover) {
  const int bx = button.left;
  const int by = button.top;
  const int bw = button.right - button.left;
  const int bh = button.bottom - button.top;
  if (bw < 3 || bh < 3) return;
  const float x = static_cast<float>(bx);
  const float y = static_cast<float>(by);
  if (DrawButtonPicture(g, file, bytes, RectF{x, y, static_cast<float>(bw), static_cast<float>(bh)})) return;

  GraphicsPath outline;
  outline.Create(0);
  AddRoundedRectangle(outline, x, y, static_cast<float>(bw - 1), static_cast<float>(bh - 1), 4);
  Pen pen(hover ? Theme(200) : ToArgb(kBlack, 35), 1.0f);
  g.DrawPath(pen, outline);

  GraphicsPath body;
  body.Create(0);
  AddRoundedRectangle(body, x + 1, y + 1, static_cast<float>(bw - 2), static_cast<float>(bh - 2), 1);
  LinearGradientBrush fill(PointF{x + 1, y}, PointF{x + 1, static_cast<float>(by + bh - 2)},
                           hover ? ToArgb(kWhite, 100) : ToArgb(kWhite, 30), hover ? Theme(100) : ToArgb(kWhite, 60));
  g.FillPath(fill, body);

  Image chevron;
  const ByteView arrow = assets::ArrowDown();
  if (!chevron.LoadFromBytes(arrow.data, arrow.size)) return;
  const int iw = chevron.Width();
  const int ih = chevron.Height();
  g.DrawImage(chevron, static_cast<float>(bx + (bw - iw) / 2), static_cast<float>(by + (bh - ih) / 2));
}

void DrawSelectedText(Graphics& g, HWND combo, int width, int height) {
  const std::string text = WindowText(combo);
  if (text.empty()) return;
  Font font(kTextFamily, kTextSize, kFontRegular, kUnitWorld);
  if (!font) return;
  SolidBrush brush(ToArgb(static_cast<COLORREF>(ReadProp(combo, prop::kTextColour)), 255));
  // Centres one line of the 12-unit text: a height of 22 puts its top at 5. The box starts at 2
  // and ends 15 before the right edge, so with a width of 100 the text has the columns from 2 to
  // 85 and stays clear of the button side.
  const RectF box{2.0f, (height - 12) / 2.0f, static_cast<float>(width - 17), static_cast<float>(height - 4)};
  g.DrawString(text, font, box, StringFormat(), brush);
}

// The drop button in window coordinates; empty when the system gives none.
RECT DropButtonInWindow(HWND combo, const RECT& outer) {
  COMBOBOXINFO info{};
  // The request fails unless the structure states its size.
  info.cbSize = sizeof info;
  if (!SendMessageA(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(&info))) return RECT{};
  POINT origin{0, 0};
  ClientToScreen(combo, &origin);
  RECT button = info.rcButton;
  // rcButton is in client coordinates, but the picture starts at the window's corner. With the
  // client origin at 102 and the window at 100 the button moves 2 to the right.
  OffsetRect(&button, origin.x - outer.left, origin.y - outer.top);
  return button;
}

bool HasEditChild(HWND combo) { return FindWindowExA(combo, nullptr, "Edit", nullptr) != nullptr; }

// The skin of a combo box that is still there and still its own.
ComboBoxSkin* LiveSkinOf(HWND combo) {
  ComboBoxSkin* skin = ControlEntryOfAs<ComboBoxSkin>(combo);
  return skin != nullptr && skin->hwnd == combo && IsWindow(combo) ? skin : nullptr;
}

LRESULT Dispatch(const ComboMessage& m) {
  // Only the end of the combo box's window reaches here without a skin.
  if (m.message == WM_NCDESTROY) return ComboBoxSkin::Close(m);
  return m.entry->Handle(m);
}

}  // namespace

// The combo box is going: its skin no longer names it.
LRESULT ComboBoxSkin::Close(const Message& m) {
  return CloseControlSkin(m, [](ComboBoxSkin& skin) { skin.focused_ = false; });
}

void ComboBoxSkin::SetButtonPictures(PngBytes normal, PngBytes hover) {
  buttonImage_ = std::move(normal);
  buttonHoverImage_ = std::move(hover);
}

void ComboBoxSkin::SetButtonPictureFiles(std::string normal, std::string hover) {
  buttonImageFile_ = std::move(normal);
  buttonHoverImageFile_ = std::move(hover);
}

LRESULT ComboBoxSkin::OnMouseMove(const Message& m) {
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, m.hwnd, 0};
  TrackMouseEvent(&track);
  SkinnedWindow& r = *m.record;
  if (!r.Hot().Is(m.hwnd, kComboHotKind)) Repaint(m.hwnd, true);
  r.Hot().Set(m.hwnd, kComboHotKind);
  return m.PassOn();
}

LRESULT ComboBoxSkin::OnMouseLeave(const Message& m) {
  Repaint(m.hwnd);
  m.record->Hot().Clear();
  return m.PassOn();
}

LRESULT ComboBoxSkin::OnPaint(const Message& m) {
  PaintScope paint(m.hwnd);
  Draw();
  return 0;
}

LRESULT ComboBoxSkin::OnSetFocus(const Message& m) {
  focused_ = true;
  Repaint(m.hwnd, false, true);
  return m.PassOn();
}

LRESULT ComboBoxSkin::OnKillFocus(const Message& m) {
  focused_ = false;
  if (HasEditChild(m.hwnd)) return m.PassOn();
  m.PassOn();
  Repaint(m.hwnd);
  return 0;
}

// The replaced procedure's answer is kept: callers learn from it whether the
// text was taken.
LRESULT ComboBoxSkin::OnSetText(const Message& m) {
  const LRESULT result = m.PassOn();
  if (HasEditChild(m.hwnd)) InvalidateRect(m.hwnd, nullptr, TRUE);
  Repaint(m.hwnd);
  return result;
}

LRESULT ComboBoxSkin::PassOnThenPaint(const Message& m) {
  const LRESULT result = m.PassOn();
  Repaint(m.hwnd);
  return result;
}

// A drop-down list draws the selected text itself, and the system changes
// the selection without asking for a repaint: keys, the wheel, a choice in
// the list or a selection message. The picture follows at once.
LRESULT ComboBoxSkin::PassOnThenFollowSelection(const Message& m) {
  const LONG_PTR style = StyleOf(m.hwnd);
  if (!(style & kListStyleBit) || !(style & kButtonStyleBit)) return m.PassOn();
  const LRESULT before = SendMessageA(m.hwnd, CB_GETCURSEL, 0, 0);
  const LRESULT result = m.PassOn();
  if (IsWindow(m.hwnd) && SendMessageA(m.hwnd, CB_GETCURSEL, 0, 0) != before) Repaint(m.hwnd);
  return result;
}

LRESULT ComboBoxSkin::OnNcPaint(const Message& m) {
  // Without a skinned window behind it the combo box keeps its system frame.
  if (!Draw()) return m.PassOn();
  return DefWindowProcA(m.hwnd, WM_NCPAINT, static_cast<WPARAM>(-1), m.lParam);
}

LRESULT ComboBoxSkin::Handle(const Message& m) {
  switch (m.message) {
    case WM_MOUSEMOVE: return OnMouseMove(m);
    case WM_MOUSELEAVE: return OnMouseLeave(m);
    case WM_WINDOWPOSCHANGING: NoteParentContainerMoved(m.hwnd); return m.PassOn();
    case WM_MOVE: Repaint(m.hwnd); return m.PassOn();
    case WM_ERASEBKGND: SetBkMode(reinterpret_cast<HDC>(m.wParam), TRANSPARENT); return 1;
    case WM_PAINT: return OnPaint(m);
    case WM_SETFOCUS: return OnSetFocus(m);
    case WM_KILLFOCUS: return OnKillFocus(m);
    case WM_SETTEXT: return OnSetText(m);
    case CB_RESETCONTENT: return PassOnThenPaint(m);
    case WM_NCPAINT: return OnNcPaint(m);
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_MOUSEWHEEL:
    case WM_COMMAND:
    case WM_LBUTTONUP:
    case CB_SETCURSEL:
    case CB_SELECTSTRING: return PassOnThenFollowSelection(m);
    default: return m.PassOn();
  }
}

bool ComboBoxSkin::Draw() const {
  const HWND combo = hwnd;
  if (combo == nullptr || !IsWindow(combo)) return false;
  const bool isFocused = requestedFocus_.value_or(focused_);
  const bool hover = requestedHover_;

  RECT outer{};
  GetWindowRect(combo, &outer);
  const int width = outer.right - outer.left;
  const int height = outer.bottom - outer.top;
  if (width < 1 || height < 1) return false;
  const LONG_PTR style = StyleOf(combo);
  const RECT button = DropButtonInWindow(combo, outer);

  MemorySurface surface = ComposeControlBackground(combo, RECT{0, 0, width, height});
  if (!surface) return false;
  std::vector<RECT> leftOut;
  {
    SurfaceGraphics canvas(surface.Dc());
    Graphics& g = canvas.Get();
    SolidBrush white(kOpaqueWhite);
    g.FillRectangle(white, 0, 0, width, height);
    leftOut = LeaveOutChildren(g, combo, outer, style);
    Pen outline(hover || isFocused ? Theme(200) : ToArgb(kBlack, 80), 1.0f);
    g.DrawRectangle(outline, 0.0f, 0.0f, static_cast<float>(width - 1), static_cast<float>(height - 1));
    if (style & kButtonStyleBit) {
      const std::string& file = hover && !buttonHoverImageFile_.empty() ? buttonHoverImageFile_ : buttonImageFile_;
      const PngBytes& bytes = hover && !buttonHoverImage_.empty() ? buttonHoverImage_ : buttonImage_;
      DrawDropButton(g, file, bytes, button, hover);
    }
    if ((style & kListStyleBit) && (style & kButtonStyleBit)) DrawSelectedText(g, combo, width, height);
  }
  ShowPictureOnWindow(combo, surface.Dc(), width, height, leftOut);
  CommitPicture(combo, surface.Dc(), width, height, leftOut);
  return true;
}

bool ComboBoxSkin::Repaint(HWND combo, bool hover, std::optional<bool> focused) {
  ComboBoxSkin* skin = LiveSkinOf(combo);
  if (skin == nullptr || OwningSkinnedWindow(combo) == nullptr) return false;
  skin->requestedHover_ = hover;
  skin->requestedFocus_ = focused;
  // The picture covers the frame as well; the box's own children keep theirs.
  RedrawWindow(combo, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
  // The paint may have ended the combo box, and its skin with it.
  if ((skin = LiveSkinOf(combo)) != nullptr) {
    skin->requestedHover_ = false;
    skin->requestedFocus_.reset();
  }
  return true;
}

void SkinComboBoxes(SkinnedWindow& record, HWND parent) {
  if (!SkinEngine().controlColourHandling || parent == nullptr || !IsWindow(parent)) return;
  for (HWND combo = FindWindowExA(parent, nullptr, "ComboBox", nullptr); combo != nullptr;
       combo = FindWindowExA(parent, combo, "ComboBox", nullptr)) {
    // A second hand-over must not put the skin in front of itself.
    if (record.ComboBoxes().Find(combo) != 0 || SavedWindowProc(combo, prop::kOldProc) != nullptr) continue;
    ComboBoxSkin& skin = record.ComboBoxes().Take(record, combo, std::make_unique<ComboBoxSkin>());
    CopySelectionToText(combo);
    skin.oldWndProc = InstallWindowProc(combo, &ComboWndProc, prop::kOldProc);
    InvalidateRect(combo, nullptr, TRUE);
  }
}

LRESULT CALLBACK ComboWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlSkin<ComboBoxSkin>("ComboWndProc", &ComboWndProc, &Dispatch, hwnd, message, wParam, lParam);
}

bool PaintCombo(HWND combo, bool hover, std::optional<bool> focused) {
  return ComboBoxSkin::Repaint(combo, hover, focused);
}

void RepaintComboAround(HWND child) {
  const HWND combo = child != nullptr ? GetParent(child) : nullptr;
  // Keeps out children of other parents, such as an edit field that sits directly in a dialog.
  if (combo == nullptr || !ClassIs(combo, "ComboBox")) return;
  PaintCombo(combo);
}

}  // namespace corvelle
