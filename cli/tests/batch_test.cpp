// zek-shape --batch: material,image CSV rows in, material,image,shap,error rows
// out, one for each row in order; a bad row's error goes in its last column.

#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cli/commands.h"
#include "cli/csv.h"
#include "test_support/test_support.h"

namespace cli {
namespace {

using test_support::utf8;

// Every batch output starts with this heading, even for empty input, so each expected output below
// is only the part that follows it.
constexpr std::string_view HEADING = "material,image,shap,error\n";

struct BatchRow {
  std::string name;
  std::string input;
  std::string output;  // after the heading
  // The status run_batch returns is lookup_failed once any row fails, and the rows after it are
  // still answered.
  ExitCode code;
};

class BatchTest : public ::testing::TestWithParam<BatchRow> {};

// Each row gets fresh string streams, so an input that is never read to its end cannot affect
// another row.
TEST_P(BatchTest, WritesOneRowPerInputRow) {
  const BatchRow& row = GetParam();
  std::istringstream in(row.input);
  std::ostringstream out;
  EXPECT_EQ(run_batch(in, out), row.code);
  EXPECT_EQ(out.str(), std::string(HEADING) + row.output);
}

// The error column for an unknown file; such a name needs no CSV quotes.
std::string unknown_material_error(std::string_view name) {
  // Built from the same words the error column carries for an unknown file, so the rows below can
  // name the file they expect.
  return "unknown material file '" + std::string(name) + "' (--list names the ten files)";
}

// Ten bytes past FIELD_LIMIT (1024), so the reader must cut it. The expected output keeps only the
// first FIELD_LIMIT bytes.
const std::string LONG_NAME(CsvRecord::FIELD_LIMIT + 10, 'a');
// A three-byte character across the limit: the part before the limit is dropped.
const std::string NAME_CUT_INSIDE_A_CHARACTER =
    std::string(CsvRecord::FIELD_LIMIT - 1, 'a') + utf8(u8"中");

// Each row gives a name, the whole input, and the output after the heading. fields_echoed_as_given
// shows that the first two columns are copied as read, blanks and case kept, while the look-up
// trims them and ignores case. The error column quotes itself in CSV only where needed (comma or
// quote inside). It also shows echoed user text escaped, as \n and \x1b, while the echoed fields
// keep the raw bytes in quotes. A row after a bad one is still answered.
const BatchRow BATCH_ROWS[] = {
    // plain rows and line ends
    {"one_row", "Weapon2.wzl,1200\n", "Weapon2.wzl,1200,101,\n", ExitCode::success},
    {"no_line_end_after_the_last_row", "Weapon2.wzl,1200\nHum4.wzl,11375",
     "Weapon2.wzl,1200,101,\nHum4.wzl,11375,209,\n", ExitCode::success},
    {"crlf_line_ends", "Weapon2.wzl,1200\r\nHum4.wzl,11375\r\n",
     "Weapon2.wzl,1200,101,\nHum4.wzl,11375,209,\n", ExitCode::success},
    {"lone_cr_line_ends", "Weapon2.wzl,1200\rHum4.wzl,11375\r",
     "Weapon2.wzl,1200,101,\nHum4.wzl,11375,209,\n", ExitCode::success},
    {"fields_echoed_as_given", "  weapon2.WZL , +01200 \n", "  weapon2.WZL , +01200 ,101,\n",
     ExitCode::success},
    {"empty_input", "", "", ExitCode::success},

    // byte-order mark and heading
    {"byte_order_mark", "\xEF\xBB\xBFWeapon2.wzl,1200\n", "Weapon2.wzl,1200,101,\n",
     ExitCode::success},
    {"byte_order_mark_heading_and_crlf", "\xEF\xBB\xBFmaterial,image\r\nHum.wzl,0\r\n",
     "Hum.wzl,0,1,\n", ExitCode::success},
    {"heading_in_any_case_with_blanks", "Material , IMAGE\nHum.wzl,0\n", "Hum.wzl,0,1,\n",
     ExitCode::success},
    {"quoted_heading", "\"material\",\"image\"\nHum.wzl,0\n", "Hum.wzl,0,1,\n", ExitCode::success},
    {"heading_only", "material,image\r\n", "", ExitCode::success},
    {"heading_after_a_blank_line", "\nmaterial,image\nHum.wzl,0\n", "Hum.wzl,0,1,\n",
     ExitCode::success},
    {"heading_words_on_a_later_row_are_a_bad_row", "Hum.wzl,0\nmaterial,image\n",
     "Hum.wzl,0,1,\nmaterial,image,," + unknown_material_error("material") + "\n",
     ExitCode::lookup_failed},
    {"start_of_a_character_like_the_mark_is_text", "\xEF\xBC\xB7,1\nHum.wzl,0\n",
     "\xEF\xBC\xB7,1,," + unknown_material_error("\xEF\xBC\xB7") + "\nHum.wzl,0,1,\n",
     ExitCode::lookup_failed},

    // blank lines give no row
    {"blank_lines", "\nWeapon2.wzl,1200\n\n \t \r\n\r\nHum.wzl,0\n\n",
     "Weapon2.wzl,1200,101,\nHum.wzl,0,1,\n", ExitCode::success},
    {"empty_quoted_field_is_not_blank", "\"\"\n",
     ",,,expected 2 fields (material and image) but found 1\n", ExitCode::lookup_failed},

    // quoted fields in, quotes only where needed out
    {"quoted_fields", "\"Weapon2.wzl\",\"1200\"\n", "Weapon2.wzl,1200,101,\n", ExitCode::success},
    {"doubled_quote", "\"We\"\"apon.wzl\",1\n",
     "\"We\"\"apon.wzl\",1,,\"unknown material file 'We\"\"apon.wzl' (--list names the ten "
     "files)\"\n",
     ExitCode::lookup_failed},
    {"comma_inside_quotes", "\"Hum.wzl\",\"1,200\"\n",
     "Hum.wzl,\"1,200\",,\"'1,200' is not a whole number\"\n", ExitCode::lookup_failed},
    {"line_break_inside_quotes_stays_in_the_row", "Hum.wzl,\"12\r\n00\"\nHum.wzl,1200\n",
     "Hum.wzl,\"12\r\n00\",,'12\\r\\n00' is not a whole number\nHum.wzl,1200,2,\n",
     ExitCode::lookup_failed},
    {"text_after_the_closing_quote_is_kept", "\"Hum\".wzl,0\n", "Hum.wzl,0,1,\n",
     ExitCode::success},
    {"quote_inside_an_unquoted_field_is_text", "Hum.wzl,1\"2\n",
     "Hum.wzl,\"1\"\"2\",,\"'1\"\"2' is not a whole number\"\n", ExitCode::lookup_failed},
    {"unclosed_quote_takes_the_rest", "Hum.wzl,\"12\nHum.wzl,0\n",
     "Hum.wzl,\"12\nHum.wzl,0\n\",,quoted field not closed before the end of the input\n",
     ExitCode::lookup_failed},

    // bad rows get their error and the batch goes on
    {"out_of_range_then_good", "Hum5.wzl,2400\nHum5.wzl,2399\n",
     "Hum5.wzl,2400,," + utf8(u8"请输入 0-2399 之间的数值！") + "\nHum5.wzl,2399,251,\n",
     ExitCode::lookup_failed},
    {"minus_one", "Weapon.wzl,-1\n",
     "Weapon.wzl,-1,," + utf8(u8"请输入 0-45599 之间的数值！") + "\n", ExitCode::lookup_failed},
    {"error_column_escapes_what_the_field_echoes", "\"Weap\non\x1b[31m.wzl\",0\n",
     "\"Weap\non\x1b[31m.wzl\",0,,unknown material file 'Weap\\non\\x1b[31m.wzl' (--list "
     "names the ten files)\n",
     ExitCode::lookup_failed},
    {"unknown_material_then_good", "Weapon9.wzl,0\nWeapon5.wzl,10799\n",
     "Weapon9.wzl,0,," + unknown_material_error("Weapon9.wzl") + "\nWeapon5.wzl,10799,258,\n",
     ExitCode::lookup_failed},
    {"one_field", "Hum.wzl\n", "Hum.wzl,,,expected 2 fields (material and image) but found 1\n",
     ExitCode::lookup_failed},
    {"three_fields", "Hum.wzl,1,2\n",
     "Hum.wzl,1,,expected 2 fields (material and image) but found 3\n", ExitCode::lookup_failed},
    {"trailing_comma", "Hum.wzl,1,\n",
     "Hum.wzl,1,,expected 2 fields (material and image) but found 3\n", ExitCode::lookup_failed},
    {"many_fields_counted_not_kept", "Hum.wzl,1" + std::string(5000, ',') + "\n",
     "Hum.wzl,1,,expected 2 fields (material and image) but found 5002\n", ExitCode::lookup_failed},
    {"field_past_the_limit_is_cut", LONG_NAME + ",1\n",
     LONG_NAME.substr(0, CsvRecord::FIELD_LIMIT) + ",1,,field longer than 1024 bytes\n",
     ExitCode::lookup_failed},
    {"field_cut_inside_a_character", NAME_CUT_INSIDE_A_CHARACTER + ",1\nHum.wzl,0\n",
     std::string(CsvRecord::FIELD_LIMIT - 1, 'a') +
         ",1,,field longer than 1024 bytes\nHum.wzl,0,1,\n",
     ExitCode::lookup_failed},
};
INSTANTIATE_TEST_SUITE_P(Inputs, BatchTest, ::testing::ValuesIn(BATCH_ROWS),
                         test_support::RowName());

// Input that arrives a line at a time, as typed at a terminal. Each time the
// batch asks for more, it records what the output has received so far.
class LineAtATime : public std::streambuf {
 public:
  // Keeps a reference to out, which must outlive this buffer. The lines are moved in and handed
  // out in place.
  LineAtATime(std::vector<std::string> lines, const std::ostringstream& out)
      : lines_(std::move(lines)), out_(out) {}
  // Gets one entry per underflow call that had a line to give. The last call, which reports the
  // end of input, records nothing.
  std::vector<std::string> output_seen_when_waiting;

