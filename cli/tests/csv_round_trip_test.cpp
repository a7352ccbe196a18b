// The batch's CSV both ways: every field append_csv_field writes, CsvReader
// reads back unchanged, in either column and at the very start of the input,
// where the reader looks for a byte-order mark.

#include <array>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "cli/csv.h"
#include "test_support/test_support.h"

namespace cli {
namespace {

using test_support::utf8;

struct FieldRow {
  std::string_view name;
  std::string field;
};

class CsvRoundTripTest : public ::testing::TestWithParam<FieldRow> {};

TEST_P(CsvRoundTripTest, ReaderReadsBackWhatTheWriterWrote) {
  const std::string_view field = GetParam().field;
  using Record = std::array<std::string_view, 2>;
  const std::array<Record, 3> records = {{{field, "x"}, {"x", field}, {field, field}}};
  std::string text;
  for (const Record& record : records) {
    append_csv_field(text, record[0]);
    text.push_back(',');
    append_csv_field(text, record[1]);
    text.push_back('\n');
  }

  std::istringstream in(text);
  CsvReader reader(in);
  CsvRecord read;
  for (const Record& record : records) {
    ASSERT_TRUE(reader.next(read)) << "written: " << text;
    EXPECT_EQ(read.field_count, 2u) << "written: " << text;
    EXPECT_EQ(read.field(0), record[0]) << "written: " << text;
    EXPECT_EQ(read.field(1), record[1]) << "written: " << text;
    EXPECT_FALSE(read.unclosed_quote) << "written: " << text;
  }
  EXPECT_FALSE(reader.next(read)) << "written: " << text;
}

const FieldRow AWKWARD_FIELDS[] = {
    {"carriage_return", "Hum\r.wzl"},
    {"carriage_return_alone", "\r"},
    {"carriage_return_at_the_end", "Hum.wzl\r"},
    {"line_feed", "Hum\n.wzl"},
    {"crlf", "12\r\n00"},
    {"quotes", "say \"Hum\""},
    {"lone_quote", "\""},
    {"quote_then_text", "\"Hum\".wzl"},
    {"comma", "1,200"},
    {"leading_and_trailing_spaces", "  Hum.wzl \t"},
    {"empty", ""},
    {"chinese", utf8(u8"请输入 0-2399 之间的数值！")},
    {"byte_order_mark_at_the_start", "\xEF\xBB\xBFHum.wzl"},
    {"byte_order_mark_alone", "\xEF\xBB\xBF"},
    {"start_of_a_byte_order_mark", "\xEF\xBB"},
    // the longest field the reader keeps whole, even if its last character is cut short
    {"as_long_as_the_limit", std::string(CsvRecord::FIELD_LIMIT, 'a')},
    {"as_long_as_the_limit_ending_in_part_of_a_character",
     std::string(CsvRecord::FIELD_LIMIT - 2, 'a') + "\xE4\xB8"},
    {"all_at_once", "\xEF\xBB\xBF \"a\",\r\n" + utf8(u8"中") + "\r "},
};
INSTANTIATE_TEST_SUITE_P(Fields, CsvRoundTripTest, ::testing::ValuesIn(AWKWARD_FIELDS),
                         test_support::RowName());

}  // namespace
}  // namespace cli
