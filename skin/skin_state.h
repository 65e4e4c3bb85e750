// Engine-wide skin state, the per-window SkinRecord and the skin table.
//
// Everything here lives on the GUI thread; nothing is locked. Indexes into the
// skin table and into a record's lists are 1-based, and windows carry them in
// their properties ("Hw_lbID", "Hw_FuID"), rewritten when earlier entries go.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/gdiplus_session.h"

namespace corvelle {

class Tooltip;        // skin/tooltip.h
class NineGridImage;  // graphics/image.h
class ImageStrip;     // graphics/image.h
namespace frame {
class PaintCache;  // skin/frame_paint_support.h
}

// Owning pointers to the objects above; the deleters live with the state so
// that this header does not need their definitions.
struct TooltipDeleter {
  void operator()(Tooltip* p) const;
};
struct NineGridDeleter {
  void operator()(NineGridImage* p) const;
};
struct ImageStripDeleter {
  void operator()(ImageStrip* p) const;
};
struct PaintCacheDeleter {
  void operator()(frame::PaintCache* p) const;
};
using TooltipPtr = std::unique_ptr<Tooltip, TooltipDeleter>;
using NineGridPtr = std::unique_ptr<NineGridImage, NineGridDeleter>;
using ImageStripPtr = std::unique_ptr<ImageStrip, ImageStripDeleter>;
using PaintCachePtr = std::unique_ptr<frame::PaintCache, PaintCacheDeleter>;

// Encoded picture bytes (PNG unless said otherwise); empty = no picture.
using PngBytes = std::vector<unsigned char>;

// Colour in the 0x00BBGGRR layout; a few fields allow -1 for "none".
using Colour = int;

// Window property names shared by the engine and the control skins.
namespace prop {
inline constexpr const char kListId[] = "Hw_lbID";         // record index (top level) / list index (control)
inline constexpr const char kOwnerId[] = "Hw_FuID";        // owning record index on a control
inline constexpr const char kOldProc[] = "Hw_hProc";       // replaced window procedure
inline constexpr const char kCompositionDc[] = "CK_Ggcj";  // DC of backgroundCopy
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

// Integer rectangle given as origin and size.
struct IntBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Float rectangle given as origin and size.
struct FloatBox {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
};

// Caption button kinds.
enum CaptionKind : int {
  kCaptionClose = 0,
  kCaptionMaxRestore = 1,
  kCaptionMinimise = 2,
  kCaptionMenu = 3,
  kCaptionHelp = 4,
};

struct CaptionButton {
  int width = 0;
  int height = 0;
  PngBytes image;
  PngBytes alternateImage;  // the restore glyph of the maximise button
  int kind = kCaptionClose;
  std::string tooltipText;
  FloatBox rect;
};

struct StatusItem {
  int width = -1;  // -1: shares the space the fixed-width items leave
  std::string text;
  PngBytes image;
  Colour colour = 0;
};

struct AnchoredPane {
  HWND hwnd = nullptr;
  int top = 0;
  int left = 0;
  bool stretch = false;
};

// Caption-button hover animation state: which button, and how far (0..8).
struct FadePair {
  int button = 0;
  int step = 0;
};

// A memory drawing surface kept by a record. Owns the surface: releasing goes
// through the memory-surface table, so a DC that is not tracked there is left alone.
class RecordSurface {
 public:
  RecordSurface() = default;
  ~RecordSurface();
  RecordSurface(const RecordSurface&) = delete;
  RecordSurface& operator=(const RecordSurface&) = delete;

  HDC Get() const { return hdc_; }
  explicit operator bool() const { return hdc_ != nullptr; }
  // Releases the current surface and takes over `hdc` (a tracked memory DC or null).
  void Reset(HDC hdc = nullptr);

