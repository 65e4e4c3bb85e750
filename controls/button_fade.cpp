// Hover fades of plain push buttons. The finished hover picture waits in the
// window's composition image; the fade keeps the picture now on the screen
// and blends the hover picture into it with a rising constant alpha, one step
// per timer tick. Each step asks the button to repaint, and the button's own
// paint shows the blended picture, so nothing is drawn outside its paint.
#include "controls/button_skin.h"
#include "skin/control_background.h"

namespace corvelle {

namespace {

constexpr UINT_PTR kHoverFadeTimer = 0x4246;
constexpr UINT kFadeIntervalMs = 20;
constexpr int kLastStep = 10;
constexpr int kAlphaPerStep = 25;

// Where the button's picture lies in its window's composition image; false
// when the button has none.
bool CompositionOf(const ButtonEntry& entry, HDC* image, RECT* at) {
  const SkinRecord* record = entry.owner;
  if (record == nullptr || !record->backgroundCopy || entry.hwnd == nullptr) return false;
  *image = record->backgroundCopy.Dc();
  *at = ClientRectInWindow(entry.hwnd);
  return at->right > at->left && at->bottom > at->top;
}

void Stop(ButtonEntry& entry) {
  if (entry.fadeStep == 0) return;
  if (entry.hwnd != nullptr) KillTimer(entry.hwnd, kHoverFadeTimer);
  entry.fadeStep = 0;
  entry.fadeShown.Reset();
}

template <class Visit>
void ForEachPushButton(const SkinRecord& record, Visit visit) {
  for (const auto& item : record.buttons) {
    if (auto* entry = dynamic_cast<ButtonEntry*>(item.get())) visit(*entry);
  }
}

}  // namespace

bool BeginButtonFade(ButtonEntry& entry) {
  Stop(entry);
  // One hover at a time in a window: another button's fade stays where it is.
  if (entry.owner != nullptr) ForEachPushButton(*entry.owner, [](ButtonEntry& other) { Stop(other); });
  HDC image = nullptr;
  RECT at{};
  if (!CompositionOf(entry, &image, &at)) return false;
  // The composition image still holds the picture the screen shows.
  MemorySurface shown(at.right - at.left, at.bottom - at.top);
  if (!shown) return false;
  BitBlt(shown.Dc(), 0, 0, at.right - at.left, at.bottom - at.top, image, at.left, at.top, SRCCOPY);
  if (SetTimer(entry.hwnd, kHoverFadeTimer, kFadeIntervalMs, nullptr) == 0) return false;
  entry.fadeShown = std::move(shown);
  entry.fadeStep = 1;
  return true;
}

bool PresentButtonFade(const ButtonEntry& entry, HDC hdc) {
  if (entry.fadeStep == 0 || !entry.fadeShown || hdc == nullptr) return false;
  RECT client{};
  GetClientRect(entry.hwnd, &client);
  return BitBlt(hdc, 0, 0, client.right, client.bottom, entry.fadeShown.Dc(), 0, 0, SRCCOPY) != FALSE;
}

bool IsButtonFadeTimer(WPARAM timerId) { return timerId == kHoverFadeTimer; }

bool ButtonFadeTick(HWND button) {
  ButtonEntry* entry = FindButtonEntry(button);
  if (entry == nullptr || entry->fadeStep == 0) return false;
  HDC image = nullptr;
  RECT at{};
  if (!CompositionOf(*entry, &image, &at)) {
    Stop(*entry);
    return false;
  }
  ++entry->fadeStep;
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(entry->fadeStep * kAlphaPerStep), 0};
  const int width = at.right - at.left;
  const int height = at.bottom - at.top;
  GdiAlphaBlend(entry->fadeShown.Dc(), 0, 0, width, height, image, at.left, at.top, width, height, blend);
  RedrawWindow(button, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // The paint may have ended the fade, or the button.
  entry = FindButtonEntry(button);
  if (entry != nullptr && entry->fadeStep >= kLastStep) Stop(*entry);
  return true;
}

void StopButtonFades() {
  for (const auto& record : SkinEngine().skinnedWindows) ForEachPushButton(*record, Stop);
}

void StopButtonFade(HWND button) {
  if (ButtonEntry* entry = FindButtonEntry(button)) Stop(*entry);
}

UINT_PTR ButtonFadeTimer(HWND button) { return ButtonFadeStep(button) != 0 ? kHoverFadeTimer : 0; }

int ButtonFadeStep(HWND button) {
  const ButtonEntry* entry = FindButtonEntry(button);
  return entry != nullptr ? entry->fadeStep : 0;
}

int ButtonFadeCount() {
  int count = 0;
  for (const auto& record : SkinEngine().skinnedWindows) {
    ForEachPushButton(*record, [&](const ButtonEntry& entry) { count += entry.fadeStep != 0 ? 1 : 0; });
  }
  return count;
}

}  // namespace corvelle
