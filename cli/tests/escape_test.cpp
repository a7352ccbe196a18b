// Text the user gave, echoed in a message: control characters, bytes that are
// not UTF-8 and the backslash come out as escapes; printable text in any
// script as it is.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "cli/escape.h"
#include "test_support/test_support.h"

namespace cli {
namespace {

struct EscapeRow {
  std::string_view name;
  std::string_view text;
  std::string_view shown;
};

class EscapeTest : public ::testing::TestWithParam<EscapeRow> {};

TEST_P(EscapeTest, ShowsTheTextSafely) {
  EXPECT_EQ(escaped_for_display(GetParam().text), GetParam().shown);
}

using namespace std::string_view_literals;

constexpr EscapeRow ESCAPE_ROWS[] = {
    {"plain", "Weapon2.wzl", "Weapon2.wzl"},
    {"empty", "", ""},
    {"space_and_tilde_stay", " ~", " ~"},
    // C0 controls and DEL
    {"line_feed", "Hum\n.wzl", "Hum\\n.wzl"},
    {"carriage_return", "Hum\r.wzl", "Hum\\r.wzl"},
    {"tab", "\tHum", "\\tHum"},
    {"terminal_escape_sequence", "\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
    {"nul", "a\0b"sv, "a\\x00b"},
    {"last_c0_control", "\x1f", "\\x1f"},
    {"delete", "\x7f", "\\x7f"},
    // a typed backslash and n is not a line feed
    {"backslash", "a\\nb", "a\\\\nb"},
    // UTF-8: printable text stays, C1 controls do not
    {"chinese", "\xE6\xAD\xA6\xE5\x99\xA8.wzl", "\xE6\xAD\xA6\xE5\x99\xA8.wzl"},
    {"full_width_digits", "\xEF\xBC\x91\xEF\xBC\x92", "\xEF\xBC\x91\xEF\xBC\x92"},
    {"four_bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
    {"highest_code_point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
    {"c1_control_sequence_introducer",
     "\xC2\x9B"
     "2J",
     "\\xc2\\x9b2J"},
    {"first_c1_control", "\xC2\x80", "\\xc2\\x80"},
    {"no_break_space_after_the_c1_controls", "\xC2\xA0", "\xC2\xA0"},
    // not UTF-8: every byte escaped
    {"lone_continuation_byte", "a\x80", "a\\x80"},
    {"cut_character_then_text",
     "\xE6\xAD"
     "a",
     "\\xe6\\xada"},
    {"cut_character_at_the_end", "a\xE6\xAD", "a\\xe6\\xad"},
    {"overlong_slash", "\xC0\xAF", "\\xc0\\xaf"},
    {"overlong_three_bytes", "\xE0\x80\xAF", "\\xe0\\x80\\xaf"},
    {"surrogate", "\xED\xA0\x80", "\\xed\\xa0\\x80"},
    {"past_the_last_code_point", "\xF4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    {"byte_ff", "\xFF", "\\xff"},
    {"gbk_bytes", "\xCE\xE4\xC6\xF7", "\\xce\\xe4\\xc6\\xf7"},
};
INSTANTIATE_TEST_SUITE_P(Texts, EscapeTest, ::testing::ValuesIn(ESCAPE_ROWS),
                         test_support::RowName());

}  // namespace
}  // namespace cli
