/*
 * Replaces the global new and delete so that use of freed memory shows up as an access violation.
 * While a guard lives, blocks are cut from one reserved address range in whole pages, and freeing
 * one closes its pages. The exception handler counts a touch inside the range, reopens the page
 * and resumes the access. Outside a guard, or when the range is used up, blocks come from malloc,
 * and the address tells Free which way a block goes back.
 */
#include "support/freed_memory_guard.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace corvelle::test {
namespace {

// One reserved range, handed out from the bottom and never reused.
#if INTPTR_MAX > INT32_MAX
constexpr std::size_t kReserve = std::size_t{4} << 30;
#else
constexpr std::size_t kReserve = std::size_t{256} << 20;
#endif
constexpr std::size_t kPage = 4096;
constexpr std::size_t kHeader = 16;  // the block's size, keeping the block 16-byte aligned

std::atomic<char*> g_base{nullptr};
std::atomic<std::size_t> g_used{0};
std::atomic<int> g_guards{0};
std::atomic<std::size_t> g_touches{0};
std::atomic<const void*> g_firstTouch{nullptr};

bool InRange(const void* p) {
  const char* base = g_base.load();
  const auto* c = static_cast<const char*>(p);
  return base != nullptr && c >= base && c < base + kReserve;
}

LONG CALLBACK OnAccessViolation(EXCEPTION_POINTERS* info) {
  const EXCEPTION_RECORD* record = info->ExceptionRecord;
  if (record->ExceptionCode != EXCEPTION_ACCESS_VIOLATION || record->NumberParameters < 2) {
    return EXCEPTION_CONTINUE_SEARCH;
  }
  auto* address = reinterpret_cast<char*>(record->ExceptionInformation[1]);
  if (!InRange(address)) return EXCEPTION_CONTINUE_SEARCH;
  const void* none = nullptr;
  // Succeeds only while the pointer is null, so later touches keep the first address.
  g_firstTouch.compare_exchange_strong(none, address);
  // Counts faults: once the page is opened below, further touches of it raise none.
  ++g_touches;
  // Let the access through: the block is never handed out again.
  char* page = g_base.load() + (static_cast<std::size_t>(address - g_base.load()) / kPage) * kPage;
  DWORD old = 0;
  VirtualProtect(page, kPage, PAGE_READWRITE, &old);
  return EXCEPTION_CONTINUE_EXECUTION;
}

void EnsureRange() {
  if (g_base.load() != nullptr) return;
  char* base = static_cast<char*>(VirtualAlloc(nullptr, kReserve, MEM_RESERVE, PAGE_NOACCESS));
  char* none = nullptr;
  if (base == nullptr) return;
  if (!g_base.compare_exchange_strong(none, base)) {
    VirtualFree(base, 0, MEM_RELEASE);
    return;
  }
  AddVectoredExceptionHandler(1, OnAccessViolation);
}

// Rounds up with the header included: 4080 bytes plus 16 fill one page, 4081 need two.
std::size_t PagesFor(std::size_t size) { return (size + kHeader + kPage - 1) / kPage; }

void* GuardedAllocate(std::size_t size) {
  const std::size_t bytes = PagesFor(size) * kPage;
  const std::size_t offset = g_used.fetch_add(bytes);
  // A used-up range gives null, and Allocate falls back to malloc.
  if (offset + bytes > kReserve) return nullptr;
  char* block = static_cast<char*>(VirtualAlloc(g_base.load() + offset, bytes, MEM_COMMIT, PAGE_READWRITE));
  if (block == nullptr) return nullptr;
  *reinterpret_cast<std::size_t*>(block) = size;
  return block + kHeader;
}

void GuardedFree(void* p) {
  char* block = static_cast<char*>(p) - kHeader;
  // The size has to be read before the pages are closed. On a second delete of the block this read
  // faults and is recorded as a touch.
  const std::size_t size = *reinterpret_cast<std::size_t*>(block);
  DWORD old = 0;
  VirtualProtect(block, PagesFor(size) * kPage, PAGE_NOACCESS, &old);
}

void* Allocate(std::size_t size) {
  if (g_guards.load() > 0) {
    if (void* p = GuardedAllocate(size)) return p;
  }
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}

void Free(void* p) noexcept {
  if (p == nullptr) return;
  // The address decides, not the guard count, since a block allocated under a guard may be freed
  // after the guard has ended.
  if (InRange(p)) {
    GuardedFree(p);
  } else {
    std::free(p);
  }
}

}  // namespace

FreedMemoryGuard::FreedMemoryGuard() {
  // The range must be set up before the count rises, as GuardedAllocate adds its offset to the
  // base.
  EnsureRange();
  g_touches = 0;
  g_firstTouch = nullptr;
  ++g_guards;
}

FreedMemoryGuard::~FreedMemoryGuard() { --g_guards; }

std::size_t FreedMemoryGuard::Touches() const noexcept { return g_touches.load(); }

const void* FreedMemoryGuard::FirstTouch() const noexcept { return g_firstTouch.load(); }

}  // namespace corvelle::test

// The program's allocation goes through the guard.
void* operator new(std::size_t size) { return corvelle::test::Allocate(size); }
void* operator new[](std::size_t size) { return corvelle::test::Allocate(size); }
void operator delete(void* p) noexcept { corvelle::test::Free(p); }
void operator delete[](void* p) noexcept { corvelle::test::Free(p); }
void operator delete(void* p, std::size_t) noexcept { corvelle::test::Free(p); }
void operator delete[](void* p, std::size_t) noexcept { corvelle::test::Free(p); }
