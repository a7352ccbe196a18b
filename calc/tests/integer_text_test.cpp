// The text an image-number box keeps when it loses the focus.

#include <string_view>

#include <gtest/gtest.h>

#include "calc/integer_text.h"
#include "test_support/test_support.h"

namespace calc {
namespace {

using namespace std::string_view_literals;

struct IntegerTextRow {
  std::string_view name;
  std::string_view typed;
  // The text the box should keep; it is empty both for zero and for text with no leading digits.
  std::string_view kept;
};

class IntegerTextTest : public ::testing::TestWithParam<IntegerTextRow> {};

// Each row compares the whole kept text, so a stray sign, blank or leading zero in the result
// fails.
TEST_P(IntegerTextTest, KeepsPlainDecimal) {
  EXPECT_EQ(normalised_integer_text(GetParam().typed), GetParam().kept);
}

// Rows cover the clamp at both int32 ends, where -2147483648 survives but 2147483648 becomes
// 2147483647. They also cover reading that stops at the first non-digit, even a second sign, a
// blank after the sign or the x of a hex prefix, which leaves empty text when no digit came first.
constexpr IntegerTextRow INTEGER_TEXT_ROWS[] = {
    {"zero_becomes_empty", "0", ""},
    {"negative_zero_becomes_empty", "-0", ""},
    {"empty_stays_empty", "", ""},
    {"leading_zeros_dropped", "007", "7"},
    {"plain_number_unchanged", "1200", "1200"},
    {"eleven_nines_clamp_to_max", "99999999999", "2147483647"},
    {"minus_eleven_nines_clamp_to_min", "-99999999999", "-2147483648"},
    {"one_past_max_clamps", "2147483648", "2147483647"},
    {"min_stays", "-2147483648", "-2147483648"},
    {"one_below_min_clamps", "-2147483649", "-2147483648"},
    {"many_digits_clamp", "123456789012345678901234567890", "2147483647"},
    {"minus_inside_ends_the_number", "1-2", "1"},
    {"lone_minus_becomes_empty", "-", ""},
    {"letters_become_empty", "abc", ""},
    {"leading_blanks_dropped", "  12", "12"},
    {"plus_sign_dropped", "+5", "5"},
    {"trailing_letters_dropped", "12ab", "12"},
    {"every_c_blank_dropped", "\t\n\v\f\r 12", "12"},
    {"nul_is_no_blank", "\00012"sv, ""},  // NUL, then 12
    {"second_sign_ends_the_number", "--5", ""},
    {"blank_after_sign_ends_the_number", "- 5", ""},
    {"hex_prefix_ends_at_the_x", "0x1A", ""},
};
INSTANTIATE_TEST_SUITE_P(BoxText, IntegerTextTest, ::testing::ValuesIn(INTEGER_TEXT_ROWS),
                         test_support::RowName());

}  // namespace
}  // namespace calc
