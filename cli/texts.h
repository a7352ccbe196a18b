/*
 * Gathers the program's texts into one constexpr table, TEXTS, of string views on literals, so
 * every view stays valid for the whole run; callers read a field by name and pass patterns holding
 * "{}" through fill().
 */
#pragma once
// Every text zek-shape writes besides numbers and the window's own range
// message (calc::range_error_text): English, UTF-8. "{}" marks where fill()
// puts a value.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace cli {

struct Texts {
  std::string_view program_name;
  std::string_view description;
  std::string_view material_help;
  std::string_view number_help;
  std::string_view reverse_help;
  std::string_view batch_help;
  std::string_view list_help;
  std::string_view version_help;
  std::string_view help_help;
  std::string_view footer;
  // Starts each message on standard error, as in "zek-shape: '2.5' is not a whole number".
  std::string_view error_prefix;
  std::string_view see_help;
  std::string_view missing_arguments;
  // One value, the file name as typed, e.g. "Hum6.wzl" gives "unknown material file 'Hum6.wzl'
  // (--list names the ten files)".
  std::string_view unknown_material;
  std::string_view not_a_whole_number;
  // Three values in order: file name, the Shap value asked for and the file's Shap range, e.g.
  // Weapon2.wzl, 99 and 100-120.
  std::string_view no_image_for_shape;
  // One value, the count of fields the row held.
  std::string_view wrong_field_count;
  std::string_view unclosed_quote;
  // One value, the byte limit a field may not exceed.
  std::string_view field_too_long;
  // Both take the reason as their one value, e.g. "Broken pipe" or "No space left on device".
  std::string_view cannot_read_input;
  std::string_view cannot_write_output;
  std::string_view material_column;
  std::string_view images_column;
  std::string_view shape_column;
  // The batch's first output line; the tests expect it followed by a single LF.
  std::string_view batch_heading;
  std::string_view input_material_column;
  std::string_view input_image_column;
  // Filled by range_text(): first 10800 and last 11375 give "10800-11375".
  std::string_view range;
};

// C++20 designated initializers must follow the members' declared order, so a new field goes in
// the same place in Texts and here; inline constexpr gives one table to every translation unit.
inline constexpr Texts TEXTS{
    .program_name = "zek-shape",
    .description =
        "Shap values of the game's weapon and clothes material files.\n"
        "  zek-shape FILE IMAGE            the Shap value of an image\n"
        "  zek-shape --reverse FILE SHAP   the images that give a Shap value\n"
        "  zek-shape --batch < rows.csv    material,image rows to "
        "material,image,shap,error\n"
        "  zek-shape --list                the ten material files",
    .material_help = "material file, e.g. Weapon2.wzl (any case)",
    .number_help = "image number, or the Shap value with --reverse (a whole number)",
    .reverse_help = "print the range of images that give the Shap value",
    .batch_help =
        "read material,image CSV rows from standard input, write "
        "material,image,shap,error rows; a first row reading material,image is skipped",
    .list_help = "print the material files, their image counts and Shap values",
    .version_help = "print the version and exit",
    .help_help = "print this help and exit",
    .footer =
        "Exit codes: 0 success; 1 a look-up failed (image out of range, no image\n"
        "for the Shap value, a bad batch row); 2 trouble: a usage error (unknown\n"
        "option or material file, a number that is not a whole number), or standard\n"
        "input could not be read or the output written (a batch stops there).",
    .error_prefix = "zek-shape: ",
    .see_help = "Run with --help for more information.",
    .missing_arguments = "give a material file and a number, or --batch, or --list",
    .unknown_material = "unknown material file '{}' (--list names the ten files)",
    .not_a_whole_number = "'{}' is not a whole number",
    .no_image_for_shape = "no image of {} gives Shap {} (its Shap values are {})",
    .wrong_field_count = "expected 2 fields (material and image) but found {}",
    .unclosed_quote = "quoted field not closed before the end of the input",
    .field_too_long = "field longer than {} bytes",
    .cannot_read_input = "cannot read standard input: {}",
    .cannot_write_output = "cannot write standard output: {}",
    .material_column = "material",
    .images_column = "images",
    .shape_column = "Shap",
    .batch_heading = "material,image,shap,error",
    .input_material_column = "material",
    .input_image_column = "image",
    .range = "{}-{}",
};

// pattern with each "{}" replaced by the next value; extra values are ignored.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// "10800-11375"
std::string range_text(std::int64_t first, std::int64_t last);

}  // namespace cli
