// The title bar's icon and outlined title text.
#include <cstdint>
#include <string>

#include "graphics/drawing_primitives.h"
#include "skin/background_restore.h"
#include "skin/frame_paint_support.h"
#include "skin/frame_painter.h"

namespace corvelle {

namespace {

// Reads the text into a buffer with one byte more than the reported length, for the terminator,
// then cuts it to what was really copied: length 5 gives a buffer of 6 and a string of 5. A failed
// or empty read gives an empty string.
std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(window, &text[0], length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

void DrawOutlinedText(Graphics& g, const SkinnedWindow& record, const std::string& text, const RectF& box) {
  const TitleTextStyle& style = record.Title().Style();
  Font font(style.font, static_cast<float>(style.fontSize), style.bold ? kFontBold : kFontRegular, kUnitWorld);
  StringFormat format(0, 0);  // top-left
  if (style.outlineColour != -1) {
    SolidBrush outline(ToArgb(static_cast<COLORREF>(style.outlineColour), 150));
    const float offsets[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& offset : offsets) {
      g.DrawString(text, font, RectF{box.x + offset[0], box.y + offset[1], box.width, box.height}, format, outline);
    }
  }
  SolidBrush fill(ToArgb(static_cast<COLORREF>(style.colour)));
  g.DrawString(text, font, box, format, fill);
}

}  // namespace

bool PaintTitle(SkinnedWindow* record, Graphics* given, bool full, const char* text) {
  if (record == nullptr || !record->BackBuffer()) return false;
  int width = 0;
  int height = 0;
  if (!frame::ClientSize(record->Window(), &width, &height)) return false;
  const int textWidth = width - record->Caption().Band().width - 10 - 2 * frame::kBorder;

  frame::PainterGraphics painter(*record, given, full);
  Graphics& g = painter.Get();
  if (!full) {
    RestoreFromBackground(record,
                          frame::Box(frame::kTitleIconX, frame::kTitleIconY, textWidth, frame::kTitleTextBoxHeight));
  }
  const std::string title = text != nullptr ? std::string(text) : WindowText(record->Window());
  const TitleTextStyle& style = record->Title().Style();
  const bool drawIcon = !record->Title().HidesIcon() && SkinEngine().appIcon != nullptr;
  const RectF box{record->Title().HidesIcon() ? 6.0f : 29.0f, 7.0f, static_cast<float>(textWidth),
                  static_cast<float>(frame::kTitleTextBoxHeight)};
  // A full repaint over the pixels the last one drew over gets its title back
  // in one copy: the area holds all the icon and the outlined text can touch.
  DrawnArea* drawn = full ? &record->Title().Drawn() : nullptr;
  const RECT area{0, 0, static_cast<LONG>(box.x + box.width) + 2, static_cast<LONG>(box.y + box.height) + 2};
  painter.Sync();
  if (drawn != nullptr) {
    const DrawingKey key = DrawingKey()
                               .Add(title)
                               .Add(style.font)
                               .Add(static_cast<std::uint64_t>(style.fontSize))
                               .Add(style.bold ? 1u : 0u)
                               .Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(style.colour)))
                               .Add(static_cast<std::uint64_t>(static_cast<std::uint32_t>(style.outlineColour)))
                               .Add(static_cast<std::uint64_t>(textWidth))
                               .Add(drawIcon ? reinterpret_cast<std::uintptr_t>(SkinEngine().appIcon) : 0u);
    if (drawn->Replay(record->BackBuffer().Dc(), area, key.Value())) return true;
  }
  if (drawIcon) {
    DrawIconEx(record->BackBuffer().Dc(), frame::kTitleIconX, frame::kTitleIconY, SkinEngine().appIcon,
               frame::kTitleIconSize, frame::kTitleIconSize, 0, nullptr, DI_NORMAL);
  }
  painter.Sync();
  DrawOutlinedText(g, *record, title, box);
  if (drawn != nullptr) {
    painter.Sync();
    drawn->Keep(record->BackBuffer().Dc());
  }

  if (!full) {
    painter.Sync();
    const RECT changed = frame::Box(frame::kTitleIconX, frame::kTitleIconY - 1, textWidth, frame::kTitleTextBoxHeight);
    frame::CopyBackBufferToComposition(*record, changed);
    frame::RepaintFromBackBuffer(*record, changed);
  }
  return true;
}

}  // namespace corvelle
