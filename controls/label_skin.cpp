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

using LabelMessage = ControlMessage<LabelEntry>;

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

// Text without wrapping, one line per line of the text, blank lines included.
// WINE-WORKAROUND: drawn line by line because Wine's image library gives an
// empty line no height and, with no-wrap set, stops at the first line wider
// than the layout; drawn whole, a label there loses its blank lines and every
// line after a long one. Where the font's line spacing (a substituted font's
// may be larger than the one the layout was made with) would push lines out
// of the label, the lines move closer so that every one stays inside it.
void DrawLines(Graphics& g, const std::vector<std::string>& lines, Font& font, const RectF& layout,
               const LabelEntry& entry, const Brush& brush) {
  if (lines.empty()) return;
  const float count = static_cast<float>(lines.size());
  float spacing = font.Height(g);
  if (spacing <= 0) spacing = static_cast<float>(entry.fontSize);
  const float step = std::min(spacing, layout.height / count);
  const float total = step * count;
  float top = layout.y;
  if (entry.verticalAlignment == kAlignCenter) top += (layout.height - total) / 2;
  if (entry.verticalAlignment == kAlignFar) top += layout.height - total;
  StringFormat format(kNoWrap, 0);
  format.SetAlignment(entry.horizontalAlignment);
  format.SetLineAlignment(kAlignNear);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    // A box of two lines' height: a line is never dropped for missing a fraction of a pixel.
    const RectF box{layout.x, top + step * static_cast<float>(i), layout.width, spacing * 2};
    g.DrawString(lines[i], font, box, format, brush);
  }
}

void DrawLabelText(HDC surface, LabelEntry& entry, const std::string& given, int width, int height) {
  const std::string text = WithPlainLineBreaks(given);
  SurfaceGraphics graphics(surface);
  Graphics& g = graphics.Get();
  const RectF layout{-2.0f, 0.0f, static_cast<float>(width + 8), static_cast<float>(height)};
  if (entry.glow) {
    GlowTextOptions options;
    options.blur = kGlowBlur;
    options.family = entry.fontFamily.c_str();
    options.style = entry.fontStyle;
    options.size = static_cast<float>(entry.fontSize);
    options.hAlign = entry.horizontalAlignment;
    options.vAlign = entry.verticalAlignment;
    options.noWrap = entry.wrap == 0;
    options.haloCache = &entry.halo;
    DrawGlowText(g, text.c_str(), layout, static_cast<COLORREF>(entry.textColour),
                 static_cast<COLORREF>(entry.glowColour), options);
    return;
  }
  Font font(entry.fontFamily, static_cast<float>(entry.fontSize), entry.fontStyle, kUnitWorld);
  SolidBrush brush(ToArgb(static_cast<COLORREF>(entry.textColour)));
  if (entry.wrap == 0) {
    DrawLines(g, SplitLines(text), font, layout, entry, brush);
    return;
  }
  StringFormat format(kLineLimit, 0);
  format.SetAlignment(entry.horizontalAlignment);
  format.SetLineAlignment(entry.verticalAlignment);
  g.DrawString(text, font, layout, format, brush);
}

// Draws the label anew onto `paintDc`, the DC of its own paint.
void PaintLabel(HWND window, LabelEntry& entry, HDC paintDc) {
  // A hidden label's picture would land in the composition image under the
  // controls that are shown in its place; it is drawn when it is shown.
  if (!IsWindowVisible(window)) {
    entry.needsRepaint = true;
    return;
  }
  const std::string shown = entry.arrivingText ? *entry.arrivingText : CurrentText(window);
  RECT client{};
  GetClientRect(window, &client);
  MemorySurface surface = ComposeControlBackground(window, client);
  if (!surface) return;
  if (!shown.empty()) {
    // Text costs the image library far more than a copy: the same text over
    // the same background comes back as the last paint drew it.
    const int width = client.right - client.left;
    const int height = client.bottom - client.top;
    const DrawingKey key = DrawingKey()
                               .Add(shown)
                               .Add(entry.fontFamily)
                               .Add(static_cast<std::uint64_t>(entry.fontSize))
                               .Add(static_cast<std::uint64_t>(entry.fontStyle))
                               .Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(entry.textColour)))
                               .Add(entry.glow ? 1u : 0u)
                               .Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(entry.glowColour)))
                               .Add(static_cast<std::uint64_t>(entry.wrap))
                               .Add(static_cast<std::uint64_t>(entry.horizontalAlignment))
                               .Add(static_cast<std::uint64_t>(entry.verticalAlignment));
    const RECT area{0, 0, width, height};
    GdiFlush();
    if (!entry.drawn.Replay(surface.Dc(), area, key.Value())) {
      DrawLabelText(surface.Dc(), entry, shown, width, height);
      GdiFlush();
      entry.drawn.Keep(surface.Dc());
    }
  }
  CommitControlImage(window, surface.Dc(), false);
  PresentToPaintDc(window, paintDc, surface.Dc(), client);
  entry.needsRepaint = false;
}

// --- message handlers -----------------------------------------------------------

LRESULT OnMove(const LabelMessage& m) {
  m.entry->needsRepaint = true;
  InvalidateRect(m.hwnd, nullptr, FALSE);
  return m.PassOn();
}

