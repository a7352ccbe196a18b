#pragma once
// The backends display_system() chooses from; the X11 one is built only where
// Qt may run on X11.

#include <memory>

#include "ui/display/display_system.h"

namespace ui {

std::unique_ptr<DisplaySystem> make_x11_display();
std::unique_ptr<DisplaySystem> make_wayland_display();
// Windows, macOS, and Qt's offscreen platform.
std::unique_ptr<DisplaySystem> make_other_display();

}  // namespace ui
