#include "app/gui_layer.h"

#include <commctrl.h>
#include <shellapi.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "app/gallery_window.h"
#include "app/gui_controls.h"
#include "app/keyboard_navigation.h"
#include "graphics/gdi_handles.h"
#include "skin/message_box.h"

namespace corvelle {
namespace {

constexpr const char kMainWindowClass[] = "CorvelleMainWindow";
constexpr int kFirstControlId = 1000;
constexpr UINT_PTR kFirstTimerId = 0xC000;  // clear of the skin engine's own timer ids
// The tab control shows this page at start.
constexpr int kFirstPage = 0;

struct ControlEntry {
  const ControlSpec* spec;
  HWND hwnd;           // nullptr for timers, and for later controls until they are made
  UINT_PTR timerId;    // timers only
  bool changedByUser;  // edit boxes: last change came from the user
  int id;              // control id, fixed by the place in the layout
  bool later;          // on a tab page not shown at start (itself or through its container)
};

struct GuiState {
  const WindowLayout* layout = nullptr;
  HWND mainWindow = nullptr;
  GuiHandlers handlers;
  std::vector<ControlEntry> controls;
  ShellActions shell;
  bool writing = false;            // inside WriteText: changes are the program's own
  std::map<int, HWND> pageFocus;   // by page: the control that had the focus when the page was left
  bool laterPagesPending = false;  // the later controls are still to be made
  bool makingLaterPages = false;
  bool windowCreatedRunning = false;
  bool laterHandlerDue = false;  // made while the window-created handler ran: their handler runs after it
};

// Lives as long as the process, like every table a window procedure or the
// exit routine may reach.
GuiState& State() {
  static GuiState* const state = new GuiState();
  return *state;
}

ControlEntry* FindEntry(const std::string& name) {
  for (auto& entry : State().controls)
    if (name == entry.spec->name) return &entry;
  return nullptr;
}

ControlEntry* FindEntryByWindow(HWND hwnd) {
  if (!hwnd) return nullptr;
  for (auto& entry : State().controls)
    if (entry.hwnd == hwnd) return &entry;
  return nullptr;
}

void CreateLaterPages();

// The entry of a named control, its window made first when it is a later one.
ControlEntry* FindCreatedEntry(const std::string& name) {
  ControlEntry* entry = FindEntry(name);
  if (entry != nullptr && entry->later && entry->hwnd == nullptr) CreateLaterPages();
  return entry;
}

void RunHandler(const std::map<std::string, std::function<void()>>& handlers, const char* name) {
  const auto found = handlers.find(name);
  if (found != handlers.end() && found->second) found->second();
}

// --- main window messages -------------------------------------------------

LRESULT OnCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const auto sender = reinterpret_cast<HWND>(lParam);
  if (HIWORD(wParam) == BN_CLICKED) {
    if (ControlEntry* entry = FindEntryByWindow(sender); entry && entry->spec->kind == ControlKind::Button) {
      RunHandler(State().handlers.clicks, entry->spec->name);
      return 0;
    }
  }
  if (HIWORD(wParam) == EN_CHANGE && !State().writing) {
    if (ControlEntry* entry = FindEntryByWindow(sender); entry && entry->spec->kind == ControlKind::EditBox) {
      entry->changedByUser = true;
      RunHandler(State().handlers.edits, entry->spec->name);
      return 0;
    }
  }
  return DefWindowProcA(hwnd, WM_COMMAND, wParam, lParam);
}

// Keys must not go to a control nobody sees: a page that goes out of sight
// with the focus inside keeps that control for when it is shown again, and the
// window holds the focus meanwhile.
void ShowPageChildren(const ControlEntry& tab, int page) {
  GuiState& state = State();
  const HWND focus = GetFocus();
  for (const auto& entry : state.controls) {
    if (!entry.hwnd || !entry.spec->parent || std::string(entry.spec->parent) != tab.spec->name) continue;
    const bool shown = entry.spec->page == page;
    if (!shown && focus != nullptr && (entry.hwnd == focus || IsChild(entry.hwnd, focus))) {
      state.pageFocus[entry.spec->page] = focus;
      SetFocus(state.mainWindow);
    }
    ShowWindow(entry.hwnd, shown ? SW_SHOWNA : SW_HIDE);
  }
  const auto kept = state.pageFocus.find(page);
  if (kept == state.pageFocus.end()) return;
  const HWND control = kept->second;
  state.pageFocus.erase(kept);
  if (GetFocus() == state.mainWindow && IsWindow(control) && IsWindowVisible(control)) SetFocus(control);
}

LRESULT OnNotify(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->code == static_cast<UINT>(TCN_SELCHANGE)) {
    if (ControlEntry* tab = FindEntryByWindow(header->hwndFrom)) {
      const int page = static_cast<int>(SendMessageA(tab->hwnd, TCM_GETCURSEL, 0, 0));
      if (page != kFirstPage) CreateLaterPages();
      ShowPageChildren(*tab, page);
    }
    return 0;
  }
  return DefWindowProcA(hwnd, WM_NOTIFY, wParam, lParam);
}