// The new text is on the screen, drawn by the label's own paint, before the
// label's procedure stores it.
LRESULT OnSetText(const LabelMessage& m) {
  const char* text = reinterpret_cast<const char*>(m.lParam);
  m.entry->arrivingText = std::string(text != nullptr ? text : "");
  m.entry->needsRepaint = true;
  RedrawWindow(m.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // The paint may have run other code that dropped the label's skin.
  if (const LabelMessage again = m.Again(); again.entry != nullptr) again.entry->arrivingText.reset();
  return m.PassOn();
}

LRESULT OnPaint(const LabelMessage& m) {
  PaintScope paint(m.hwnd);
  if (m.entry->needsRepaint) {
    PaintLabel(m.hwnd, *m.entry, paint.Dc());
  } else {
    RefreshFromComposition(m.hwnd, false, paint.Dc());
  }
  return 0;
}

LRESULT OnEraseBackground(const LabelMessage& m) {
  SetBkMode(reinterpret_cast<HDC>(m.wParam), TRANSPARENT);
  LabelEntry& entry = *m.entry;
  const SkinRecord& record = *m.record;
  if (!entry.needsRepaint) entry.needsRepaint = record.placement.Moving() ? record.placement.Sizing() : record.active;
  return 1;
}

LRESULT OnShowOrSize(const LabelMessage& m) {
  if (m.message == WM_SIZE || m.wParam == 1) m.entry->needsRepaint = true;
  return m.PassOn();
}

LRESULT OnWindowPosChanging(const LabelMessage& m) {
  NoteParentContainerMoved(m.hwnd);
  return m.PassOn();
}

// A dead label's entries go, so that no later window that happens to get the
// same handle is taken for it.
LRESULT OnNcDestroy(const LabelMessage& m) {
  WNDPROC previous = SavedWindowProc(m.hwnd, prop::kOldProc);
  if (previous == &LabelWindowProc) previous = nullptr;
  UnlinkControlEntry(m.hwnd);
  if (m.record != nullptr) {
    ControlList& labels = m.record->labels;
    for (int i = labels.Count(); i >= 1; --i) {
      const ControlEntry* entry = labels.At(i);
      if (entry != nullptr && entry->hwnd == m.hwnd) labels.Remove(i);
    }
  }
  if (RestoreWindowProc(m.hwnd, &LabelWindowProc, previous)) RemoveWindowProperty(m.hwnd, prop::kOldProc);
  // The handle may name a new window later: none of this one's values may stay.
  ForgetWindowProperties(m.hwnd);
  return CallPreviousWindowProc(previous, m.hwnd, m.message, m.wParam, m.lParam);
}

}  // namespace

int SkinLabel(HWND label, const LabelOptions& options) {
  if (label == nullptr || !IsWindow(label)) return 0;
  SkinRecord* record = FindSkinRecordFor(label);
  if (record == nullptr || record->hwnd == label) return 0;

  auto entry = std::make_unique<LabelEntry>();
  entry->hwnd = label;
  entry->horizontalAlignment = options.horizontalAlignment.value_or(0);
  entry->verticalAlignment = options.verticalAlignment.value_or(1);
  entry->wrap = options.wrap;
  entry->textColour = static_cast<Colour>(options.textColour.value_or(0));
  entry->glow = options.glowColour.has_value();
  entry->glowColour = options.glowColour ? static_cast<Colour>(*options.glowColour) : -1;
  entry->fontFamily = options.fontFamily.value_or("宋体");
  entry->fontSize = options.fontSize.value_or(12);
  entry->fontStyle = options.fontStyle;
  entry->needsRepaint = true;

  // Skinned again: the label procedure is in front already, and must keep
  // passing on to the label's own procedure rather than to itself.
  const bool alreadySkinned = record->labels.Find(label) != 0 && SavedWindowProc(label, prop::kOldProc) != nullptr;
  if (alreadySkinned) {
    entry->oldWndProc = SavedWindowProc(label, prop::kOldProc);
  } else {
    entry->oldWndProc = InstallWindowProc(label, &LabelWindowProc, prop::kOldProc);
    if (entry->oldWndProc == nullptr) return 0;
  }
  record->labels.Take(*record, label, std::move(entry));
  InvalidateRect(label, nullptr, FALSE);
  return 1;
}

namespace {

LRESULT Dispatch(const LabelMessage& m) {
  switch (m.message) {
    case WM_MOVE: return OnMove(m);
    case WM_SETTEXT: return OnSetText(m);
    case WM_PAINT: return OnPaint(m);
    case WM_ERASEBKGND: return OnEraseBackground(m);
    case WM_SHOWWINDOW:
    case WM_SIZE: return OnShowOrSize(m);
    case WM_WINDOWPOSCHANGING: return OnWindowPosChanging(m);
    case WM_NCDESTROY: return OnNcDestroy(m);
    default: return m.PassOn();
  }
}

}  // namespace

LRESULT CALLBACK LabelWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return RunControlSkin("LabelWindowProc", &LabelWindowProc, &Dispatch, window, message, wParam, lParam);
}

}  // namespace corvelle