 private:
  HDC hdc_ = nullptr;
};

// One entry of a record's per-class control list. Control skins derive their
// own entry types from it; the record only owns the entries.
struct ControlEntry {
  ControlEntry() = default;
  virtual ~ControlEntry() = default;
  ControlEntry(const ControlEntry&) = delete;
  ControlEntry& operator=(const ControlEntry&) = delete;

  // Writes the owning record's new index into the control's properties
  // ("Hw_FuID" by default); entries with extra windows override it.
  virtual void Renumber(int recordIndex);

  HWND hwnd = nullptr;
  WNDPROC oldWndProc = nullptr;
  bool needsRepaint = true;  // the cached picture is stale
};

// Container entry: a tab control, group box or declared container window.
struct ContainerEntry : ControlEntry {
  Colour colour = 0;  // 0 = no tint
  int alpha = 255;
  int rounded = 0;
  bool parentMoved = false;
  int lastWidth = 0;
  int lastHeight = 0;
  int kind = 0;  // 2 tab control, 1 group box, 0 other
  bool skinPaints = true;
  std::string fontName;
  int fontSize = 0;
  int fontStyle = 0;
};

// Growable 1-based list of owned control entries.
class ControlList {
 public:
  int Count() const { return static_cast<int>(entries_.size()); }
  // Entry at 1-based index i, or null when i is out of range.
  ControlEntry* At(int i) const;
  template <class Entry>
  Entry* AtAs(int i) const {
    return static_cast<Entry*>(At(i));
  }
  // 1-based index of the entry for `hwnd`, 0 when none.
  int Find(HWND hwnd) const;
  // Appends the entry, or puts it in place of a lone placeholder entry
  // (one entry whose window is empty); returns its 1-based index.
  int Add(std::unique_ptr<ControlEntry> entry);
  // Drops the entry at 1-based index i (the later entries move up by one);
  // false when i is out of range.
  bool Remove(int i);
  void Clear() { entries_.clear(); }

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::vector<std::unique_ptr<ControlEntry>> entries_;
};

// Per-window skin record. Field order and defaults follow the record table;
// SkinWindow stores its option values over these defaults.
struct SkinRecord {
  SkinRecord();
  ~SkinRecord();
  SkinRecord(const SkinRecord&) = delete;
  SkinRecord& operator=(const SkinRecord&) = delete;

