#include "skin/skin_state.h"

#include <gdiplus.h>

#include <memory>

#include "graphics/assets.h"
#include "graphics/drawing_primitives.h"
#include "graphics/gdiplus_session.h"
#include "graphics/image_strip.h"
#include "graphics/nine_grid_image.h"
#include "graphics/window_properties.h"
#include "skin/shadow_window.h"
#include "skin/tooltip.h"

namespace corvelle {

namespace {

constexpr int kAppIconResource = 129;

// Engine state is never destroyed by static destruction: the process's end
// releases the records (ReleaseSkinnedWindows) while what they use still exists.
SkinEngineState* g_engine = nullptr;

}  // namespace

// The deleters are defined here because delete needs the complete class to run its destructor; the
// header only has forward declarations.
void NineGridDeleter::operator()(NineGridImage* p) const { delete p; }
void ImageStripDeleter::operator()(ImageStrip* p) const { delete p; }

LONG_PTR ReadProp(HWND hwnd, const char* name) {
  if (hwnd == nullptr || name == nullptr) return 0;
  return reinterpret_cast<LONG_PTR>(GetWindowProperty(hwnd, name));
}

void WriteProp(HWND hwnd, const char* name, LONG_PTR value) {
  if (hwnd == nullptr || name == nullptr) return;
  SetWindowProperty(hwnd, name, reinterpret_cast<HANDLE>(value));
}

void DeletePropertyObject(HWND hwnd, const char* name) {
  if (hwnd == nullptr || name == nullptr) return;
  if (const auto object = reinterpret_cast<HGDIOBJ>(ReadProp(hwnd, name))) DeleteObject(object);
  RemoveWindowProperty(hwnd, name);
}

ControlEntry::~ControlEntry() {
  // The control may have been linked to another entry since, so the properties go only while they
  // still lead to this one.
  if (hwnd != nullptr && ControlEntryOf(hwnd) == this) UnlinkControlEntry(hwnd);
}

ControlEntry* ControlEntryOf(HWND control) {
  if (control == nullptr) return nullptr;
  const auto& controls = SkinEngine().skinnedControls;
  const auto found = controls.find(control);
  return found != controls.end() ? found->second : nullptr;
}

void LinkControlEntry(HWND control, ControlEntry* entry, const SkinnedWindow& owner, int position) {
  if (control == nullptr || entry == nullptr) return;
  SkinEngine().skinnedControls[control] = entry;
  WriteProp(control, prop::kOwnerId, owner.Number());
  WriteProp(control, prop::kListId, position);
}

void UnlinkControlEntry(HWND control) {
  if (control == nullptr) return;
  SkinEngine().skinnedControls.erase(control);
  for (const char* name : {prop::kOwnerId, prop::kListId}) RemoveWindowProperty(control, name);
}

ControlEntry* ControlList::At(int i) const {
  if (i < 1 || i > Count()) return nullptr;
  return entries_[static_cast<size_t>(i - 1)].get();
}

int ControlList::Find(HWND hwnd) const {
  // A placeholder entry has a null window, so a null handle must not be searched for or it would
  // match.
  if (hwnd == nullptr) return 0;
  for (int i = 1; i <= Count(); ++i) {
    const ControlEntry* entry = At(i);
    if (entry != nullptr && entry->hwnd == hwnd) return i;
  }
  return 0;
}

int ControlList::Add(std::unique_ptr<ControlEntry> entry) {
  if (!entry) return 0;
  // Only a single entry without a window is replaced. With one real entry already held, the new
  // one is appended and gets position 2.
  if (Count() == 1 && (entries_[0] == nullptr || entries_[0]->hwnd == nullptr)) {
    entries_[0] = std::move(entry);
    return 1;
  }
  entries_.push_back(std::move(entry));
  return Count();
}

bool ControlList::Remove(int i) {
  if (i < 1 || i > Count()) return false;
  // Erasing destroys the entry, and its destructor unlinks the control, so pointers to the entry
  // are dead afterwards.
  entries_.erase(entries_.begin() + (i - 1));
  return true;
}

// Compares addresses only; a match is destroyed here, so the caller's pointer must not be used
// after true comes back.
bool ControlList::Remove(const ControlEntry* entry) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->get() != entry) continue;
    entries_.erase(it);
    return true;
  }
  return false;
}

SkinnedWindow::SkinnedWindow(HWND window) : hwnd_(window) {}

