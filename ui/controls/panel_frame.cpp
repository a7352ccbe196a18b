#include "ui/controls/panel_frame.h"

#include <QPainter>

namespace ui {

PanelFrame::PanelFrame(QWidget* parent) : QWidget(parent) {}

void PanelFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The outline as filled rows and columns rather than a pen, so it stays one
  // logical pixel wide and sharp at any scale factor.
  painter.fillRect(rect(), Qt::black);
  painter.fillRect(rect().adjusted(1, 1, -1, -1), palette().color(QPalette::Button));
}

}  // namespace ui
