/*
 * Implements the overlay that plays the closing effect inside a window that keeps its surface. The
 * constructor takes both pictures before joining the window as a child, so neither picture
 * contains the overlay itself. show_rect, set_background and make_elliptic only store state and
 * request a repaint, and paintEvent draws everything from that state.
 */
#include "ui/collapse_overlay.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>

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

}  // namespace

CollapseOverlay::CollapseOverlay(QWidget& window)
    : background_(window.grab()), controls_(picture_of_controls(window)), rect_(window.rect()) {
  // A child only once the pictures are taken, which it is not part of.
  setParent(&window);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(window.rect());
  raise();
  QWidget::show();
}

QRect CollapseOverlay::show_rect(const QRect& rect) {
  // Negative sizes clamp to 0: a rectangle at (10,5) with width -4 becomes a 0-wide rectangle
  // there, which paintEvent treats as empty.
  rect_ = QRect(rect.topLeft(), QSize(std::max(rect.width(), 0), std::max(rect.height(), 0)));
  update();
  return rect_;
}

void CollapseOverlay::set_background(const QPixmap& picture) {
  if (picture.isNull()) return;
  background_ = picture;
  update();
}

void CollapseOverlay::make_elliptic() {
  elliptic_ = true;
  update();
}

void CollapseOverlay::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Source mode replaces pixels instead of blending, so each paint first erases the whole overlay,
  // including the larger rectangle of the previous step.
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

}  // namespace ui
