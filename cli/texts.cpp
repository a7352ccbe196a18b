/*
 * Fills TEXTS patterns: fill() puts each value in turn at the next "{}"; range_text() writes a
 * range through it.
 */
#include "cli/texts.h"

namespace cli {

std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  constexpr std::string_view MARK = "{}";
  std::string text;
  auto value = values.begin();
  // A "{}" left when the values run out stays in the text as typed.
  for (std::size_t mark = pattern.find(MARK);
       mark != std::string_view::npos && value != values.end(); mark = pattern.find(MARK)) {
    text.append(pattern.substr(0, mark));
    text.append(*value++);
    pattern.remove_prefix(mark + MARK.size());
  }
  text.append(pattern);
  return text;
}

std::string range_text(std::int64_t first, std::int64_t last) {
  return fill(TEXTS.range, {std::to_string(first), std::to_string(last)});
}

}  // namespace cli
