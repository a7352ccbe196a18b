#pragma once
// The closing effect painted inside a window that cannot move: a child over
// the whole window paints everything transparent but the current rectangle,
// which shows the background picture stretched and the window's controls as
// they were, at their places from the rectangle's corner, as a shrinking
// window would show them.

#include <QPixmap>
#include <QRect>
#include <QWidget>

namespace ui {

class CollapseOverlay : public QWidget {
 public:
  // Takes the window's picture and covers it. The title bar stays: dropping
  // it would change the surface's size (Qt's own decoration) or be ignored
  // (sway keeps its own). Owned by the window.
  explicit CollapseOverlay(QWidget& window);

  QRect show_rect(const QRect& rect);
  void set_background(const QPixmap& picture);
  void make_elliptic();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap background_;
  QPixmap controls_;
  QRect rect_;
  bool elliptic_ = false;
};

}  // namespace ui
