#include "app/shop_code.h"

#include <cstring>

#include "app/gui_layer.h"
#include "app/marketing_code_hint.h"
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

namespace {

// The characters an address may hold (letters, digits and these marks), less
// the single quote: a quote of either kind ends the link, as it would end the
// attribute it stands in.
constexpr char kLinkMarks[] = "-._~:/?#[]@!$&()*+,;=%";

bool BelongsToLink(char c) {
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
  return c != '\0' && std::strchr(kLinkMarks, c) != nullptr;
}

bool IsGbkLead(unsigned char c) { return c >= 0x81 && c <= 0xFE; }
bool IsGbkTrail(unsigned char c) { return c >= 0x40 && c <= 0xFE && c != 0x7F; }

void AppendPercent(std::string& out, unsigned char c) {
  static const char digits[] = "0123456789ABCDEF";
  out += '%';
  out += digits[c >> 4];
  out += digits[c & 0x0F];
}

}  // namespace

// Characters that would end the attribute or open markup become entities.
// Bytes that are no character of the code page (a lead byte without its
// trail, 0xFF) and control characters other than tab and line breaks are
// percent-encoded: a lone lead byte could swallow the closing quote when the
// page is decoded. Line breaks and tabs stay, as browsers drop them from links.
std::string EscapeForAttribute(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size() + text.size() / 8);
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (IsGbkLead(c)) {
      if (i + 1 < size && IsGbkTrail(static_cast<unsigned char>(text[i + 1]))) {
        escaped.append(text, i, 2);
        ++i;
      } else {
        AppendPercent(escaped, c);
      }
      continue;
    }
    switch (c) {
      case '"': escaped += "&quot;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '\t':
      case '\r':
      case '\n': escaped += static_cast<char>(c); break;
      default:
        if (c < 0x20 || c == 0x7F || c == 0xFF) {
          AppendPercent(escaped, c);
        } else {
          escaped += static_cast<char>(c);
        }
        break;
    }
  }
  return escaped;
}

std::string CouponLinkIn(const std::string& text) {
  const int start = IndexOfText(text, CouponApplyPrefix());
  if (start == -1) return {};
  std::size_t end = static_cast<std::size_t>(start) + CouponApplyPrefix().size();
  while (end < text.size() && BelongsToLink(text[end])) ++end;
  return text.substr(static_cast<std::size_t>(start), end - static_cast<std::size_t>(start));
}

// The link alone goes in: what surrounds it in the box (blanks, a note, an
// address it is wrapped in) would break the snippet or send every visitor's
// browser elsewhere. It holds no character that needs encoding.
std::string BuildShopCode(const std::string& marketingCode) {
  const std::string link = CouponLinkIn(marketingCode);
  if (link.empty()) return {};
  return ReplaceAll(ShopCodeTemplate(), "[urle]", link + kShopCodeSuffix);
}

std::string BuildProcessingCode(const std::string& text) {
  return ReplaceAll(ShopCodeTemplate(), "[url]", EscapeForAttribute(text));
}

void CheckMarketingCode() {
  // A box not made yet holds nothing; checking it must not make its page.
  if (!ControlMade(kMarketingCodeBox)) return;
  UpdateMarketingCodeHint();
  if (!HoldsCouponLink(ReadText(kMarketingCodeBox))) {
    // Writing an already empty box would still reset its caret and undo state.
    if (GetWindowTextLengthA(WindowHandle(kMarketingCodeBox)) > 0) {
      const bool fromUser = ChangedByUser(kMarketingCodeBox);
      WriteText(kMarketingCodeBox, "");
      if (fromUser) RequestMarketingCodeHint();
    }
  }
}

void OnMarketingCodeEdited() { HideMarketingCodeHint(); }

void MakeShopCode() {
  const std::string code = BuildShopCode(ReadText(kMarketingCodeBox));
  if (code.empty()) {
    // Nothing to make: the balloon at the box says which link it takes.
    if (!ShowMarketingCodeHint())
      ShowMessageBox(WindowHandle(""), MarketingCodeHintText().c_str(), kProgramName, MB_OK);
    return;
  }
  WriteText(kShopCodeBox, code);
  AppendLog("生成店铺代码完毕！");
}

void CopyShopCode() {
  const std::string code = ReadText(kShopCodeBox);
  HWND window = WindowHandle("");
  if (code.empty()) {
    ShowMessageBox(window, kNoShopCodeText, kProgramName, MB_OK);
  } else if (!SetClipboardText(code)) {
    ShowMessageBox(window, kCopyFailedText, kProgramName, MB_OK);
  } else {
    ShowMessageBox(window, kCopiedText, kProgramName, MB_OK);
  }
}

void MakeProcessingCode() {
  WriteText(kMarketingCodeBox, BuildProcessingCode(ReadText(kProcessingInputBox)));
  AppendLog("生成处理代码完毕！");
}

}  // namespace corvelle
