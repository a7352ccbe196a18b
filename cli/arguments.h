#pragma once
// zek-shape's command line. How a question flows through cli/:
//   argv -> CLI11 (arguments.cpp) -> one command on streams (commands.h)
//   look-up: file name (materials.h) and whole number (whole_number.h) -> calc's
//            range test and Shape formula, or calc::images_for_shape (lookup.h)
//   batch:   CsvReader (csv.h), one record at a time -> the same look-up -> one
//            CSV row out, flushed whenever the input has to be waited for
// Texts come from texts.h, the window's range message from calc/texts.h.

#include <iosfwd>

namespace cli {

// Runs the command the arguments ask for and returns the exit status: help
// and the version go to `out`; every error of the argument parser is a usage
// error (2), reported on `err`.
int run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace cli
