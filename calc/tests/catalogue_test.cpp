/*
 * Checks every catalogue row end to end: its file name, the image-count text built from its
 * highest image number, and the Shape value at image 0 and at the highest image, which must also
 * pass the range test. A second table checks that positions -1 and 5 fall back to the first file
 * of each kind.
 */
#include <string_view>

#include <gtest/gtest.h>

#include "calc/image_number.h"
#include "calc/material_catalogue.h"
#include "calc/texts.h"
#include "test_support/test_support.h"

namespace calc {
namespace {

using test_support::utf8;

struct MaterialRow {
  std::string_view name;
  MaterialKind kind;
  int position;
  std::string_view file_name;
  std::u8string_view count_text;
  std::int32_t first_image_shape;  // the Shape offset itself
  double last_image;
  // The block of the highest image plus the offset: for Weapon.wzl, 45599 / 1200 truncates to 37,
  // and adding offset 1 gives 38.
  std::int32_t last_image_shape;
};

class MaterialRowTest : public ::testing::TestWithParam<MaterialRow> {};

TEST_P(MaterialRowTest, FileNameCountTextAndShapesAtBothEnds) {
  const MaterialRow& row = GetParam();
  EXPECT_EQ(material_at(row.kind, row.position).file_name, row.file_name);
  // The count text shows max + 1 because image numbers start at 0, so 45599 gives 45600.
  EXPECT_EQ(image_count_text(max_image_no(row.kind, row.position)), utf8(row.count_text));
  EXPECT_EQ(compute_shape(0.0, row.kind, row.position), row.first_image_shape);
  // The highest image must pass the range test before its Shape value means anything to the panel.
  EXPECT_TRUE(validate_image_number(row.last_image, max_image_no(row.kind, row.position)));
  EXPECT_EQ(compute_shape(row.last_image, row.kind, row.position), row.last_image_shape);
}

// Hum4 ends at 11375, inside a block: 11375 / 1200 truncates to 9, so its last Shape is 200 + 9 =
// 209, and its count of 11376 is no multiple of 1200.
constexpr MaterialRow MATERIAL_ROWS[] = {
    {"Weapon", MaterialKind::weapon, 0, "Weapon.wzl", u8"45600 张图片", 1, 45599, 38},
    {"Weapon2", MaterialKind::weapon, 1, "Weapon2.wzl", u8"25200 张图片", 100, 25199, 120},
    {"Weapon3", MaterialKind::weapon, 2, "Weapon3.wzl", u8"32400 张图片", 150, 32399, 176},
    {"Weapon4", MaterialKind::weapon, 3, "Weapon4.wzl", u8"32400 张图片", 200, 32399, 226},
    {"Weapon5", MaterialKind::weapon, 4, "Weapon5.wzl", u8"10800 张图片", 250, 10799, 258},
    {"Hum", MaterialKind::clothes, 0, "Hum.wzl", u8"14400 张图片", 1, 14399, 12},
    {"Hum2", MaterialKind::clothes, 1, "Hum2.wzl", u8"14400 张图片", 100, 14399, 111},
    {"Hum3", MaterialKind::clothes, 2, "Hum3.wzl", u8"27600 张图片", 150, 27599, 172},
    {"Hum4_ends_off_a_block_boundary", MaterialKind::clothes, 3, "Hum4.wzl", u8"11376 张图片", 200,
     11375, 209},
    {"Hum5", MaterialKind::clothes, 4, "Hum5.wzl", u8"2400 张图片", 250, 2399, 251},
};
INSTANTIATE_TEST_SUITE_P(EveryListedFile, MaterialRowTest, ::testing::ValuesIn(MATERIAL_ROWS),
                         test_support::RowName());

// With no selection (-1) or a position past the list, a panel works as for its first file.
struct UnlistedPositionRow {
  std::string_view name;
  MaterialKind kind;
  int position;
  std::int32_t max;
  // Image 2400 opens the third block, so with the first file's offset 1 it gives 2 + 1 = 3 for
  // both kinds.
  std::int32_t shape_of_image_2400;
};

class UnlistedPositionTest : public ::testing::TestWithParam<UnlistedPositionRow> {};

TEST_P(UnlistedPositionTest, BehavesAsFirstFile) {
  const UnlistedPositionRow& row = GetParam();
  EXPECT_EQ(max_image_no(row.kind, row.position), row.max);
  EXPECT_EQ(compute_shape(2400.0, row.kind, row.position), row.shape_of_image_2400);
}

constexpr UnlistedPositionRow UNLISTED_POSITION_ROWS[] = {
    {"weapon_no_selection", MaterialKind::weapon, -1, 45599, 3},
    {"weapon_past_the_list", MaterialKind::weapon, 5, 45599, 3},
    {"clothes_no_selection", MaterialKind::clothes, -1, 14399, 3},
    {"clothes_past_the_list", MaterialKind::clothes, 5, 14399, 3},
};
INSTANTIATE_TEST_SUITE_P(Positions, UnlistedPositionTest,
                         ::testing::ValuesIn(UNLISTED_POSITION_ROWS), test_support::RowName());

}  // namespace
}  // namespace calc
