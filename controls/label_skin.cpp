#include "controls/label_skin.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "controls/container_skin.h"
#include "graphics/caught_exception.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"
#include "graphics/gdiplus_wrappers.h"
#include "graphics/window_properties.h"
#include "graphics/window_subclass.h"
#include "skin/control_background.h"
#include "skin/control_message.h"
#include "skin/skin_state.h"
#include "skin/surface_graphics.h"

namespace corvelle {

namespace {

constexpr int kLineLimit = 0x2000;
constexpr int kNoWrap = 0x1000;
constexpr int kGlowBlur = 4;

using LabelMessage = LabelSkin::Message;

std::string CurrentText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
  const int copied = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  if (copied > 0) {
    text.resize(static_cast<size_t>(copied));
    return text;
  }
  // Some windows answer only the message.
  const LRESULT messageLength = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
  if (messageLength <= 0) return {};
  text.assign(static_cast<size_t>(messageLength) + 1, '\0');
  const LRESULT got = SendMessageA(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

// One line feed per line break: a carriage return before it is drawn as a
// glyph of its own by some versions of the image library.
std::string WithPlainLineBreaks(const std::string& text) {
  std::string plain;
  plain.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    plain.push_back(text[i]);
  }
  return plain;
}

// The lines of a text, split at its line feeds; a line feed at the very end
// ends the last line rather than starting an empty one.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string::size_type start = 0;
  while (start < text.size()) {
    const std::string::size_type end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace

LabelSkin::LabelSkin(const LabelOptions& options)
    : horizontalAlignment_(options.horizontalAlignment.value_or(0)),
      verticalAlignment_(options.verticalAlignment.value_or(1)),
      wrap_(options.wrap),
      textColour_(static_cast<Colour>(options.textColour.value_or(0))),
      glow_(options.glowColour.has_value()),
      glowColour_(options.glowColour ? static_cast<Colour>(*options.glowColour) : -1),
      fontFamily_(options.fontFamily.value_or("宋体")),
      fontSize_(options.fontSize.value_or(12)),
      fontStyle_(options.fontStyle) {}

// Text without wrapping, one line per line of the text, blank lines included.
// WINE-WORKAROUND: drawn line by line because Wine's image library gives an
// empty line no height and, with no-wrap set, stops at the first line wider
// than the layout; drawn whole, a label there loses its blank lines and every
// line after a long one. Where the font's line spacing (a substituted font's
// may be larger than the one the layout was made with) would push lines out
// of the label, the lines move closer so that every one stays inside it.
void LabelSkin::DrawLines(Graphics& g, const std::vector<std::string>& lines, Font& font, const RectF& layout,
                          const Brush& brush) const {
  if (lines.empty()) return;
  const float count = static_cast<float>(lines.size());
  float spacing = font.Height(g);
  if (spacing <= 0) spacing = static_cast<float>(fontSize_);
  const float step = std::min(spacing, layout.height / count);
  const float total = step * count;
  float top = layout.y;
  if (verticalAlignment_ == kAlignCenter) top += (layout.height - total) / 2;
  if (verticalAlignment_ == kAlignFar) top += layout.height - total;
  StringFormat format(kNoWrap, 0);
  format.SetAlignment(horizontalAlignment_);
  format.SetLineAlignment(kAlignNear);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    // A box of two lines' height: a line is never dropped for missing a fraction of a pixel.
    const RectF box{layout.x, top + step * static_cast<float>(i), layout.width, spacing * 2};
    g.DrawString(lines[i], font, box, format, brush);
  }
}

void LabelSkin::DrawShownText(HDC surface, const std::string& given, int width, int height) {
  const std::string text = WithPlainLineBreaks(given);
  SurfaceGraphics graphics(surface);
  Graphics& g = graphics.Get();
  const RectF layout{-2.0f, 0.0f, static_cast<float>(width + 8), static_cast<float>(height)};
  if (glow_) {
    GlowTextOptions options;
    options.blur = kGlowBlur;
    options.family = fontFamily_.c_str();
    options.style = fontStyle_;
    options.size = static_cast<float>(fontSize_);
    options.hAlign = horizontalAlignment_;
    options.vAlign = verticalAlignment_;
    options.noWrap = wrap_ == 0;
    options.haloCache = &halo_;
    DrawGlowText(g, text.c_str(), layout, static_cast<COLORREF>(textColour_), static_cast<COLORREF>(glowColour_),
                 options);
    return;
  }
  Font font(fontFamily_, static_cast<float>(fontSize_), fontStyle_, kUnitWorld);
  SolidBrush brush(ToArgb(static_cast<COLORREF>(textColour_)));
  if (wrap_ == 0) {
    DrawLines(g, SplitLines(text), font, layout, brush);
    return;
  }
  StringFormat format(kLineLimit, 0);
  format.SetAlignment(horizontalAlignment_);
  format.SetLineAlignment(verticalAlignment_);
  g.DrawString(text, font, layout, format, brush);
}

// Everything the drawing of `shown` depends on besides the ground under it.
DrawingKey LabelSkin::KeyOf(const std::string& shown) const {
  return DrawingKey()
      .Add(shown)
      .Add(fontFamily_)
      .Add(static_cast<std::uint64_t>(fontSize_))
      .Add(static_cast<std::uint64_t>(fontStyle_))
      .Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(textColour_)))
      .Add(glow_ ? 1u : 0u)
      .Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(glowColour_)))
      .Add(static_cast<std::uint64_t>(wrap_))
      .Add(static_cast<std::uint64_t>(horizontalAlignment_))
      .Add(static_cast<std::uint64_t>(verticalAlignment_));
}

