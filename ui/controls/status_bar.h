#pragma once
// The status bar: a fixed hint in two sunken panes, the first of a given
// width from the left edge, the second from there to the right edge. It never
// shows status messages and has no size grip.

#include <QStatusBar>

class QLabel;

namespace ui {

class StatusBar : public QStatusBar {
  Q_OBJECT
 public:
  StatusBar(const QString& label, const QString& hint, int label_width, QWidget* parent = nullptr);

  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* label_pane_;
  QLabel* hint_pane_;
  int label_width_;
};

}  // namespace ui
