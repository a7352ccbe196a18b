#pragma once
// The looks the closing effect gives any window, without a window class of its
// own: a background picture stretched over the whole window under its child
// controls, and an elliptic outline kept inscribed through every resize.

#include <QObject>
#include <QPixmap>

class QWidget;

namespace ui {

class CollapseLook : public QObject {
 public:
  // Owned by the window; watches its paint and resize events.
  explicit CollapseLook(QWidget& window);

  // A null picture leaves the background as the window paints it.
  void set_background(const QPixmap& picture);
  void make_elliptic();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void fit_ellipse();

  QWidget& window_;
  QPixmap background_;
  bool elliptic_ = false;
};

}  // namespace ui
