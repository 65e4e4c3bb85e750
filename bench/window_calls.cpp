#include "bench/window_calls.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

namespace corvelle::bench {

const char* CallDllName(CallDll dll) {
  switch (dll) {
    case CallDll::kUser32: return "user32";
    case CallDll::kGdi32: return "gdi32";
    case CallDll::kGdiplus: return "gdiplus";
    case CallDll::kComctl32: return "comctl32";
  }
  return "?";
}

namespace {

struct WatchedDll {
  const char* file;
  CallDll dll;
};
constexpr WatchedDll kWatched[] = {{"user32.dll", CallDll::kUser32},
                                   {"gdi32.dll", CallDll::kGdi32},
                                   {"gdiplus.dll", CallDll::kGdiplus},
                                   {"comctl32.dll", CallDll::kComctl32}};

const WatchedDll* Watched(const char* file) {
  for (const WatchedDll& watched : kWatched) {
    if (lstrcmpiA(file, watched.file) == 0) return &watched;
  }
  return nullptr;
}

// One import address slot of the exe.
struct Import {
  void** slot = nullptr;
  std::string name;  // "#<ordinal>" for an import by ordinal
  WORD ordinal = 0;  // when imported by ordinal
  CallDll dll = CallDll::kUser32;
  const char* file = nullptr;
  bool delayed = false;
  bool counted = false;   // its thunk knows the function
  void* saved = nullptr;  // the slot's value while patched
};

// What a thunk reads and writes, kept off the code pages: a counter written on
// a code page would make the processor throw away decoded code on every call.
struct ThunkData {
  std::uintptr_t calls;
  void* original;
};

constexpr size_t kThunkSize = 16;

// Writes a thunk at `code` that adds one to data->calls and jumps to
// data->original, touching no register the function could read: no argument,
// no stack slot, no return address changes.
void WriteThunk(unsigned char* code, ThunkData* data) {
  unsigned char* at = code;
  auto put = [&at](std::initializer_list<unsigned char> bytes) {
    for (unsigned char byte : bytes) *at++ = byte;
  };
  auto put32 = [&at](std::uint32_t value) {
    std::memcpy(at, &value, sizeof value);
    at += sizeof value;
  };
#if defined(_M_X64) || defined(__x86_64__)
  // RIP-relative: the displacement counts from the end of the instruction.
  auto relative = [&at](const void* target) {
    return static_cast<std::uint32_t>(
        static_cast<std::int32_t>(reinterpret_cast<const unsigned char*>(target) - (at + sizeof(std::uint32_t))));
  };
  put({0xF0, 0x48, 0xFF, 0x05});  // lock inc qword ptr [rip + calls]
  put32(relative(&data->calls));
  put({0xFF, 0x25});  // jmp qword ptr [rip + original]
  put32(relative(&data->original));
#elif defined(_M_IX86) || defined(__i386__)
  put({0xF0, 0xFF, 0x05});  // lock inc dword ptr [calls]
  put32(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&data->calls)));
  put({0xFF, 0x25});  // jmp dword ptr [original]
  put32(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(&data->original)));
#else
#error "no counting thunk for this processor"
#endif
  while (at < code + kThunkSize) *at++ = 0xCC;  // int3
}

void WriteSlot(void** slot, void* value) {
  DWORD old = 0;
  if (!VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &old)) return;
  *slot = value;
  VirtualProtect(slot, sizeof *slot, old, &old);
}

