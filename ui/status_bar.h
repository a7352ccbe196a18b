#pragma once
// The status bar: a fixed hint in two sunken panes, the first 35 pixels wide
// from the left edge, the second from there to the right edge. It never shows
// status messages and has no size grip.

#include <QStatusBar>

class QLabel;

namespace ui {

class StatusBar : public QStatusBar {
  Q_OBJECT
 public:
  explicit StatusBar(QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* label_pane_;
  QLabel* hint_pane_;
};

}  // namespace ui
