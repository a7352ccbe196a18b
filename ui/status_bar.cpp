/*
 * Places two fixed hint labels over the whole status bar by hand: the first is the layout's pane
 * width, and the second fills the rest.
 */
#include "ui/status_bar.h"

#include <QLabel>

#include "calc/texts.h"
#include "ui/layout.h"
#include "ui/qt_text.h"

namespace ui {

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent),
      label_pane_(new QLabel(qt_text(calc::STATUS_HINT_LABEL), this)),
      hint_pane_(new QLabel(qt_text(calc::STATUS_HINT), this)) {
  setSizeGripEnabled(false);
  // Placed by hand: QStatusBar's own layout puts spacing before and between items.
  for (QLabel* pane : {label_pane_, hint_pane_})
    pane->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
}

QSize StatusBar::sizeHint() const {
  // Wide enough for both panes side by side, and as tall as the taller one.
  return {label_pane_->sizeHint().width() + hint_pane_->sizeHint().width(),
          std::max(label_pane_->sizeHint().height(), hint_pane_->sizeHint().height())};
}

void StatusBar::resizeEvent(QResizeEvent* event) {
  // The base handling runs first, so the placement below has the last word.
  QStatusBar::resizeEvent(event);
  label_pane_->setGeometry(0, 0, STATUS_HINT_PANE_WIDTH, height());
  hint_pane_->setGeometry(STATUS_HINT_PANE_WIDTH, 0, width() - STATUS_HINT_PANE_WIDTH, height());
}

}  // namespace ui
