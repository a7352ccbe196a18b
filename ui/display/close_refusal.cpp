/*
 * Refuses window-manager closes while while_answering runs: the constructor hooks the current
 * native window through follow, and the filter swallows Close events on that handle only while
 * answering_ is set.
 */
#include "ui/display/close_refusal.h"

#include <QEvent>
#include <QWidget>

namespace ui {

CloseRefusal::CloseRefusal(QWidget& window) : NativeWindowFollower(window) { follow_current(); }

void CloseRefusal::follow(QWindow& native) { native.installEventFilter(this); }

bool CloseRefusal::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Close && answering_ && watched == window_.windowHandle()) {
    event->ignore();
    return true;
  }
  return NativeWindowFollower::eventFilter(watched, event);
}

}  // namespace ui
