// Hover fades of plain push buttons. The finished hover picture waits in the
// window's composition image; the fade keeps the picture now on the screen
// and blends the hover picture into it with a rising constant alpha, one step
// per timer tick. Each step asks the button to repaint, and the button's own
// paint shows the blended picture, so nothing is drawn outside its paint.
#include <utility>

#include "controls/button_skin.h"
#include "controls/push_body.h"
#include "skin/control_background.h"

namespace corvelle {

namespace {

constexpr UINT_PTR kHoverFadeTimer = 0x4246;

// Where the button's picture lies in its window's composition image; false
// when the button has none.
bool CompositionOf(const ButtonSkin& skin, HDC* image, RECT* at) {
  const SkinnedWindow* record = skin.owner;
  if (record == nullptr || !record->Composition() || skin.hwnd == nullptr) return false;
  *image = record->Composition().Dc();
  *at = ClientRectInWindow(skin.hwnd);
  return at->right > at->left && at->bottom > at->top;
}

template <class Visit>
void ForEachButton(const SkinnedWindow& record, Visit visit) {
  for (const auto& item : record.Buttons()) {
    if (auto* skin = dynamic_cast<ButtonSkin*>(item.get())) visit(*skin);
  }
}

}  // namespace

void ButtonSkin::StopFade() noexcept {
  if (fadeStep_ == 0) return;
  if (hwnd != nullptr) KillTimer(hwnd, kHoverFadeTimer);
  fadeStep_ = 0;
  fadeShown_.Reset();
}

bool ButtonSkin::BeginFade() {
  StopFade();
  // One hover at a time in a window: another button's fade stays where it is.
  if (owner != nullptr) ForEachButton(*owner, [](ButtonSkin& other) { other.StopFade(); });
  HDC image = nullptr;
  RECT at{};
  if (!CompositionOf(*this, &image, &at)) return false;
  // The composition image still holds the picture the screen shows.
  MemorySurface shown(at.right - at.left, at.bottom - at.top);
  if (!shown) return false;
  BitBlt(shown.Dc(), 0, 0, at.right - at.left, at.bottom - at.top, image, at.left, at.top, SRCCOPY);
  if (SetTimer(hwnd, kHoverFadeTimer, kHoverFadeInterval, nullptr) == 0) return false;
  fadeShown_ = std::move(shown);
  fadeStep_ = 1;
  return true;
}

bool ButtonSkin::PresentFade(HDC hdc) const {
  if (fadeStep_ == 0 || !fadeShown_ || hdc == nullptr) return false;
  RECT client{};
  GetClientRect(hwnd, &client);
  return BitBlt(hdc, 0, 0, client.right, client.bottom, fadeShown_.Dc(), 0, 0, SRCCOPY) != FALSE;
}

bool ButtonSkin::FadeTick() {
  if (fadeStep_ == 0) return false;
  HDC image = nullptr;
  RECT at{};
  if (!CompositionOf(*this, &image, &at)) {
    StopFade();
    return false;
  }
  ++fadeStep_;
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(fadeStep_ * kHoverFadeAlphaPerStep), 0};
  const int width = at.right - at.left;
  const int height = at.bottom - at.top;
  GdiAlphaBlend(fadeShown_.Dc(), 0, 0, width, height, image, at.left, at.top, width, height, blend);
  const HWND button = hwnd;
  RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // The paint may have ended the fade, or the button and this skin with it.
  ButtonSkin* after = FindButtonSkin(button);
  if (after != nullptr && after->fadeStep_ >= kHoverFadeLastStep) after->StopFade();
  return true;
}

bool IsButtonFadeTimer(WPARAM timerId) { return timerId == kHoverFadeTimer; }

bool ButtonFadeTick(HWND button) {
  ButtonSkin* skin = FindButtonSkin(button);
  return skin != nullptr && skin->FadeTick();
}

void StopButtonFades() {
  for (const auto& record : SkinEngine().skinnedWindows) {
    ForEachButton(*record, [](ButtonSkin& skin) { skin.StopFade(); });
  }
}

void StopButtonFade(HWND button) {
  if (ButtonSkin* skin = FindButtonSkin(button)) skin->StopFade();
}

UINT_PTR ButtonFadeTimer(HWND button) { return ButtonFadeStep(button) != 0 ? kHoverFadeTimer : 0; }

int ButtonFadeStep(HWND button) {
  const ButtonSkin* skin = FindButtonSkin(button);
  return skin != nullptr ? skin->FadeStep() : 0;
}

int ButtonFadeCount() {
  int count = 0;
  for (const auto& record : SkinEngine().skinnedWindows) {
    ForEachButton(*record, [&](const ButtonSkin& skin) { count += skin.FadeStep() != 0 ? 1 : 0; });
  }
  return count;
}

}  // namespace corvelle
