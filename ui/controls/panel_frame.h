#pragma once
// A panel's frame: face-coloured, outlined by one black pixel, no caption.

#include <QWidget>

namespace ui {

class PanelFrame : public QWidget {
  Q_OBJECT
 public:
  explicit PanelFrame(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui
