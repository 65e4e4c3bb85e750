#pragma once
// A one-line balloon beside the marketing-code box that says which link the
// box takes. The check shows it when it wipes text the user typed or pasted;
// it goes after a few seconds or with the next input.
#include <windows.h>

#include <string>

namespace corvelle {

constexpr DWORD kMarketingCodeHintMilliseconds = 4000;

// "请粘贴优惠券领取链接：" + the coupon-apply prefix + "…"
const std::string& MarketingCodeHintText();

// Creates the (hidden) balloon window, so that the first wipe does not pay
// for it; the window-created handler calls it.
void PrepareMarketingCodeHint();
// Shows the balloon (again) at the box and restarts its time; false when it
// cannot show (the box is hidden, or the balloon could not be made).
bool ShowMarketingCodeHint();
// Shows the balloon at the next check tick: the tick that wipes the box and
// the one that shows the balloon each stay well within a period.
void RequestMarketingCodeHint();
void HideMarketingCodeHint();  // also drops a request
// Each check tick: shows a requested balloon; hides the balloon once its time is up or the box is not
// shown; otherwise keeps it at the box.
void UpdateMarketingCodeHint();
bool MarketingCodeHintShown();
// The balloon's window; null before it is first shown.
HWND MarketingCodeHintWindow();
// Destroys the balloon window (the exit routine).
void ReleaseMarketingCodeHint();

}  // namespace corvelle
