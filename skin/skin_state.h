// Engine-wide skin state, the SkinnedWindow of each skinned window and the
// registry of skinned windows, their controls and canvas widgets.
//
// Everything here lives on the GUI thread; nothing is locked. A skinned window
// leads to its record, and a skinned control to its entry, through the
// registry, which holds them while they live: no window property is read for
// them. The numbers in "Hw_lbID" and "Hw_FuID" are still written for other
// code to read, but the engine never finds anything through them.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "graphics/drawing_primitives.h"
#include "graphics/gdiplus_session.h"
#include "skin/caption_buttons.h"
#include "skin/frame_look.h"
#include "skin/skin_types.h"
#include "skin/status_bar.h"
#include "skin/title_bar.h"
#include "skin/window_state.h"

namespace corvelle {

class Canvas;         // skin/canvas.h
class NineGridImage;  // graphics/image.h
class ImageStrip;     // graphics/image.h
namespace frame {
class PaintCache;  // skin/frame_paint_support.h
}

// Owning pointers to the objects above; the deleters live with the state so
// that this header does not need their definitions.
struct NineGridDeleter {
  void operator()(NineGridImage* p) const;
};
struct ImageStripDeleter {
  void operator()(ImageStrip* p) const;
};
struct PaintCacheDeleter {
  void operator()(frame::PaintCache* p) const;
};
using NineGridPtr = std::unique_ptr<NineGridImage, NineGridDeleter>;
using ImageStripPtr = std::unique_ptr<ImageStrip, ImageStripDeleter>;
using PaintCachePtr = std::unique_ptr<frame::PaintCache, PaintCacheDeleter>;

// Window property names shared by the engine and the control skins.
namespace prop {
inline constexpr const char kListId[] = "Hw_lbID";         // record number (top level) / list position (control)
inline constexpr const char kOwnerId[] = "Hw_FuID";        // owning record number on a control
inline constexpr const char kOldProc[] = "Hw_hProc";       // replaced window procedure
inline constexpr const char kCompositionDc[] = "CK_Ggcj";  // DC of the record's Composition()
inline constexpr const char kToolbarListId[] = "Kj_lbID";
inline constexpr const char kToolbarOwnerId[] = "Kj_FuID";
inline constexpr const char kToolbarOldProc[] = "Kj_hProc";
inline constexpr const char kTextColour[] = "Kj_Ztys";
inline constexpr const char kDisabledTextColour[] = "Kj_Jzzts";
inline constexpr const char kBackgroundBrush[] = "Kj_dxjb";
inline constexpr const char kBackgroundBitmap[] = "Kj_wtjb";
inline constexpr const char kBackColour[] = "Kj_bjys";
inline constexpr const char kBackAlpha[] = "Kj_bjystmd";
inline constexpr const char kCheckAnimation[] = "Xzk_dhxg";
inline constexpr const char kShadowSize[] = "Yyck_yysd";
inline constexpr const char kShadowColour[] = "Yyck_yyys";
inline constexpr const char kShadowSides[] = "Yyck_yyWz";
inline constexpr const char kShadowAlpha[] = "Yyck_Tmd";
inline constexpr const char kShadowOwner[] = "Yyck_Glck";
inline constexpr const char kWidgetId[] = "Wxk_LBID";
inline constexpr const char kWidgetOldProc[] = "Wxk_hProc";
inline constexpr const char kWidgetDc[] = "Wxk_Cj";
inline constexpr const char kCanvasHost[] = "Wxk_Zpf";
inline constexpr const char kCanvasHostAncestor[] = "Mb_zpf";
inline constexpr const char kOverlayOwner[] = "Mngd_zct";
inline constexpr const char kMessageBoxOldObject[] = "Ck_Ycjdx";
inline constexpr const char kMessageBoxBitmap[] = "Ck_wtjbdx";
}  // namespace prop

// Pointer-sized property access; an absent property reads 0.
LONG_PTR ReadProp(HWND hwnd, const char* name);
void WriteProp(HWND hwnd, const char* name, LONG_PTR value);
// Deletes the GDI object a property of the window holds (a brush or bitmap
// kept for the control) and removes the property, so nobody deletes it again.
void DeletePropertyObject(HWND hwnd, const char* name);

struct AnchoredPane {
  HWND hwnd = nullptr;
  int top = 0;
  int left = 0;
  bool stretch = false;
};

// The skinned control under the mouse, and as what: each control skin has a
// kind number of its own (push buttons 0). Control skins ask and tell it
// through these calls when the mouse comes, goes, or the control goes.
class HotControl {
 public:
  HWND Control() const noexcept { return control_; }
  int Kind() const noexcept { return kind_; }
  // The parent the hot control had when it became hot (set by edit boxes only).
  HWND Parent() const noexcept { return parent_; }
  bool Is(HWND control, int kind) const noexcept { return control != nullptr && control_ == control && kind_ == kind; }
  void Set(HWND control, int kind, HWND parent = nullptr) noexcept {
    control_ = control;
    kind_ = kind;
    parent_ = parent;
  }
  // No control is hot any more.
  void Clear() noexcept { control_ = nullptr; }
  // No control is hot any more, when `control` was the hot one (it is going).
  void Forget(HWND control) noexcept {
    if (control_ == control) control_ = nullptr;
  }

