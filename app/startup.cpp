/*
 * Resets the floating-point environment, warning if that fails, and builds, announces and shows
 * the main window.
 */
#include "app/startup.h"

#include <cfenv>

#include "app/fatal_error.h"
#include "calc/texts.h"
#include "lifecycle/lifecycle.h"
#include "ui/window/handlers.h"
#include "ui/window/main_window.h"

namespace app {

void reset_floating_point_environment() {
  if (std::fesetenv(FE_DFL_ENV) != 0) warn(calc::FLOATING_POINT_WARNING);
}

ui::MainWindow* load_main_window() {
  // Handlers fired while the constructor builds its widgets do nothing until the window exists
  // whole.
  lifecycle::block_events();
  auto* window = new ui::MainWindow;
  lifecycle::unblock_events();
  ui::HandleWindowCreated(*window);
  window->show_centred();
  return window;
}

}  // namespace app
