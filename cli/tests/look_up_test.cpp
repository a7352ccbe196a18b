// One look-up, zek-shape FILE IMAGE: the Shap value on standard output, or the
// reason on standard error with exit code 1 (out of range) or 2 (bad value).

#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "calc/material_catalogue.h"
#include "cli/commands.h"
#include "cli/materials.h"
#include "test_support/test_support.h"

namespace cli {
namespace {

using test_support::utf8;

// What print_shape returned and wrote to each stream.
struct Printed {
  ExitCode code;
  std::string out;
  std::string err;
};

// Runs one forward look-up on fresh string streams, so no check sees another's output.
Printed look_up(std::string_view material, std::string_view image) {
  std::ostringstream out;
  std::ostringstream err;
  const ExitCode code = print_shape(material, image, out, err);
  return {code, out.str(), err.str()};
}

// The first and last image of every file; the file name typed in varying case.
struct EndsRow {
  std::string_view name;
  std::string_view material;
  // The file's max_image_no as typed. Image 0 is always checked as the first.
  std::string_view last_image;
  // The Shap at image 0, which BlockStartTest shows is the file's shape_offset.
  std::string_view first_image_shape;
  std::string_view last_image_shape;
};

class FileEndsTest : public ::testing::TestWithParam<EndsRow> {};

TEST_P(FileEndsTest, FirstAndLastImageGiveTheirShap) {
  const EndsRow& row = GetParam();
  // Two look-ups per file, image 0 and the last image. Each must succeed with one line on out and
  // nothing on err.
  for (const auto& [image, shape] : {std::pair{std::string_view("0"), row.first_image_shape},
                                     std::pair{row.last_image, row.last_image_shape}}) {
    const Printed printed = look_up(row.material, image);
    EXPECT_EQ(printed.code, ExitCode::success) << "image " << image;
    EXPECT_EQ(printed.out, std::string(shape) + "\n") << "image " << image;
    EXPECT_EQ(printed.err, "") << "image " << image;
  }
}

// Hum4.wzl ends at 11375, inside block 9 (9 * 1200 = 10800), so its last Shap is 200 + 9 = 209 and
// that block holds only 576 images. Weapon.wzl ends at 45599, in block 37, so its last Shap is 1 +
// 37 = 38. Weapon4.wzl has Weapon3.wzl's last image but its own offset.
constexpr EndsRow ENDS_ROWS[] = {
    {"Weapon", "Weapon.wzl", "45599", "1", "38"},
    {"Weapon2", "weapon2.wzl", "25199", "100", "120"},
    {"Weapon3", "WEAPON3.WZL", "32399", "150", "176"},
    {"Weapon4_shares_Weapon3s_range", "Weapon4.wzl", "32399", "200", "226"},
    {"Weapon5", "wEaPoN5.wZl", "10799", "250", "258"},
    {"Hum", "Hum.wzl", "14399", "1", "12"},
    {"Hum2", "hum2.wzl", "14399", "100", "111"},
    {"Hum3", "HUM3.WZL", "27599", "150", "172"},
    {"Hum4_ends_inside_a_block", "Hum4.wzl", "11375", "200", "209"},
    {"Hum5", "hUm5.WzL", "2399", "250", "251"},
};
INSTANTIATE_TEST_SUITE_P(EveryFile, FileEndsTest, ::testing::ValuesIn(ENDS_ROWS),
                         test_support::RowName());

// Every block of every file: its first image starts the next Shap value, the
// image before it still gives the previous one.
TEST(BlockStartTest, FirstImageOfEachBlockStartsTheNextShap) {
  // Walks every file in ALL_MATERIALS through its blocks of 1200 images.
  for (const MaterialRef material : ALL_MATERIALS) {
    const calc::MaterialEntry& file = entry(material);
    // Stops at the last block that starts at or before max_image_no. For example, Hum5.wzl (max
    // 2399) checks blocks 0 and 1, at images 0 and 1200.
    for (std::int32_t block = 0; block * 1200 <= file.max_image_no; ++block) {
      const std::int32_t image = block * 1200;
      // A block's first image gives shape_offset + block. For example, Weapon2.wzl image 1200
      // gives 100 + 1 = 101.
      EXPECT_EQ(look_up(file.file_name, std::to_string(image)).out,
                std::to_string(file.shape_offset + block) + "\n")
          << file.file_name << " image " << image;
      // Image 0 has no image before it to check.
      if (image == 0) continue;
      // The image just before a block still gives the previous value, so the step falls exactly on
      // a multiple of 1200.
      EXPECT_EQ(look_up(file.file_name, std::to_string(image - 1)).out,
                std::to_string(file.shape_offset + block - 1) + "\n")
          << file.file_name << " image " << image - 1;
    }
  }
}

// Ways of writing one whole number and one file name that must all be read alike.
struct SpellingRow {
  std::string_view name;
  std::string_view material;
  std::string_view image;
};

class SpellingTest : public ::testing::TestWithParam<SpellingRow> {};

TEST_P(SpellingTest, ReadsAsWeapon2Image1200) {
  // Each row is a different spelling of Weapon2.wzl with image 1200.
  const Printed printed = look_up(GetParam().material, GetParam().image);
  EXPECT_EQ(printed.code, ExitCode::success);
  EXPECT_EQ(printed.out, "101\n");
  EXPECT_EQ(printed.err, "");
}

// Blanks around either value, a plus sign, leading zeros and upper case are all read alike, so
// every row must print 101.
constexpr SpellingRow SPELLING_ROWS[] = {
    {"plain", "Weapon2.wzl", "1200"},
    {"blanks_around_the_number", "Weapon2.wzl", " \t1200 \n"},
    {"blanks_around_the_file_name", "  Weapon2.wzl ", "1200"},
    {"plus_sign", "Weapon2.wzl", "+1200"},
    {"leading_zeros", "Weapon2.wzl", "0001200"},
    {"upper_case_file_name", "WEAPON2.WZL", "1200"},
};
INSTANTIATE_TEST_SUITE_P(Spellings, SpellingTest, ::testing::ValuesIn(SPELLING_ROWS),
                         test_support::RowName());

// Look-ups that give no Shap value: nothing on standard output, the reason on
// standard error.
struct RefusalRow {
  std::string_view name;
  std::string_view material;
  std::string_view image;
  ExitCode code;
  // Written as u8 text so the Chinese range message stays UTF-8, and utf8() gives the bytes to
  // compare with what err received.
  std::u8string_view message;
};

class RefusalTest : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(RefusalTest, ExitsWithTheReason) {
  const RefusalRow& row = GetParam();
  const Printed printed = look_up(row.material, row.image);
  EXPECT_EQ(printed.code, row.code);
  EXPECT_EQ(printed.out, "");
  // Every refusal is exactly one line on err, after the program-name prefix.
  EXPECT_EQ(printed.err, "zek-shape: " + utf8(row.message) + "\n");
}

// Numbers past 32 or 64 bits are still whole numbers, so they fail the range test with exit 1
// rather than being called bad values. Full-width digits are refused with exit 2. The file is
// checked before the number, so Hum9.wzl with -1 names the file, not the range. Echoed text keeps
// Chinese as typed but shows controls and bytes that are not UTF-8 as escapes.
constexpr RefusalRow REFUSAL_ROWS[] = {
    // out of range: the window's own message, exit 1
    {"minus_one", "Weapon.wzl", "-1", ExitCode::lookup_failed, u8"请输入 0-45599 之间的数值！"},
    {"one_past_the_end", "Weapon2.wzl", "25200", ExitCode::lookup_failed,
     u8"请输入 0-25199 之间的数值！"},
    {"one_past_a_short_last_block", "Hum4.wzl", "11376", ExitCode::lookup_failed,
     u8"请输入 0-11375 之间的数值！"},
    {"beyond_32_bits", "Hum5.wzl", "4294967296", ExitCode::lookup_failed,
     u8"请输入 0-2399 之间的数值！"},
    {"beyond_64_bits", "Hum5.wzl", "99999999999999999999999", ExitCode::lookup_failed,
     u8"请输入 0-2399 之间的数值！"},
    {"beyond_64_bits_negative", "Hum5.wzl", "-99999999999999999999999", ExitCode::lookup_failed,
     u8"请输入 0-2399 之间的数值！"},
    // not a whole number: exit 2, the value named
    {"decimal", "Weapon.wzl", "12.5", ExitCode::usage_error, u8"'12.5' is not a whole number"},
    {"exponent", "Weapon.wzl", "1e3", ExitCode::usage_error, u8"'1e3' is not a whole number"},
    {"hexadecimal", "Weapon.wzl", "0x10", ExitCode::usage_error, u8"'0x10' is not a whole number"},
    {"trailing_letters", "Weapon.wzl", "12abc", ExitCode::usage_error,
     u8"'12abc' is not a whole number"},
    {"blank_inside", "Weapon.wzl", "12 00", ExitCode::usage_error,
     u8"'12 00' is not a whole number"},
    {"sign_only", "Weapon.wzl", "-", ExitCode::usage_error, u8"'-' is not a whole number"},
    {"two_signs", "Weapon.wzl", "--5", ExitCode::usage_error, u8"'--5' is not a whole number"},
    {"empty", "Weapon.wzl", "", ExitCode::usage_error, u8"'' is not a whole number"},
    {"blanks_only", "Weapon.wzl", "  ", ExitCode::usage_error, u8"'  ' is not a whole number"},
    {"full_width_digits_the_window_accepts", "Weapon.wzl", "１２００", ExitCode::usage_error,
     u8"'１２００' is not a whole number"},
    // unknown file: exit 2, the name given
    {"unlisted_file", "Weapon6.wzl", "0", ExitCode::usage_error,
     u8"unknown material file 'Weapon6.wzl' (--list names the ten files)"},
    {"file_name_without_extension", "Hum2", "0", ExitCode::usage_error,
     u8"unknown material file 'Hum2' (--list names the ten files)"},
    {"empty_file_name", "", "0", ExitCode::usage_error,
     u8"unknown material file '' (--list names the ten files)"},
    {"file_checked_before_the_number", "Hum9.wzl", "-1", ExitCode::usage_error,
     u8"unknown material file 'Hum9.wzl' (--list names the ten files)"},
    // what the user typed is echoed on one line, with no terminal control in it
    {"line_break_and_escape_in_the_file_name", "Weap\non\x1b[31m.wzl", "0", ExitCode::usage_error,
     u8"unknown material file 'Weap\\non\\x1b[31m.wzl' (--list names the ten files)"},
    {"chinese_file_name_as_typed", "武器.wzl", "0", ExitCode::usage_error,
     u8"unknown material file '武器.wzl' (--list names the ten files)"},
    {"bytes_not_utf8_in_the_file_name", "Hum\xFF.wzl", "0", ExitCode::usage_error,
     u8"unknown material file 'Hum\\xff.wzl' (--list names the ten files)"},
    {"control_characters_in_the_number", "Weapon.wzl", "12\r\x1b[2K", ExitCode::usage_error,
     u8"'12\\r\\x1b[2K' is not a whole number"},
};
INSTANTIATE_TEST_SUITE_P(Refusals, RefusalTest, ::testing::ValuesIn(REFUSAL_ROWS),
                         test_support::RowName());

TEST(ListTest, NamesEveryFileWithItsImageCountAndShapRange) {
  std::ostringstream out;
  // The images column is max_image_no + 1 and the Shap column is shape_range. For example,
  // Hum4.wzl has 11375 + 1 = 11376 images and Shap 200-209.
  EXPECT_EQ(print_materials(out), ExitCode::success);
  // Fixed columns, names left-aligned and counts right-aligned, in ALL_MATERIALS order: the weapon
  // files, then the clothes files.
  EXPECT_EQ(out.str(),
            "material    images  Shap\n"
            "Weapon.wzl   45600  1-38\n"
            "Weapon2.wzl  25200  100-120\n"
            "Weapon3.wzl  32400  150-176\n"
            "Weapon4.wzl  32400  200-226\n"
            "Weapon5.wzl  10800  250-258\n"
            "Hum.wzl      14400  1-12\n"
            "Hum2.wzl     14400  100-111\n"
            "Hum3.wzl     27600  150-172\n"
            "Hum4.wzl     11376  200-209\n"
            "Hum5.wzl      2400  250-251\n");
}

}  // namespace
}  // namespace cli
