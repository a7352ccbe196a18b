/*
 * Checks parse_image_number against a table of typed texts. The rows cover where a number starts
 * and ends, exponents with e and d, full-width folding, broken UTF-8, rounding at the ends of the
 * double range, and inputs far longer than a typed number. A last test switches the C locale to
 * one with a decimal comma and checks that the point is still the separator.
 */
#include <clocale>
#include <limits>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "calc/image_number.h"
#include "test_support/test_support.h"

namespace calc {
namespace {

using test_support::same_bits;
using test_support::utf8;

constexpr double INF = std::numeric_limits<double>::infinity();

struct ParseRow {
  std::string_view name;
  std::string text;
  double value;
};

class ParseTest : public ::testing::TestWithParam<ParseRow> {};

TEST_P(ParseTest, ReadsValueBitForBit) {
  // Comparing bits makes the sign of zero count: "-" must give +0.0, while "-0" and "-1e-400" must
  // give -0.0.
  EXPECT_PRED_FORMAT2(same_bits, parse_image_number(GetParam().text), GetParam().value);
}

// With a million zeros only the digits decide: 10^-1000001 times 10^1000400 is 10^399, beyond the
// double range, and 10^1000000 times 10^-1000400 is 10^-400, below the smallest denormal.
const std::string MILLION_ZEROS(1'000'000, '0');

// 9007199254740993 is 2^53 + 1, halfway between two doubles, so it rounds to the even 2^53.
// 1.7976931348623159e308 lies past the midpoint above the largest finite double, so it reads as
// infinity.
const ParseRow PARSE_ROWS[] = {
    // What is and is not a number.
    {"empty", "", 0.0},
    {"blanks_only", " \t ", 0.0},
    {"leading_white_space_of_every_kind", " \t\n\v\f\r12", 12.0},
    {"digits_then_letters", "12abc", 12.0},
    {"letters_only", "abc", 0.0},
    {"lone_sign_is_plus_zero", "-", 0.0},
    {"two_signs", "+-5", 0.0},
    {"blank_between_sign_and_digits", "- 5", 0.0},
    {"hexadecimal_reads_its_leading_zero", "0x10", 0.0},
    {"comma_ends_the_number", "1,5", 1.0},
    {"second_point_ends_the_number", "1.2.3", 1.2},
    {"point_first", ".5", 0.5},
    {"point_last", "5.", 5.0},
    {"negative_point_first", "-.5", -0.5},
    {"point_alone", ".", 0.0},
    {"infinity_is_not_read", "inf", 0.0},
    {"negative_infinity_is_not_read", "-inf", 0.0},
    {"nan_is_not_read", "nan", 0.0},
    {"embedded_nul_ends_the_number",
     std::string("1\0"
                 "2",
                 3),
     1.0},
    {"negative_zero", "-0", -0.0},
    // Exponents, including the d/D of old Fortran-style input.
    {"exponent", "5e2", 500.0},
    {"exponent_with_plus", "5E+2", 500.0},
    {"exponent_with_minus", "5e-2", 0.05},
    {"d_exponent", "1d3", 1000.0},
    {"capital_d_exponent", "1D3", 1000.0},
    {"exponent_letter_without_digits", "5e", 5.0},
    {"exponent_sign_without_digits", "5e+", 5.0},
    {"d_without_digits", "5d-x", 5.0},
    {"zero_with_huge_exponent", "0e999999999999", 0.0},
    // Full-width forms fold to ASCII.
    {"full_width_digits", utf8(u8"１２００"), 1200.0},
    {"ideographic_space_is_a_blank", utf8(u8"　１２"), 12.0},
    {"full_width_minus", utf8(u8"－１"), -1.0},
    {"full_width_plus", utf8(u8"＋１"), 1.0},
    {"full_width_point", utf8(u8"１．５"), 1.5},
    {"full_width_exponent", utf8(u8"１Ｅ３"), 1000.0},
    {"full_width_d_exponent", utf8(u8"１ｄ３"), 1000.0},
    {"mixed_widths", utf8(u8"1２.５e－１"), 1.25},
    {"full_width_comma_ends_the_number", utf8(u8"１，５"), 1.0},
    {"star_after_digits", utf8(u8"5☆"), 5.0},
    {"star_before_digits", utf8(u8"☆5"), 0.0},
    {"wave_dash_ends_the_number", utf8(u8"1～2"), 1.0},
    {"chinese_ends_the_number", utf8(u8"12张"), 12.0},
    // Broken UTF-8.
    {"incomplete_trailing_character_dropped", "12\xEF\xBC", 12.0},
    {"incomplete_character_alone", "\xEF\xBC", 0.0},
    {"lone_continuation_byte_ends_the_number",
     "1\x92"
     "2",
     1.0},
    {"overlong_encoded_digit_is_not_a_digit", "\xC0\xB1", 0.0},
    // Exactness and the ends of the double range.
    {"one_tenth_exactly", "0.1", 0.1},
    {"fraction_below_the_tolerance", "1200.0000001", 1200.0000001},
    {"halfway_rounds_to_even", "9007199254740993", 9007199254740992.0},
    {"largest_finite", "1.7976931348623157e308", std::numeric_limits<double>::max()},
    {"just_beyond_largest_finite", "1.7976931348623159e308", INF},
    {"too_large", "1e400", INF},
    {"too_large_negative", "-1e400", -INF},
    {"four_hundred_digits", "1" + std::string(399, '9'), INF},
    // Numbers longer than a short typed one, with exponents kept or dropped.
    {"long_mantissa_with_bare_exponent_letter", "1" + std::string(39, '0') + "e", 1e39},
    {"exponent_sign_dropped_across_buffer_end", "1" + std::string(30, '0') + "e+", 1e30},
    {"exponent_kept_across_buffer_end", "1" + std::string(29, '0') + "e-30", 0.1},
    {"too_small", "1e-400", 0.0},
    {"too_small_negative", "-1e-400", -0.0},
    {"smallest_denormal", "4.9e-324", std::numeric_limits<double>::denorm_min()},
    {"largest_denormal", "2.2250738585072009e-308", 0x0.fffffffffffffp-1022},
    // Far more digits than any exponent limit: the digit count still decides.
    {"million_zeros_after_point_then_large_exponent", "0." + MILLION_ZEROS + "1e1000400", INF},
    {"million_digits_then_small_exponent", "1" + MILLION_ZEROS + "e-1000400", 0.0},
};
INSTANTIATE_TEST_SUITE_P(TypedText, ParseTest, ::testing::ValuesIn(PARSE_ROWS),
                         test_support::RowName());

// Sets a locale whose decimal point is a comma, if this machine has one.
class CommaLocale {
 public:
  // Keeps the first name that both sets a locale and reports a comma decimal point; if none does,
  // it restores "C" so a failed try leaves no other locale set.
  CommaLocale() {
    // glibc names, then the Windows C runtime's
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "ru_RU.UTF-8",
                             "de-DE", "German_Germany"}) {
      if (std::setlocale(LC_ALL, name) &&
          std::string_view(std::localeconv()->decimal_point) == ",") {
        active_ = true;
        return;
      }
    }
    std::setlocale(LC_ALL, "C");
  }
  // Restoring "C" on exit keeps the comma locale from leaking into later tests in the same
  // process.
  ~CommaLocale() { std::setlocale(LC_ALL, "C"); }
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

TEST(ParseLocaleTest, PointIsTheDecimalSeparatorUnderACommaLocale) {
  const CommaLocale locale;
  // Skipping, rather than passing, shows that the check did not run on a machine without a comma
  // locale.
  if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma is installed here";
  EXPECT_PRED_FORMAT2(same_bits, parse_image_number("1200.5"), 1200.5);
  // Under the comma locale the comma still ends the number, so only 1200 is read.
  EXPECT_PRED_FORMAT2(same_bits, parse_image_number("1200,5"), 1200.0);
}

}  // namespace
}  // namespace calc
