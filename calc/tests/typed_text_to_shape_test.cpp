// From typed text to Shape value or range error, as the calculate button does it.

#include <optional>
#include <string_view>

#include <gtest/gtest.h>

#include "calc/image_number.h"
#include "calc/material_catalogue.h"
#include "test_support/test_support.h"

namespace calc {
namespace {

constexpr std::optional<std::int32_t> OUT_OF_RANGE = std::nullopt;

struct TypedCase {
  std::string_view name;
  MaterialKind kind;
  int position;
  std::string_view typed;
  // The expected Shape value, or OUT_OF_RANGE where the range test must refuse the text.
  std::optional<std::int32_t> shape;
};

class TypedTextToShapeTest : public ::testing::TestWithParam<TypedCase> {};

// Runs the calculation's steps in order: parse, range test against the file's highest image, then
// Shape. The Shape is computed only when the value passed.
TEST_P(TypedTextToShapeTest, GivesShapeOrRangeError) {
  const TypedCase& example = GetParam();
  const double value = parse_image_number(example.typed);
  const bool in_range = validate_image_number(value, max_image_no(example.kind, example.position));
  // ASSERT stops the case when the range verdict is wrong, so *example.shape is read only for rows
  // that hold a value.
  ASSERT_EQ(in_range, example.shape.has_value());
  if (in_range) EXPECT_EQ(compute_shape(value, example.kind, example.position), *example.shape);
}

// Block edges show the formula: 1199 / 1200 truncates to 0 and gives offset 1, 1200 gives 2, and
// Hum3's 1200.75 truncates to block 1, giving 150 + 1 = 151. The values -0.00000005 and
// 25199.00000005 lie within 1e-7 of the ends and give 100 + 0 and 100 + 20.
constexpr TypedCase TYPED_CASES[] = {
    {"weapon_first_image", MaterialKind::weapon, 0, "0", 1},
    {"weapon_last_image_of_first_block", MaterialKind::weapon, 0, "1199", 1},
    {"weapon_first_image_of_second_block", MaterialKind::weapon, 0, "1200", 2},
    {"weapon_highest_image", MaterialKind::weapon, 0, "45599", 38},
    {"weapon2_second_block", MaterialKind::weapon, 1, "1200", 101},
    {"weapon5_highest_image", MaterialKind::weapon, 4, "10799", 258},
    {"hum4_highest_image", MaterialKind::clothes, 3, "11375", 209},
    {"hum3_with_decimal_fraction", MaterialKind::clothes, 2, "1200.75", 151},
    {"weapon_one_past_highest", MaterialKind::weapon, 0, "45600", OUT_OF_RANGE},
    {"weapon_minus_one", MaterialKind::weapon, 0, "-1", OUT_OF_RANGE},
    {"hum_letters_count_as_zero", MaterialKind::clothes, 0, "abc", 1},
    // Empty text; the range Weapon3 and Weapon4 share, each with its own offset; the
    // range test's 1e-7 allowance at both ends, and a fraction past the highest image.
    {"weapon_empty_text", MaterialKind::weapon, 0, "", 1},
    {"weapon3_and_weapon4_share_a_range_3", MaterialKind::weapon, 2, "32399", 176},
    {"weapon3_and_weapon4_share_a_range_4", MaterialKind::weapon, 3, "32399", 226},
    {"weapon4_past_their_shared_range", MaterialKind::weapon, 3, "32400", OUT_OF_RANGE},
    {"weapon2_just_below_zero_gives_offset", MaterialKind::weapon, 1, "-0.00000005", 100},
    {"weapon2_just_above_max_gives_last_block", MaterialKind::weapon, 1, "25199.00000005", 120},
    {"weapon2_max_plus_half", MaterialKind::weapon, 1, "25199.5", OUT_OF_RANGE},
};
INSTANTIATE_TEST_SUITE_P(TypedText, TypedTextToShapeTest, ::testing::ValuesIn(TYPED_CASES),
                         test_support::RowName());

}  // namespace
}  // namespace calc
