/*
 * Computes the ten steps of a closing animation as plain numbers, then shows them as scaled copies
 * of one picture of the window. The constructor works in a fixed order: frames first, so that a
 * kind without any leaves the window untouched, then the picture, then the layered style that the
 * frame updates depend on. ShowFrame stretches the picture into a second surface and pushes that
 * to the screen; PlayCloseAnimation loops over the frames and blocks its thread between them.
 */
#include "skin/close_animation.h"

#include "graphics/gdi_handles.h"
#include "skin/shadow_window.h"

namespace corvelle {

namespace {

// Adds half of `delta` as a real number and truncates the sum.
int AddHalf(int value, int delta) { return static_cast<int>(value + delta / 2.0); }

}  // namespace

std::vector<CloseFrame> CloseAnimationFrames(int kind, const RECT& start) {
  std::vector<CloseFrame> frames;
  if (kind < kCloseShrink || kind > kCloseFoldVertical) return frames;
  int x = start.left;
  int y = start.top;
  int w = start.right - start.left;
  int h = start.bottom - start.top;
  // A tenth of the starting size per step, rounded down: a width of 400 loses 40 a frame and ends
  // at 0, 405 ends at 5, and a width below 10 does not shrink.
  int dx = w / 10;
  int dy = h / 10;
  if (kind == kClosePulse) {
    dx = static_cast<int>(w * 0.02);
    dy = static_cast<int>(h * 0.02);
  }
  int alpha = 255;
  int fadeSleep = 80;
  for (int i = 1; i <= kCloseAnimationSteps; ++i) {
    // Runs 230, 205 and so on down to 5; the fade kind replaces that 5 with 0 in the last step.
    alpha -= 25;
    DWORD sleep = static_cast<DWORD>(20 - i);
    switch (kind) {
      case kCloseShrink:
        x = AddHalf(x, dx);
        y = AddHalf(y, dy);
        w -= dx;
        h -= dy;
        break;
      case kClosePulse:
        // Five steps in and five back out: with a width of 400, dx is 8, so the width falls to 360
        // and returns to 400.
        if (i <= 5) {
          x = AddHalf(x, dx);
          y = AddHalf(y, dy);
          w -= dx;
          h -= dy;
        } else {
          x = AddHalf(x, -dx);
          y = AddHalf(y, -dy);
          w += dx;
          h += dy;
        }
        sleep = static_cast<DWORD>(30 - 2 * i);
        break;
      case kCloseFade:
        if (i == kCloseAnimationSteps) alpha = 0;
        // The pauses come out as 77, 71, 62, 50, 35 and 17 ms, then stay at the floor of 1.
        fadeSleep -= 3 * i;
        if (fadeSleep < 1) fadeSleep = 1;
        sleep = static_cast<DWORD>(fadeSleep);
        break;
      case kCloseFoldHorizontal:
        y = AddHalf(y, dy);
        h -= dy;
        break;
      case kCloseCollapseUp: h -= dy; break;
      case kCloseCollapseDown:
        y += dy;
        h -= dy;
        break;
      case kCloseCollapseLeft: w -= dx; break;
      case kCloseCollapseRight:
        x += dx;
        w -= dx;
        break;
      case kCloseFoldVertical:
        x = AddHalf(x, dx);
        w -= dx;
        break;
      default: break;
    }
    frames.push_back(CloseFrame{x, y, w, h, alpha, sleep});
  }
  return frames;
}

CloseAnimation::CloseAnimation(HWND window, int kind, bool alreadyLayered) : window_(window) {
  RECT rect{0, 0, 0, 0};
  if (!IsWindow(window) || !GetWindowRect(window, &rect)) return;
  frames_ = CloseAnimationFrames(kind, rect);
  if (frames_.empty()) return;
  startWidth_ = rect.right - rect.left;
  startHeight_ = rect.bottom - rect.top;
  const LONG_PTR exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
  // UpdateLayeredWindow fails on a window that has used SetLayeredWindowAttributes until the style
  // is cleared and set again; it is set again at the end of this constructor.
  if (kind != kCloseFade && (exStyle & WS_EX_LAYERED) != 0) ClearLayeredStyle(window);

  // The picture of the window as it looks now, children included.
  picture_ = MemorySurface(startWidth_, startHeight_);
  frame_ = MemorySurface(startWidth_, startHeight_);
  if (picture_) {
    WholeWindowDcScope windowDc(window);
    if (windowDc.Dc() != nullptr) {
      BitBlt(picture_.Dc(), 0, 0, startWidth_, startHeight_, windowDc.Dc(), 0, 0, SRCCOPY);
    }
    // Screen copies carry no alpha; the frames must be opaque.
    BITMAP info{};
    HBITMAP bitmap = picture_.Bitmap();
    if (bitmap != nullptr && GetObjectA(bitmap, sizeof info, &info) == sizeof info && info.bmBits != nullptr &&
        info.bmBitsPixel == 32) {
      // GDI may batch its drawing, so the copy has to be finished before the bits are touched
      // directly.
      GdiFlush();
      auto* pixels = static_cast<DWORD*>(info.bmBits);
      const size_t count = static_cast<size_t>(info.bmWidth) * static_cast<size_t>(info.bmHeight);
      for (size_t p = 0; p < count; ++p) pixels[p] |= 0xFF000000u;
    }
  }
  if (kind != kCloseFade || !alreadyLayered || (exStyle & WS_EX_LAYERED) == 0) {
    SetWindowLongPtrA(window, GWL_EXSTYLE, GetWindowLongPtrA(window, GWL_EXSTYLE) | WS_EX_LAYERED);
  }
}

void CloseAnimation::ShowFrame(int i) {
  if (i < 1 || i > static_cast<int>(frames_.size()) || !IsWindow(window_)) return;
  const CloseFrame& f = frames_[static_cast<size_t>(i - 1)];
  if (picture_ && frame_) {
    SetStretchBltMode(frame_.Dc(), COLORONCOLOR);
    // No frame exceeds the starting size, so this surface can hold each one. What an earlier,
    // larger frame left beyond f.width and f.height lies outside the size sent below.
    StretchBlt(frame_.Dc(), 0, 0, f.width, f.height, picture_.Dc(), 0, 0, startWidth_, startHeight_, SRCCOPY);
  }
  LayeredUpdate update;
  update.source = frame_.Dc();
  update.alpha = f.alpha;
  update.position = POINT{f.x, f.y};
  update.size = SIZE{f.width, f.height};
  UpdateLayeredFromDc(window_, update);
}

void PlayCloseAnimation(HWND window, int kind, bool alreadyLayered) {
  CloseAnimation animation(window, kind, alreadyLayered);
  if (!animation.Playable()) return;
  const int count = static_cast<int>(animation.Frames().size());
  for (int i = 1; i <= count; ++i) {
    animation.ShowFrame(i);
    Sleep(animation.Frames()[static_cast<size_t>(i - 1)].sleepMs);
  }
}

}  // namespace corvelle