 private:
  HWND control_ = nullptr;
  int kind_ = 0;
  HWND parent_ = nullptr;
};

// How a window's drop shadow is drawn (see SetWindowShadow).
struct ShadowLook {
  int size = 0;
  int sides = 15;
  Colour colour = 0;
  int alpha = 80;
  PngBytes picture;
  int pictureX = 0;
  int pictureY = 0;
  int pictureMode = 0;
  bool draggable = false;
  bool clipOwner = false;
  bool pictureOnly = false;
};

// A skinned window's drop shadow: the layered window drawn around it and its
// look. The shadow window leads here in one step (its user data) while both
// live; a shadow window that goes lets go of the link itself.
class ShadowLink {
 public:
  ShadowLink() = default;
  ~ShadowLink();
  ShadowLink(const ShadowLink&) = delete;
  ShadowLink& operator=(const ShadowLink&) = delete;

  // The shadow window; null when the window has none (any more).
  HWND Window() const noexcept { return window_; }
  // The skinned window the shadow is drawn around.
  HWND Owner() const noexcept { return owner_; }
  const ShadowLook& Look() const noexcept { return look_; }
  void SetLook(ShadowLook look) { look_ = std::move(look); }
  // Makes `shadow` the shadow of `owner`, leading here.
  void Attach(HWND owner, HWND shadow) noexcept;
  // Lets go of the shadow window, which no longer leads here; returns it.
  HWND Detach() noexcept;
  // The link a shadow window leads to; null when none.
  static ShadowLink* Of(HWND shadow) noexcept;

 private:
  HWND owner_ = nullptr;
  HWND window_ = nullptr;
  ShadowLook look_;
};

class SkinnedWindow;
struct WindowMessage;  // skin/control_message.h

// What a control skin keeps for a skinned window as a whole (a message box
// keeps its own skin there). The window owns it, so it goes with the window.
struct WindowAttachment {
  WindowAttachment() = default;
  virtual ~WindowAttachment() = default;
  WindowAttachment(const WindowAttachment&) = delete;
  WindowAttachment& operator=(const WindowAttachment&) = delete;
};

// One entry of a record's per-class control list. Control skins derive their
// own entry types from it; the record owns the entries, and a control reaches
// its entry through the registry while both live.
struct ControlEntry {
  ControlEntry() = default;
  // Forgets the control's way back to the entry (when it still leads here).
  virtual ~ControlEntry();
  ControlEntry(const ControlEntry&) = delete;
  ControlEntry& operator=(const ControlEntry&) = delete;

