#pragma once
// A panel's material list: rows one pixel taller than the style's, the wheel
// only while it has the focus, and Esc on the dropped-down list for the list
// alone. The program's style drops the list below the box.

#include <QComboBox>

namespace ui {

class MaterialCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit MaterialCombo(QWidget* parent = nullptr);

  // Height of the closed box plus its opened list.
  static constexpr int DROPPED_HEIGHT = 160;

  void showPopup() override;

 protected:
  void wheelEvent(QWheelEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool list_set_up_ = false;
};

}  // namespace ui
