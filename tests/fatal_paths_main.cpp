// The program with a fault injected where start-up can fail, so the test of
// the real program can check the fatal path's box, line and exit code.
//   zek-shape-calc-fatal-paths window   the main window cannot be created
//   zek-shape-calc-fatal-paths memory   a memory request fails once running

#include <cstddef>
#include <string_view>

#include "app/fatal_error.h"
#include "app/program.h"

namespace {

// Volatile, so the compiler cannot see through the request and drop it.
volatile std::size_t huge_request = std::size_t{1} << 62;
char* volatile exhausted_memory = nullptr;

}  // namespace

int main(int argc, char** argv) {
  const std::string_view fault = argc > 1 ? argv[1] : "";
  app::StartupHooks hooks;
  if (fault == "window") {
    hooks.before_main_window = [] { app::fatal_error("the main window cannot be created"); };
  } else if (fault == "memory") {
    hooks.once_running = [](ui::MainWindow&) { exhausted_memory = new char[huge_request]; };
  }
  return app::run_program(argv[0], hooks);
}
