#pragma once
// Shared base of the canvas widgets and the program-wide widget instance table
// that ties an attached window's messages to its widget instance.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>

namespace corvelle {

class WidgetBase;

// Property kinds.
enum WidgetPropertyKind : int {
  kWidgetSetDirty = 1,
  kWidgetGetDirty = 2,
  kWidgetInvalidate = 3,
  kWidgetGetSize = 5,         // client size packed as height * 65536 + width
  kWidgetSetPaintedSize = 6,  // painted size from a packed value
};

// One entry of the instance table (numbered from 1).
struct WidgetTableEntry {
  HWND entryWindow = nullptr;
  // Window procedure forwarding the attached window's messages to the instance.
  WNDPROC messageEntry = nullptr;
  // Forwarders to the instance's base operations (Property; NoOp).
  std::function<std::intptr_t(std::intptr_t, std::intptr_t)> auxEntry2;
  std::function<std::intptr_t(std::intptr_t, std::intptr_t, std::intptr_t)> auxEntry3;
  int free = 0;
  WidgetBase* instance = nullptr;
};

// Table access. Sizes and numbers are 1-based; null outside 1..size.
int WidgetTableSize() noexcept;
const WidgetTableEntry* WidgetTableEntryAt(int number) noexcept;
// The instance attached to a window (null when none).
WidgetBase* WidgetInstanceForWindow(HWND window) noexcept;
// Empties the table (start-up; exit). Entries still taken lose their binding.
void ResetWidgetInstanceTable() noexcept;

class WidgetBase {
 public:
  WidgetBase() noexcept = default;
  // Detaches when still attached, so no table entry points at a dead instance.
  virtual ~WidgetBase();
  WidgetBase(const WidgetBase&) = delete;
  WidgetBase& operator=(const WidgetBase&) = delete;

  // Clears the base fields.
  virtual void ReleaseMembers() noexcept;
  // Every message of the attached window arrives here; the default passes it to
  // the previous window procedure.
  virtual LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  void NoOp(std::intptr_t, std::intptr_t, std::intptr_t) noexcept {}
  std::intptr_t Property(int kind, std::intptr_t value) noexcept;
  // Builds the entry points of the given entry (0: the instance's own number)
  // bound to this instance. 1, or 0 for a number outside the table.
  int MakeEntries(int instanceNumber = 0) noexcept;
  // Marks dirty and invalidates the whole window without erasing.
  void Invalidate() noexcept;
  void SetDirty(int flag) noexcept { dirty = flag; }
  int IsDirty() const noexcept { return dirty; }
  void SetWindow(HWND window) noexcept { baseWindow = window; }
  HWND GetWindow() const noexcept { return baseWindow; }
  void SetInstanceNumber(int number) noexcept { instanceNumber = number; }
  int GetInstanceNumber() const noexcept { return instanceNumber; }
  void SetPaintedSize(int width, int height) noexcept {
    paintedWidth = width;
    paintedHeight = height;
  }
  int PaintedWidth() const noexcept { return paintedWidth; }
  int PaintedHeight() const noexcept { return paintedHeight; }

  // Registering (first free entry, else a new one), then installing the
  // message entry as the window's procedure. Returns the instance number, 0 on
  // failure (null window, already attached).
  int AttachToWindow(HWND window) noexcept;
  // Registration only (steps before subclassing): the instance number.
  int RegisterInstance(HWND window) noexcept;
  // Puts the entry's forwarding procedure in front of the window's own.
  bool InstallMessageEntry() noexcept;
  // Restores the previous procedure, frees the entry, clears the fields.
  void DetachFromWindow() noexcept;
  bool IsAttached() const noexcept { return instanceNumber > 0; }

  WNDPROC PreviousProc() const noexcept { return previousProc_; }
  LRESULT CallPreviousProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  HWND baseWindow = nullptr;
  int dirty = 0;
  int instanceNumber = 0;
  int paintedWidth = 0;
  int paintedHeight = 0;

 private:
  WNDPROC previousProc_ = nullptr;
};

}  // namespace corvelle
