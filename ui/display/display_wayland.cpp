#include <QEvent>
#include <QWidget>
#include <QWindow>

#include "ui/display/backends.h"
#include "ui/display/native_window.h"

namespace ui {
namespace {

// Qt's own Wayland title bar (drawn where the compositor draws none, as
// weston) offers maximise on every window, whatever its flags, and a
// compositor that grants it (weston) drops a client whose window keeps
// another size. So a fixed-size window takes the maximised size while the
// compositor holds it there, asks at once to be restored, and takes its fixed
// size back once it is.
class MaximiseRefusal : public NativeWindowFollower {
 public:
  // Owned by the window.
  explicit MaximiseRefusal(QWidget& window) : NativeWindowFollower(window) { follow_current(); }

 protected:
  void follow(QWindow& native) override {
    connect(&native, &QWindow::windowStateChanged, this, [&native](Qt::WindowState state) {
      if (state == Qt::WindowMaximized) native.setMaximumSize({QWIDGETSIZE_MAX, QWIDGETSIZE_MAX});
    });
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_) {
      if (event->type() == QEvent::WindowStateChange && window_.isMaximized()) {
        QMetaObject::invokeMethod(&window_, &QWidget::showNormal, Qt::QueuedConnection);
      } else if (event->type() == QEvent::Resize) {
        // Back from maximised: the fixed size again.
        if (QWindow* native = window_.windowHandle();
            native && !window_.isMaximized() && native->maximumSize() != window_.maximumSize())
          native->setMaximumSize(window_.maximumSize());
      }
    }
    return NativeWindowFollower::eventFilter(watched, event);
  }
};

// A Wayland client cannot place or move its windows, nor learn their frame
// before they are shown: the compositor places them.
class WaylandDisplay : public DisplaySystem {
 public:
  bool places_windows() const override { return false; }
  void ask_frame_forecast(QWidget&, QObject&, FrameAnswer answered) const override {
    answered(std::nullopt);
  }
  void offer_close_only(QWidget&) const override {}
  void keep_fixed_size(QWidget& window) const override {
    new MaximiseRefusal(window);  // owned by the window
  }
  void hand_frameless_window_to_program(QWidget&) const override {}
};

}  // namespace

std::unique_ptr<DisplaySystem> make_wayland_display() { return std::make_unique<WaylandDisplay>(); }

}  // namespace ui
