#pragma once
#include <string>

namespace corvelle {

// Position of `needle` in `text` from the first character, case-sensitive; -1 when absent.
int IndexOfText(const std::string& text, const std::string& needle);

// Every occurrence of `from` replaced by `to`, left to right, case-sensitive.
// An empty `from` leaves the text unchanged.
std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to);

// Decimal text without leading zeros.
std::string DecimalText(long long value);

}  // namespace corvelle
