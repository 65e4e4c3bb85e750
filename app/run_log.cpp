#include "app/run_log.h"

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

}  // namespace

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
  AppendText(kRunLogName, line);
  if (lock) LeaveLock(*lock);
}

}  // namespace corvelle
