// Watches where this thread takes a DC of a window: every GetDC, GetWindowDC
// and GetDCEx the test program makes while a ScreenDcWatch is alive is noted
// with the paint messages then running on the thread. A DC of a window taken
// while no paint of that window (or of a window it lies in) is running is a
// draw on the screen outside the window's own paint.
//
// The test program's import slots of the three functions are pointed at
// recording stand-ins for the watch's lifetime, so only the program's own
// calls are seen, not the system's. Paints are followed through the thread's
// window-procedure hooks (sent paint messages) and through the watch's own
// pump (posted WM_PAINT); messages other pumps dispatch are not followed, so
// drive the windows through PumpFor.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace corvelle::test {

struct StrayDc {
  HWND window = nullptr;
  std::string windowClass;
  std::string during;  // what the test was doing
};

class ScreenDcWatch {
 public:
  ScreenDcWatch();
  ~ScreenDcWatch();
  ScreenDcWatch(const ScreenDcWatch&) = delete;
  ScreenDcWatch& operator=(const ScreenDcWatch&) = delete;

  // Whether the import slots could be patched and the hooks set.
  bool Active() const { return active_; }
  // Names what the test does next, for the report of a stray DC.
  void Doing(std::string what);
  // Dispatches this thread's messages for the given time, posted paints
  // included in what is followed.
  void PumpFor(DWORD milliseconds);

  // DCs of a window taken outside its paint (a null window, the screen, is
  // not counted: it is only ever taken to measure).
  const std::vector<StrayDc>& Strays() const;
  // How many window DCs were taken at all while watched.
  int WindowDcCount() const;

 private:
  bool active_ = false;
};

}  // namespace corvelle::test
