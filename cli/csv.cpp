#include "cli/csv.h"

#include <algorithm>
#include <ios>

#include "cli/console.h"
#include "cli/stream_failure.h"
#include "cli/words.h"

namespace cli {
namespace {

using Traits = std::char_traits<char>;

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Appends one byte within the field limit; the record remembers a cut.
void append(std::string* field, CsvRecord& record, Traits::int_type c) {
  if (field == nullptr) return;
  if (field->size() >= CsvRecord::FIELD_LIMIT) {
    record.field_too_long = true;
    return;
  }
  field->push_back(Traits::to_char_type(c));
}

// A field cut at the limit may end inside a UTF-8 character; drop the part.
void drop_partial_character(std::string& field) {
  std::size_t lead = field.size();
  while (lead > 0 && (static_cast<unsigned char>(field[lead - 1]) & 0xC0u) == 0x80u) --lead;
  if (lead == 0) return;
  const auto byte = static_cast<unsigned char>(field[lead - 1]);
  const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
  if (field.size() - (lead - 1) < length) field.resize(lead - 1);
}

}  // namespace

std::string_view CsvRecord::field(std::size_t index) const {
  return index < std::min(field_count, KEPT_FIELDS) ? std::string_view(kept[index])
                                                    : std::string_view();
}

bool CsvRecord::blank() const {
  return field_count == 1 && !any_quote && !field_too_long && trim_blanks(kept[0]).empty();
}

// A stream buffer reports a failed read by throwing; libstdc++'s file buffers
// throw std::ios_base::failure with the errno of the read.
bool CsvReader::must_wait() const {
  try {
    return in_.in_avail() <= 0;
  } catch (const std::ios_base::failure& failure) {
    throw InputFailure(stream_error(failure.code()));
  }
}

bool CsvReader::next(CsvRecord& record) {
  try {
    return read_record(record);
  } catch (const std::ios_base::failure& failure) {
    throw InputFailure(stream_error(failure.code()));
  }
}

std::string* CsvReader::field_storage(CsvRecord& record) const {
  return record.field_count <= CsvRecord::KEPT_FIELDS ? &record.kept[record.field_count - 1]
                                                      : nullptr;
}

// Bytes that start like the mark but are not it are the first field's text.
void CsvReader::skip_byte_order_mark(CsvRecord& record) {
  std::size_t matched = 0;
  while (matched < BYTE_ORDER_MARK.size() &&
         in_.sgetc() == Traits::to_int_type(BYTE_ORDER_MARK[matched])) {
    in_.sbumpc();
    ++matched;
  }
  if (matched == BYTE_ORDER_MARK.size()) return;
  for (std::size_t i = 0; i < matched; ++i) {
    append(field_storage(record), record, Traits::to_int_type(BYTE_ORDER_MARK[i]));
  }
}

bool CsvReader::read_record(CsvRecord& record) {
  for (std::string& field : record.kept) field.clear();
  record.field_count = 1;
  record.any_quote = record.unclosed_quote = record.field_too_long = false;

  // A first field that starts with part of a byte-order mark cannot be quoted.
  bool may_be_quoted = true;
  if (at_start_) {
    at_start_ = false;
    skip_byte_order_mark(record);
    may_be_quoted = record.kept[0].empty();
  }
  if (may_be_quoted && Traits::eq_int_type(in_.sgetc(), Traits::eof())) return false;

  // Each round reads one field; both readers say whether another follows.
  for (;; may_be_quoted = true) {
    const bool quoted = may_be_quoted && in_.sgetc() == Traits::to_int_type('"');
    if (!(quoted ? read_quoted(record) : read_unquoted(record))) break;
    ++record.field_count;
  }
  // Only a record that was cut: a field that just fits is kept as it came, whole or not.
  for (std::string& field : record.kept) {
    if (record.field_too_long && field.size() >= CsvRecord::FIELD_LIMIT) {
      drop_partial_character(field);
    }
  }
  return true;
}

bool CsvReader::read_quoted(CsvRecord& record) {
  std::string* field = field_storage(record);
  record.any_quote = true;
  in_.sbumpc();
  for (;;) {
    const Traits::int_type c = in_.sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) {
      record.unclosed_quote = true;
      return false;
    }
    if (c == Traits::to_int_type('"')) {
      if (in_.sgetc() != Traits::to_int_type('"')) break;
      in_.sbumpc();  // "" stands for one quote
    }
    append(field, record, c);
  }
  return read_unquoted(record);
}

bool CsvReader::read_unquoted(CsvRecord& record) {
  std::string* field = field_storage(record);
  for (;;) {
    const Traits::int_type c = in_.sbumpc();
    if (Traits::eq_int_type(c, Traits::eof()) || c == Traits::to_int_type('\n')) return false;
    if (c == Traits::to_int_type(',')) return true;
    if (c == Traits::to_int_type('\r')) {
      if (in_.sgetc() == Traits::to_int_type('\n')) in_.sbumpc();
      return false;
    }
    if (c == Traits::to_int_type('"')) record.any_quote = true;
    append(field, record, c);
  }
}

void append_csv_field(std::string& line, std::string_view field) {
  // A mark at the start of the input is taken for the file's own; in quotes it is text.
  if (field.find_first_of(",\"\r\n") == std::string_view::npos &&
      !field.starts_with(BYTE_ORDER_MARK)) {
    line.append(field);
    return;
  }
  line.push_back('"');
  for (const char c : field) {
    if (c == '"') line.push_back('"');
    line.push_back(c);
  }
  line.push_back('"');
}

}  // namespace cli