// Draws the label anew onto `paintDc`, the DC of its own paint.
void LabelSkin::Paint(HDC paintDc) {
  // A hidden label's picture would land in the composition image under the
  // controls that are shown in its place; it is drawn when it is shown.
  if (!IsWindowVisible(hwnd)) {
    needsRepaint = true;
    return;
  }
  const std::string shown = arrivingText_ ? *arrivingText_ : CurrentText(hwnd);
  RECT client{};
  GetClientRect(hwnd, &client);
  MemorySurface surface = ComposeControlBackground(hwnd, client);
  if (!surface) return;
  if (!shown.empty()) {
    // Text costs the image library far more than a copy: the same text over
    // the same background comes back as the last paint drew it.
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const RECT area{0, 0, width, height};
    GdiFlush();
    if (!drawn_.Replay(surface.Dc(), area, KeyOf(shown).Value())) {
      DrawShownText(surface.Dc(), shown, width, height);
      GdiFlush();
      drawn_.Keep(surface.Dc());
    }
  }
  CommitControlImage(hwnd, surface.Dc(), false);
  PresentToPaintDc(hwnd, paintDc, surface.Dc(), client);
  needsRepaint = false;
}

// --- message handlers -----------------------------------------------------------

LRESULT LabelSkin::OnMove(const Message& m) {
  needsRepaint = true;
  InvalidateRect(m.hwnd, nullptr, FALSE);
  return m.PassOn();
}

// The new text is on the screen, drawn by the label's own paint, before the
// label's procedure stores it.
LRESULT LabelSkin::OnSetText(const Message& m) {
  const char* text = reinterpret_cast<const char*>(m.lParam);
  arrivingText_ = std::string(text != nullptr ? text : "");
  needsRepaint = true;
  RedrawWindow(m.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // The paint may have run other code that dropped the label's skin.
  if (const Message again = m.Again(); again.entry != nullptr) again.entry->arrivingText_.reset();
  return m.PassOn();
}

LRESULT LabelSkin::OnPaint(const Message& m) {
  PaintScope paint(m.hwnd);
  if (needsRepaint) {
    Paint(paint.Dc());
  } else {
    RefreshFromComposition(m.hwnd, false, paint.Dc());
  }
  return 0;
}

LRESULT LabelSkin::OnEraseBackground(const Message& m) {
  SetBkMode(reinterpret_cast<HDC>(m.wParam), TRANSPARENT);
  const SkinnedWindow& record = *m.record;
  if (!needsRepaint) needsRepaint = record.Placement().Moving() ? record.Placement().Sizing() : record.Active();
  return 1;
}

LRESULT LabelSkin::OnShowOrSize(const Message& m) {
  if (m.message == WM_SIZE || m.wParam == 1) needsRepaint = true;
  return m.PassOn();
}

LRESULT LabelSkin::OnWindowPosChanging(const Message& m) {
  NoteParentContainerMoved(m.hwnd);
  return m.PassOn();
}

LRESULT LabelSkin::Close(const Message& m) {
  WNDPROC previous = SavedWindowProc(m.hwnd, prop::kOldProc);
  if (previous == &LabelWindowProc) previous = nullptr;
  UnlinkControlEntry(m.hwnd);
  if (m.record != nullptr) {
    ControlList& labels = m.record->Labels();
    for (int i = labels.Count(); i >= 1; --i) {
      const ControlEntry* entry = labels.At(i);
      if (entry != nullptr && entry->hwnd == m.hwnd) labels.Remove(i);
    }
  }
  if (RestoreWindowProc(m.hwnd, &LabelWindowProc, previous)) RemoveWindowProperty(m.hwnd, prop::kOldProc);
  return CallPreviousWindowProc(previous, m.hwnd, m.message, m.wParam, m.lParam);
}

LRESULT LabelSkin::Handle(const Message& m) {
  switch (m.message) {
    case WM_MOVE: return OnMove(m);
    case WM_SETTEXT: return OnSetText(m);
    case WM_PAINT: return OnPaint(m);
    case WM_ERASEBKGND: return OnEraseBackground(m);
    case WM_SHOWWINDOW:
    case WM_SIZE: return OnShowOrSize(m);
    case WM_WINDOWPOSCHANGING: return OnWindowPosChanging(m);
    default: return m.PassOn();
  }
}

int SkinLabel(HWND label, const LabelOptions& options) {
  if (label == nullptr || !IsWindow(label)) return 0;
  SkinnedWindow* record = FindSkinnedWindowFor(label);
  if (record == nullptr || record->Window() == label) return 0;

  auto skin = std::make_unique<LabelSkin>(options);
  skin->hwnd = label;

  // Skinned again: the label procedure is in front already, and must keep
  // passing on to the label's own procedure rather than to itself.
  const bool alreadySkinned = record->Labels().Find(label) != 0 && SavedWindowProc(label, prop::kOldProc) != nullptr;
  if (alreadySkinned) {
    skin->oldWndProc = SavedWindowProc(label, prop::kOldProc);
  } else {
    skin->oldWndProc = InstallWindowProc(label, &LabelWindowProc, prop::kOldProc);
    if (skin->oldWndProc == nullptr) return 0;
  }
  record->Labels().Take(*record, label, std::move(skin));
  InvalidateRect(label, nullptr, FALSE);
  return 1;
}

namespace {

LRESULT Dispatch(const LabelMessage& m) {
  // Only the end of the label's window reaches here without a skin.
  if (m.message == WM_NCDESTROY) return LabelSkin::Close(m);
  return m.entry->Handle(m);
}

}  // namespace

LRESULT CALLBACK LabelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlSkin<LabelSkin>("LabelWindowProc", &LabelWindowProc, &Dispatch, window, message, wParam, lParam);
}

}  // namespace corvelle