class Image {
 public:
  Image() : base_(reinterpret_cast<unsigned char*>(GetModuleHandleA(nullptr))) {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base_);
    nt_ = reinterpret_cast<const IMAGE_NT_HEADERS*>(base_ + dos->e_lfanew);
  }

  DWORD Size() const { return nt_->OptionalHeader.SizeOfImage; }
  bool Contains(const void* address) const {
    const auto* at = static_cast<const unsigned char*>(address);
    return at >= base_ && at < base_ + Size();
  }
  template <typename T>
  T* At(DWORD rva) const {
    return reinterpret_cast<T*>(base_ + rva);
  }
  // The NUL-ended text at rva, or null when it does not end inside the image.
  const char* Text(DWORD rva) const {
    if (rva == 0 || rva >= Size()) return nullptr;
    const char* text = At<const char>(rva);
    return std::memchr(text, 0, Size() - rva) != nullptr ? text : nullptr;
  }
  const IMAGE_DATA_DIRECTORY& Directory(int entry) const { return nt_->OptionalHeader.DataDirectory[entry]; }

  // Every slot of a name table / address table pair. Without a name table the
  // loader has written over the only names there were.
  void AddSlots(DWORD namesRva, DWORD slotsRva, const WatchedDll& watched, bool delayed,
                std::vector<Import>* imports) const {
    if (namesRva == 0 || slotsRva == 0) return;
    const auto* names = At<const IMAGE_THUNK_DATA>(namesRva);
    auto* slots = At<IMAGE_THUNK_DATA>(slotsRva);
    for (size_t i = 0; names[i].u1.AddressOfData != 0; ++i) {
      Import import;
      import.slot = reinterpret_cast<void**>(&slots[i].u1.Function);
      import.dll = watched.dll;
      import.file = watched.file;
      import.delayed = delayed;
      if (IMAGE_SNAP_BY_ORDINAL(names[i].u1.Ordinal)) {
        import.ordinal = static_cast<WORD>(IMAGE_ORDINAL(names[i].u1.Ordinal));
        import.name = "#" + std::to_string(import.ordinal);
      } else {
        import.name = At<const IMAGE_IMPORT_BY_NAME>(static_cast<DWORD>(names[i].u1.AddressOfData))->Name;
      }
      imports->push_back(import);
    }
  }

  void AddNormalImports(std::vector<Import>* imports) const {
    const IMAGE_DATA_DIRECTORY& directory = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    if (directory.VirtualAddress == 0) return;
    for (const auto* d = At<const IMAGE_IMPORT_DESCRIPTOR>(directory.VirtualAddress); d->Name != 0; ++d) {
      const WatchedDll* watched = Watched(At<const char>(d->Name));
      if (watched != nullptr) AddSlots(d->OriginalFirstThunk, d->FirstThunk, *watched, false, imports);
    }
  }

  // GNU ld leaves the delay-import directory entry empty; then the
  // descriptors (RVA form) are found by the DLL name they point at.
  void AddDelayImports(std::vector<Import>* imports) const {
    std::vector<const IMAGE_DELAYLOAD_DESCRIPTOR*> descriptors;
    const IMAGE_DATA_DIRECTORY& directory = Directory(IMAGE_DIRECTORY_ENTRY_DELAY_IMPORT);
    if (directory.VirtualAddress != 0) {
      for (const auto* d = At<const IMAGE_DELAYLOAD_DESCRIPTOR>(directory.VirtualAddress); d->DllNameRVA != 0; ++d) {
        descriptors.push_back(d);
      }
    } else {
      descriptors = FindDelayDescriptors();
    }
    for (const IMAGE_DELAYLOAD_DESCRIPTOR* d : descriptors) {
      if (d->Attributes.AllAttributes != 1) continue;  // only the RVA form
      const WatchedDll* watched = Watched(Text(d->DllNameRVA));
      if (watched != nullptr) AddSlots(d->ImportNameTableRVA, d->ImportAddressTableRVA, *watched, true, imports);
    }
  }

 private:
  std::vector<const IMAGE_DELAYLOAD_DESCRIPTOR*> FindDelayDescriptors() const {
    std::vector<const IMAGE_DELAYLOAD_DESCRIPTOR*> found;
    const IMAGE_SECTION_HEADER* section = IMAGE_FIRST_SECTION(nt_);
    for (WORD s = 0; s < nt_->FileHeader.NumberOfSections; ++s, ++section) {
      if ((section->Characteristics & IMAGE_SCN_MEM_READ) == 0) continue;
      const DWORD size = section->Misc.VirtualSize != 0 ? section->Misc.VirtualSize : section->SizeOfRawData;
      const DWORD end = std::min<DWORD>(section->VirtualAddress + size, Size());
      for (DWORD rva = section->VirtualAddress; rva + sizeof(IMAGE_DELAYLOAD_DESCRIPTOR) <= end; rva += 4) {
        const auto* d = At<const IMAGE_DELAYLOAD_DESCRIPTOR>(rva);
        if (d->Attributes.AllAttributes != 1 || d->ImportAddressTableRVA == 0 || d->ImportNameTableRVA == 0 ||
            d->ImportAddressTableRVA >= Size() || d->ImportNameTableRVA >= Size()) {
          continue;
        }
        const char* name = Text(d->DllNameRVA);
        if (name != nullptr && Watched(name) != nullptr) found.push_back(d);
      }
    }
    return found;
  }

  unsigned char* base_;
  const IMAGE_NT_HEADERS* nt_;
};

