#pragma once
// A standard stream that failed: the command stops there, and the program
// says why in one line and exits with ExitCode::io_error.

#include <iosfwd>
#include <system_error>

namespace cli {

// The input could not be read; code() is the C library's reason.
struct InputFailure : std::system_error {
  using std::system_error::system_error;
};

// The output could not be written; code() is the C library's reason.
struct OutputFailure : std::system_error {
  using std::system_error::system_error;
};

// Throws OutputFailure once a write to `out` has failed. Call it right after
// the write: the reason is read from errno, which the next system call may change.
void check_written(const std::ostream& out);

// Hands what `out` holds to the system, then checks it as check_written does.
void flush_checked(std::ostream& out);

}  // namespace cli
