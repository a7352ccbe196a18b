#include <QPainter>
#include <QRegion>

#include "ui/closing/closing_stage.h"

namespace ui {
namespace {

// The window's direct children as they look now, on a transparent picture of its size.
QPixmap picture_of_controls(QWidget& window) {
  QPixmap picture(window.size() * window.devicePixelRatio());
  picture.setDevicePixelRatio(window.devicePixelRatio());
  picture.fill(Qt::transparent);
  for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isHidden()) child->render(&picture, child->pos());
  }
  return picture;
}

// The window keeps its surface and its place; the stage covers the whole of
// it and paints everything transparent but the current rectangle, which shows
// the background picture stretched and the window's controls as they were,
// at their places from the rectangle's corner, as a shrinking window would
// show them. The title bar stays: dropping it would change the surface's size
// (Qt's own decoration) or be ignored (sway keeps its own).
class PaintedSurface : public ClosingStage {
 public:
  explicit PaintedSurface(QWidget& window)
      : ClosingStage(window), controls_(picture_of_controls(window)), rect_(window.rect()) {
    cover(window, window.rect());
    raise();
  }

  QRect start() const override { return rect(); }

  QRect show_rect(const QRect& rect) override {
    rect_ = without_negative_size(rect);
    update();
    return rect_;
  }

  void make_elliptic() override {
    elliptic_ = true;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QPixmap controls_;
  QRect rect_;
  bool elliptic_ = false;
};

void PaintedSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  painter.fillRect(rect(), Qt::transparent);
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (rect_.isEmpty()) return;
  if (elliptic_) {
    painter.setClipRegion(QRegion(rect_, QRegion::Ellipse));
  } else {
    painter.setClipRect(rect_);
  }
  painter.drawPixmap(rect_, background_);
  painter.drawPixmap(rect_.topLeft(), controls_);
}

}  // namespace

ClosingStage* make_painted_surface(QWidget& window) { return new PaintedSurface(window); }

}  // namespace ui
