#pragma once
// Whole numbers as typed on the command line or in a CSV field: stricter than
// the window's reader, which takes "12abc" as 12.

#include <cstdint>
#include <optional>
#include <string_view>

namespace cli {

// Blanks around it, an optional sign, decimal digits and nothing else; none
// when the text is anything else. Magnitudes beyond 2^53 read as 2^53: far
// past any image number or Shap value, so they stay out of every range.
std::optional<std::int64_t> parse_whole_number(std::string_view text);

}  // namespace cli
