#pragma once
#include <string>

namespace corvelle {

constexpr const char kMarketingCodeBox[] = "编辑框2";
constexpr const char kShopCodeBox[] = "编辑框3";
constexpr const char kProcessingInputBox[] = "编辑框1";

// "https://" + coupon host + "/coupon/unify_apply.htm?sellerId="
const std::string& CouponApplyPrefix();
const std::string& ShopCodeTemplate();
constexpr const char kShopCodeSuffix[] = "&json=true";

// True when the text holds a coupon-apply link anywhere (case-sensitive).
bool HoldsCouponLink(const std::string& text);

// The template with every "[urle]" replaced by the (escaped) link + "&json=true".
std::string BuildShopCode(const std::string& marketingCode);
// The template with every "[url]" replaced by the (escaped) text, no suffix.
std::string BuildProcessingCode(const std::string& text);
// The text as it may stand inside a double-quoted HTML attribute: quotes and
// angle brackets as entities, bytes that are no character and control
// characters (other than tab and line breaks) percent-encoded. Valid links and
// ordinary text pass unchanged.
std::string EscapeForAttribute(const std::string& text);

// Handlers.
void CheckMarketingCode();     // the 100 ms timer
void OnMarketingCodeEdited();  // the user changed the box
void MakeShopCode();           // "生成店铺代码"
void CopyShopCode();           // "复制店铺代码"
void MakeProcessingCode();     // "生成处理代码"

}  // namespace corvelle
