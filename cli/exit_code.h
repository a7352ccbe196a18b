#pragma once
// What zek-shape's exit status tells, as grep and diff do: 2 is trouble,
// whether in the arguments or in reading and writing.

namespace cli {

enum class ExitCode : int {
  success = 0,
  lookup_failed = 1,  // out of range, no image for the Shap value, a bad batch row
  usage_error = 2,    // bad arguments: unknown option or material file, not a whole number
  io_error = 2,       // standard input unreadable, standard output or error unwritable
};

}  // namespace cli
