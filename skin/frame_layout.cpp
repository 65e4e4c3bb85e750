// Rectangles of the caption buttons and the status-bar items.
#include "skin/frame_paint_support.h"
#include "skin/frame_painter.h"
#include "skin/tooltip.h"

namespace corvelle {

namespace {
constexpr int kCaptionPitch = 27;
constexpr int kCaptionWidth = 26;
constexpr int kCloseWidth = 40;
constexpr int kCaptionHeight = 18;
}  // namespace

bool LayoutCaptionButtons(SkinRecord* record) {
  if (record == nullptr || !IsWindow(record->hwnd)) return false;
  int width = 0;
  int height = 0;
  if (!frame::ClientSize(record->hwnd, &width, &height)) return false;

  record->buttonsLeft = width - record->buttonsWidth + 1;
  record->buttonsHeight = 22;
  for (int i = 1; i <= record->CaptionButtonCount(); ++i) {
    CaptionButton& button = *record->CaptionButtonAt(i);
    button.rect.x = static_cast<float>(record->buttonsLeft + 2 + kCaptionPitch * (i - 1));
    button.rect.y = static_cast<float>(record->buttonsTop + 1);
    button.rect.width = static_cast<float>(button.kind == kCaptionClose ? kCloseWidth : kCaptionWidth);
    button.rect.height = static_cast<float>(kCaptionHeight);
    if (record->tooltip) {
      const RECT tool{static_cast<int>(button.rect.x), static_cast<int>(button.rect.y),
                      static_cast<int>(button.rect.x + button.rect.width),
                      static_cast<int>(button.rect.y + button.rect.height)};
      record->tooltip->SetToolRect(static_cast<UINT_PTR>(i), tool);
      record->tooltip->UpdateText(static_cast<UINT_PTR>(i), button.tooltipText);
    }
  }
  return true;
}

bool LayoutStatusBar(SkinRecord* record) {
  if (record == nullptr || !IsWindow(record->hwnd)) return false;
  int width = 0;
  int height = 0;
  if (!frame::ClientSize(record->hwnd, &width, &height)) return false;
  record->status.Layout(record->framed ? frame::kBorder : 0, width, height);
  return true;
}

}  // namespace corvelle
