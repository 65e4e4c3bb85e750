#include "app/marketing_code_hint.h"

#include <commctrl.h>

#include "app/gui_layer.h"
#include "app/shop_code.h"
#include "skin/tooltip.h"

namespace corvelle {
namespace {

constexpr UINT_PTR kHintTool = 1;

struct HintState {
  Tooltip balloon;
  bool shown = false;
  bool requested = false;
  DWORD shownAt = 0;
};

// Lives as long as the process; the exit routine destroys the window.
HintState& Hint() {
  static HintState* const state = new HintState();
  return *state;
}

TOOLINFOA HintTool(HWND owner) {
  TOOLINFOA info{};
  info.cbSize = TTTOOLINFOA_V1_SIZE;
  // Placed and shown by the program only, never by hovering.
  info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  info.hwnd = owner;
  info.uId = kHintTool;
  info.lpszText = const_cast<char*>(MarketingCodeHintText().c_str());
  return info;
}

bool EnsureBalloon() {
  HintState& hint = Hint();
  HWND owner = WindowHandle("");
  if (!owner) return false;
  if (hint.balloon.GetWindow() && hint.balloon.Owner() == owner) return true;
  if (!hint.balloon.Create(owner, true)) return false;
  // One line, however long the link.
  hint.balloon.SetMaxWidth(-1);
  TOOLINFOA info = HintTool(owner);
  SendMessageA(hint.balloon.GetWindow(), TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  return true;
}

// The stem points at the box's lower edge, a little in from its left.
void PlaceAtBox(HWND box) {
  RECT r;
  if (!GetWindowRect(box, &r)) return;
  SendMessageA(Hint().balloon.GetWindow(), TTM_TRACKPOSITION, 0, MAKELPARAM(r.left + 24, r.bottom - 4));
}

void Activate(bool on) {
  HintState& hint = Hint();
  if (!hint.balloon.GetWindow()) return;
  TOOLINFOA info = HintTool(hint.balloon.Owner());
  SendMessageA(hint.balloon.GetWindow(), TTM_TRACKACTIVATE, on ? TRUE : FALSE, reinterpret_cast<LPARAM>(&info));
}

}  // namespace

const std::string& MarketingCodeHintText() {
  static const std::string text = "请粘贴优惠券领取链接：" + CouponApplyPrefix() + "…";
  return text;
}

void PrepareMarketingCodeHint() { EnsureBalloon(); }

bool ShowMarketingCodeHint() {
  HWND box = WindowHandle(kMarketingCodeBox);
  if (!box || !IsWindowVisible(box) || !EnsureBalloon()) return false;
  HintState& hint = Hint();
  PlaceAtBox(box);
  Activate(true);
  // Placed again once active: a tip may take its place only when it shows.
  PlaceAtBox(box);
  hint.shown = true;
  hint.shownAt = GetTickCount();
  return true;
}

void RequestMarketingCodeHint() { Hint().requested = true; }

void HideMarketingCodeHint() {
  HintState& hint = Hint();
  hint.requested = false;
  if (!hint.shown) return;
  Activate(false);
  hint.shown = false;
}

void UpdateMarketingCodeHint() {
  HintState& hint = Hint();
  if (hint.requested) {
    hint.requested = false;
    ShowMarketingCodeHint();
    return;
  }
  if (!hint.shown) return;
  HWND box = WindowHandle(kMarketingCodeBox);
  if (!box || !IsWindowVisible(box) || GetTickCount() - hint.shownAt >= kMarketingCodeHintMilliseconds) {
    HideMarketingCodeHint();
    return;
  }
  PlaceAtBox(box);
}

bool MarketingCodeHintShown() { return Hint().shown; }

HWND MarketingCodeHintWindow() { return Hint().balloon.GetWindow(); }

void ReleaseMarketingCodeHint() {
  HintState& hint = Hint();
  hint.shown = false;
  hint.balloon.Destroy();
}

}  // namespace corvelle