LRESULT OnTimer(HWND hwnd, WPARAM timerId) {
  for (const auto& entry : State().controls) {
    if (entry.spec->kind == ControlKind::Timer && entry.timerId == timerId) {
      RunHandler(State().handlers.timers, entry.spec->name);
      return 0;
    }
  }
  return DefWindowProcA(hwnd, WM_TIMER, timerId, 0);
}

// Edit boxes: white background, black text, read-only ones included.
LRESULT OnEditColour(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const ControlEntry* entry = FindEntryByWindow(reinterpret_cast<HWND>(lParam));
  if (!entry || entry->spec->kind != ControlKind::EditBox) return DefWindowProcA(hwnd, message, wParam, lParam);
  const auto dc = reinterpret_cast<HDC>(wParam);
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
}

LRESULT OnDestroy(HWND hwnd) {
  GuiState& state = State();
  if (hwnd == state.mainWindow) {
    state.mainWindow = nullptr;
    state.controls.clear();
    state.pageFocus.clear();
    state.laterPagesPending = false;
    state.makingLaterPages = false;
    state.laterHandlerDue = false;
    PostQuitMessage(0);
  }
  return 0;
}

LRESULT CALLBACK MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND: return OnCommand(hwnd, wParam, lParam);
    case WM_NOTIFY: return OnNotify(hwnd, wParam, lParam);
    case WM_TIMER: return OnTimer(hwnd, wParam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: return OnEditColour(hwnd, message, wParam, lParam);
    case WM_DESTROY: return OnDestroy(hwnd);
    default: return DefWindowProcA(hwnd, message, wParam, lParam);
  }
}

// --- creation ---------------------------------------------------------------

bool RegisterMainWindowClass(HINSTANCE instance, int iconId) {
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = MainWindowProc;
  wc.hInstance = instance;
  wc.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(iconId));
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  wc.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  wc.lpszClassName = kMainWindowClass;
  if (RegisterClassExA(&wc)) return true;
  return GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

struct ClassAndStyle {
  const char* className;
  DWORD style;
};

ClassAndStyle ClassFor(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button: return {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP};
    case ControlKind::EditBox: return {"Edit", WS_TABSTOP};
    case ControlKind::TabControl: return {"SysTabControl32", WS_CLIPSIBLINGS};
    // A label draws its whole rectangle: one lying under a sibling (an empty
    // one over a help illustration) must leave that sibling whole.
    case ControlKind::Label: return {kLabelClass, WS_CLIPSIBLINGS};
    case ControlKind::ShapeBox: return {kShapeBoxClass, WS_CLIPSIBLINGS};
    case ControlKind::Canvas: return {kCanvasClass, 0};
    case ControlKind::PictureBox: return {kPictureBoxClass, 0};
    case ControlKind::WebBrowser: return {kBrowserBoxClass, 0};
    case ControlKind::Timer: break;
  }
  return {nullptr, 0};
}

// The tab control's page area: its client area. The header strip is painted over
// by the page panel, so pages start at the client origin.
POINT PageOrigin(HWND) { return POINT{0, 0}; }

// Tab pages other than the shown one start hidden.
HWND CreateControl(const ControlSpec& spec, HWND parent, int id, HINSTANCE instance, bool visible) {
  const ClassAndStyle cs = ClassFor(spec.kind);
  if (!cs.className) return nullptr;
  POINT origin{0, 0};
  if (const ControlEntry* parentEntry = spec.parent ? FindEntry(spec.parent) : nullptr;
      parentEntry && parentEntry->spec->kind == ControlKind::TabControl)
    origin = PageOrigin(parent);
  const DWORD style = WS_CHILD | (visible ? WS_VISIBLE : 0) | cs.style | spec.extraStyle;
  HWND hwnd = CreateWindowExA(spec.extraExStyle, cs.className, spec.text, style, origin.x + spec.left,
                              origin.y + spec.top, spec.width, spec.height, parent,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
  if (!hwnd) return nullptr;
  SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(LayoutFont()), FALSE);
  if (spec.kind == ControlKind::TabControl) ForwardTabControlNotifications(hwnd);
  if (spec.kind == ControlKind::PictureBox && spec.resourceId) SetPictureResource(hwnd, spec.resourceId);
  return hwnd;
}

