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

// The coupon-apply link in the text: from the first coupon-apply prefix up to
// the first character no link can hold (white space, quotes, angle brackets,
// any character outside printable ASCII) or the end. Empty when the text
// holds no prefix.
std::string CouponLinkIn(const std::string& text);

// The template with every "[urle]" replaced by the coupon link in the text +
// "&json=true"; empty when the text holds no link.
std::string BuildShopCode(const std::string& marketingCode);
// The template with every "[url]" replaced by the (escaped) text, no suffix.
std::string BuildProcessingCode(const std::string& text);
// The text as it may stand inside a double-quoted HTML attribute: quotes and
// angle brackets as entities, bytes that are no character and control
// characters (other than tab and line breaks) percent-encoded. Valid links and
// ordinary text pass unchanged.
std::string EscapeForAttribute(const std::string& text);

// What the copy button tells the user.
constexpr const char kCopiedText[] = "复制成功,把店铺代码复制到宝贝详情代码编辑页面即可！";
constexpr const char kNoShopCodeText[] = "还没有店铺代码，请先粘贴优惠券链接并生成店铺代码。";
constexpr const char kCopyFailedText[] = "复制失败：剪贴板正被其他程序占用，请稍后再试。";

// Handlers.
void CheckMarketingCode();     // the 100 ms timer
void OnMarketingCodeEdited();  // the user changed the box
void MakeShopCode();           // "生成店铺代码"
void CopyShopCode();           // "复制店铺代码"
void MakeProcessingCode();     // "生成处理代码"

}  // namespace corvelle