SkinnedWindow::~SkinnedWindow() = default;

SkinEngineState::SkinEngineState() = default;
SkinEngineState::~SkinEngineState() = default;

SkinEngineState& SkinEngine() {
  if (g_engine == nullptr) g_engine = new SkinEngineState();
  return *g_engine;
}

void RegisterSkinClass(const char* className, WNDPROC windowProc) {
  if (className == nullptr || windowProc == nullptr) return;
  WNDCLASSEXA wc = {};
  wc.cbSize = sizeof(wc);
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = windowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  // The icon is copied into the class at registration, so SkinStartup loads it before registering
  // anything.
  wc.hIcon = SkinEngine().appIcon;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  // The system expects a colour index plus one here, which keeps index 0 distinct from a null
  // brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
  wc.lpszMenuName = "";
  wc.lpszClassName = className;
  RegisterClassExA(&wc);  // a class that cannot be registered is simply not there
}

bool SkinStartup(GdiplusStartupCall startGdiplus) {
  SkinEngineState& engine = SkinEngine();
  if (engine.started) return true;

  // The image library stays up for the life of the process: painters run until
  // the very end, so the session is deliberately never shut down.
  static const GdiplusSession* session = nullptr;
  auto started = std::make_unique<GdiplusSession>(startGdiplus);
  // On failure the unique_ptr destroys the session and `started` stays false, which is what lets a
  // later call try again.
  if (!started->Started()) return false;
  session = started.release();
  engine.started = true;
  engine.gdiplusToken = session->Token();

  HINSTANCE module = GetModuleHandleA(nullptr);
  engine.appIcon = LoadIconA(module, MAKEINTRESOURCEA(kAppIconResource));
  // The named icon is a fallback for a module without the numbered one; if both are absent the
  // icon stays null.
  if (engine.appIcon == nullptr) engine.appIcon = LoadIconA(module, "DEFAULT_ICON");

  engine.firstSize = true;
  engine.controlColourHandling = true;
  engine.defaultOverlayAlpha = 160;
  engine.themeColour = 0xDDCA22;
  engine.themeColourEnabled = true;
  engine.handCursor = LoadCursorA(nullptr, IDC_HAND);
  engine.ibeamCursor = LoadCursorA(nullptr, IDC_IBEAM);
  engine.sizeWeCursor = LoadCursorA(nullptr, IDC_SIZEWE);

  RegisterSkinClass(kShadowClassName, ShadowWndProc);
  RegisterSkinClass("hbfcWindow", DefWindowProcA);

  engine.checkBoxStrip.reset(new ImageStrip());
  engine.checkBoxStrip->LoadStrip(ByteSpan(assets::CheckBoxStrip()));
  return true;
}

SkinnedWindow* SkinnedWindowOf(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  for (const auto& record : SkinEngine().skinnedWindows) {
    if (record->Window() == hwnd) return record.get();
  }
  return nullptr;
}

int SkinnedWindowCount() { return static_cast<int>(SkinEngine().skinnedWindows.size()); }

HWND OldestSkinnedWindow() {
  const auto& windows = SkinEngine().skinnedWindows;
  return windows.empty() ? nullptr : windows.front()->Window();
}

SkinnedWindow* AddSkinnedWindow(std::unique_ptr<SkinnedWindow> record) {
  if (!record) return nullptr;
  SkinEngineState& engine = SkinEngine();
  SkinnedWindow* added = record.get();
  added->number_ = ++engine.lastRecordNumber;
  engine.skinnedWindows.push_back(std::move(record));
  WriteProp(added->Window(), prop::kListId, added->Number());
  return added;
}

void RemoveSkinnedWindow(SkinnedWindow* record) {
  auto& windows = SkinEngine().skinnedWindows;
  for (auto it = windows.begin(); it != windows.end(); ++it) {
    if (it->get() != record) continue;
    // Out of the registry, and unreachable from its window, before anything it
    // releases can look for it.
    std::unique_ptr<SkinnedWindow> removed = std::move(*it);
    windows.erase(it);
    if (removed->Window() != nullptr && IsWindow(removed->Window())) {
      RemoveWindowProperty(removed->Window(), prop::kListId);
    }
    return;
  }
}

void ReleaseSkinnedWindows() {
  auto& windows = SkinEngine().skinnedWindows;
  std::vector<std::unique_ptr<SkinnedWindow>> released;
  released.swap(windows);
  released.clear();
}

}  // namespace corvelle
