#pragma once
// Where the closing effect plays: a rectangle that shrinks, showing a picture
// under the window's controls, later through an elliptic outline. A child of
// the window, owned by it, in one of two ways:
// - where a program places its windows (X11, Windows), the window itself,
//   stripped of its frame, takes each rectangle on the screen, with the
//   picture under its controls (shrinking_window.cpp);
// - where it cannot (Wayland), the window keeps its surface and the stage
//   paints each rectangle over it, transparent around (painted_surface.cpp).

#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace ui {

class ClosingStage : public QWidget {
 public:
  // The rectangle the effect starts from: the window's outer rectangle once
  // its frame is gone, in the stage's own coordinates.
  virtual QRect start() const = 0;
  // Shows the rectangle, and gives the one shown: a width or height below 0
  // shows 0.
  virtual QRect show_rect(const QRect& rect) = 0;
  // Stretched over the rectangle, under the controls; a null picture changes nothing.
  virtual void set_background(const QPixmap& picture) = 0;
  virtual void make_elliptic() = 0;
};

// Each strips the window's frame or covers it, and takes the window's picture
// as the first background.
ClosingStage* make_shrinking_window(QWidget& window);
ClosingStage* make_painted_surface(QWidget& window);

}  // namespace ui
