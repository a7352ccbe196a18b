#pragma once
// A calculate button: black face, normal or hover picture, rounded outline in
// hover and pressed states, the picture shifted by one pixel while pressed.

#include <QAbstractButton>

namespace sound {
class ClickPlayer;
}

namespace ui {

class ImageButton : public QAbstractButton {
  Q_OBJECT
 public:
  ImageButton(sound::ClickPlayer& sound, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  sound::ClickPlayer& sound_;
  bool hovered_ = false;
};

}  // namespace ui
