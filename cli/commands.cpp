/*
 * Runs the commands over streams and formats their answers. A single look-up goes through print,
 * which writes a success to out and a failure to err after the error prefix. The batch reads CSV
 * records one at a time, answers each with the same shape_of_image a single look-up uses, and
 * writes one row per record through a reused line buffer. print_materials tabulates every entry of
 * ALL_MATERIALS.
 */
#include "cli/commands.h"

#include <iomanip>
#include <ostream>
#include <string>
#include <utility>

#include "cli/csv.h"
#include "cli/lookup.h"
#include "cli/materials.h"
#include "cli/stream_failure.h"
#include "cli/texts.h"
#include "cli/words.h"

namespace cli {
namespace {

// The answer's code passes through unchanged, so the exit status is the look-up's.
ExitCode print(const Answer& answer, std::ostream& out, std::ostream& err) {
  if (answer.code == ExitCode::success) {
    out << answer.text << '\n';
  } else {
    err << TEXTS.error_prefix << answer.text << '\n';
  }
  return answer.code;
}

bool is_heading(const CsvRecord& record) {
  return record.field_count == 2 && same_word(record.field(0), TEXTS.input_material_column) &&
         same_word(record.field(1), TEXTS.input_image_column);
}

// Checks run in this order and the first that matches wins: a record with an unclosed quote and
// three fields reports only the quote.
Answer answer_row(const CsvRecord& record) {
  if (record.unclosed_quote) return {ExitCode::lookup_failed, std::string(TEXTS.unclosed_quote)};
  if (record.field_too_long) {
    return {ExitCode::lookup_failed,
            fill(TEXTS.field_too_long, {std::to_string(CsvRecord::FIELD_LIMIT)})};
  }
  if (record.field_count != 2) {
    return {ExitCode::lookup_failed,
            fill(TEXTS.wrong_field_count, {std::to_string(record.field_count)})};
  }
  return shape_of_image(record.field(0), record.field(1));
}

// One output row; `line` is reused so that a long batch allocates nothing per row.
void write_row(std::string& line, const CsvRecord& record, const Answer& answer,
               std::ostream& out) {
  const bool answered = answer.code == ExitCode::success;
  line.clear();
  append_csv_field(line, record.field(0));
  line.push_back(',');
  append_csv_field(line, record.field(1));
  line.push_back(',');
  // A success's text comes from std::to_string and needs no quoting; an error's text may hold any
  // text, so only it goes through append_csv_field. A row "a.pak,5" answered 101 becomes
  // "a.pak,5,101,".
  if (answered) line.append(answer.text);
  line.push_back(',');
  if (!answered) append_csv_field(line, answer.text);
  // LF, not RFC 4180's CRLF: the rows go to shell pipelines; readers take either.
  line.push_back('\n');
  out.write(line.data(), static_cast<std::streamsize>(line.size()));
  check_written(out);
}

}  // namespace

ExitCode print_shape(std::string_view material_name, std::string_view image_text, std::ostream& out,
                     std::ostream& err) {
  return print(shape_of_image(material_name, image_text), out, err);
}

ExitCode print_images(std::string_view material_name, std::string_view shape_text,
                      std::ostream& out, std::ostream& err) {
  return print(images_of_shape(material_name, shape_text), out, err);
}

ExitCode run_batch(std::istream& in, std::ostream& out) {
  CsvReader reader(in);
  CsvRecord record;
  std::string line;
  bool first = true;
  bool any_failed = false;
  // Written before any input is read, so even empty input gives the heading line.
  out << TEXTS.batch_heading << '\n';
  for (;;) {
    // Flushing only when the next read would block lets piped input be written in large blocks
    // while an interactive user sees each answer before typing the next row.
    if (reader.must_wait()) flush_checked(out);
    if (!reader.next(record)) break;
    if (record.blank()) continue;
    // The exchange runs only for non-blank records, so blank lines before the heading do not stop
    // it being recognised; after the first such record no row is taken as a heading.
    if (std::exchange(first, false) && is_heading(record)) continue;
    const Answer answer = answer_row(record);
    // A failed row is recorded but never stops the loop.
    any_failed = any_failed || answer.code != ExitCode::success;
    write_row(line, record, answer, out);
  }
  return any_failed ? ExitCode::lookup_failed : ExitCode::success;
}

ExitCode print_materials(std::ostream& out) {
  constexpr int NAME_WIDTH = 12;
  constexpr int COUNT_WIDTH = 6;
  out << std::left << std::setw(NAME_WIDTH) << TEXTS.material_column << std::right
      << std::setw(COUNT_WIDTH) << TEXTS.images_column << "  " << TEXTS.shape_column << '\n';
  for (const MaterialRef material : ALL_MATERIALS) {
    const ShapeRange shapes = shape_range(material);
    // Widened before adding 1: the count is the highest image number plus one, so 45599 gives
    // 45600.
    const std::int64_t image_count = std::int64_t{entry(material).max_image_no} + 1;
    out << std::left << std::setw(NAME_WIDTH) << entry(material).file_name << std::right
        << std::setw(COUNT_WIDTH) << image_count << "  " << range_text(shapes.first, shapes.last)
        << '\n';
  }
  // Nothing here checks out; as the header says, the caller flushes and checks it.
  return ExitCode::success;
}

}  // namespace cli
