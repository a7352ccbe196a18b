/*
 * Turns the command line into one command on the given streams and returns its status.
 * read_arguments may settle the call by itself with a status, and then no command runs. Otherwise
 * dispatch picks one command from the flags. A failed read or write thrown anywhere on the way
 * ends as one message on err and the io_error status.
 */
#include "cli/run.h"

#include <istream>
#include <ostream>
#include <string_view>
#include <system_error>
#include <variant>

#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/console.h"
#include "cli/stream_failure.h"
#include "cli/texts.h"

namespace cli {
namespace {

ExitCode dispatch(const Request& request, std::istream& in, std::ostream& out, std::ostream& err) {
  // The flags are tested in this order, so the first one set picks the command. With no flag set,
  // the command is a forward look-up.
  if (request.list) return print_materials(out);
  if (request.batch) return run_batch(in, out);
  if (request.reverse) return print_images(request.material, request.number, out, err);
  return print_shape(request.material, request.number, out, err);
}

ExitCode answer(int argc, const char* const* argv, std::istream& in, std::ostream& out,
                std::ostream& err) {
  const std::variant<Request, ExitCode> arguments = read_arguments(argc, argv, out, err);
  // When the arguments already produced a status, it is returned as it is, and the streams are not
  // touched beyond what read_arguments wrote.
  if (const ExitCode* answered = std::get_if<ExitCode>(&arguments)) return *answered;
  return dispatch(std::get<Request>(arguments), in, out, err);
}

ExitCode report(std::ostream& err, std::string_view pattern, const std::system_error& failure) {
  err << TEXTS.error_prefix << fill(pattern, {reason_text(failure.code())}) << '\n';
  return ExitCode::io_error;
}

}  // namespace

int run(int argc, const char* const* argv, std::istream& in, std::ostream& out, std::ostream& err) {
  ExitCode code = ExitCode::io_error;
  try {
    code = answer(argc, argv, in, out, err);
    // Output held in out is pushed and checked before success is reported, so a write that fails
    // only on flushing still ends in the OutputFailure branch.
    flush_checked(out);
  } catch (const InputFailure& failure) {
    // The rows answered before it go out first. Unchecked: the status already says trouble.
    out.flush();
    code = report(err, TEXTS.cannot_read_input, failure);
  } catch (const OutputFailure& failure) {
    code = report(err, TEXTS.cannot_write_output, failure);
  }
  // A message that could not be written still leaves a status that says so.
  err.flush();
  // If err itself failed, the status becomes io_error even when the command succeeded.
  return static_cast<int>(err ? code : ExitCode::io_error);
}

}  // namespace cli
