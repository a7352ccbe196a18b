/*
 * Reduces typed text to the plain decimal a 32-bit integer box keeps: C blanks are skipped, then
 * one sign and the leading digits are read, clamped to int32 and printed back, with zero as empty
 * text.
 */
#include "calc/integer_text.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "calc/c_locale.h"

namespace calc {

std::string normalised_integer_text(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_c_space(text[i])) ++i;

  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  // Accumulate past the 32-bit range only as far as the clamp needs.
  constexpr std::int64_t CEILING = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; i < text.size() && is_c_digit(text[i]); ++i) {
    // Capping at 2^31 after each digit keeps the product from overflowing on long input, while
    // -2147483648 still fits exactly.
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), CEILING);
  }

  const std::int64_t value = std::clamp<std::int64_t>(negative ? -magnitude : magnitude,
                                                      std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max());
  return value == 0 ? std::string() : std::to_string(value);
}

}  // namespace calc
