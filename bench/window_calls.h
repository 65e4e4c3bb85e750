#pragma once
// Counts the calls the running executable makes into the window system while a
// CountWindowCalls scope is alive: every import of user32.dll and gdi32.dll,
// and apart from them the GDI+ flat API (gdiplus.dll) and the common controls
// (comctl32.dll), both delay-imported.
//
// The exe's own import address slots are pointed at small counting thunks for
// the scope's lifetime: a thunk adds one to its function's counter and jumps on
// to the function, so arguments, stack and return value stay the function's own
// whatever its calling convention. Only the exe's calls are seen; what the
// system DLLs call among themselves is not. A delay-imported function is
// counted once its DLL is loaded (the program loads both at start). Scopes
// belong to one thread; while one is alive, the calls of the process's other
// threads through the exe's slots count as well.
//
// The compiler takes an import slot for a constant: a function may read it
// once and call through what it read again later. So a call made from a frame
// that was already running when counting began can go past the counter; the
// calls to count belong in a function entered afterwards (CountCallsOf).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace corvelle::bench {

enum class CallDll { kUser32, kGdi32, kGdiplus, kComctl32 };
constexpr int kCallDllCount = 4;
const char* CallDllName(CallDll dll);

struct FunctionCalls {
  std::string function;
  CallDll dll = CallDll::kUser32;
  std::uint64_t calls = 0;
};

// The calls of one scope, per imported function.
class WindowCalls {
 public:
  void Add(const std::string& function, CallDll dll, std::uint64_t calls);
  std::uint64_t Of(CallDll dll) const;
  // user32 and gdi32 together.
  std::uint64_t WindowSystem() const { return Of(CallDll::kUser32) + Of(CallDll::kGdi32); }
  // 0 for a function that was not called (or is no import of the exe).
  std::uint64_t Of(const std::string& function) const;
  // The `count` functions called most, most first (ties by name).
  std::vector<FunctionCalls> Top(size_t count) const;
  const std::vector<FunctionCalls>& All() const { return functions_; }

 private:
  std::vector<FunctionCalls> functions_;  // called ones only
};

// Counts from construction on. Scopes nest; the slots are patched while the
// outermost one is alive.
class CountWindowCalls {
 public:
  CountWindowCalls();
  ~CountWindowCalls();
  CountWindowCalls(const CountWindowCalls&) = delete;
  CountWindowCalls& operator=(const CountWindowCalls&) = delete;

  // The calls made since this scope began.
  WindowCalls Calls() const;

 private:
  std::vector<std::uintptr_t> start_;
};

// The calls of one run of step. The step is entered after counting began
// (it is called from another source file).
WindowCalls CountCallsOf(const std::function<void()>& step);

// How many of the exe's imports of a DLL have a counter (delay imports only
// once their DLL is loaded), and which do not.
struct ImportCoverage {
  int imported[kCallDllCount] = {};
  int counted[kCallDllCount] = {};
  std::vector<std::string> uncounted;
};
ImportCoverage CountedImports();

// Empty when counting works: one GetClientRect in a scope counts exactly 1 and
// returns what it returns unwatched. Otherwise what went wrong.
std::string CheckCallCounter();

}  // namespace corvelle::bench