// The exe's watched slots and their thunks. Made once and kept for the
// process: a pointer read from a patched slot (a window procedure handed to a
// class, say) may be called long after the scope ends.
class Counter {
 public:
  static Counter& Instance() {
    static Counter counter;
    return counter;
  }

  void Begin() {
    if (depth_++ == 0) Patch();
  }
  void End() {
    if (--depth_ == 0) Restore();
  }

  std::vector<std::uintptr_t> Snapshot() const {
    std::vector<std::uintptr_t> calls(imports_.size());
    for (size_t i = 0; i < imports_.size(); ++i) calls[i] = Calls(i);
    return calls;
  }

  WindowCalls Since(const std::vector<std::uintptr_t>& start) const {
    WindowCalls calls;
    for (size_t i = 0; i < imports_.size() && i < start.size(); ++i) {
      const std::uintptr_t made = Calls(i) - start[i];
      if (made != 0) calls.Add(imports_[i].name, imports_[i].dll, made);
    }
    return calls;
  }

  ImportCoverage Coverage() {
    ResolveAll();
    ImportCoverage coverage;
    for (const Import& import : imports_) {
      const int dll = static_cast<int>(import.dll);
      ++coverage.imported[dll];
      if (import.counted) {
        ++coverage.counted[dll];
      } else {
        coverage.uncounted.push_back(std::string(import.file) + "!" + import.name);
      }
    }
    return coverage;
  }

