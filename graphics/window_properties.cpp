#include "graphics/window_properties.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace corvelle {

namespace {

struct Kept {
  std::string name;
  HANDLE value;
};

// Never destroyed: windows are torn down by exit routines that may run after
// ordinary statics are gone.
std::unordered_map<HWND, std::vector<Kept>>& KeptValues() {
  static auto* const kept = new std::unordered_map<HWND, std::vector<Kept>>();
  return *kept;
}

// Properties may be read from any thread (a message sent across threads runs
// on the window's own); one lock keeps the table whole.
SRWLOCK g_lock = SRWLOCK_INIT;

class Exclusive {
 public:
  Exclusive() { AcquireSRWLockExclusive(&g_lock); }
  ~Exclusive() { ReleaseSRWLockExclusive(&g_lock); }
  Exclusive(const Exclusive&) = delete;
  Exclusive& operator=(const Exclusive&) = delete;
};

// Once this many windows have entries, those of windows that are gone are
// dropped before another is added; the next sweep waits until the table has
// doubled, so many live windows do not mean a sweep per new one.
constexpr std::size_t kFirstSweep = 256;
std::size_t g_nextSweep = kFirstSweep;

// Windows being destroyed (ForgetWindowProperties): nothing is kept for them.
// A handle leaves the list once it names no window, or when a value is set on
// it again (a new window's).
std::vector<HWND>& Forgotten() {
  static auto* const forgotten = new std::vector<HWND>();
  return *forgotten;
}
constexpr std::size_t kForgottenSweep = 64;

bool IsForgotten(HWND window) {
  const auto& forgotten = Forgotten();
  return !forgotten.empty() && std::find(forgotten.begin(), forgotten.end(), window) != forgotten.end();
}

void Unforget(HWND window) {
  auto& forgotten = Forgotten();
  forgotten.erase(std::remove(forgotten.begin(), forgotten.end(), window), forgotten.end());
}

void SweepGoneWindows() {
  auto& kept = KeptValues();
  for (auto it = kept.begin(); it != kept.end();) {
    it = IsWindow(it->first) ? std::next(it) : kept.erase(it);
  }
  g_nextSweep = std::max(kFirstSweep, 2 * kept.size());
}

// A value read from the window does not replace one set meanwhile (by
// another thread between the read and this call).
enum class Source { Set, Read };

void Keep(HWND window, const char* name, HANDLE value, Source source) {
  if (IsForgotten(window)) {
    if (source == Source::Read || value == nullptr) return;
    Unforget(window);
  }
  auto& kept = KeptValues();
  auto found = kept.find(window);
  if (found == kept.end()) {
    if (kept.size() >= g_nextSweep) SweepGoneWindows();
    found = kept.emplace(window, std::vector<Kept>()).first;
  }
  for (Kept& entry : found->second) {
    if (entry.name == name) {
      if (source == Source::Set) entry.value = value;
      return;
    }
  }
  found->second.push_back(Kept{name, value});
}

}  // namespace

HANDLE GetWindowProperty(HWND window, const char* name) {
  if (window == nullptr || name == nullptr) return nullptr;
  {
    Exclusive lock;
    auto& kept = KeptValues();
    auto found = kept.find(window);
    if (found != kept.end()) {
      // A handle seen again after its window went is another window's.
      if (!IsWindow(window)) {
        kept.erase(found);
        return nullptr;
      }
      for (const Kept& entry : found->second) {
        if (entry.name == name) return entry.value;
      }
    }
  }
  HANDLE value = GetPropA(window, name);
  if (IsWindow(window)) {
    Exclusive lock;
    Keep(window, name, value, Source::Read);
  }
  return value;
}

bool SetWindowProperty(HWND window, const char* name, HANDLE value) {
  if (window == nullptr || name == nullptr) return false;
  const bool set = SetPropA(window, name, value) != FALSE;
  Exclusive lock;
  if (set) {
    Keep(window, name, value, Source::Set);
  } else if (auto found = KeptValues().find(window); found != KeptValues().end()) {
    // Whatever the window holds now is read from it next time.
    auto& entries = found->second;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
      if (it->name == name) {
        entries.erase(it);
        break;
      }
    }
  }
  return set;
}

HANDLE RemoveWindowProperty(HWND window, const char* name) {
  if (window == nullptr || name == nullptr) return nullptr;
  HANDLE removed = RemovePropA(window, name);
  if (IsWindow(window)) {
    Exclusive lock;
    Keep(window, name, nullptr, Source::Set);
  }
  return removed;
}

void ForgetWindowProperties(HWND window) {
  if (window == nullptr) return;
  Exclusive lock;
  KeptValues().erase(window);
  auto& forgotten = Forgotten();
  if (std::find(forgotten.begin(), forgotten.end(), window) != forgotten.end()) return;
  if (forgotten.size() >= kForgottenSweep) {
    forgotten.erase(std::remove_if(forgotten.begin(), forgotten.end(), [](HWND h) { return !IsWindow(h); }),
                    forgotten.end());
  }
  forgotten.push_back(window);
}

std::size_t KeptPropertiesOf(HWND window) noexcept {
  Exclusive lock;
  const auto found = KeptValues().find(window);
  return found != KeptValues().end() ? found->second.size() : 0;
}

std::size_t WindowsWithKeptProperties() noexcept {
  Exclusive lock;
  return KeptValues().size();
}

}  // namespace corvelle
