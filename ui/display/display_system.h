#pragma once
// What the window layer asks of the display system and tells it. One backend
// per display system (display_x11.cpp, display_wayland.cpp, display_other.cpp),
// chosen once by the name of Qt's platform plugin: what differs on one display
// system reads in its own file.

#include <QMargins>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace ui {

using FrameAnswer = std::function<void(std::optional<QMargins>)>;

class DisplaySystem {
 public:
  virtual ~DisplaySystem() = default;

  // Whether a program places and moves its own windows. A Wayland compositor
  // does that itself.
  virtual bool places_windows() const = 0;

  // The frame the window manager will draw around a top-level window, asked
  // for before the window is first shown: Qt learns the frame only once the
  // window is mapped, too late to map it where it stays. `answered` runs
  // once, while `context` lives: with the frame; with an empty frame when the
  // window manager says none, or says nothing within a short bound (either
  // may frame the window once it is mapped); or with nothing when there is
  // nobody to ask. It runs before this returns in that case, and otherwise
  // from the event loop, which is never held up meanwhile. The window's flags
  // and size policy must be the ones it will be shown with.
  virtual void ask_frame_forecast(QWidget& window, QObject& context,
                                  FrameAnswer answered) const = 0;

  // A dialog's frame offers only the close button. Qt already asks for that
  // through the window flags; this is for window managers that add the rest.
  virtual void offer_close_only(QWidget& dialog) const = 0;

  // The main window, just shown with a fixed size, keeps it: for a display
  // system that may size it otherwise.
  virtual void keep_fixed_size(QWidget& window) const = 0;

  // The closing effect moves and resizes a frameless window on every step,
  // also to an empty size: it is taken out of the window manager's hands
  // where a window manager would show each step late. Called after the frame
  // is dropped and before the window is shown again.
  virtual void hand_frameless_window_to_program(QWidget& window) const = 0;
};

// The backend for the display system Qt runs on, chosen on first use (which
// must follow the application's construction).
const DisplaySystem& display_system();

}  // namespace ui
