#pragma once
// Clock and median shared by the benchmarks.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "graphics/drawing_primitives.h"
#include "graphics/gdi_handles.h"

namespace corvelle::bench {

inline double NowMicroseconds() {
  static const LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

inline double Median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

// Median time of `runs` calls of step(i), each finished with a GDI flush.
inline double MedianMicroseconds(int runs, const std::function<void(int)>& step) {
  std::vector<double> times;
  times.reserve(static_cast<size_t>(runs));
  for (int i = 0; i < runs; ++i) {
    const double start = NowMicroseconds();
    step(i);
    GdiFlush();
    times.push_back(NowMicroseconds() - start);
  }
  return Median(times);
}

// CPU time the calling thread has used so far (user and kernel), in
// microseconds. Work done for it by other processes (the window system) is not
// in it.
inline double ThreadCpuMicroseconds() {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
  auto micro = [](const FILETIME& t) {
    return static_cast<double>((static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10.0;
  };
  return micro(kernel) + micro(user);
}

// Median wall-clock time of `runs` calls of step(i), and the thread's CPU time
// per call over all of them.
struct StepCost {
  double wallMicroseconds = 0;
  double cpuMicroseconds = 0;
};
inline StepCost MeasureSteps(int runs, const std::function<void(int)>& step) {
  const double cpuBefore = ThreadCpuMicroseconds();
  StepCost cost;
  cost.wallMicroseconds = MedianMicroseconds(runs, step);
  cost.cpuMicroseconds = (ThreadCpuMicroseconds() - cpuBefore) / runs;
  return cost;
}

// The yardstick of every figure: one plain copy of a width × height memory
// picture to the window, median of `runs`.
inline double PlainBlitMicroseconds(HWND window, int width, int height, int runs = 400) {
  MemorySurface source(width, height);
  return MedianMicroseconds(runs, [&](int) {
    WindowDcScope dc(window);
    BitBlt(dc.Dc(), 0, 0, width, height, source.Dc(), 0, 0, SRCCOPY);
  });
}

// One figure beside its goal, on a line scripts/bench collects:
// "<name>  <value><unit>  goal <=<goal><unit>  met" (or "MISSED").
inline void PrintGoal(const char* name, double value, const char* unit, double goal, bool strictlyBelow = false) {
  const bool met = strictlyBelow ? value < goal : value <= goal;
  std::printf("GOAL %-40s %9.2f%-3s goal %s%.2f%-3s %s\n", name, value, unit, strictlyBelow ? "<" : "<=", goal, unit,
              met ? "met" : "MISSED");
}

}  // namespace corvelle::bench
