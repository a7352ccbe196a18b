#include "ui/collapse_look.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

namespace ui {

CollapseLook::CollapseLook(QWidget& window) : QObject(&window), window_(window) {
  window_.installEventFilter(this);
}

void CollapseLook::set_background(const QPixmap& picture) {
  background_ = picture;
  window_.update();
}

void CollapseLook::make_elliptic() {
  elliptic_ = true;
  fit_ellipse();
}

bool CollapseLook::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  if (event->type() == QEvent::Paint && !background_.isNull()) {
    // Runs before the window's own paint event; the children paint afterwards,
    // so they stay on top of the picture.
    QPainter painter(&window_);
    painter.drawPixmap(window_.rect(), background_);
  } else if (event->type() == QEvent::Resize && elliptic_) {
    fit_ellipse();
  }
  return false;
}

void CollapseLook::fit_ellipse() { window_.setMask(QRegion(window_.rect(), QRegion::Ellipse)); }

}  // namespace ui
