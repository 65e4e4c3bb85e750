#pragma once
#include <string>

#include "app/gui_layer.h"

namespace corvelle {

constexpr const char kRunLogName[] = "编辑框6";

// The run log takes this many characters (the box's own default, 30,000, is
// full within a morning). A line that does not fit makes room by dropping the
// oldest whole lines, a quarter of the limit at a time, so trimming is rare.
constexpr int kRunLogLimit = 1 << 20;
constexpr int kRunLogTrimStep = kRunLogLimit / 4;

// Timestamp text such as "Wen, 5-Mar-2025 9:7:3 GMT": local time, no leading zeros.
std::string Timestamp(const DateTime& when);

// Appends "<timestamp>===>>><message>\r\n" at the end of the run log.
void AppendLog(const std::string& message);

// Raises the run log box's text limit; the window-created handler calls it so
// that typing into the box gets the same room as the appends.
void PrepareRunLog();

// The program-wide lock around appends; created with the program-wide data.
void CreateRunLogLock();
void ReleaseRunLogLock();

}  // namespace corvelle
