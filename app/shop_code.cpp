#include "app/shop_code.h"

#include "app/gui_layer.h"
#include "app/run_log.h"
#include "app/text_ops.h"

namespace corvelle {

const std::string& CouponApplyPrefix() {
  static const std::string prefix = "https://taoquan.taobao.com/coupon/unify_apply.htm?sellerId=";
  return prefix;
}

// Placed in an item-detail page: a logged-in visitor's browser requests the
// apply link once, which hands the coupon to that visitor.
const std::string& ShopCodeTemplate() {
  static const std::string text =
      "<div style=\"height:0;overflow:hidden;\">"
      "<img src=\"[urle]\" width=\"1\" height=\"1\" alt=\"\" style=\"border:0;\"/>"
      "</div>";
  return text;
}

bool HoldsCouponLink(const std::string& text) { return IndexOfText(text, CouponApplyPrefix()) != -1; }

std::string EscapeForAttribute(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '"': escaped += "&quot;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      default: escaped += c; break;
    }
  }
  return escaped;
}

std::string BuildShopCode(const std::string& marketingCode) {
  return ReplaceAll(ShopCodeTemplate(), "[urle]", EscapeForAttribute(marketingCode + kShopCodeSuffix));
}

std::string BuildProcessingCode(const std::string& text) {
  return ReplaceAll(ShopCodeTemplate(), "[url]", EscapeForAttribute(text));
}

void CheckMarketingCode() {
  if (!HoldsCouponLink(ReadText(kMarketingCodeBox))) {
    // Writing an already empty box would still reset its caret and undo state.
    if (GetWindowTextLengthA(WindowHandle(kMarketingCodeBox)) > 0) WriteText(kMarketingCodeBox, "");
  }
}

void MakeShopCode() {
  WriteText(kShopCodeBox, BuildShopCode(ReadText(kMarketingCodeBox)));
  AppendLog("生成店铺代码完毕！");
}

void CopyShopCode() {
  SetClipboardText(ReadText(kShopCodeBox));
  ShowMessageBox(WindowHandle(""), "复制成功,把店铺代码复制到宝贝详情代码编辑页面即可！", nullptr, MB_OK);
}

void MakeProcessingCode() {
  WriteText(kMarketingCodeBox, BuildProcessingCode(ReadText(kProcessingInputBox)));
  AppendLog("生成处理代码完毕！");
}

}  // namespace corvelle