  SkinnedWindow* owner = nullptr;  // the record whose list holds the entry
  HWND hwnd = nullptr;
  WNDPROC oldWndProc = nullptr;
  bool needsRepaint = true;  // the cached picture is stale
};

// The entry of a skinned control, null when the window has none.
ControlEntry* ControlEntryOf(HWND control);
// The entry of a skinned control when it is of type `Entry`, null otherwise.
template <class Entry>
Entry* ControlEntryOfAs(HWND control) {
  return dynamic_cast<Entry*>(ControlEntryOf(control));
}
// Makes `entry` reachable from `control` (writing the owner's number and the
// entry's 1-based position beside it), or unreachable with UnlinkControlEntry.
void LinkControlEntry(HWND control, ControlEntry* entry, const SkinnedWindow& owner, int position);
void UnlinkControlEntry(HWND control);

// Growable list of owned control entries, in the order they were taken.
// Positions are 1-based and only mean something for the moment: an entry that
// goes moves the later ones up. Nothing is found by a kept position.
class ControlList {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  // Entry at 1-based position i, or null when i is out of range.
  ControlEntry* At(int i) const;
  template <class Entry>
  Entry* AtAs(int i) const {
    return static_cast<Entry*>(At(i));
  }
  // 1-based position of the entry for `hwnd`, 0 when none.
  int Find(HWND hwnd) const;
  // Appends the entry, or puts it in place of a lone placeholder entry
  // (one entry whose window is empty); returns its 1-based position.
  int Add(std::unique_ptr<ControlEntry> entry);
  // Takes `entry` for `control` into the list of `owner`: the entry learns its
  // owner and window, and the control leads to it. Returns the entry.
  // The control's "Hw_FuID" and "Hw_lbID" get the owner's number and the
  // entry's position, for other code to read.
  template <class Entry>
  Entry& Take(SkinnedWindow& owner, HWND control, std::unique_ptr<Entry> entry) {
    Entry& taken = *entry;
    taken.owner = &owner;
    taken.hwnd = control;
    LinkControlEntry(control, &taken, owner, Add(std::move(entry)));
    return taken;
  }
  // Drops the entry at 1-based position i (the later entries move up by one);
  // false when i is out of range.
  bool Remove(int i);
  // Drops `entry`; false when it is not in the list.
  bool Remove(const ControlEntry* entry);
  void Clear() { entries_.clear(); }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<std::unique_ptr<ControlEntry>> entries_;
};

// One skinned top-level window or message box, from SkinWindow (or the
// message-box skin) until the window's WM_NCDESTROY: its look, title and
// status bars, caption buttons, shadow link, placement and repaint state, back
// buffer and composition image, and its control skins by family. The window
// leads to it through the registry; its procedure hands every message to it.
// SkinWindow stores its option values over these defaults.
class SkinnedWindow {
 public:
  explicit SkinnedWindow(HWND window = nullptr);
  ~SkinnedWindow();
  SkinnedWindow(const SkinnedWindow&) = delete;
  SkinnedWindow& operator=(const SkinnedWindow&) = delete;

  // The skinned window; null for a record made without one.
  HWND Window() const { return hwnd_; }
  // Names the window among the skinned ones in "Hw_lbID" and its controls'
  // "Hw_FuID", for other code to read; never reused, never renumbered.
  // 0 until AddSkinnedWindow registers the record.
  int Number() const { return number_; }
  // The system's procedure the frame's procedure passes messages on to.
  WNDPROC PreviousProc() const { return oldWndProc_; }
  void SetPreviousProc(WNDPROC proc) { oldWndProc_ = proc; }

  // The window's parts.
  WindowPlacement& Placement() { return placement_; }
  const WindowPlacement& Placement() const { return placement_; }
  // What the frame's next paint has to do, and what the last one left.
  FrameRepaint& Repaint() { return repaint_; }
  const FrameRepaint& Repaint() const { return repaint_; }
  FrameLook& Look() { return look_; }
  const FrameLook& Look() const { return look_; }
  TitleBar& Title() { return title_; }
  const TitleBar& Title() const { return title_; }
  CaptionButtons& Caption() { return caption_; }
  const CaptionButtons& Caption() const { return caption_; }
  StatusBar& Status() { return status_; }
  const StatusBar& Status() const { return status_; }
  ShadowLink& Shadow() { return shadow_; }
  const ShadowLink& Shadow() const { return shadow_; }
  HotControl& Hot() { return hotControl_; }
  const HotControl& Hot() const { return hotControl_; }

  // The control skins by family; the record owns the entries.
  ControlList& Buttons() { return buttons_; }
  const ControlList& Buttons() const { return buttons_; }
  ControlList& Edits() { return edits_; }
  const ControlList& Edits() const { return edits_; }
  ControlList& Scrollables() { return scrollables_; }
  const ControlList& Scrollables() const { return scrollables_; }
  ControlList& Trackbars() { return trackbars_; }
  const ControlList& Trackbars() const { return trackbars_; }
  ControlList& ProgressBars() { return progressBars_; }
  const ControlList& ProgressBars() const { return progressBars_; }
  ControlList& ComboBoxes() { return comboBoxes_; }
  const ControlList& ComboBoxes() const { return comboBoxes_; }
  ControlList& UpDowns() { return upDowns_; }
  const ControlList& UpDowns() const { return upDowns_; }
  ControlList& Headers() { return headers_; }
  const ControlList& Headers() const { return headers_; }
  ControlList& Toolbars() { return toolbars_; }
  const ControlList& Toolbars() const { return toolbars_; }
  ControlList& Statics() { return statics_; }
  const ControlList& Statics() const { return statics_; }
  ControlList& Labels() { return labels_; }
  const ControlList& Labels() const { return labels_; }
  // Entries are ContainerState (skin/container_state.h).
  ControlList& Containers() { return containers_; }
  const ControlList& Containers() const { return containers_; }