  HWND hwnd = nullptr;
  bool paintedOnShow = false;
  bool hiddenOnce = false;
  int closeAnimation = 0;
  bool moving = false;
  bool sizing = false;
  bool listRefreshPending = false;
  bool backgroundErased = false;
  bool active = false;
  int titleHeight = 25;
  bool hasHelpButton = false;
  bool hasMenuButton = false;
  bool hasMinButton = false;
  bool hasMaxButton = false;
  bool hasCloseButton = true;
  bool showTitle = true;
  bool colourBelowTitle = false;
  WNDPROC oldWndProc = nullptr;
  PngBytes ownBackdropImage;
  int ownBackdropMode = 0;
  Colour ownBackdropColour = 0;
  Colour bodyColour = -1;
  int bodyAlpha = 255;
  std::vector<CaptionButton> captionButtons;  // index 0 is button 1
  int buttonsLeft = 0;
  int buttonsTop = 0;
  int buttonsWidth = 0;
  int buttonsHeight = 22;
  bool maximised = false;
  bool minimised = false;
  int minTrackWidth = 200;
  int minTrackHeight = 150;
  bool resizable = true;
  bool framed = true;
  bool dragAnywhere = true;
  Colour titleColour = 0xFFFFFF;
  Colour titleOutlineColour = 0x808080;
  std::string titleFont;
  int titleFontSize = 12;
  bool titleBold = true;
  int hotButton = 0;
  int hotControlKind = 0;
  HWND hotControlParent = nullptr;
  TooltipPtr tooltip;  // null until created (caption tooltips)
  int buttonBandHeight = 0;
  int statusHeight = 0;
  IntBox statusRect;
  std::vector<StatusItem> statusItems;  // index 0 is item 1
  std::vector<IntBox> statusItemRects;  // one per item
  bool statusUseInverse = false;
  bool statusGlow = false;
  Colour statusTextColour = 0;
  Colour statusGlowColour = 0xFFFFFF;
  std::string statusFont;
  int statusFontSize = 12;
  ControlList buttons;
  ControlList edits;
  ControlList scrollables;
  ControlList trackbars;
  ControlList progressBars;
  ControlList comboBoxes;
  ControlList upDowns;
  ControlList headers;
  ControlList toolbars;
  ControlList statics;
  ControlList labels;
  bool needsFullRedraw = true;
  RecordSurface backBuffer;
  RecordSurface titleCache;
  RecordSurface statusCache;
  RecordSurface backgroundCopy;
  int hotControl = 0;
  int newHotControl = 0;
  ControlList containers;  // entries are ContainerEntry
  std::vector<AnchoredPane> anchoredPanes;
  bool mouseInside = false;
  FadePair fadeIn;
  FadePair fadeOut;
  bool fadeTimer = false;
  // The caption button the left mouse button went down on, while it is held
  // (the window has the capture meanwhile); 0 when none. Only a release over
  // that same button acts.
  int heldCaptionButton = 0;
  bool heldCaptionDrawnPressed = false;  // the mouse is over it: drawn pressed
  // The keyboard has moved the focus in this window: from then on a focused
  // push button shows its focus ring (mouse users never see it).
  bool focusCues = false;
  bool closeHot = false;
  bool dragging = false;
  RECT dragStartRect = {0, 0, 0, 0};
  HWND shadowWindow = nullptr;
  int shadowSize = 0;
  PngBytes shadowImage;
  int shadowImageX = 0;
  int shadowImageY = 0;
  int shadowImageMode = 0;
  bool shadowDraggable = false;
  bool shadowClipOwner = false;
  bool shadowImageOnly = false;
  int paintedWidth = 0;
  int paintedHeight = 0;
  bool hideIcon = false;
  bool hasNineGrid = false;
  NineGridPtr nineGrid;  // null = empty
  // What the frame painters keep from one repaint to the next (decoded
  // pictures and the like); made by the first repaint.
  PaintCachePtr paintCache;

  int CaptionButtonCount() const { return static_cast<int>(captionButtons.size()); }
  int StatusItemCount() const { return static_cast<int>(statusItems.size()); }
  // 1-based accessors; null when out of range.
  CaptionButton* CaptionButtonAt(int i);
  StatusItem* StatusItemAt(int i);
  IntBox* StatusItemRectAt(int i);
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
  std::vector<std::unique_ptr<SkinRecord>> skinTable;  // index 0 is record 1
  Colour backdropColour = 0;
  PngBytes backdropImage;
  int backdropMode = 0;
  int frameBorderWidth = 3;
  int hotCaptionButton = 0;
  bool started = false;  // SkinStartup has run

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

// Number of records in the skin table.
int SkinTableSize();
// Record at 1-based index, or null when the index is not valid.
SkinRecord* SkinRecordAt(int index);
// 1-based index of the record whose hwnd is `hwnd`, by linear search; 0 if none.
int FindSkinRecord(HWND hwnd);
// Index read from the window's "Hw_lbID", or 0 when it is not a valid index.
int SkinIndexOfWindow(HWND hwnd);
// Record named by the window's "Hw_lbID", or null.
SkinRecord* SkinRecordOfWindow(HWND hwnd);

// Appends a record; returns its 1-based index.
int AppendSkinRecord(std::unique_ptr<SkinRecord> record);
// Removes the record at `index` (releasing what it owns) and renumbers the
// windows and controls of the records after it. Invalid indexes are ignored.
void RemoveSkinRecord(int index);
// Releases every record (process exit).
void ReleaseSkinRecords();

}  // namespace corvelle
