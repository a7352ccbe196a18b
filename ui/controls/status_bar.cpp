/*
 * Places the two sunken label panes by hand: the size hint sets them side by side at the taller
 * pane's height, and each resize fixes the label pane's width and gives the hint pane the rest.
 */
#include "ui/controls/status_bar.h"

#include <QLabel>

namespace ui {

StatusBar::StatusBar(const QString& label, const QString& hint, int label_width, QWidget* parent)
    : QStatusBar(parent),
      label_pane_(new QLabel(label, this)),
      hint_pane_(new QLabel(hint, this)),
      label_width_(label_width) {
  setSizeGripEnabled(false);
  // Placed by hand: QStatusBar's own layout puts spacing before and between items.
  for (QLabel* pane : {label_pane_, hint_pane_})
    pane->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

QSize StatusBar::sizeHint() const {
  return {label_pane_->sizeHint().width() + hint_pane_->sizeHint().width(),
          std::max(label_pane_->sizeHint().height(), hint_pane_->sizeHint().height())};
}

void StatusBar::resizeEvent(QResizeEvent* event) {
  QStatusBar::resizeEvent(event);
  label_pane_->setGeometry(0, 0, label_width_, height());
  // For example, a bar 300 wide with label_width_ 100 puts the hint pane at x 100 with width 200.
  hint_pane_->setGeometry(label_width_, 0, width() - label_width_, height());
}

}  // namespace ui
