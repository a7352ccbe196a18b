#pragma once

#include <functional>

namespace ui {
class MainWindow;
}

namespace app {

// Code a caller may run at two points of the start-up. The program itself
// runs nothing there; tests reach the fatal paths through them.
struct StartupHooks {
  // After the window layer is up, just before the main window is loaded.
  std::function<void()> before_main_window;
  // Queued once the main window exists: it runs from the message loop.
  std::function<void(ui::MainWindow&)> once_running;
};

// Brings the program up in its fixed order, runs the message loop and returns
// the exit code. The command line is ignored: Qt sees only the program name.
int run_program(const char* program_name, const StartupHooks& hooks = {});

}  // namespace app