void AddTabPages(HWND tab, const WindowLayout& layout) {
  int index = 0;
  for (const char* title : layout.tabPageTitles) {
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<char*>(title);
    SendMessageA(tab, TCM_INSERTITEMA, index++, reinterpret_cast<LPARAM>(&item));
  }
  SendMessageA(tab, TCM_SETCURSEL, 0, 0);
}

// The page a control lives on: its own when its parent is the tab control,
// else its container's; -1 for controls on no page.
int PageOf(const ControlSpec& spec) {
  if (spec.page >= 0) return spec.page;
  const ControlEntry* parent = spec.parent ? FindEntry(spec.parent) : nullptr;
  return parent != nullptr ? PageOf(*parent->spec) : -1;
}

HWND CreateEntryWindow(const ControlEntry& entry, HINSTANCE instance) {
  const ControlEntry* parentEntry = entry.spec->parent ? FindEntry(entry.spec->parent) : nullptr;
  const HWND parent = parentEntry ? parentEntry->hwnd : State().mainWindow;
  if (parent == nullptr) return nullptr;
  const bool onTab = parentEntry != nullptr && parentEntry->spec->kind == ControlKind::TabControl;
  const bool visible =
      !onTab || entry.spec->page == static_cast<int>(SendMessageA(parentEntry->hwnd, TCM_GETCURSEL, 0, 0));
  return CreateControl(*entry.spec, parent, entry.id, instance, visible);
}

// Makes the controls shown at start; those of the other pages are only listed.
bool CreateControls(const WindowLayout& layout, HINSTANCE instance) {
  GuiState& state = State();
  state.controls.reserve(layout.controls.size());
  int id = kFirstControlId;
  UINT_PTR timerId = kFirstTimerId;
  for (const ControlSpec& spec : layout.controls) {
    ControlEntry entry{&spec, nullptr, 0, false, 0, false};
    if (spec.kind == ControlKind::Timer) {
      entry.timerId = timerId++;
    } else {
      entry.id = id++;
      const int page = PageOf(spec);
      entry.later = page >= 0 && page != kFirstPage;
      if (!entry.later) {
        entry.hwnd = CreateEntryWindow(entry, instance);
        if (!entry.hwnd) return false;
        if (spec.kind == ControlKind::TabControl) AddTabPages(entry.hwnd, layout);
      }
    }
    state.controls.push_back(entry);
  }
  state.laterPagesPending = true;
  for (const auto& entry : state.controls)
    if (entry.spec->kind == ControlKind::TabControl) ShowPageChildren(entry, kFirstPage);
  return true;
}

void RunLaterPagesHandler() {
  if (State().handlers.laterPagesCreated) State().handlers.laterPagesCreated();
}

// Makes the controls of the pages not shown at start, in layout order (so
// their stacking and tab order are those of one pass), then runs their
// handler. A control that cannot be made stays without a window, as an unknown
// name would; one asked for while they are being made has none yet.
void CreateLaterPages() {
  GuiState& state = State();
  if (!state.laterPagesPending || state.makingLaterPages || state.mainWindow == nullptr) return;
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  state.makingLaterPages = true;
  for (ControlEntry& entry : state.controls) {
    if (!entry.later || entry.hwnd != nullptr) continue;
    const HWND made = CreateEntryWindow(entry, instance);
    if (state.mainWindow == nullptr) return;  // its creation's messages ended the window: the list is gone
    entry.hwnd = made;
  }
  state.makingLaterPages = false;
  state.laterPagesPending = false;
  if (state.windowCreatedRunning) {
    state.laterHandlerDue = true;
    return;
  }
  RunLaterPagesHandler();
}

}  // namespace

HWND LoadMainWindow(const WindowLayout& layout, GuiHandlers handlers) {
  GuiState& state = State();
  if (state.mainWindow) return nullptr;  // one main window per process
  HINSTANCE instance = GetModuleHandleA(nullptr);
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_TAB_CLASSES | ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  if (!RegisterMainWindowClass(instance, layout.iconResourceId) || !RegisterControlClasses(instance)) return nullptr;

  state.layout = &layout;
  state.handlers = std::move(handlers);
  state.controls.clear();
  state.mainWindow = CreateWindowExA(0, kMainWindowClass, layout.title, layout.style, layout.left, layout.top,
                                     layout.width, layout.height, nullptr, nullptr, instance, nullptr);
  if (!state.mainWindow) return nullptr;
  if (!CreateControls(layout, instance)) {
    DestroyWindow(state.mainWindow);
    return nullptr;
  }
  state.windowCreatedRunning = true;
  if (state.handlers.windowCreated) state.handlers.windowCreated();
  state.windowCreatedRunning = false;
  HWND window = state.mainWindow;
  if (!window) return nullptr;  // the handler may have ended it
  if (std::exchange(state.laterHandlerDue, false)) RunLaterPagesHandler();
  if (!state.mainWindow) return nullptr;
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);
  return window;
}

