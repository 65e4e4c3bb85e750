#pragma once
// The GUI layer the handlers stand on: it creates the main window and its
// controls from a layout, delivers clicks and timer ticks to handlers looked up
// by control name, and offers the small set of operations the handlers use.
#include <windows.h>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/layout.h"

namespace corvelle {

struct GuiHandlers {
  std::map<std::string, std::function<void()>> clicks;  // by button name
  std::map<std::string, std::function<void()>> timers;  // by timer name
  std::map<std::string, std::function<void()>> edits;   // by edit box name: changed by the user
  std::function<void()> windowCreated;                  // once, before the window is shown
  // Once, when the controls of the tab pages not shown at start exist: they
  // are made when one of them is first asked for (by name, or by showing one of
  // those pages), never before the window's first complete paint.
  std::function<void()> laterPagesCreated;
  std::map<char, std::function<void()>> ctrlKeys;  // Ctrl + key ('1' …), anywhere in the main window
};

// Creates the window and the controls shown at start, runs the window-created
// handler, then shows and paints the window. The controls of the other tab
// pages follow when first needed (see laterPagesCreated). Returns the window,
// or nullptr on failure.
HWND LoadMainWindow(const WindowLayout& layout, GuiHandlers handlers);

// Runs until the main window is destroyed; returns the exit code.
int RunMessageLoop();
// Runs the Ctrl + key handler a key press of the main window (or one of its
// controls) asks for; true when the press was taken.
bool TranslateShortcut(const MSG& msg);

// Control access by layout name. Unknown names give empty or failing results.
std::string ReadText(const std::string& name);
bool WriteText(const std::string& name, const std::string& text);
// True when the edit box's text was last changed by the user (typing, pasting)
// rather than by WriteText.
bool ChangedByUser(const std::string& name);
bool SetTimerPeriod(const std::string& timerName, UINT milliseconds);
bool SetCurrentPage(const std::string& tabName, int page);
int CurrentPage(const std::string& tabName);
HWND WindowHandle(const std::string& name);  // "" names the main window itself
// True for a control of a tab page not shown at start (made when first needed).
bool CreatedLater(const std::string& name);
// True when the control's window exists; asking does not make it.
bool ControlMade(const std::string& name);
// The windows of the layout's controls, in layout order (timers left out, and
// the controls of pages not made yet: none of them can be on the page shown).
std::vector<HWND> ControlWindowsInLayoutOrder();
const ControlSpec* FindControlSpec(const std::string& name);
bool AppendText(const std::string& editName, const std::string& text);

// The program's name: the title of every message box it shows.
constexpr const char kProgramName[] = "Corvelle";

// Puts the text on the clipboard as Unicode text (CF_UNICODETEXT, first) and
// as text in the program's code page (CF_TEXT). While another program holds
// the clipboard open it tries again for a short, bounded time. False when the
// text is not on the clipboard; a clipboard that could not be opened keeps
// what it held.
bool SetClipboardText(const std::string& text);
constexpr DWORD kClipboardRetryMilliseconds = 500;
std::string ProgramFolder();

// Outside resources go through replaceable actions so tests can watch them
// without starting a browser or an editor, or ending the test program.
struct ShellActions {
  std::function<bool(const std::string& address)> openInBrowser;
  std::function<bool(const std::string& file, const std::string& folder)> shellOpen;
  std::function<int(HWND owner, const char* text, const char* caption, UINT type)> messageBox;
  std::function<void(int exitCode)> endProgram;  // std::exit unless replaced
};
ShellActions& CurrentShellActions();
bool OpenInBrowser(const std::string& address);
bool ShellOpen(const std::string& file, const std::string& folder);
// A box without a caption of its own is titled with the program's name.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);

struct DateTime {
  int weekday;  // 1 = Sunday … 7 = Saturday
  int day, month, year, hour, minute, second;
};
DateTime Now();

// A critical section that lives as long as its owner.
class Lock {
 public:
  Lock() { InitializeCriticalSection(&section_); }
  ~Lock() { DeleteCriticalSection(&section_); }
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;
  void Enter() { EnterCriticalSection(&section_); }
  void Leave() { LeaveCriticalSection(&section_); }

 private:
  CRITICAL_SECTION section_;
};
inline void EnterLock(Lock& lock) { lock.Enter(); }
inline void LeaveLock(Lock& lock) { lock.Leave(); }

// Runs the exit routines, then ends the process (through the end-program
// action: a replaced one may return, so callers do nothing after it).
void EndProgram(int exitCode);

}  // namespace corvelle
