// The reverse question, zek-shape --reverse FILE SHAP: which images give a Shap
// value. calc::images_for_shape answers it; the command prints "first-last".

#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "calc/image_number.h"
#include "calc/reverse_range.h"
#include "cli/commands.h"
#include "cli/materials.h"
#include "test_support/test_support.h"

namespace cli {
namespace {

std::int32_t shape_of(MaterialRef material, std::int32_t image) {
  return calc::compute_shape(static_cast<double>(image), material.kind, material.position);
}

class RoundTripTest : public ::testing::TestWithParam<MaterialRef> {};

// Every Shap value from one below the file's first to one past its last: the
// reported ranges tile the file's images exactly, each image in a range maps
// back to its Shap value and the neighbours outside do not.
TEST_P(RoundTripTest, RangesMapBackAndTileTheFile) {
  const MaterialRef material = GetParam();
  const calc::MaterialEntry& file = entry(material);
  const std::int32_t first_shape = shape_of(material, 0);
  const std::int32_t last_shape = shape_of(material, file.max_image_no);
  std::int32_t next_image = 0;  // where the next range must start

  for (std::int32_t shape = first_shape - 1; shape <= last_shape + 1; ++shape) {
    const std::optional<calc::ImageRange> images =
        calc::images_for_shape(material.kind, material.position, shape);
    if (shape < first_shape || shape > last_shape) {
      EXPECT_EQ(images, std::nullopt) << "Shap " << shape;
      continue;
    }
    ASSERT_TRUE(images.has_value()) << "Shap " << shape;
    EXPECT_EQ(images->first, next_image) << "Shap " << shape;
    for (std::int32_t image = images->first; image <= images->last; ++image) {
      ASSERT_EQ(shape_of(material, image), shape) << "image " << image;
    }
    if (images->first > 0) EXPECT_NE(shape_of(material, images->first - 1), shape);
    if (images->last < file.max_image_no) EXPECT_NE(shape_of(material, images->last + 1), shape);
    next_image = images->last + 1;

    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(print_images(file.file_name, std::to_string(shape), out, err), ExitCode::success);
    EXPECT_EQ(out.str(), std::to_string(images->first) + "-" + std::to_string(images->last) + "\n");
  }
  EXPECT_EQ(next_image, file.max_image_no + 1) << "the ranges end at the file's last image";
}

std::string file_row_name(const ::testing::TestParamInfo<MaterialRef>& info) {
  std::string name(entry(info.param).file_name);
  return name.substr(0, name.find('.'));
}

INSTANTIATE_TEST_SUITE_P(EveryFile, RoundTripTest, ::testing::ValuesIn(ALL_MATERIALS),
                         file_row_name);

// The command as typed: the range on standard output, or the reason on standard error.
struct ReverseRow {
  std::string_view name;
  std::string_view material;
  std::string_view shape;
  ExitCode code;
  std::string_view out;
  std::string_view err;
};

class ReverseCommandTest : public ::testing::TestWithParam<ReverseRow> {};

TEST_P(ReverseCommandTest, PrintsTheRangeOrTheReason) {
  const ReverseRow& row = GetParam();
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(print_images(row.material, row.shape, out, err), row.code);
  EXPECT_EQ(out.str(), row.out);
  EXPECT_EQ(err.str(), row.err);
}

constexpr ReverseRow REVERSE_ROWS[] = {
    {"first_block", "Weapon2.wzl", "100", ExitCode::success, "0-1199\n", ""},
    {"last_block_full", "Weapon.wzl", "38", ExitCode::success, "44400-45599\n", ""},
    {"last_block_short", "hum4.wzl", "209", ExitCode::success, "10800-11375\n", ""},
    {"blanks_and_plus_sign", "Hum5.wzl", " +251 ", ExitCode::success, "1200-2399\n", ""},
    {"below_the_offset", "Weapon2.wzl", "99", ExitCode::lookup_failed, "",
     "zek-shape: no image of Weapon2.wzl gives Shap 99 (its Shap values are 100-120)\n"},
    {"past_the_last_block", "Hum4.wzl", "210", ExitCode::lookup_failed, "",
     "zek-shape: no image of Hum4.wzl gives Shap 210 (its Shap values are 200-209)\n"},
    {"negative", "Hum.wzl", "-5", ExitCode::lookup_failed, "",
     "zek-shape: no image of Hum.wzl gives Shap -5 (its Shap values are 1-12)\n"},
    {"beyond_32_bits", "Hum.wzl", "4294967297", ExitCode::lookup_failed, "",
     "zek-shape: no image of Hum.wzl gives Shap 4294967297 (its Shap values are 1-12)\n"},
    {"not_a_whole_number", "Hum.wzl", "2.5", ExitCode::usage_error, "",
     "zek-shape: '2.5' is not a whole number\n"},
    {"unknown_file", "Hum6.wzl", "1", ExitCode::usage_error, "",
     "zek-shape: unknown material file 'Hum6.wzl' (--list names the ten files)\n"},
};
INSTANTIATE_TEST_SUITE_P(Commands, ReverseCommandTest, ::testing::ValuesIn(REVERSE_ROWS),
                         test_support::RowName());

// Shap values at the ends of 32 bits, where shap - offset or the block's first
// image would overflow 32-bit arithmetic.
struct ExtremeRow {
  std::string_view name;
  calc::MaterialKind kind;
  int position;
  std::int32_t shape;
};

class ExtremeShapeTest : public ::testing::TestWithParam<ExtremeRow> {};

TEST_P(ExtremeShapeTest, GivesNoImage) {
  const ExtremeRow& row = GetParam();
  EXPECT_EQ(calc::images_for_shape(row.kind, row.position, row.shape), std::nullopt);
}

constexpr std::int32_t INT32_LOWEST = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t INT32_HIGHEST = std::numeric_limits<std::int32_t>::max();

constexpr ExtremeRow EXTREME_ROWS[] = {
    {"lowest_minus_offset_wraps_positive", calc::MaterialKind::weapon, 4, INT32_LOWEST},
    {"lowest_plus_one", calc::MaterialKind::clothes, 0, INT32_LOWEST + 1},
    {"highest", calc::MaterialKind::weapon, 0, INT32_HIGHEST},
    {"highest_clothes", calc::MaterialKind::clothes, 4, INT32_HIGHEST},
    // block 3579140 starts at image 4294968000 = 2^32 + 704: image 704 in 32 bits
    {"first_image_wraps_32_bits_into_the_file", calc::MaterialKind::weapon, 0, 3579141},
};
INSTANTIATE_TEST_SUITE_P(Extremes, ExtremeShapeTest, ::testing::ValuesIn(EXTREME_ROWS),
                         test_support::RowName());

// A position outside 0-4 behaves as the first file, as for the Shape formula.
TEST(UnlistedPositionTest, BehavesAsTheFirstFile) {
  for (const int position : {-1, calc::MATERIAL_COUNT}) {
    EXPECT_EQ(calc::images_for_shape(calc::MaterialKind::clothes, position, 12),
              (calc::ImageRange{13200, 14399}))
        << "position " << position;
    EXPECT_EQ(calc::images_for_shape(calc::MaterialKind::clothes, position, 13), std::nullopt)
        << "position " << position;
  }
}

}  // namespace
}  // namespace cli
