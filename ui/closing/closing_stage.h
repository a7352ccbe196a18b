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
#include <algorithm>

namespace ui {

class ClosingStage : public QWidget {
 public:
  // The rectangle the effect starts from: the window's outer rectangle once
  // its frame is gone, in the stage's own coordinates.
  virtual QRect start() const = 0;
  // Shows the rectangle, and gives the one shown: a width or height below 0
  // shows 0.
  virtual QRect show_rect(const QRect& rect) = 0;
  virtual void make_elliptic() = 0;

  // Stretched over the rectangle, under the controls; a null picture changes nothing.
  void set_background(const QPixmap& picture) {
    if (picture.isNull()) return;
    background_ = picture;
    update();
  }

 protected:
  // The window's picture is the first background: a window that cannot be
  // grabbed gives a null one, and the stage then paints none.
  explicit ClosingStage(QWidget& window) : background_(window.grab()) {}

  // Becomes a child of the window, once the pictures it is not part of are
  // taken, blind to the mouse, over `area`.
  void cover(QWidget& window, const QRect& area) {
    setParent(&window);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(area);
    QWidget::show();
  }

  static QRect without_negative_size(const QRect& rect) {
    return {rect.topLeft(), QSize(std::max(rect.width(), 0), std::max(rect.height(), 0))};
  }

  QPixmap background_;
};

// Each strips the window's frame or covers it.
ClosingStage* make_shrinking_window(QWidget& window);
ClosingStage* make_painted_surface(QWidget& window);

}  // namespace ui
