#include "app/startup.h"

#include <cfenv>

#include "lifecycle/lifecycle.h"
#include "ui/handlers.h"
#include "ui/main_window.h"

namespace app {

void reset_floating_point_environment() { std::fesetenv(FE_DFL_ENV); }

ui::MainWindow* load_main_window() {
  lifecycle::block_events();
  auto* window = new ui::MainWindow;
  lifecycle::unblock_events();
  ui::HandleWindowCreated(*window);
  window->show_centred();
  return window;
}

}  // namespace app
