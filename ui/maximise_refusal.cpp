/*
 * Keeps a fixed-size window from staying maximised on Wayland. It filters the widget's events:
 * once the window is maximised it asks to be restored, and on the first resize after that it puts
 * the widget's maximum size back on the native window. Each new native window is followed through
 * WinIdChange.
 */
#include "ui/maximise_refusal.h"

#include "ui/display_system.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace ui {

MaximiseRefusal::MaximiseRefusal(QWidget& window) : QObject(&window), window_(window) {
  if (!on_wayland()) return;
  window_.installEventFilter(this);
  follow_native_window();
}

// The native window is new at start and again when the closing effect drops the frame.
void MaximiseRefusal::follow_native_window() {
  QWindow* native = window_.windowHandle();
  // Connecting only to a handle not yet followed keeps the lambda from running twice for one state
  // change.
  if (!native || native == followed_) return;
  followed_ = native;
  connect(native, &QWindow::windowStateChanged, this, [native](Qt::WindowState state) {
    if (state == Qt::WindowMaximized) native->setMaximumSize({QWIDGETSIZE_MAX, QWIDGETSIZE_MAX});
  });
}

bool MaximiseRefusal::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  switch (event->type()) {
    case QEvent::WinIdChange:
      follow_native_window();
      break;
    case QEvent::WindowStateChange:
      // Queued, so the restore runs after this state change has been handled.
      if (window_.isMaximized())
        QMetaObject::invokeMethod(&window_, &QWidget::showNormal, Qt::QueuedConnection);
      break;
    case QEvent::Resize:
      // Back from maximised: the fixed size again.
      if (QWindow* native = window_.windowHandle();
          native && !window_.isMaximized() && native->maximumSize() != window_.maximumSize())
        native->setMaximumSize(window_.maximumSize());
      break;
    default:
      break;
  }
  return false;
}

}  // namespace ui