  // The frame's buffers: the back buffer the frame is composed in, and the
  // composed image the controls' backgrounds are cut from.
  MemorySurface& BackBuffer() { return backBuffer_; }
  const MemorySurface& BackBuffer() const { return backBuffer_; }
  MemorySurface& Composition() { return backgroundCopy_; }
  const MemorySurface& Composition() const { return backgroundCopy_; }

  // Plain values.
  bool Active() const { return active_; }
  void SetActive(bool active) { active_ = active; }
  bool MouseInside() const { return mouseInside_; }
  void SetMouseInside(bool inside) { mouseInside_ = inside; }
  // The keyboard has moved the focus in this window: from then on a focused
  // push button shows its focus ring (mouse users never see it).
  bool ShowsFocusCues() const { return focusCues_; }
  void ShowFocusCues() { focusCues_ = true; }
  void HideFocusCues() { focusCues_ = false; }
  // The close animation's kind (SetCloseAnimation); 0 = none.
  int CloseAnimation() const { return closeAnimation_; }
  void ChooseCloseAnimation(int kind) { closeAnimation_ = kind; }
  // Height of a message box's button band; 0 for other windows.
  int ButtonBandHeight() const { return buttonBandHeight_; }
  void SetButtonBandHeight(int height) { buttonBandHeight_ = height; }
  // Children kept at a distance from the right and bottom edges on a resize.
  const std::vector<AnchoredPane>& AnchoredPanes() const { return anchoredPanes_; }
  void AnchorPane(const AnchoredPane& pane) { anchoredPanes_.push_back(pane); }
  // The nine-grid image the window's push buttons are drawn with unless
  // they have their own; null when none.
  bool HasNineGrid() const { return hasNineGrid_; }
  NineGridImage* NineGrid() const { return nineGrid_.get(); }
  void UseNineGrid(NineGridPtr grid) {
    hasNineGrid_ = true;
    nineGrid_ = std::move(grid);
  }
  // What the frame painters keep from one repaint to the next (decoded
  // pictures and the like); null until the first repaint makes it.
  PaintCachePtr& FramePaintCache() { return paintCache_; }
  // A message box's own skin (its fade-in, close button and caption drag),
  // made by the box's window skin when it first needs it; null until then.
  WindowAttachment* BoxSkin() const { return messageBoxSkin_.get(); }
  void KeepBoxSkin(std::unique_ptr<WindowAttachment> skin) { messageBoxSkin_ = std::move(skin); }

  // The frame's procedure hands every message of the window here, and each
  // goes to its handler (skin/skin_window_proc.cpp, skin/skin_window_mouse.cpp).
  LRESULT HandleFrameMessage(const WindowMessage& m);

 private:
  // Numbers the record as it joins the registry.
  friend SkinnedWindow* AddSkinnedWindow(std::unique_ptr<SkinnedWindow> record);

  HWND hwnd_ = nullptr;
  int number_ = 0;
  int closeAnimation_ = 0;
  WindowPlacement placement_;
  FrameRepaint repaint_;
  bool active_ = false;
  FrameLook look_;
  TitleBar title_;
  WNDPROC oldWndProc_ = nullptr;
  CaptionButtons caption_;
  int buttonBandHeight_ = 0;
  StatusBar status_;
  ControlList buttons_;
  ControlList edits_;
  ControlList scrollables_;
  ControlList trackbars_;
  ControlList progressBars_;
  ControlList comboBoxes_;
  ControlList upDowns_;
  ControlList headers_;
  ControlList toolbars_;
  ControlList statics_;
  ControlList labels_;
  MemorySurface backBuffer_;
  MemorySurface backgroundCopy_;
  HotControl hotControl_;
  ControlList containers_;
  std::vector<AnchoredPane> anchoredPanes_;
  bool mouseInside_ = false;
  bool focusCues_ = false;
  ShadowLink shadow_;
  bool hasNineGrid_ = false;
  NineGridPtr nineGrid_;  // null = empty
  PaintCachePtr paintCache_;
  std::unique_ptr<WindowAttachment> messageBoxSkin_;

