/*
 * Keeps the ordered row of caption buttons of a window and works out where they sit at the top
 * right of the client area. SetWanted only stores the choice; Build turns it into buttons and a
 * band width, and Layout then needs the client width to place the band, the buttons and their
 * tooltip tools. The order of the vector is the shared key: a button's 1-based position serves as
 * its index, its hit-test result and its tooltip id, with 0 for none.
 */
#include "skin/caption_buttons.h"

#include <utility>

#include "graphics/assets.h"
#include "graphics/byte_span.h"
#include "skin/tooltip.h"

namespace corvelle {

namespace {

constexpr int kBandHeight = 22;
constexpr int kPitch = 27;
constexpr int kWidth = 26;
constexpr int kCloseWidth = 40;
constexpr int kHeight = 18;

struct CaptionSpec {
  int kind;
  int width;
  ByteView (*image)();
  ByteView (*alternate)();
  const char* tip;
};

CaptionButton MakeCaptionButton(const CaptionSpec& spec) {
  CaptionButton button;
  button.kind = spec.kind;
  button.width = spec.width;
  button.height = kHeight;
  button.image = ByteSpan(spec.image()).ToVector();
  if (spec.alternate != nullptr) button.alternateImage = ByteSpan(spec.alternate()).ToVector();
  button.tooltipText = spec.tip;
  return button;
}

// Edges are summed as floats before truncation: x 10.6 with width 5.6 gives 10 to 16, not 10 to
// 15.
RECT ToRect(const FloatBox& box) {
  return RECT{static_cast<LONG>(box.x), static_cast<LONG>(box.y), static_cast<LONG>(box.x + box.width),
              static_cast<LONG>(box.y + box.height)};
}

}  // namespace

CaptionButtons::CaptionButtons() = default;
// Defined here, where Tooltip is a complete type, because unique_ptr needs that to delete it.
CaptionButtons::~CaptionButtons() = default;

void CaptionButtons::Build() {
  const CaptionSpec specs[] = {
      {kCaptionHelp, 26, assets::CaptionHelp, nullptr, "帮助"},
      {kCaptionMenu, 26, assets::CaptionMenu, nullptr, "主菜单"},
      {kCaptionMinimise, 26, assets::CaptionMinimize, nullptr, "最小化"},
      {kCaptionMaxRestore, 26, assets::CaptionMaximize, assets::CaptionRestore, "最大化"},
      {kCaptionClose, 38, assets::CaptionClose, nullptr, "关闭"},
  };
  // Same order as specs, as one index reads both arrays.
  const bool wanted[] = {wanted_.help, wanted_.menu, wanted_.minimise, wanted_.maximise, wanted_.close};
  buttons_.clear();
  int widths = 0;
  for (std::size_t i = 0; i < 5; ++i) {
    if (!wanted[i]) continue;
    buttons_.push_back(MakeCaptionButton(specs[i]));
    widths += specs[i].width;
  }
  // Adds a one-pixel gap between neighbours and three more: all five buttons give 4 * 26 + 38 + 4
  // + 3 = 149, the close button alone 41.
  band_.width = widths + (Count() - 1) + 3;
  band_.height = kBandHeight;
  band_.top = 0;
}

const CaptionButton* CaptionButtons::At(int i) const noexcept { return OneBasedAt(buttons_, i); }

int CaptionButtons::Find(int kind) const noexcept {
  for (int i = 1; i <= Count(); ++i) {
    if (buttons_[static_cast<std::size_t>(i - 1)].kind == kind) return i;
  }
  return 0;
}

bool CaptionButtons::SetTip(int i, std::string text) {
  CaptionButton* button = OneBasedAt(buttons_, i);
  if (button != nullptr) button->tooltipText = std::move(text);
  return button != nullptr;
}

bool CaptionButtons::SetGlyph(int i, PngBytes glyph) {
  CaptionButton* button = OneBasedAt(buttons_, i);
  if (button != nullptr) button->image = std::move(glyph);
  return button != nullptr;
}

bool CaptionButtons::Place(int i, const FloatBox& rect) {
  CaptionButton* button = OneBasedAt(buttons_, i);
  if (button != nullptr) button->rect = rect;
  return button != nullptr;
}

void CaptionButtons::Layout(int clientWidth) {
  band_.left = clientWidth - band_.width + 1;
  band_.height = kBandHeight;
  for (int i = 1; i <= Count(); ++i) {
    CaptionButton& button = buttons_[static_cast<std::size_t>(i - 1)];
    // The pitch is a button's 26 plus a gap of 1. In a client area 800 wide, five buttons put the
    // band at 652 and the close button at 652 + 2 + 108 = 762.
    button.rect.x = static_cast<float>(band_.left + 2 + kPitch * (i - 1));
    button.rect.y = static_cast<float>(band_.top + 1);
    button.rect.width = static_cast<float>(button.kind == kCaptionClose ? kCloseWidth : kWidth);
    button.rect.height = static_cast<float>(kHeight);
    if (tips_) {
      tips_->SetToolRect(static_cast<UINT_PTR>(i), ToRect(button.rect));
      tips_->UpdateText(static_cast<UINT_PTR>(i), button.tooltipText);
    }
  }
}

int CaptionButtons::ButtonAt(int x, int y) const noexcept {
  // The band test comes first, so a button placed to the left of, above or below the band is not
  // found.
  if (x < band_.left || y < band_.top || y > band_.top + band_.height) return 0;
  const float fx = static_cast<float>(x);
  const float fy = static_cast<float>(y);
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    const FloatBox& box = buttons_[i].rect;
    if (fx > box.x && fx < box.x + box.width && fy > box.y && fy < box.y + box.height) {
      return static_cast<int>(i + 1);
    }
  }
  return 0;
}

void CaptionButtons::CreateTips(HWND owner) {
  tips_ = std::make_unique<Tooltip>();
  tips_->Create(owner, false);
  for (int i = 1; i <= Count(); ++i) {
    const CaptionButton& button = buttons_[static_cast<std::size_t>(i - 1)];
    // Tools are made for the buttons present now; a later Layout addresses them by the same
    // positions.
    tips_->AddTool(ToRect(button.rect), true, button.tooltipText, static_cast<UINT_PTR>(i));
  }
}

void CaptionButtons::DestroyTips() noexcept { tips_.reset(); }

}  // namespace corvelle
