#pragma once
// What the program asks of the window manager before a window is first shown.
// Under X11 it talks to the window manager directly (window_manager_x11.cpp);
// elsewhere the platform frames and places windows itself and these do nothing.

#include <QMargins>
#include <functional>
#include <optional>

class QWidget;

namespace ui {

// The frame the window manager will put around a top-level window before it
// is first shown. Asked as soon as the window's native window exists with its
// final flags and size policy; the window manager answers while the rest of
// the window is built.
class FrameForecast {
 public:
  explicit FrameForecast(QWidget& window);

  // The frame, or nothing when the platform or the window manager cannot say.
  // Waits for the answer (a bounded wait); later calls say nothing.
  std::optional<QMargins> margins();

 private:
  std::function<std::optional<QMargins>()> answer_;  // empty where nothing is asked
};

// A dialog's frame offers only the close button. Qt already asks for that
// through the window flags; this is for window managers that add the rest.
void offer_close_only(QWidget& dialog);

}  // namespace ui
