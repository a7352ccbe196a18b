// The program with a fault injected where start-up can fail, so the test of
// the real program can check the fatal path's box, line and exit code.
//   zek-shape-calc-fatal-paths window   the main window cannot be created
//   zek-shape-calc-fatal-paths memory   a memory request fails once running
//   zek-shape-calc-fatal-paths threads  several threads report at once

#include <cstddef>
#include <latch>
#include <string>
#include <string_view>
#include <thread>

#include "app/fatal_error.h"
#include "app/program.h"

namespace {

// Volatile, so the compiler cannot see through the request and drop it.
volatile std::size_t huge_request = std::size_t{1} << 62;
char* volatile exhausted_memory = nullptr;

constexpr int REPORTING_THREADS = 4;

// Started together, off the GUI thread, as Qt's Wayland event thread would report.
void report_from_threads_at_once() {
  static std::latch start(REPORTING_THREADS);
  for (int index = 0; index < REPORTING_THREADS; ++index) {
    std::thread([index] {
      start.arrive_and_wait();
      app::fatal_error("reported by thread " + std::to_string(index));
    }).detach();
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view fault = argc > 1 ? argv[1] : "";
  app::StartupHooks hooks;
  if (fault == "window") {
    hooks.before_main_window = [] { app::fatal_error("the main window cannot be created"); };
  } else if (fault == "memory") {
    hooks.once_running = [](ui::MainWindow&) { exhausted_memory = new char[huge_request]; };
  } else if (fault == "threads") {
    hooks.once_running = [](ui::MainWindow&) { report_from_threads_at_once(); };
  }
  return app::run_program(argv[0], hooks);
}
