// Whole command lines through cli::run: the exit code of each kind of call
// (0 success, 1 a look-up failed, 2 a usage error) and where its text goes.

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "cli/tests/cli_test_support.h"
#include "test_support/test_support.h"

namespace cli {
namespace {

using test::run_with;
using test::status_of;

// One whole command line: its arguments, its standard input, the expected status, and a piece of
// text each stream must contain.
struct CallRow {
  std::string_view name;
  // Given without the program name. run_with adds zek-shape as argv[0].
  std::vector<std::string_view> arguments;
  // Only the batch rows need it. The other rows leave it empty.
  std::string_view input;
  ExitCode code;
  std::string_view out_has;  // "" when nothing may be written there
  // The same rule as out_has, for standard error: empty means nothing may be written there.
  std::string_view err_has;
};

class CallTest : public ::testing::TestWithParam<CallRow> {};

TEST_P(CallTest, ExitCodeAndWhereTheTextGoes) {
  const CallRow& row = GetParam();
  const test::Outcome outcome = run_with(row.arguments, row.input);
  // status_of turns the ExitCode into the int that run returns.
  EXPECT_EQ(outcome.status, status_of(row.code));
  // An empty expectation demands an empty stream, so a success that also wrote to err fails.
  // Otherwise only a substring is searched, so a row can quote just one line of the list or help.
  if (row.out_has.empty()) {
    EXPECT_EQ(outcome.out, "");
  } else {
    // The whole stream is printed on failure, to show what went there instead.
    EXPECT_NE(outcome.out.find(row.out_has), std::string::npos) << outcome.out;
  }
  if (row.err_has.empty()) {
    EXPECT_EQ(outcome.err, "");
  } else {
    EXPECT_NE(outcome.err.find(row.err_has), std::string::npos) << outcome.err;
  }
}

// The rows are grouped by status. An unknown file is a usage error (exit 2) on the command line,
// but inside a batch it is only a failed row (exit 1), with the rows still written to out. A
// negative image such as -1 is read as a value and fails the range test rather than being taken
// for an option. ZEK_SHAPE_VERSION must be a string literal, since it is joined to the text around
// it.
const CallRow CALL_ROWS[] = {
    // success
    {"look_up", {"Weapon2.wzl", "1200"}, "", ExitCode::success, "101\n", ""},
    {"reverse", {"--reverse", "Hum4.wzl", "209"}, "", ExitCode::success, "10800-11375\n", ""},
    {"reverse_short_flag", {"-r", "Hum4.wzl", "209"}, "", ExitCode::success, "10800-11375\n", ""},
    {"reverse_flag_last",
     {"Hum4.wzl", "209", "--reverse"},
     "",
     ExitCode::success,
     "10800-11375\n",
     ""},
    {"batch",
     {"--batch"},
     "Weapon2.wzl,1200\n",
     ExitCode::success,
     "material,image,shap,error\nWeapon2.wzl,1200,101,\n",
     ""},
    {"list", {"--list"}, "", ExitCode::success, "Hum4.wzl     11376  200-209\n", ""},
    {"help", {"--help"}, "", ExitCode::success, "Exit codes: 0 success; 1 a look-up failed", ""},
    {"help_short", {"-h"}, "", ExitCode::success, "--reverse", ""},
    {"version", {"--version"}, "", ExitCode::success, "zek-shape " ZEK_SHAPE_VERSION "\n", ""},

    // a look-up failed
    {"minus_one_is_a_value",
     {"Weapon.wzl", "-1"},
     "",
     ExitCode::lookup_failed,
     "",
     "zek-shape: \xE8\xAF\xB7\xE8\xBE\x93\xE5\x85\xA5 0-45599"},
    {"minus_1200_is_a_value", {"Hum5.wzl", "-1200"}, "", ExitCode::lookup_failed, "", " 0-2399 "},
    {"past_the_end", {"Hum4.wzl", "11376"}, "", ExitCode::lookup_failed, "", " 0-11375 "},
    {"reverse_no_image",
     {"--reverse", "Hum4.wzl", "210"},
     "",
     ExitCode::lookup_failed,
     "",
     "no image of Hum4.wzl gives Shap 210"},
    {"reverse_negative_shap",
     {"-r", "Hum.wzl", "-5"},
     "",
     ExitCode::lookup_failed,
     "",
     "gives Shap -5"},
    {"batch_with_a_bad_row",
     {"--batch"},
     "Hum5.wzl,2400\nHum5.wzl,0\n",
     ExitCode::lookup_failed,
     "Hum5.wzl,0,250,\n",
     ""},
    {"batch_with_an_unknown_material",
     {"-b"},
     "Hum7.wzl,0\n",
     ExitCode::lookup_failed,
     "Hum7.wzl,0,,",
     ""},

    // usage errors
    {"unknown_material",
     {"Weapon6.wzl", "0"},
     "",
     ExitCode::usage_error,
     "",
     "unknown material file 'Weapon6.wzl'"},
    {"not_a_whole_number",
     {"Weapon.wzl", "1.5"},
     "",
     ExitCode::usage_error,
     "",
     "'1.5' is not a whole number"},
    {"reverse_not_a_whole_number",
     {"--reverse", "Weapon.wzl", "x"},
     "",
     ExitCode::usage_error,
     "",
     "'x' is not a whole number"},
    {"no_arguments",
     {},
     "",
     ExitCode::usage_error,
     "",
     "zek-shape: give a material file and a number, or --batch, or --list"},
    {"material_only",
     {"Weapon.wzl"},
     "",
     ExitCode::usage_error,
     "",
     "give a material file and a number"},
    {"reverse_without_arguments",
     {"--reverse"},
     "",
     ExitCode::usage_error,
     "",
     "give a material file and a number"},
    {"three_positionals", {"Weapon.wzl", "1", "2"}, "", ExitCode::usage_error, "", "2"},
    {"unknown_option", {"--frobnicate"}, "", ExitCode::usage_error, "", "--frobnicate"},
    {"unknown_option_echoed_escaped",
     {"--fr\x1b[31mob\nnicate"},
     "",
     ExitCode::usage_error,
     "",
     "--fr\\x1b[31mob\\nnicate"},
    {"batch_with_a_look_up",
     {"--batch", "Weapon.wzl", "1"},
     "Hum.wzl,0\n",
     ExitCode::usage_error,
     "",
     "--batch"},
    {"reverse_batch", {"--reverse", "--batch"}, "", ExitCode::usage_error, "", "--batch"},
    {"list_with_batch", {"--list", "--batch"}, "", ExitCode::usage_error, "", "--list"},
    {"usage_errors_point_to_help",
     {"--frobnicate"},
     "",
     ExitCode::usage_error,
     "",
     "Run with --help for more information."},
};
// Turns every entry of CALL_ROWS into its own instance of ExitCodeAndWhereTheTextGoes.
INSTANTIATE_TEST_SUITE_P(Calls, CallTest, ::testing::ValuesIn(CALL_ROWS), test_support::RowName());

}  // namespace
}  // namespace cli
