// The marketing-code check runs every 100 ms on the message loop: one check
// with odd or huge pasted text in the box (the tick that wipes it and the
// tick that then shows the balloon) must stay well within that period, and a
// megabyte the check keeps must not hold the loop up for a period either.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "app/gui_layer.h"
#include "app/marketing_code_hint.h"
#include "app/navigation.h"
#include "app/shop_code.h"
#include "app/startup.h"
#include "bench/bench_timing.h"
#include "bench/bench_window.h"

namespace {

using namespace corvelle;

constexpr double kPeriodMs = 100;

const std::string kLink = CouponApplyPrefix() + "2206571234&activityId=9f3c2a";

std::string Megabyte(const std::string& start) {
  std::string text = start;
  while (text.size() < (1u << 20)) text += "一兆字节的粘贴文字 pasted text, line after line\r\n";
  return text;
}

// Bytes 1..255 (no NUL, which would end the clipboard text).
std::string Noise(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(1, 255);
  std::string text(size, ' ');
  for (char& c : text) c = static_cast<char>(byte(random));
  return text;
}

// Pastes as the user does: the clipboard, then WM_PASTE over the whole box.
bool Paste(HWND box, const std::string& text) {
  if (!OpenClipboard(nullptr)) return false;
  EmptyClipboard();
  bool placed = false;
  if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1)) {
    if (char* chars = static_cast<char*>(GlobalLock(memory))) {
      std::memcpy(chars, text.c_str(), text.size() + 1);
      GlobalUnlock(memory);
      placed = SetClipboardData(CF_TEXT, memory) != nullptr;
    }
    if (!placed) GlobalFree(memory);
  }
  CloseClipboard();
  if (!placed) return false;
  SendMessageA(box, EM_SETSEL, 0, -1);
  SendMessageA(box, WM_PASTE, 0, 0);
  return true;
}

double CheckMilliseconds() {
  const double start = bench::NowMicroseconds();
  CheckMarketingCode();
  return (bench::NowMicroseconds() - start) / 1000.0;
}

}  // namespace

int main() {
  HWND window = StartCorvelle();
  HWND box = WindowHandle(kMarketingCodeBox);
  if (window == nullptr || box == nullptr) {
    std::printf("no main window\n");
    return 1;
  }
  SetCurrentPage(kPagesTabName, 1);
  bench::Pump();

  struct Case {
    const char* name;
    std::string pasted;
  } cases[] = {
      {"1 MB without the prefix", Megabyte("")},
      {"1 MB starting with a link", Megabyte(kLink + "\r\n")},
      {"invalid GBK", "\x81\x20\xFF\xFE\x7F\x80\xA1 \x81"},
      {"binary noise", Noise(4096, 7)},
      {"binary noise around a link", Noise(2048, 8) + "  " + kLink + "  " + Noise(2048, 9)},
  };
  std::printf("marketing-code check bench: one check of the pasted text (slowest of 5), the box on the coupon page\n");
  double slowestCheck = 0;
  double slowestBalloon = 0;
  for (const Case& c : cases) {
    double check = 0;
    double balloon = 0;
    for (int run = 0; run < 5; ++run) {
      WriteText(kMarketingCodeBox, "");
      HideMarketingCodeHint();
      if (!Paste(box, c.pasted)) {
        std::printf("%s: the clipboard took nothing\n", c.name);
        return 1;
      }
      check = std::max(check, CheckMilliseconds());
      // A wiped paste: the next tick shows the balloon.
      if (ReadText(kMarketingCodeBox).empty()) balloon = std::max(balloon, CheckMilliseconds());
    }
    std::printf("%-30s check %8.2f ms  tick showing the balloon %8.2f ms\n", c.name, check, balloon);
    slowestCheck = std::max(slowestCheck, check);
    slowestBalloon = std::max(slowestBalloon, balloon);
  }
  HideMarketingCodeHint();

  // A kept megabyte in the box: the longest gap between two turns of the loop
  // over one second, while the check timer keeps coming.
  WriteText(kMarketingCodeBox, Megabyte(kLink));
  double longest = 0;
  double last = bench::NowMicroseconds();
  const double until = last + 1e6;
  while (bench::NowMicroseconds() < until) {
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageA(&msg);
    } else {
      Sleep(1);
    }
    const double now = bench::NowMicroseconds();
    longest = std::max(longest, now - last);
    last = now;
  }
  std::printf("longest gap in the loop with 1 MB kept: %.2f ms\n", longest / 1000.0);

  bench::PrintGoal("marketing check, odd or huge paste", slowestCheck, "ms", kPeriodMs, true);
  bench::PrintGoal("marketing check tick showing the balloon", slowestBalloon, "ms", kPeriodMs, true);
  bench::PrintGoal("loop gap with 1 MB kept in the box", longest / 1000.0, "ms", kPeriodMs, true);
  WriteText(kMarketingCodeBox, "");
  DestroyWindow(window);
  bench::Pump();
  return 0;
}