int RunMessageLoop() {
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
    if (TranslateShortcut(msg) || TranslateDialogKey(msg) || TranslateGalleryKey(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  return msg.message == WM_QUIT ? static_cast<int>(msg.wParam) : 0;
}

bool TranslateShortcut(const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  // Held keys repeat: one press, one action (the exit question must not queue up).
  constexpr LPARAM kRepeatBit = 1 << 30;
  if ((msg.lParam & kRepeatBit) != 0) return false;
  if (GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0 || GetKeyState(VK_SHIFT) < 0) return false;
  const GuiState& state = State();
  if (state.mainWindow == nullptr || (msg.hwnd != state.mainWindow && !IsChild(state.mainWindow, msg.hwnd)))
    return false;
  if (msg.wParam > 0xFF) return false;
  const auto found = state.handlers.ctrlKeys.find(static_cast<char>(msg.wParam));
  if (found == state.handlers.ctrlKeys.end() || !found->second) return false;
  found->second();
  return true;
}

std::string ReadText(const std::string& name) {
  HWND hwnd = WindowHandle(name);
  if (!hwnd) return {};
  const int length = GetWindowTextLengthA(hwnd);
  if (length <= 0) return {};
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const int copied = GetWindowTextA(hwnd, text.data(), length + 1);
  text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
  return text;
}

bool WriteText(const std::string& name, const std::string& text) {
  if (name.empty()) return State().mainWindow && SetWindowTextA(State().mainWindow, text.c_str());
  ControlEntry* entry = FindCreatedEntry(name);
  if (!entry || !entry->hwnd) return false;
  entry->changedByUser = false;
  GuiState& state = State();
  const bool wasWriting = state.writing;
  state.writing = true;
  const bool written = SetWindowTextA(entry->hwnd, text.c_str()) != FALSE;
  state.writing = wasWriting;
  return written;
}

bool ChangedByUser(const std::string& name) {
  const ControlEntry* entry = FindEntry(name);
  return entry && entry->changedByUser;
}

bool SetTimerPeriod(const std::string& timerName, UINT milliseconds) {
  const ControlEntry* entry = FindEntry(timerName);
  if (!entry || entry->spec->kind != ControlKind::Timer || !State().mainWindow) return false;
  if (milliseconds == 0) return KillTimer(State().mainWindow, entry->timerId) != FALSE;
  return SetTimer(State().mainWindow, entry->timerId, milliseconds, nullptr) != 0;
}

bool SetCurrentPage(const std::string& tabName, int page) {
  const ControlEntry* entry = FindEntry(tabName);
  if (!entry || entry->spec->kind != ControlKind::TabControl) return false;
  const int count = static_cast<int>(SendMessageA(entry->hwnd, TCM_GETITEMCOUNT, 0, 0));
  if (page < 0 || page >= count) return false;
  if (page != kFirstPage) CreateLaterPages();
  SendMessageA(entry->hwnd, TCM_SETCURSEL, page, 0);
  ShowPageChildren(*entry, page);
  return true;
}

int CurrentPage(const std::string& tabName) {
  const ControlEntry* entry = FindEntry(tabName);
  if (!entry || entry->spec->kind != ControlKind::TabControl) return -1;
  return static_cast<int>(SendMessageA(entry->hwnd, TCM_GETCURSEL, 0, 0));
}

HWND WindowHandle(const std::string& name) {
  if (name.empty()) return State().mainWindow;
  const ControlEntry* entry = FindCreatedEntry(name);
  return entry ? entry->hwnd : nullptr;
}

bool CreatedLater(const std::string& name) {
  const ControlEntry* entry = FindEntry(name);
  return entry != nullptr && entry->later;
}

bool ControlMade(const std::string& name) {
  const ControlEntry* entry = FindEntry(name);
  return entry != nullptr && entry->hwnd != nullptr;
}

std::vector<HWND> ControlWindowsInLayoutOrder() {
  std::vector<HWND> windows;
  windows.reserve(State().controls.size());
  for (const auto& entry : State().controls)
    if (entry.hwnd) windows.push_back(entry.hwnd);
  return windows;
}

const ControlSpec* FindControlSpec(const std::string& name) {
  const ControlEntry* entry = FindEntry(name);
  return entry ? entry->spec : nullptr;
}

bool AppendText(const std::string& editName, const std::string& text) {
  HWND edit = WindowHandle(editName);
  if (!edit || text.empty()) return false;
  const int end = GetWindowTextLengthA(edit);
  SendMessageA(edit, EM_SETSEL, end, end);
  SendMessageA(edit, EM_SCROLLCARET, 0, 0);
  SendMessageA(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  return true;
}

namespace {

struct GlobalMemoryTraits {
  using Handle = HGLOBAL;
  static void Free(HGLOBAL memory) noexcept { GlobalFree(memory); }
};
using UniqueGlobalMemory = UniqueHandle<GlobalMemoryTraits>;

// A movable block holding `size` bytes from `bytes`, for the clipboard.
UniqueGlobalMemory ClipboardBlock(const void* bytes, std::size_t size) {
  UniqueGlobalMemory memory(GlobalAlloc(GMEM_MOVEABLE, size));
  if (!memory) return memory;
  void* target = GlobalLock(memory.get());
  if (target == nullptr) return UniqueGlobalMemory();
  memcpy(target, bytes, size);
  GlobalUnlock(memory.get());
  return memory;
}

UniqueGlobalMemory UnicodeClipboardBlock(const std::string& text) {
  const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (length <= 0 && !text.empty()) return UniqueGlobalMemory();
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  if (length > 0) MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), &wide[0], length);
  return ClipboardBlock(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
}

// Another program may hold the clipboard open for a moment (a clipboard
// manager reading what was just copied).
bool OpenClipboardWithin(HWND owner, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  while (!OpenClipboard(owner)) {
    if (GetTickCount() - start >= milliseconds) return false;
    Sleep(20);
  }
  return true;
}

}  // namespace

bool SetClipboardText(const std::string& text) {
  // Both blocks are ready before the clipboard is emptied.
  UniqueGlobalMemory unicode = UnicodeClipboardBlock(text);
  UniqueGlobalMemory ansi = ClipboardBlock(text.c_str(), text.size() + 1);
  if (!unicode || !ansi) return false;
  if (!OpenClipboardWithin(State().mainWindow, kClipboardRetryMilliseconds)) return false;
  bool placed = false;
  if (EmptyClipboard()) {
    // The clipboard owns a block once it is placed. Unicode first: programs
    // take the first format they know.
    if (SetClipboardData(CF_UNICODETEXT, unicode.get()) != nullptr) {
      unicode.release();
      if (SetClipboardData(CF_TEXT, ansi.get()) != nullptr) {
        ansi.release();
        placed = true;
      }
    }
  }
  CloseClipboard();
  return placed;
}

std::string ProgramFolder() {
  char path[MAX_PATH * 2] = {};
  const DWORD length = GetModuleFileNameA(nullptr, path, sizeof(path));
  std::string folder(path, length);
  const auto slash = folder.find_last_of("\\/");
  return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

ShellActions& CurrentShellActions() {
  ShellActions& actions = State().shell;
  if (!actions.openInBrowser)
    actions.openInBrowser = [](const std::string& address) {
      return reinterpret_cast<INT_PTR>(
                 ShellExecuteA(nullptr, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32;
    };
  if (!actions.shellOpen)
    actions.shellOpen = [](const std::string& file, const std::string& folder) {
      return reinterpret_cast<INT_PTR>(
                 ShellExecuteA(nullptr, "open", file.c_str(), nullptr, folder.c_str(), SW_SHOWNORMAL)) > 32;
    };
  if (!actions.messageBox)
    actions.messageBox = [](HWND owner, const char* text, const char* caption, UINT type) {
      // The skinned box answers with the system result minus one.
      return ShowSkinnedMessageBox(owner, text, type, caption) + 1;
    };
  if (!actions.endProgram) actions.endProgram = [](int exitCode) { std::exit(exitCode); };
  return actions;
}

bool OpenInBrowser(const std::string& address) { return CurrentShellActions().openInBrowser(address); }

bool ShellOpen(const std::string& file, const std::string& folder) {
  return CurrentShellActions().shellOpen(file, folder);
}

int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  // Without a caption the system would title the box "错误".
  return CurrentShellActions().messageBox(owner, text, caption != nullptr ? caption : kProgramName, type);
}

DateTime Now() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return DateTime{t.wDayOfWeek + 1, t.wDay, t.wMonth, t.wYear, t.wHour, t.wMinute, t.wSecond};
}

void EndProgram(int exitCode) { CurrentShellActions().endProgram(exitCode); }

}  // namespace corvelle
