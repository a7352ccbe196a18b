#pragma once
// Comparing the words a user types: blanks around them do not count, nor
// does the case of ASCII letters.

#include <algorithm>
#include <string_view>

#include "calc/c_locale.h"

namespace cli {

inline std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && calc::is_c_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && calc::is_c_space(text.back())) text.remove_suffix(1);
  return text;
}

constexpr char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool same_word(std::string_view typed, std::string_view word) {
  typed = trim_blanks(typed);
  return std::equal(typed.begin(), typed.end(), word.begin(), word.end(),
                    [](char a, char b) { return ascii_lower(a) == ascii_lower(b); });
}

}  // namespace cli
