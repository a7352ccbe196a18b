/*
 * Checks validate_image_number against rows on each edge of the allowed range for highest images
 * 0, 2399 and 45599, pairing each tolerance value with the next double beyond it, plus NaN, both
 * infinities and -0.0.
 */
#include <cmath>
#include <limits>
#include <string_view>

#include <gtest/gtest.h>

#include "calc/image_number.h"
#include "test_support/test_support.h"

namespace calc {
namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

struct RangeRow {
  std::string_view name;
  double value;
  std::int32_t max;
  bool in_range;
};

class RangeTest : public ::testing::TestWithParam<RangeRow> {};

TEST_P(RangeTest, AllowsTheToleranceAtBothEnds) {
  // -1e-7 passes while the next double below it fails, so the allowance below zero is exactly
  // RANGE_TOLERANCE.
  EXPECT_EQ(validate_image_number(GetParam().value, GetParam().max), GetParam().in_range);
}

// std::nextafter toward infinity or zero gives the adjacent double, so each pair pins an edge to
// one representable step.
const RangeRow RANGE_ROWS[] = {
    {"zero", 0.0, 45599, true},
    {"max", 45599.0, 45599, true},
    {"tolerance_below_zero", -1e-7, 45599, true},
    {"just_beyond_tolerance_below_zero", std::nextafter(-1e-7, -INF), 45599, false},
    {"minus_one", -1.0, 45599, false},
    {"tolerance_above_max_zero", 1e-7, 0, true},
    {"just_beyond_tolerance_above_max_zero", std::nextafter(1e-7, INF), 0, false},
    {"tolerance_above_max_2399", 2399 + 1e-7, 2399, true},
    {"just_beyond_tolerance_above_max_2399", std::nextafter(2399 + 1e-7, INF), 2399, false},
    // 45599 + 1e-7 rounds to a double whose distance from 45599 exceeds the tolerance:
    // the test subtracts first rather than comparing against max + tolerance.
    {"rounded_tolerance_above_max_45599", 45599 + 1e-7, 45599, false},
    {"below_rounded_tolerance_above_max_45599", std::nextafter(45599 + 1e-7, 0.0), 45599, true},
    {"max_plus_half", 45599.5, 45599, false},
    {"max_plus_one", 45600.0, 45599, false},
    {"nan", std::numeric_limits<double>::quiet_NaN(), 45599, false},
    {"plus_infinity", INF, 45599, false},
    {"minus_infinity", -INF, 45599, false},
    {"negative_zero", -0.0, 2399, true},
};
INSTANTIATE_TEST_SUITE_P(Values, RangeTest, ::testing::ValuesIn(RANGE_ROWS),
                         test_support::RowName());

}  // namespace
}  // namespace calc