 protected:
  int_type underflow() override {
    if (next_ == lines_.size()) return traits_type::eof();
    // The snapshot is taken before the line is given: it is what the reader had delivered while it
    // waited for this line.
    output_seen_when_waiting.push_back(out_.str());
    std::string& line = lines_[next_++];
    // The get area points into lines_, whose strings are not changed again. Each line must be
    // non-empty, since its first character is returned.
    setg(line.data(), line.data(), line.data() + line.size());
    return traits_type::to_int_type(line.front());
  }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  const std::ostringstream& out_;
};

// Holds everything written until it is flushed, as a pipe's buffer does.
class HeldOutput : public std::streambuf {
 public:
  // delivered receives text only on sync, like the reading end of a pipe.
  explicit HeldOutput(std::ostringstream& delivered) : delivered_(delivered) {}

 protected:
  // No put area is ever set, so every character comes here one at a time and is held until sync.
  int_type overflow(int_type c) override {
    held_.push_back(traits_type::to_char_type(c));
    return c;
  }
  // Called when the stream is flushed. It moves everything held into delivered, empties the hold,
  // and reports success.
  int sync() override {
    delivered_ << held_;
    held_.clear();
    return 0;
  }

 private:
  std::string held_;
  std::ostringstream& delivered_;
};

// Only a flush makes output visible in delivered, so each snapshot shows what run_batch had
// flushed before it asked for more input.
TEST(BatchFlushTest, AnswersReachTheOutputBeforeWaitingForMoreInput) {
  std::ostringstream delivered;
  LineAtATime typed({"Weapon2.wzl,1200\n", "Hum4.wzl,11375\n"}, delivered);
  HeldOutput held(delivered);
  std::istream in(&typed);
  std::ostream out(&held);

  EXPECT_EQ(run_batch(in, out), ExitCode::success);
  // Two lines mean two waits: one before the first line and one before the second. The
  // end-of-input call takes no snapshot.
  ASSERT_EQ(typed.output_seen_when_waiting.size(), 2u);
  // Before any row is read, the heading alone has already been flushed.
  EXPECT_EQ(typed.output_seen_when_waiting[0], HEADING);
  EXPECT_EQ(typed.output_seen_when_waiting[1], std::string(HEADING) + "Weapon2.wzl,1200,101,\n");
  // By the time run_batch returns, the second answer has been delivered too, with nothing left
  // held.
  EXPECT_EQ(delivered.str(), std::string(HEADING) + "Weapon2.wzl,1200,101,\nHum4.wzl,11375,209,\n");
}

}  // namespace
}  // namespace cli
