#pragma once
// An image-number box: typing lets through only digits and "-", and the text
// is normalised to a plain integer each time the box loses the focus.

#include <QLineEdit>

namespace ui {

class ImageNumberBox : public QLineEdit {
  Q_OBJECT
 public:
  explicit ImageNumberBox(QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void normalise();
};

}  // namespace ui
