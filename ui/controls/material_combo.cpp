#include "ui/controls/material_combo.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QWheelEvent>

namespace ui {
namespace {

class TallerRows : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return QStyledItemDelegate::sizeHint(option, index) + QSize(0, 1);
  }
};

}  // namespace

MaterialCombo::MaterialCombo(QWidget* parent) : QComboBox(parent) {
  // The wheel must not take the focus (nor change the material) on its own.
  setFocusPolicy(Qt::StrongFocus);
}

bool MaterialCombo::eventFilter(QObject* watched, QEvent* event) {
  // Qt closes the list on Esc's shortcut check but leaves the key unclaimed, so
  // the window's Esc shortcut would fire too and ask to close the program.
  if (watched == view() && event->type() == QEvent::ShortcutOverride &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel)) {
    event->accept();
  }
  return QComboBox::eventFilter(watched, event);
}

void MaterialCombo::showPopup() {
  // Set up on the first drop-down: creating the list view costs more than the
  // rest of the box, and the window need not wait for it to show.
  if (!list_set_up_) {
    setItemDelegate(new TallerRows(this));
    view()->installEventFilter(this);
    list_set_up_ = true;
  }
  QComboBox::showPopup();
  QWidget* popup = view()->window();
  const int room = DROPPED_HEIGHT - height();
  if (popup->height() > room) popup->resize(popup->width(), room);
}

void MaterialCombo::wheelEvent(QWheelEvent* event) {
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  QComboBox::wheelEvent(event);
}

}  // namespace ui
