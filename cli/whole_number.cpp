/*
 * Reads a whole number: trims blanks, takes one optional sign, then demands C-locale digits only,
 * so "-" or "+-5" give none.
 */
#include "cli/whole_number.h"

#include <algorithm>

#include "calc/c_locale.h"
#include "cli/words.h"

namespace cli {

std::optional<std::int64_t> parse_whole_number(std::string_view text) {
  text = trim_blanks(text);
  const bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;

  constexpr std::int64_t CEILING = std::int64_t{1} << 53;
  std::int64_t magnitude = 0;
  for (const char c : text) {
    if (!calc::is_c_digit(c)) return std::nullopt;
    // Clamping each step at 2^53 keeps magnitude*10+9 under 2^63, so it never overflows.
    magnitude = std::min(magnitude * 10 + (c - '0'), CEILING);
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace cli
