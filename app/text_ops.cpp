/*
 * Finds and replaces text byte by byte and formats integers, keeping no state between calls.
 */
#include "app/text_ops.h"

namespace corvelle {

int IndexOfText(const std::string& text, const std::string& needle) {
  const auto pos = text.find(needle);
  return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

std::string ReplaceAll(const std::string& text, const std::string& from, const std::string& to) {
  // An empty needle matches everywhere without moving start, so the loop would never end.
  if (from.empty()) return text;
  std::string result;
  result.reserve(text.size());
  std::string::size_type start = 0;
  for (;;) {
    const auto hit = text.find(from, start);
    if (hit == std::string::npos) break;
    result.append(text, start, hit - start);
    result += to;
    // Continues behind the match in the source, so inserted text is not searched: "aaa" with "aa"
    // to "b" gives "ba".
    start = hit + from.size();
  }
  result.append(text, start, std::string::npos);
  return result;
}

std::string DecimalText(long long value) { return std::to_string(value); }

}  // namespace corvelle
