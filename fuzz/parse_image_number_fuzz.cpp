// Fuzzes the reading of a typed image number. Whatever the bytes, it must not crash
// nor give NaN. An ASCII text must read the same, bit for bit, once its digits, signs,
// point, exponent letters and spaces are typed in full-width forms. And where the C
// library reads the same syntax, the value must equal strtod's in the "C" locale
// (a fuzzer process never changes its locale).

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "calc/image_number.h"

namespace {

// Each ASCII character the reader folds back from a full-width form, and that form.
struct WideForm {
  char ascii;
  char32_t wide;
};
constexpr WideForm WIDE_FORMS[] = {
    {'0', U'\uFF10'}, {'1', U'\uFF11'}, {'2', U'\uFF12'}, {'3', U'\uFF13'}, {'4', U'\uFF14'},
    {'5', U'\uFF15'}, {'6', U'\uFF16'}, {'7', U'\uFF17'}, {'8', U'\uFF18'}, {'9', U'\uFF19'},
    {'+', U'\uFF0B'}, {'-', U'\uFF0D'}, {'.', U'\uFF0E'}, {'E', U'\uFF25'}, {'e', U'\uFF45'},
    {'D', U'\uFF24'}, {'d', U'\uFF44'}, {' ', U'\u3000'},
};

void append_utf8(std::string& out, char32_t cp) {  // only the three-byte range is needed
  out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
  out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
  out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
}

// The text with its foldable characters typed wide: all of them, or every other one.
std::string widened(std::string_view text, bool every_other) {
  std::string out;
  bool widen = true;
  for (const char c : text) {
    const WideForm* form = nullptr;
    for (const WideForm& f : WIDE_FORMS) {
      if (f.ascii == c) form = &f;
    }
    if (form && widen) {
      append_utf8(out, form->wide);
    } else {
      out.push_back(c);
    }
    if (form && every_other) widen = !widen;
  }
  return out;
}

bool is_ascii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

bool is_c_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// strtod also reads "d"-less exponents only, and knows hexadecimal, infinity and NaN.
bool strtod_reads_alike(std::string_view text) {
  if (text.find_first_of("dD") != std::string_view::npos) return false;
  std::size_t i = 0;
  while (i < text.size() && is_c_space(text[i])) ++i;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  const std::string_view rest = text.substr(i);
  if (rest.starts_with("0x") || rest.starts_with("0X")) return false;
  return rest.empty() || std::string_view("iInN").find(rest[0]) == std::string_view::npos;
}

void fail(const char* what, std::string_view text, double expected, double actual) {
  std::fprintf(stderr, "%s: \"", what);
  for (const char c : text) std::fprintf(stderr, "\\x%02X", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\" expected %a, got %a\n", expected, actual);
  std::abort();
}

void expect_same_bits(const char* what, std::string_view text, double expected, double actual) {
  if (std::bit_cast<std::uint64_t>(expected) != std::bit_cast<std::uint64_t>(actual)) {
    fail(what, text, expected, actual);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double value = calc::parse_image_number(text);
  if (std::isnan(value)) fail("NaN", text, 0.0, value);
  if (!is_ascii(text)) return 0;

  for (const bool every_other : {false, true}) {
    const std::string wide = widened(text, every_other);
    expect_same_bits("full-width form reads differently", wide, value,
                     calc::parse_image_number(wide));
  }
  if (strtod_reads_alike(text)) {
    const std::string terminated(text);
    expect_same_bits("strtod reads differently", text, std::strtod(terminated.c_str(), nullptr),
                     value);
  }
  return 0;
}
