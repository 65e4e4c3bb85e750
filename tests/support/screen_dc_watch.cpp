#include "support/screen_dc_watch.h"

#include <cstring>
#include <utility>

namespace corvelle::test {

namespace {

using GetDcFn = HDC(WINAPI*)(HWND);
using GetDcExFn = HDC(WINAPI*)(HWND, HRGN, DWORD);

// What one watch sees; one watch at a time, on the thread that made it.
struct WatchState {
  GetDcFn getDc = nullptr;
  GetDcFn getWindowDc = nullptr;
  GetDcExFn getDcEx = nullptr;
  // Indexed in step with `saved`: GetDC, GetWindowDC, GetDCEx.
  void** slots[3] = {};
  void* saved[3] = {};
  HHOOK callHook = nullptr;
  HHOOK returnHook = nullptr;
  std::vector<HWND> painting;  // windows whose paint message is running, innermost last
  std::vector<StrayDc> strays;
  std::string during;
  // Counts DCs taken inside a paint too, unlike `strays`.
  int windowDcs = 0;
};

WatchState* g_watch = nullptr;

bool IsPaintMessage(UINT message) {
  switch (message) {
    case WM_PAINT:
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_PRINT:
    case WM_PRINTCLIENT:
    case WM_SYNCPAINT: return true;
    default: return false;
  }
}

// Whether a paint of `window` or of a window it lies in is running.
bool InItsPaint(HWND window) {
  for (HWND painted : g_watch->painting) {
    if (painted == window || IsChild(painted, window)) return true;
  }
  return false;
}

// A null window means the whole screen's DC, which is neither counted nor recorded.
void Note(HWND window) {
  if (g_watch == nullptr || window == nullptr) return;
  ++g_watch->windowDcs;
  if (InItsPaint(window)) return;
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  g_watch->strays.push_back(StrayDc{window, name, g_watch->during});
}

HDC WINAPI WatchedGetDc(HWND window) {
  Note(window);
  return g_watch->getDc(window);
}

HDC WINAPI WatchedGetWindowDc(HWND window) {
  Note(window);
  return g_watch->getWindowDc(window);
}

HDC WINAPI WatchedGetDcEx(HWND window, HRGN clip, DWORD flags) {
  Note(window);
  return g_watch->getDcEx(window, clip, flags);
}

// Runs before the window procedure, for sent messages only; dispatched ones don't reach this hook,
// so PumpFor marks those itself.
LRESULT CALLBACK OnCallWindowProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && g_watch != nullptr) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (IsPaintMessage(sent->message)) g_watch->painting.push_back(sent->hwnd);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK OnCallWindowProcReturn(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && g_watch != nullptr) {
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    // Pops only its own entry. If a parent's WM_PRINT sends WM_PRINTCLIENT to a child, the stack
    // is parent, child; the child's return leaves parent, still painting.
    if (IsPaintMessage(sent->message) && !g_watch->painting.empty() && g_watch->painting.back() == sent->hwnd) {
      g_watch->painting.pop_back();
    }
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The program's import slot of user32's `function`; null when it has none.
void** ImportSlot(const char* function) {
  auto* base = reinterpret_cast<BYTE*>(GetModuleHandleA(nullptr));
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return nullptr;
  for (auto* dll = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); dll->Name != 0;
       ++dll) {
    if (lstrcmpiA(reinterpret_cast<const char*>(base + dll->Name), "user32.dll") != 0) continue;
    if (dll->OriginalFirstThunk == 0) continue;
    auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + dll->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + dll->FirstThunk);
    // The two tables run in parallel: the first keeps the names, while the loader has overwritten
    // the second with the function addresses.
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      // An import by ordinal carries no name to compare.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
      if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0) {
        return reinterpret_cast<void**>(&slots->u1.Function);
      }
    }
  }
  return nullptr;
}

bool Patch(void** slot, void* value, void** saved) {
  DWORD old = 0;
  // The import table may lie in read-only pages, so the slot is made writable for the swap and its
  // old protection put back.
  if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return false;
  if (saved != nullptr) *saved = *slot;
  *slot = value;
  VirtualProtect(slot, sizeof *slot, old, &old);
  return true;
}

}  // namespace

ScreenDcWatch::ScreenDcWatch() {
  if (g_watch != nullptr) return;
  auto* state = new WatchState();
  const char* names[3] = {"GetDC", "GetWindowDC", "GetDCEx"};
  void* standIns[3] = {reinterpret_cast<void*>(&WatchedGetDc), reinterpret_cast<void*>(&WatchedGetWindowDc),
                       reinterpret_cast<void*>(&WatchedGetDcEx)};
  for (int i = 0; i < 3; ++i) state->slots[i] = ImportSlot(names[i]);
  // All three slots are required; otherwise the watch stays inactive and nothing has been changed
  // yet.
  if (state->slots[0] == nullptr || state->slots[1] == nullptr || state->slots[2] == nullptr) {
    delete state;
    return;
  }
  state->getDc = reinterpret_cast<GetDcFn>(*state->slots[0]);
  state->getWindowDc = reinterpret_cast<GetDcFn>(*state->slots[1]);
  state->getDcEx = reinterpret_cast<GetDcExFn>(*state->slots[2]);
  state->callHook = SetWindowsHookExA(WH_CALLWNDPROC, &OnCallWindowProc, nullptr, GetCurrentThreadId());
  state->returnHook = SetWindowsHookExA(WH_CALLWNDPROCRET, &OnCallWindowProcReturn, nullptr, GetCurrentThreadId());
  if (state->callHook == nullptr || state->returnHook == nullptr) {
    if (state->callHook != nullptr) UnhookWindowsHookEx(state->callHook);
    if (state->returnHook != nullptr) UnhookWindowsHookEx(state->returnHook);
    delete state;
    return;
  }
  g_watch = state;
  for (int i = 0; i < 3; ++i) Patch(state->slots[i], standIns[i], &state->saved[i]);
  active_ = true;
}

ScreenDcWatch::~ScreenDcWatch() {
  if (!active_ || g_watch == nullptr) return;
  for (int i = 0; i < 3; ++i) Patch(g_watch->slots[i], g_watch->saved[i], nullptr);
  UnhookWindowsHookEx(g_watch->callHook);
  UnhookWindowsHookEx(g_watch->returnHook);
  delete std::exchange(g_watch, nullptr);
}

void ScreenDcWatch::Doing(std::string what) {
  if (active_) g_watch->during = std::move(what);
}

void ScreenDcWatch::PumpFor(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      const bool paint = active_ && IsPaintMessage(msg.message) && msg.hwnd != nullptr;
      if (paint) g_watch->painting.push_back(msg.hwnd);
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
      if (paint && !g_watch->painting.empty()) g_watch->painting.pop_back();
    }
    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x10 gives 32 ms.
    // With 0 the queue is still drained once.
    if (GetTickCount() - start >= milliseconds) return;
    // Waits at most 5 ms, so the deadline is noticed even when no message arrives.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

// The reference leads into the live state and ends with the watch; an inactive watch gives a
// static empty list.
const std::vector<StrayDc>& ScreenDcWatch::Strays() const {
  static const std::vector<StrayDc> none;
  return active_ ? g_watch->strays : none;
}

int ScreenDcWatch::WindowDcCount() const { return active_ ? g_watch->windowDcs : 0; }

}  // namespace corvelle::test
