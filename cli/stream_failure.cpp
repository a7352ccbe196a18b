#include "cli/stream_failure.h"

#include <cerrno>
#include <ios>
#include <ostream>

#include "cli/console.h"

namespace cli {
namespace {

// The standard library's streams keep no reason for a failed write; the
// system call that failed left it in errno.
std::error_code last_system_error() {
  const int error = errno;
  return error != 0 ? stream_error(std::error_code(error, std::generic_category()))
                    : std::make_error_code(std::io_errc::stream);
}

}  // namespace

void check_written(const std::ostream& out) {
  if (!out) throw OutputFailure(last_system_error());
}

void flush_checked(std::ostream& out) {
  // A stream already failed keeps the errno of its failure.
  if (out) {
    errno = 0;
    out.flush();
  }
  check_written(out);
}

}  // namespace cli
