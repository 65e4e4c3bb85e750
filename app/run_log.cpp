#include "app/run_log.h"

#include <algorithm>
#include <memory>

#include "app/text_ops.h"

namespace corvelle {
namespace {

std::unique_ptr<Lock>& RunLogLock() {
  static std::unique_ptr<Lock> lock;
  return lock;
}

const char* WeekdayText(int weekday) {
  static const char* const texts[] = {"Sun, ", "Mon, ", "Tue, ", "Wen, ", "Thu, ", "Fri, ", "Sat, "};
  return weekday >= 1 && weekday <= 7 ? texts[weekday - 1] : "";
}

const char* MonthText(int month) {
  static const char* const texts[] = {"Jan-", "Feb-", "Mar-", "Apr-", "May-", "Jun-",
                                      "Jul-", "Aug-", "Sep-", "Oct-", "Nov-", "Dec-"};
  return month >= 1 && month <= 12 ? texts[month - 1] : "";
}

void EnsureLimit(HWND box) {
  if (SendMessageA(box, EM_GETLIMITTEXT, 0, 0) < static_cast<LRESULT>(kRunLogLimit))
    SendMessageA(box, EM_SETLIMITTEXT, kRunLogLimit, 0);
}

// The length of the box's text in the box's own positions: bytes where the box
// keeps its text in the code page, characters where it keeps it in UTF-16.
int BoxLength(HWND box) {
  const auto lastLine = SendMessageA(box, EM_GETLINECOUNT, 0, 0) - 1;
  const auto lastStart = SendMessageA(box, EM_LINEINDEX, std::max<LRESULT>(lastLine, 0), 0);
  if (lastStart < 0) return 0;
  return static_cast<int>(lastStart + SendMessageA(box, EM_LINELENGTH, lastStart, 0));
}

// The box position just after the first CR LF that ends at or beyond `need`;
// the text's end when no such line break exists.
template <typename Text>
int EndOfLinesCovering(const Text& text, int need) {
  const typename Text::value_type crlf[] = {'\r', '\n', 0};
  const auto at = text.find(crlf, static_cast<typename Text::size_type>(std::max(need - 2, 0)));
  return at == Text::npos ? static_cast<int>(text.size()) : static_cast<int>(at + 2);
}

// Removes the oldest whole lines when `incoming` more bytes would not fit: at
// least a quarter of the limit goes at once, so a full log trims once every
// few thousand lines rather than on every append.
void MakeRoom(HWND box, std::size_t incoming) {
  const int length = BoxLength(box);
  const long long overflow = static_cast<long long>(length) + static_cast<long long>(incoming) - kRunLogLimit;
  if (overflow <= 0) return;
  const int need = static_cast<int>(std::min<long long>(std::max<long long>(overflow, kRunLogTrimStep), length));
  const std::string text = ReadText(kRunLogName);
  int cut = 0;
  if (length == static_cast<int>(text.size())) {
    cut = EndOfLinesCovering(text, need);
  } else {
    const int chars = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(std::max(chars, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), chars);
    cut = EndOfLinesCovering(wide, need);
  }
  SendMessageA(box, EM_SETSEL, 0, cut);
  SendMessageA(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(""));
}

}  // namespace

void PrepareRunLog() {
  if (HWND box = WindowHandle(kRunLogName)) EnsureLimit(box);
}

std::string Timestamp(const DateTime& when) {
  std::string text = WeekdayText(when.weekday);
  text += DecimalText(when.day);
  text += "-";
  text += MonthText(when.month);
  text += DecimalText(when.year);
  text += " ";
  text += DecimalText(when.hour) + ":" + DecimalText(when.minute) + ":" + DecimalText(when.second);
  text += " GMT";
  return text;
}

void CreateRunLogLock() {
  if (!RunLogLock()) RunLogLock() = std::make_unique<Lock>();
}

void ReleaseRunLogLock() { RunLogLock().reset(); }

void AppendLog(const std::string& message) {
  Lock* lock = RunLogLock().get();
  if (lock) EnterLock(*lock);
  const std::string line = Timestamp(Now()) + "===>>>" + message + "\r\n";
  if (HWND box = WindowHandle(kRunLogName)) {
    EnsureLimit(box);
    MakeRoom(box, line.size());
  }
  AppendText(kRunLogName, line);
  if (lock) LeaveLock(*lock);
}

}  // namespace corvelle
