// Hover fades of plain push buttons: the finished hover picture is blended onto
// the button with a rising constant alpha instead of being redrawn per step.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "controls/button_skin.h"
#include "graphics/caught_exception.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"

namespace corvelle {

namespace {

constexpr UINT kFadeIntervalMs = 20;
constexpr int kLastStep = 10;
constexpr int kAlphaPerStep = 25;

struct ButtonFade {
  int step = 1;
  UINT_PTR timerId = 0;
  HWND hwnd = nullptr;
  std::optional<WindowDcScope> target;  // a DC of the button, held for the whole fade
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  MemorySurface source;
};

// Lives as long as the process: a timer may fire while the program ends.
std::vector<std::unique_ptr<ButtonFade>>& Fades() {
  static auto* fades = new std::vector<std::unique_ptr<ButtonFade>>();
  return *fades;
}

void CALLBACK FadeTimerProc(HWND, UINT, UINT_PTR timerId, DWORD) noexcept {
  try {
    ButtonFadeTick(timerId);
  } catch (...) {
    RecordCaughtException("FadeTimerProc", WM_TIMER);
  }
}

const ButtonFade* FadeOf(HWND button) {
  for (const auto& fade : Fades()) {
    if (fade->hwnd == button) return fade.get();
  }
  return nullptr;
}

}  // namespace

void StartButtonFade(HWND button, int x, int y, int width, int height, HDC source) {
  auto fade = std::make_unique<ButtonFade>();
  fade->source = MemorySurface::Adopt(source);
  if (button == nullptr || !IsWindow(button)) return;
  fade->hwnd = button;
  fade->target.emplace(button);
  fade->x = x;
  fade->y = y;
  fade->width = width;
  fade->height = height;
  if (!*fade->target || !fade->source) return;
  fade->timerId = SetTimer(nullptr, 0, kFadeIntervalMs, FadeTimerProc);
  if (fade->timerId == 0) return;
  Fades().push_back(std::move(fade));
}

bool ButtonFadeTick(UINT_PTR timerId) {
  auto& fades = Fades();
  const auto it = std::find_if(fades.begin(), fades.end(), [timerId](const auto& f) { return f->timerId == timerId; });
  if (timerId == 0 || it == fades.end()) return false;
  ButtonFade& fade = **it;
  ++fade.step;
  BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(fade.step * kAlphaPerStep), 0};
  GdiAlphaBlend(fade.target->Dc(), fade.x, fade.y, fade.width, fade.height, fade.source.Dc(), 0, 0, fade.width,
                fade.height, blend);
  if (fade.step >= kLastStep) {
    KillTimer(nullptr, fade.timerId);
    fades.erase(it);  // gives back the button's DC and the picture
  }
  return true;
}

void StopButtonFades() {
  auto& fades = Fades();
  for (const auto& fade : fades) KillTimer(nullptr, fade->timerId);
  fades.clear();
}

void StopButtonFade(HWND button) {
  auto& fades = Fades();
  for (auto it = fades.begin(); it != fades.end();) {
    if ((*it)->hwnd == button) {
      KillTimer(nullptr, (*it)->timerId);
      it = fades.erase(it);
    } else {
      ++it;
    }
  }
}

UINT_PTR ButtonFadeTimer(HWND button) {
  const ButtonFade* fade = FadeOf(button);
  return fade != nullptr ? fade->timerId : 0;
}

int ButtonFadeStep(HWND button) {
  const ButtonFade* fade = FadeOf(button);
  return fade != nullptr ? fade->step : 0;
}

int ButtonFadeCount() { return static_cast<int>(Fades().size()); }

}  // namespace corvelle
