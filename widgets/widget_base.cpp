#include "widgets/widget_base.h"

#include <vector>

#include "graphics/window_subclass.h"

namespace corvelle {

namespace {

// Lives as long as the process: the exit routine releases widgets after the
// statics made since its registration are gone.
std::vector<WidgetTableEntry>& Table() {
  static std::vector<WidgetTableEntry>* const table = new std::vector<WidgetTableEntry>();
  return *table;
}

WidgetTableEntry* EntryAt(int number) {
  auto& table = Table();
  if (number < 1 || number > static_cast<int>(table.size())) return nullptr;
  return &table[static_cast<std::size_t>(number - 1)];
}

WidgetTableEntry* EntryForWindow(HWND window) {
  if (window == nullptr) return nullptr;
  for (auto& entry : Table()) {
    if (entry.free == 0 && entry.entryWindow == window && entry.instance != nullptr) return &entry;
  }
  return nullptr;
}

// The attached window's procedure: hands every message to the instance bound
// to the window's entry.
LRESULT CALLBACK WidgetMessageEntry(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  WidgetTableEntry* entry = EntryForWindow(window);
  if (entry == nullptr) return DefWindowProcA(window, message, wParam, lParam);
  // The table may grow during the handler; keep only the instance.
  WidgetBase* instance = entry->instance;
  LRESULT result = instance->HandleMessage(window, message, wParam, lParam);
  if (message == WM_NCDESTROY && instance->GetWindow() == window && instance->IsAttached()) {
    // The window is gone: its entry must not keep a dead window.
    instance->DetachFromWindow();
  }
  return result;
}

}  // namespace

int WidgetTableSize() noexcept { return static_cast<int>(Table().size()); }

const WidgetTableEntry* WidgetTableEntryAt(int number) noexcept { return EntryAt(number); }

WidgetBase* WidgetInstanceForWindow(HWND window) noexcept {
  WidgetTableEntry* entry = EntryForWindow(window);
  return entry != nullptr ? entry->instance : nullptr;
}

void ResetWidgetInstanceTable() noexcept {
  // Detach what is still attached so no window keeps forwarding into the table.
  for (int number = 1; number <= WidgetTableSize(); ++number) {
    WidgetTableEntry* entry = EntryAt(number);
    if (entry != nullptr && entry->free == 0 && entry->instance != nullptr) entry->instance->DetachFromWindow();
  }
  Table().clear();
}

WidgetBase::~WidgetBase() {
  if (IsAttached()) DetachFromWindow();
}

void WidgetBase::ReleaseMembers() noexcept {
  baseWindow = nullptr;
  dirty = 0;
  instanceNumber = 0;
  paintedWidth = 0;
  paintedHeight = 0;
  previousProc_ = nullptr;
}

LRESULT WidgetBase::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallPreviousProc(window, message, wParam, lParam);
}

LRESULT WidgetBase::CallPreviousProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallPreviousWindowProc(previousProc_, window, message, wParam, lParam);
}

std::intptr_t WidgetBase::Property(int kind, std::intptr_t value) noexcept {
  switch (kind) {
    case kWidgetSetDirty: dirty = value == 1 ? 1 : 0; return 0;
    case kWidgetGetDirty: return dirty;
    case kWidgetInvalidate: Invalidate(); return 0;
    case kWidgetGetSize: {
      RECT client{};
      if (baseWindow == nullptr || !GetClientRect(baseWindow, &client)) return 0;
      return static_cast<std::intptr_t>(client.bottom - client.top) * 65536 + (client.right - client.left);
    }
    case kWidgetSetPaintedSize:
      paintedWidth = static_cast<int>(value & 0xFFFF);
      paintedHeight = static_cast<int>((value >> 16) & 0xFFFF);
      return 0;
    default: return 0;
  }
}

int WidgetBase::MakeEntries(int number) noexcept {
  if (number == 0) number = instanceNumber;
  WidgetTableEntry* entry = EntryAt(number);
  if (entry == nullptr) return 0;
  entry->messageEntry = &WidgetMessageEntry;
  entry->auxEntry2 = [this](std::intptr_t kind, std::intptr_t value) {
    return Property(static_cast<int>(kind), value);
  };
  entry->auxEntry3 = [this](std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    NoOp(a, b, c);
    return std::intptr_t{0};
  };
  entry->instance = this;
  return 1;
}

void WidgetBase::Invalidate() noexcept {
  dirty = 1;
  if (baseWindow != nullptr) InvalidateRect(baseWindow, nullptr, FALSE);
}

int WidgetBase::RegisterInstance(HWND window) noexcept {
  if (window == nullptr || IsAttached()) return 0;
  auto& table = Table();
  int number = 0;
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].free == 1) {
      number = static_cast<int>(i) + 1;
      break;
    }
  }
  if (number == 0) {
    table.push_back(WidgetTableEntry{});
    number = static_cast<int>(table.size());
  }
  WidgetTableEntry* entry = EntryAt(number);
  entry->entryWindow = window;
  entry->free = 0;
  SetDirty(1);
  SetWindow(window);
  SetInstanceNumber(number);
  MakeEntries(number);
  return number;
}

bool WidgetBase::InstallMessageEntry() noexcept {
  WidgetTableEntry* entry = EntryAt(instanceNumber);
  if (entry == nullptr || entry->messageEntry == nullptr || baseWindow == nullptr) return false;
  previousProc_ = InstallWindowProc(baseWindow, entry->messageEntry);
  return previousProc_ != nullptr;
}

int WidgetBase::AttachToWindow(HWND window) noexcept {
  if (window == nullptr || !IsWindow(window)) return 0;
  int number = RegisterInstance(window);
  if (number == 0) return 0;
  if (!InstallMessageEntry()) {
    DetachFromWindow();
    return 0;
  }
  return number;
}

void WidgetBase::DetachFromWindow() noexcept {
  if (baseWindow != nullptr && previousProc_ != nullptr) {
    const WidgetTableEntry* entry = EntryAt(instanceNumber);
    RestoreWindowProc(baseWindow, entry != nullptr ? entry->messageEntry : nullptr, previousProc_);
  }
  if (WidgetTableEntry* entry = EntryAt(instanceNumber); entry != nullptr && entry->instance == this) {
    entry->free = 1;
    entry->entryWindow = nullptr;
    entry->instance = nullptr;
    entry->auxEntry2 = nullptr;
    entry->auxEntry3 = nullptr;
  }
  ReleaseMembers();
}

}  // namespace corvelle
