#pragma once
// zek-shape from its arguments to its exit status. How a question flows through cli/:
//   argv -> CLI11 (arguments.h) -> one command on streams (commands.h)
//   look-up: file name (materials.h) and whole number (whole_number.h) -> calc's
//            range test and Shape formula, or calc::images_for_shape (lookup.h)
//   batch:   CsvReader (csv.h), one record at a time -> the same look-up -> one
//            CSV row out, flushed whenever the input has to be waited for
//   then:    the output flushed and checked; a stream that failed (stream_failure.h)
//            is reported in one line
// Texts come from texts.h, the window's range message from calc/texts.h.

#include <iosfwd>

namespace cli {

// Runs the command the arguments ask for and returns the exit status (exit_code.h).
// Help and the version go to `out`, errors to `err`. Input that cannot be read or
// output that cannot be written, `err` among it, makes the status 2.
int run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace cli
