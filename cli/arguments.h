#pragma once
// zek-shape's command line as CLI11 defines and reads it.

#include <iosfwd>
#include <string>
#include <variant>

#include "cli/exit_code.h"

namespace cli {

// What the arguments ask for: a look-up, the reverse one, a batch or the list.
struct Request {
  std::string material;
  std::string number;
  bool reverse = false;
  bool batch = false;
  bool list = false;
};

// The request the arguments make, or the exit status when they need no
// command: help and the version go to `out`; every error of the argument
// parser is a usage error (2), reported on `err`.
std::variant<Request, ExitCode> read_arguments(int argc, const char* const* argv, std::ostream& out,
                                               std::ostream& err);

}  // namespace cli
