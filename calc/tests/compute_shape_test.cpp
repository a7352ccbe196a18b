// Shape values of doubles the range test would have refused: still defined, as the x86
// conversion gives them ("integer indefinite", low 32 bits 0, for NaN and beyond 64 bits).

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include <gtest/gtest.h>

#include "calc/image_number.h"
#include "test_support/test_support.h"

namespace calc {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

struct ShapeRow {
  std::string_view name;
  double value;
  std::int32_t shape;  // for Weapon.wzl, offset 1
};

class ShapeOutsideRangeTest : public ::testing::TestWithParam<ShapeRow> {};

TEST_P(ShapeOutsideRangeTest, TakesLowBitsOfTheTruncation) {
  EXPECT_EQ(compute_shape(GetParam().value, MaterialKind::weapon, 0), GetParam().shape);
}

constexpr ShapeRow SHAPE_ROWS[] = {
    {"nan", std::numeric_limits<double>::quiet_NaN(), 1},
    {"plus_infinity", INF, 1},
    {"minus_infinity", -INF, 1},
    {"huge", 1e300, 1},
    {"huge_negative", -1e300, 1},
    {"two_to_63", 9223372036854775808.0, 1},
    {"minus_two_to_63_converts_exactly", -9223372036854775808.0, 1},
    {"just_inside_two_to_63", 9223372032561037312.0, 1025},          // low 32 bits 1228800
    {"just_inside_minus_two_to_63", -9223372032561037312.0, -1023},  // low 32 bits -1228800
    {"two_to_31_wraps_negative", 2147483648.0, -1789568},
    {"below_minus_two_to_31", -2147483648.5, -1789568},
    {"two_to_32_plus_1200", 4294968496.0, 2},
    {"negative_fraction_truncates_toward_zero", -1199.9, 1},
    {"minus_1200", -1200.0, 0},
};
INSTANTIATE_TEST_SUITE_P(Values, ShapeOutsideRangeTest, ::testing::ValuesIn(SHAPE_ROWS),
                         test_support::RowName());

// compute_shape divides integers; the block must be the one that dividing the image by
// 1200 as a double and truncating gives. Either side of every block edge, all 32 bits.
TEST(ShapeBlock, IsTheTruncatedQuotientOfADoubleDivision) {
  constexpr std::int64_t LOWEST = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t HIGHEST = std::numeric_limits<std::int32_t>::max();
  for (std::int64_t edge = LOWEST / 1200 * 1200; edge <= HIGHEST; edge += 1200) {
    for (const std::int64_t image : {edge - 1, edge, edge + 1}) {
      if (image < LOWEST || image > HIGHEST) continue;
      const double value = static_cast<double>(image);
      const auto expected = static_cast<std::int32_t>(std::trunc(value / 1200.0)) + 1;
      ASSERT_EQ(compute_shape(value, MaterialKind::weapon, 0), expected) << "image " << image;
    }
  }
}

}  // namespace
}  // namespace calc
