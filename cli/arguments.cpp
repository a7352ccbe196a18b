/*
 * Builds the CLI11 parser for zek-shape and turns argv into either a Request or an exit status.
 * define_options binds every option to a field of the caller's Request, so parsing fills it in
 * place, and makes each mode flag exclude the look-up arguments. read_arguments then demands the
 * positionals when no mode flag is set, and sends every CLI::Error, including the help and version
 * requests that CLI11 raises as errors, through app.exit.
 */
#include "cli/arguments.h"

#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/escape.h"
#include "cli/texts.h"

namespace cli {
namespace {

// One name shared by add_option and the count after parsing, so the two cannot drift apart.
constexpr const char* NUMBER_OPTION = "number";

void define_options(CLI::App& app, Request& request) {
  app.set_help_flag("-h,--help", std::string(TEXTS.help_help));
  app.set_version_flag("--version", std::string(TEXTS.program_name) + " " + ZEK_SHAPE_VERSION,
                       std::string(TEXTS.version_help));
  app.footer(std::string(TEXTS.footer));
  app.failure_message([](const CLI::App*, const CLI::Error& error) {
    // The parser's messages quote the arguments, which may hold any bytes.
    return std::string(TEXTS.error_prefix) + escaped_for_display(error.what()) + "\n" +
           std::string(TEXTS.see_help) + "\n";
  });

  // Positionals as text: the commands read them, so their messages match the batch's.
  CLI::Option* material =
      app.add_option("material", request.material, std::string(TEXTS.material_help))
          ->type_name("FILE");
  CLI::Option* number =
      app.add_option(NUMBER_OPTION, request.number, std::string(TEXTS.number_help))
          ->type_name("NUMBER");
  CLI::Option* reverse =
      app.add_flag("-r,--reverse", request.reverse, std::string(TEXTS.reverse_help));
  CLI::Option* batch = app.add_flag("-b,--batch", request.batch, std::string(TEXTS.batch_help))
                           ->excludes(material)
                           ->excludes(number)
                           ->excludes(reverse);
  app.add_flag("-l,--list", request.list, std::string(TEXTS.list_help))
      ->excludes(material)
      ->excludes(number)
      ->excludes(reverse)
      ->excludes(batch);
}

}  // namespace

std::variant<Request, ExitCode> read_arguments(int argc, const char* const* argv, std::ostream& out,
                                               std::ostream& err) {
  CLI::App app{std::string(TEXTS.description), std::string(TEXTS.program_name)};
  Request request;
  try {
    define_options(app, request);
    app.parse(argc, argv);
    // The look-ups need both positionals; CLI11 cannot require them only without a mode flag.
    if (!request.list && !request.batch && app.count(NUMBER_OPTION) == 0) {
      // Positionals fill in order, so a given number implies a given material: "zek-shape a.pak"
      // sets only material, counts 0 here and fails. Thrown inside the try, it gets the same
      // failure_message and exit mapping as the parser's own errors.
      throw CLI::RequiredError(std::string(TEXTS.missing_arguments), CLI::ExitCodes::RequiredError);
    }
  } catch (const CLI::Error& error) {
    const int status = app.exit(error, out, err);
    // app.exit gives 0 for help and version; every other status, whatever CLI11 code it is,
    // becomes usage_error.
    return status == static_cast<int>(ExitCode::success) ? ExitCode::success
                                                         : ExitCode::usage_error;
  }
  return request;
}

}  // namespace cli
