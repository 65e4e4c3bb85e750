#include "skin/canvas.h"

#include <new>

#include "skin/skin_state.h"

namespace corvelle {

namespace {

// Upper bound on ancestor walks; window trees are far shallower.
constexpr int kMaxDepth = 256;

}  // namespace

Canvas::~Canvas() { Withdraw(); }

bool Canvas::Enrol(HWND window) noexcept {
  if (window == nullptr || window_ != nullptr) return false;
  auto& canvases = SkinEngine().canvases;
  if (canvases.count(window) != 0) return false;
  try {
    canvases.emplace(window, this);
  } catch (const std::bad_alloc&) {
    return false;  // the attach fails; the window stays without a canvas
  }
  window_ = window;
  return true;
}

void Canvas::Withdraw() noexcept {
  if (window_ != nullptr) {
    auto& canvases = SkinEngine().canvases;
    const auto found = canvases.find(window_);
    if (found != canvases.end() && found->second == this) canvases.erase(found);
  }
  window_ = nullptr;
  paintsClientArea_ = false;
  hostsControls_ = false;
  hostAncestor_ = nullptr;
  picture_ = nullptr;
}

Canvas* CanvasOf(HWND window) noexcept {
  if (window == nullptr) return nullptr;
  const auto& canvases = SkinEngine().canvases;
  const auto found = canvases.find(window);
  return found != canvases.end() ? found->second : nullptr;
}

HWND NearestCanvasHost(HWND window) noexcept {
  HWND current = window != nullptr ? GetParent(window) : nullptr;
  for (int depth = 0; depth < kMaxDepth && current != nullptr; ++depth, current = GetParent(current)) {
    if (IsCanvasHost(current)) return current;
  }
  return nullptr;
}

}  // namespace corvelle
