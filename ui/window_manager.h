#pragma once
// What the program asks of the window manager before a window is first shown.
// Under X11 it talks to the window manager directly (window_manager_x11.cpp);
// elsewhere the platform frames and places windows itself and these do nothing.

#include <QMargins>
#include <optional>

class QWidget;

namespace ui {

// The frame the window manager will put around this not-yet-shown top-level
// window, or nothing when the platform or the window manager cannot say.
std::optional<QMargins> expected_frame_margins(QWidget& window);

// A dialog's frame offers only the close button. Qt already asks for that
// through the window flags; this is for window managers that add the rest.
void offer_close_only(QWidget& dialog);

}  // namespace ui
