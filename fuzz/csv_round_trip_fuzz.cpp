// Fuzzes the batch's CSV both ways: every record of two fields that
// append_csv_field writes, CsvReader must read back unchanged, field for field.
// The fields come two ways: the input cut at its NUL bytes (a byte CSV gives no
// meaning), each within the reader's limit, paired into records; and the
// records the reader makes of the input itself, whatever its bytes.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/csv.h"

namespace {

using Record = std::array<std::string, cli::CsvRecord::KEPT_FIELDS>;

// As the batch writes its rows: fields joined by commas, each row ended by LF.
std::string written(const std::vector<Record>& records) {
  std::string text;
  for (const Record& record : records) {
    cli::append_csv_field(text, record[0]);
    text.push_back(',');
    cli::append_csv_field(text, record[1]);
    text.push_back('\n');
  }
  return text;
}

[[noreturn]] void fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "%s: \"", what);
  for (const char c : text) std::fprintf(stderr, "\\x%02X", static_cast<unsigned char>(c));
  std::fprintf(stderr, "\"\n");
  std::abort();
}

void expect_read_back(const std::vector<Record>& records) {
  const std::string text = written(records);
  std::istringstream in(text);
  cli::CsvReader reader(in);
  cli::CsvRecord read;
  for (const Record& record : records) {
    if (!reader.next(read)) fail("a record written is missing", text);
    if (read.field_count != record.size() || read.unclosed_quote || read.field_too_long ||
        read.field(0) != record[0] || read.field(1) != record[1]) {
      fail("a record reads back differently", text);
    }
  }
  if (reader.next(read)) fail("more records read than written", text);
}

std::vector<Record> fields_between_nuls(std::string_view data) {
  std::vector<Record> records;
  std::size_t field = 0;
  for (;;) {
    const std::size_t end = std::min(data.find('\0'), data.size());
    if (field == 0) records.emplace_back();
    records.back()[field] = data.substr(0, std::min(end, cli::CsvRecord::FIELD_LIMIT));
    field = (field + 1) % records.back().size();
    if (end == data.size()) return records;
    data.remove_prefix(end + 1);
  }
}

std::vector<Record> records_read(std::string_view data) {
  std::istringstream in{std::string(data)};
  cli::CsvReader reader(in);
  cli::CsvRecord read;
  std::vector<Record> records;
  while (reader.next(read)) {
    if (read.field(0).size() > cli::CsvRecord::FIELD_LIMIT ||
        read.field(1).size() > cli::CsvRecord::FIELD_LIMIT) {
      fail("a field kept past the limit", data);
    }
    records.push_back({std::string(read.field(0)), std::string(read.field(1))});
  }
  return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  expect_read_back(fields_between_nuls(text));
  expect_read_back(records_read(text));
  return 0;
}
