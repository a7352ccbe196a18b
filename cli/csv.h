#pragma once
// CSV as RFC 4180 describes it, read one record at a time so that a batch of
// any length runs in constant memory. Also tolerated: a UTF-8 byte-order mark,
// LF or lone CR line ends, and text after a closing quote (kept as it is).

#include <array>
#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace cli {

struct CsvRecord {
  // Only the first fields are kept, each cut at FIELD_LIMIT bytes, so one
  // malformed record cannot take unbounded memory either.
  static constexpr std::size_t KEPT_FIELDS = 2;
  static constexpr std::size_t FIELD_LIMIT = 1024;

  std::array<std::string, KEPT_FIELDS> kept;
  std::size_t field_count = 0;
  bool any_quote = false;
  bool unclosed_quote = false;  // the input ended inside a quoted field
  bool field_too_long = false;

  // The field's text, or "" for a field the record does not have.
  std::string_view field(std::size_t index) const;
  // An empty or all-blank line.
  bool blank() const;
};

class CsvReader {
 public:
  explicit CsvReader(std::istream& in) : in_(*in.rdbuf()) {}

  // Reads the next record into `record`, reusing its storage; false at the end
  // of the input. Throws InputFailure when the input cannot be read.
  bool next(CsvRecord& record);

  // True when the next read would wait for more input: the moment to flush
  // answers already written, so an interactive user sees them. Throws
  // InputFailure as next() does.
  bool must_wait() const;

 private:
  bool read_record(CsvRecord& record);
  std::string* field_storage(CsvRecord& record) const;
  void skip_byte_order_mark(CsvRecord& record);
  bool read_quoted(CsvRecord& record);
  bool read_unquoted(CsvRecord& record);

  std::streambuf& in_;
  bool at_start_ = true;
};

// Appends `field` to `line`, in quotes with inner quotes doubled only when it
// holds a comma, a quote or a line break (CR or LF), or starts with a UTF-8
// byte-order mark: CsvReader reads back every field unchanged.
void append_csv_field(std::string& line, std::string_view field);

}  // namespace cli
