// Fuzzes the text an integer box keeps when it loses the focus. Whatever the bytes, it
// must equal a second reading of the rule written here (on the digits as text, so it
// shares no arithmetic with the code under test), and what strtoll reads once clamped
// to 32 bits; and normalising it again must change nothing.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "calc/integer_text.h"

namespace {

constexpr std::int32_t LOWEST = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t HIGHEST = std::numeric_limits<std::int32_t>::max();

// Blanks are the "C" locale's six, then one optional sign, then the digits up to the
// first other byte. Past the range the digits are compared as text with the bound's.
std::string by_the_rule(std::string_view text) {
  constexpr std::string_view BLANKS = " \t\n\v\f\r";
  std::string_view rest = text.substr(std::min(text.find_first_not_of(BLANKS), text.size()));
  bool negative = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  std::string_view digits = rest.substr(0, rest.find_first_not_of("0123456789"));
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.empty()) return "";  // no digits, or zero

  const std::string signed_bound = std::to_string(negative ? LOWEST : HIGHEST);
  const std::string_view bound = std::string_view(signed_bound).substr(negative ? 1 : 0);
  if (digits.size() > bound.size() || (digits.size() == bound.size() && digits > bound)) {
    digits = bound;
  }
  return (negative ? "-" : "") + std::string(digits);
}

// In the "C" locale (a fuzzer process never changes its locale) and base 10, strtoll
// reads the same syntax: the same six blanks, one sign, decimal digits only (no "0x",
// no octal), 0 when no digit follows. It differs twice, and neither changes the
// result, so every input is compared: it stops at a NUL, the end of its C string,
// where the rule stops too (NUL is no blank, sign or digit); and it saturates at the
// long long range, which the clamp then brings to the same 32-bit end.
std::string by_strtoll(std::string_view text) {
  const std::string terminated(text);
  const long long value =
      std::clamp<long long>(std::strtoll(terminated.c_str(), nullptr, 10), LOWEST, HIGHEST);
  return value == 0 ? std::string() : std::to_string(value);
}

void expect_same(const char* what, std::string_view text, const std::string& expected,
                 const std::string& actual) {
  if (expected == actual) return;
  std::fprintf(stderr, "%s: \"", what);
  for (const char c : text) std::fprintf(stderr, "\\x%02X", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\" expected \"%s\", got \"%s\"\n", expected.c_str(), actual.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::string kept = calc::normalised_integer_text(text);
  expect_same("differs from the rule", text, by_the_rule(text), kept);
  expect_same("differs from strtoll", text, by_strtoll(text), kept);
  expect_same("changes when normalised again", text, kept, calc::normalised_integer_text(kept));
  return 0;
}
