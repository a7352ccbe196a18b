#include "ui/material_combo.h"

#include <QAbstractItemView>
#include <QProxyStyle>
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

// Some styles open the list over the box like a menu; ours drops below it.
class ListBelowStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

}  // namespace

MaterialCombo::MaterialCombo(QWidget* parent) : QComboBox(parent) {
  auto* style = new ListBelowStyle;
  style->setParent(this);
  setStyle(style);
  setItemDelegate(new TallerRows(this));
  // The wheel must not take the focus (nor change the material) on its own.
  setFocusPolicy(Qt::StrongFocus);
}

void MaterialCombo::showPopup() {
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
