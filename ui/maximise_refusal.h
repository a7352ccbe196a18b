#pragma once
// Qt's own Wayland title bar (drawn where the compositor draws none, as
// weston) offers maximise on every window, whatever its flags, and a
// compositor that grants it (weston) drops a client whose window keeps
// another size. So a fixed-size window takes the maximised size while the
// compositor holds it there, asks at once to be restored, and takes its fixed
// size back once it is. Elsewhere the window manager offers no maximise on a
// fixed-size window, and nothing is watched.

#include <QObject>
#include <QPointer>
#include <QWindow>

class QWidget;

namespace ui {

class MaximiseRefusal : public QObject {
 public:
  // Owned by the window; its size must already be fixed.
  explicit MaximiseRefusal(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void follow_native_window();

  QWidget& window_;
  QPointer<QWindow> followed_;
};

}  // namespace ui