  LRESULT OnSize(const WindowMessage& m);
  LRESULT OnActivate(const WindowMessage& m);
  LRESULT OnActivateApp(const WindowMessage& m);
  LRESULT OnEnable(const WindowMessage& m);
  LRESULT OnSetText(const WindowMessage& m);
  LRESULT OnPaint(const WindowMessage& m);
  LRESULT OnEraseBackground(const WindowMessage& m);
  LRESULT OnShowWindow(const WindowMessage& m);
  LRESULT OnQueryOpen(const WindowMessage& m);
  LRESULT OnSysCommand(const WindowMessage& m);
  LRESULT OnGetMinMaxInfo(const WindowMessage& m);
  LRESULT OnWindowPosChanging(const WindowMessage& m);
  LRESULT OnWindowPosChanged(const WindowMessage& m);
  LRESULT OnClose(const WindowMessage& m);
  LRESULT OnDestroy(const WindowMessage& m);
  LRESULT OnNcDestroy(const WindowMessage& m);
  LRESULT OnMouseMove(const WindowMessage& m);
  LRESULT OnMouseHover(const WindowMessage& m);
  LRESULT OnMouseLeave(const WindowMessage& m);
  LRESULT OnTimer(const WindowMessage& m);
  LRESULT OnLButtonDown(const WindowMessage& m);
  LRESULT OnLButtonUp(const WindowMessage& m);
  LRESULT OnLButtonDblClk(const WindowMessage& m);
  LRESULT OnCaptureChanged(const WindowMessage& m);
  LRESULT OnSizing(const WindowMessage& m);
  LRESULT OnMoving(const WindowMessage& m);
  LRESULT OnExitSizeMove(const WindowMessage& m);
  LRESULT OnDrawItem(const WindowMessage& m);
  LRESULT OnNotify(const WindowMessage& m);
  LRESULT OnCtlColorListBox(const WindowMessage& m);
};

// Engine-wide state, one per process.
struct SkinEngineState {
  ULONG_PTR gdiplusToken = 0;
  HICON appIcon = nullptr;  // shared resource icon, never destroyed
  bool firstSize = true;
  bool controlColourHandling = true;
  int defaultOverlayAlpha = 160;
  Colour themeColour = 0xDDCA22;
  bool themeColourEnabled = true;
  HCURSOR handCursor = nullptr;  // shared system cursors
  HCURSOR ibeamCursor = nullptr;
  HCURSOR sizeWeCursor = nullptr;
  ImageStripPtr checkBoxStrip;
  std::vector<std::unique_ptr<SkinnedWindow>> skinnedWindows;  // in the order they were skinned
  // Every skinned control and its entry, while both live (the entry's owner
  // is among skinnedWindows).
  std::unordered_map<HWND, ControlEntry*> skinnedControls;
  // Every attached canvas widget, by its window (skin/canvas.h).
  std::unordered_map<HWND, Canvas*> canvases;
  Colour backdropColour = 0;
  PngBytes backdropImage;
  int backdropMode = 0;
  int frameBorderWidth = 3;
  int hotCaptionButton = 0;
  int lastRecordNumber = 0;
  int lastWidgetNumber = 0;  // the last number an attached canvas widget got
  bool started = false;      // SkinStartup has run

  SkinEngineState();
  ~SkinEngineState();
  SkinEngineState(const SkinEngineState&) = delete;
  SkinEngineState& operator=(const SkinEngineState&) = delete;
};

// The process's engine state.
SkinEngineState& SkinEngine();

// Starts the engine once, before any skinned window exists: GDI+, icon,
// engine values, cursors, the engine's window classes, the check-box strip.
// False when GDI+ does not start: nothing else is started then, and a later
// call tries again. True once the engine runs.
bool SkinStartup(GdiplusStartupCall startGdiplus = StartGdiplus);

// Registers one window class of the engine; a failure is ignored.
void RegisterSkinClass(const char* className, WNDPROC windowProc);

// The record of skinned window `hwnd`, null when the window is not one.
SkinnedWindow* SkinnedWindowOf(HWND hwnd);
// Number of skinned windows.
int SkinnedWindowCount();
// The window of the longest-skinned window still registered; null when none.
HWND OldestSkinnedWindow();
// Registers `record` (its hwnd set) and makes it reachable from its window;
// returns it, or null for an empty record.
SkinnedWindow* AddSkinnedWindow(std::unique_ptr<SkinnedWindow> record);
// Drops `record` and what it owns; its window no longer leads to it. A record
// that is not registered is ignored.
void RemoveSkinnedWindow(SkinnedWindow* record);
// Releases every record (process exit).
void ReleaseSkinnedWindows();

}  // namespace corvelle
