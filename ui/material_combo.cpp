#include "ui/material_combo.h"

#include <QAbstractItemView>
#include <QKeyEvent>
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
// A slimmer arrow leaves the 90-pixel box room for the longest file name.
class MaterialComboStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }

  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    if (control != CC_ComboBox) return QProxyStyle::subControlRect(control, option, part, widget);
    const QRect box = option->rect;
    const QRect arrow(box.right() - ARROW_WIDTH + 1, box.top(), ARROW_WIDTH, box.height());
    switch (part) {
      case SC_ComboBoxArrow:
        return arrow;
      case SC_ComboBoxEditField:
        return QRect(box.left() + EDGE, box.top() + EDGE, arrow.left() - box.left() - EDGE,
                     box.height() - 2 * EDGE);
      default:
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
  }

 private:
  static constexpr int ARROW_WIDTH = 15;
  static constexpr int EDGE = 2;
};

}  // namespace

MaterialCombo::MaterialCombo(QWidget* parent) : QComboBox(parent) {
  auto* style = new MaterialComboStyle;
  style->setParent(this);
  setStyle(style);
  setItemDelegate(new TallerRows(this));
  // The wheel must not take the focus (nor change the material) on its own.
  setFocusPolicy(Qt::StrongFocus);
  view()->installEventFilter(this);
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
