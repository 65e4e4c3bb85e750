#pragma once
#include <string>

#include "app/gui_layer.h"

namespace corvelle {

constexpr const char kRunLogName[] = "编辑框6";

// Timestamp text such as "Wen, 5-Mar-2025 9:7:3 GMT": local time, no leading zeros.
std::string Timestamp(const DateTime& when);

// Appends "<timestamp>===>>><message>\r\n" at the end of the run log.
void AppendLog(const std::string& message);

// The program-wide lock around appends; created with the program-wide data.
void CreateRunLogLock();
void ReleaseRunLogLock();

}  // namespace corvelle
