/*
 * Keeps a subclass attached to a widget's current native window, calling follow() again whenever
 * WinIdChange reports that Qt replaced it.
 */
#include "ui/display/native_window.h"

#include <QEvent>
#include <QWidget>

namespace ui {

NativeWindowFollower::NativeWindowFollower(QWidget& window) : QObject(&window), window_(window) {
  window_.installEventFilter(this);
}

void NativeWindowFollower::follow_current() {
  QWindow* native = window_.windowHandle();
  // No handle yet, or the one already followed: follow() runs once per native window.
  if (!native || native == followed_) return;
  followed_ = native;
  follow(*native);
}

bool NativeWindowFollower::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::WinIdChange) follow_current();
  // False, so the widget still gets every event.
  return false;
}

}  // namespace ui
