#include "skin/skin_state.h"

namespace corvelle {

// Interim: surfaces are released through the memory-surface table once the
// drawing primitives are in; until then a record forgets its DCs.
RecordSurface::~RecordSurface() { Reset(); }
void RecordSurface::Reset(HDC hdc) { hdc_ = hdc; }

// Interim: filled in with the graphics and tooltip types.
void TooltipDeleter::operator()(Tooltip*) const {}
void NineGridDeleter::operator()(NineGridImage*) const {}
void ImageStripDeleter::operator()(ImageStrip*) const {}

void ControlEntry::Renumber(int) {}

ControlEntry* ControlList::At(int i) const {
    if (i < 1 || i > Count()) return nullptr;
    return entries_[static_cast<size_t>(i - 1)].get();
}
int ControlList::Find(HWND) const { return 0; }
int ControlList::Add(std::unique_ptr<ControlEntry> entry) {
    entries_.push_back(std::move(entry));
    return Count();
}

SkinRecord::SkinRecord() = default;
SkinRecord::~SkinRecord() = default;
CaptionButton* SkinRecord::CaptionButtonAt(int) { return nullptr; }
StatusItem* SkinRecord::StatusItemAt(int) { return nullptr; }
IntBox* SkinRecord::StatusItemRectAt(int) { return nullptr; }

SkinEngineState::SkinEngineState() = default;
SkinEngineState::~SkinEngineState() = default;

SkinEngineState& SkinEngine() {
    static SkinEngineState state;
    return state;
}

LONG_PTR ReadProp(HWND, const char*) { return 0; }
void WriteProp(HWND, const char*, LONG_PTR) {}
void SkinStartup() {}
void RegisterSkinClass(const char*, WNDPROC) {}
int SkinTableSize() { return 0; }
SkinRecord* SkinRecordAt(int) { return nullptr; }
int FindSkinRecord(HWND) { return 0; }
int SkinIndexOfWindow(HWND) { return 0; }
SkinRecord* SkinRecordOfWindow(HWND) { return nullptr; }
int AppendSkinRecord(std::unique_ptr<SkinRecord>) { return 0; }
void RemoveSkinRecord(int) {}
void ReleaseSkinRecords() {}

}  // namespace corvelle
