#pragma once

namespace ui {
class MainWindow;
}

namespace app {

// Round to nearest, every floating-point exception masked, before any window exists.
void reset_floating_point_environment();

// Loads the main window in its fixed order: events blocked while the window
// and its controls are created, then HandleWindowCreated once, then shown with
// the focus HandleWindowCreated gave; shown from the event loop where the
// window manager is asked for the frame first.
ui::MainWindow* load_main_window();

}  // namespace app