 private:
  Counter() {
    image_.AddNormalImports(&imports_);
    image_.AddDelayImports(&imports_);
    if (imports_.empty()) return;
    SYSTEM_INFO system{};
    GetSystemInfo(&system);
    const size_t page = system.dwPageSize;
    const size_t codeBytes = (imports_.size() * kThunkSize + page - 1) / page * page;
    const size_t dataBytes = (imports_.size() * sizeof(ThunkData) + page - 1) / page * page;
    auto* block = static_cast<unsigned char*>(
        VirtualAlloc(nullptr, codeBytes + dataBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (block == nullptr) {
      imports_.clear();
      return;
    }
    code_ = block;
    data_ = reinterpret_cast<ThunkData*>(block + codeBytes);
    for (size_t i = 0; i < imports_.size(); ++i) WriteThunk(Thunk(i), &data_[i]);
    DWORD old = 0;
    VirtualProtect(code_, codeBytes, PAGE_EXECUTE_READ, &old);
    FlushInstructionCache(GetCurrentProcess(), code_, codeBytes);
  }

  unsigned char* Thunk(size_t i) const { return code_ + i * kThunkSize; }
  std::uintptr_t Calls(size_t i) const {
    return data_ == nullptr ? 0 : static_cast<volatile ThunkData*>(data_)[i].calls;
  }

  // Gives each thunk its function once it is known: a normal import from
  // its slot, a delay import from the slot once it holds the function, or
  // else from its DLL if that is loaded.
  void ResolveAll() {
    for (size_t i = 0; i < imports_.size(); ++i) {
      Import& import = imports_[i];
      if (import.counted) continue;
      void* function = *import.slot;
      if (import.delayed && (function == nullptr || image_.Contains(function))) {
        HMODULE dll = GetModuleHandleA(import.file);
        function = dll == nullptr
                       ? nullptr
                       : reinterpret_cast<void*>(GetProcAddress(
                             dll, import.ordinal != 0 ? MAKEINTRESOURCEA(import.ordinal) : import.name.c_str()));
      }
      if (function == nullptr) continue;
      data_[i].original = function;
      import.counted = true;
    }
  }

  void Patch() {
    ResolveAll();
    for (size_t i = 0; i < imports_.size(); ++i) {
      Import& import = imports_[i];
      if (!import.counted) continue;
      import.saved = *import.slot;
      WriteSlot(import.slot, Thunk(i));
    }
  }

  void Restore() {
    for (Import& import : imports_) {
      if (import.saved == nullptr) continue;
      WriteSlot(import.slot, import.saved);
      import.saved = nullptr;
    }
  }

  Image image_;
  std::vector<Import> imports_;
  unsigned char* code_ = nullptr;
  ThunkData* data_ = nullptr;
  int depth_ = 0;
};

}  // namespace

void WindowCalls::Add(const std::string& function, CallDll dll, std::uint64_t calls) {
  for (FunctionCalls& known : functions_) {
    if (known.function == function && known.dll == dll) {
      known.calls += calls;
      return;
    }
  }
  functions_.push_back({function, dll, calls});
}

std::uint64_t WindowCalls::Of(CallDll dll) const {
  std::uint64_t total = 0;
  for (const FunctionCalls& function : functions_) {
    if (function.dll == dll) total += function.calls;
  }
  return total;
}

std::uint64_t WindowCalls::Of(const std::string& function) const {
  std::uint64_t total = 0;
  for (const FunctionCalls& known : functions_) {
    if (known.function == function) total += known.calls;
  }
  return total;
}

std::vector<FunctionCalls> WindowCalls::Top(size_t count) const {
  std::vector<FunctionCalls> top = functions_;
  std::sort(top.begin(), top.end(), [](const FunctionCalls& a, const FunctionCalls& b) {
    return a.calls != b.calls ? a.calls > b.calls : a.function < b.function;
  });
  if (top.size() > count) top.resize(count);
  return top;
}

CountWindowCalls::CountWindowCalls() {
  Counter::Instance().Begin();
  start_ = Counter::Instance().Snapshot();
}

CountWindowCalls::~CountWindowCalls() { Counter::Instance().End(); }

WindowCalls CountWindowCalls::Calls() const { return Counter::Instance().Since(start_); }

ImportCoverage CountedImports() { return Counter::Instance().Coverage(); }

WindowCalls CountCallsOf(const std::function<void()>& step) {
  CountWindowCalls scope;
  step();
  return scope.Calls();
}

namespace {

struct Probe {
  BOOL gotRect = FALSE;
  RECT rect{-1, -1, -1, -1};
  RECT set{};
  HGDIOBJ stock = nullptr;
};

void ProbeCalls(HWND window, Probe* probe) {
  probe->gotRect = GetClientRect(window, &probe->rect);
  // Five arguments: on x64 the last one is passed on the stack, on x86 the
  // callee takes all five off it.
  SetRect(&probe->set, 1, 2, 3, 4);
  probe->stock = GetStockObject(WHITE_BRUSH);
}

// Called through a pointer the compiler cannot follow, so that the probe reads
// its import slots while they are patched.
void (*volatile probeCalls)(HWND, Probe*) = ProbeCalls;

}  // namespace

std::string CheckCallCounter() {
  HWND desktop = GetDesktopWindow();
  Probe probe;
  WindowCalls calls;
  {
    CountWindowCalls scope;
    probeCalls(desktop, &probe);
    calls = scope.Calls();
  }
  // The same calls unwatched, after the watched ones (see the header).
  RECT unwatched{};
  GetClientRect(desktop, &unwatched);
  HGDIOBJ stock = GetStockObject(WHITE_BRUSH);

  std::string faults;
  auto expect = [&faults](bool holds, const std::string& fault) {
    if (!holds) faults += (faults.empty() ? "" : "; ") + fault;
  };
  expect(calls.Of("GetClientRect") == 1,
         "GetClientRect called once counted " + std::to_string(calls.Of("GetClientRect")) + " times");
  expect(calls.Of("SetRect") == 1, "SetRect called once counted " + std::to_string(calls.Of("SetRect")) + " times");
  expect(calls.Of(CallDll::kUser32) == 2, "two user32 calls counted " + std::to_string(calls.Of(CallDll::kUser32)));
  expect(calls.Of(CallDll::kGdi32) == 1, "one gdi32 call counted " + std::to_string(calls.Of(CallDll::kGdi32)));
  expect(probe.gotRect && std::memcmp(&probe.rect, &unwatched, sizeof unwatched) == 0,
         "GetClientRect gave another answer while counted");
  expect(probe.set.left == 1 && probe.set.top == 2 && probe.set.right == 3 && probe.set.bottom == 4,
         "SetRect's arguments did not arrive");
  expect(probe.stock == stock, "GetStockObject gave another answer while counted");
  return faults;
}

}  // namespace corvelle::bench
