#pragma once
// Where the closing effect plays: a rectangle that shrinks, showing a picture
// under the window's controls, later through an elliptic outline. Two ways,
// chosen at run time by the display system:
// - where a program places its windows (X11, Windows), the window itself,
//   stripped of its frame, takes each rectangle on the screen;
// - on Wayland, where a client cannot move its window, the window keeps its
//   surface and paints each rectangle inside it, transparent around.

#include <QPixmap>
#include <QRect>
#include <memory>

class QWidget;

namespace ui {

class CollapseStage {
 public:
  virtual ~CollapseStage() = default;

  // The rectangle the effect starts from: the window's outer rectangle once
  // its frame is gone, in the stage's own coordinates.
  virtual QRect start() const = 0;
  // Shows the rectangle, and gives the one shown: a width or height below 0
  // shows 0.
  virtual QRect show(const QRect& rect) = 0;
  // Stretched over the rectangle, under the controls; a null picture leaves
  // the window's own background.
  virtual void set_background(const QPixmap& picture) = 0;
  virtual void make_elliptic() = 0;
};

// Strips the window's frame and sets the stage up, the window's picture as background.
std::unique_ptr<CollapseStage> make_collapse_stage(QWidget& window);

}  // namespace ui
