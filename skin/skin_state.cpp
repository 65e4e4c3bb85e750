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

// Rewrites the owner index of every canvas widget inside `top` that carries one.
BOOL CALLBACK RenumberCanvasWidget(HWND child, LPARAM newIndex) {
  if (ReadProp(child, prop::kWidgetId) >= 1 && ReadProp(child, prop::kOwnerId) >= 1) {
    WriteProp(child, prop::kOwnerId, newIndex);
  }
  return TRUE;
}

void RenumberRecord(SkinRecord& record, int index) {
  if (record.hwnd == nullptr) return;
  WriteProp(record.hwnd, prop::kListId, index);
  // Static controls of message boxes keep their index: their record is the
  // message box itself, which is removed as a whole.
  ControlList* lists[] = {&record.buttons,      &record.edits,      &record.scrollables, &record.trackbars,
                          &record.progressBars, &record.comboBoxes, &record.upDowns,     &record.headers,
                          &record.labels,       &record.containers};
  for (ControlList* list : lists) {
    for (const auto& entry : *list) {
      if (entry) entry->Renumber(index);
    }
  }
  for (const auto& entry : record.toolbars) {
    if (entry && entry->hwnd != nullptr) WriteProp(entry->hwnd, prop::kToolbarOwnerId, index);
  }
  EnumChildWindows(record.hwnd, RenumberCanvasWidget, index);
}

// Engine state is never destroyed by static destruction: the surfaces its
// records hold are released through a table that may already be gone then.
SkinEngineState* g_engine = nullptr;

}  // namespace

void TooltipDeleter::operator()(Tooltip* p) const { delete p; }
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

RecordSurface::~RecordSurface() { Reset(); }

void RecordSurface::Reset(HDC hdc) {
  HDC old = hdc_;
  hdc_ = hdc;
  if (old != nullptr && old != hdc) ReleaseMemoryDc(old);
}

void ControlEntry::Renumber(int recordIndex) {
  if (hwnd != nullptr) WriteProp(hwnd, prop::kOwnerId, recordIndex);
}

ControlEntry* ControlList::At(int i) const {
  if (i < 1 || i > Count()) return nullptr;
  return entries_[static_cast<size_t>(i - 1)].get();
}

int ControlList::Find(HWND hwnd) const {
  if (hwnd == nullptr) return 0;
  for (int i = 1; i <= Count(); ++i) {
    const ControlEntry* entry = At(i);
    if (entry != nullptr && entry->hwnd == hwnd) return i;
  }
  return 0;
}

int ControlList::Add(std::unique_ptr<ControlEntry> entry) {
  if (!entry) return 0;
  if (Count() == 1 && (entries_[0] == nullptr || entries_[0]->hwnd == nullptr)) {
    entries_[0] = std::move(entry);
    return 1;
  }
  entries_.push_back(std::move(entry));
  return Count();
}

bool ControlList::Remove(int i) {
  if (i < 1 || i > Count()) return false;
  entries_.erase(entries_.begin() + (i - 1));
  return true;
}

SkinRecord::SkinRecord() : titleFont("宋体"), statusFont("宋体") {}

SkinRecord::~SkinRecord() = default;

CaptionButton* SkinRecord::CaptionButtonAt(int i) {
  if (i < 1 || i > CaptionButtonCount()) return nullptr;
  return &captionButtons[static_cast<size_t>(i - 1)];
}

StatusItem* SkinRecord::StatusItemAt(int i) {
  if (i < 1 || i > StatusItemCount()) return nullptr;
  return &statusItems[static_cast<size_t>(i - 1)];
}

IntBox* SkinRecord::StatusItemRectAt(int i) {
  if (i < 1 || i > static_cast<int>(statusItemRects.size())) return nullptr;
  return &statusItemRects[static_cast<size_t>(i - 1)];
}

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
  wc.hIcon = SkinEngine().appIcon;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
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
  if (!started->Started()) return false;
  session = started.release();
  engine.started = true;
  engine.gdiplusToken = session->Token();

  HINSTANCE module = GetModuleHandleA(nullptr);
  engine.appIcon = LoadIconA(module, MAKEINTRESOURCEA(kAppIconResource));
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

int SkinTableSize() { return static_cast<int>(SkinEngine().skinTable.size()); }

SkinRecord* SkinRecordAt(int index) {
  auto& table = SkinEngine().skinTable;
  if (index < 1 || index > static_cast<int>(table.size())) return nullptr;
  return table[static_cast<size_t>(index - 1)].get();
}

int FindSkinRecord(HWND hwnd) {
  if (hwnd == nullptr) return 0;
  auto& table = SkinEngine().skinTable;
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i] && table[i]->hwnd == hwnd) return static_cast<int>(i + 1);
  }
  return 0;
}

int SkinIndexOfWindow(HWND hwnd) {
  LONG_PTR index = ReadProp(hwnd, prop::kListId);
  if (index < 1 || index > SkinTableSize()) return 0;
  return static_cast<int>(index);
}

SkinRecord* SkinRecordOfWindow(HWND hwnd) { return SkinRecordAt(SkinIndexOfWindow(hwnd)); }

int AppendSkinRecord(std::unique_ptr<SkinRecord> record) {
  if (!record) return 0;
  auto& table = SkinEngine().skinTable;
  table.push_back(std::move(record));
  return static_cast<int>(table.size());
}

void RemoveSkinRecord(int index) {
  auto& table = SkinEngine().skinTable;
  if (index < 1 || index > static_cast<int>(table.size())) return;
  // Take the record out first so that nothing it releases can reach it through the table.
  std::unique_ptr<SkinRecord> removed = std::move(table[static_cast<size_t>(index - 1)]);
  table.erase(table.begin() + (index - 1));
  removed.reset();
  for (int i = index; i <= static_cast<int>(table.size()); ++i) {
    if (table[static_cast<size_t>(i - 1)]) RenumberRecord(*table[static_cast<size_t>(i - 1)], i);
  }
}

void ReleaseSkinRecords() {
  auto& table = SkinEngine().skinTable;
  std::vector<std::unique_ptr<SkinRecord>> released;
  released.swap(table);
  released.clear();
}

}  // namespace corvelle
