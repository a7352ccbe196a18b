/*
 * The same filter watches both the widget and its native QWindow. A WinIdChange on the widget
 * attaches the filter to the new QWindow, and a Close reaching that QWindow while answering_ is
 * set is ignored and consumed.
 */
#include "ui/close_refusal.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace ui {

CloseRefusal::CloseRefusal(QWidget& window) : QObject(&window), window_(window) {
  window_.installEventFilter(this);
  watch_native_window();
}

void CloseRefusal::watch_native_window() {
  if (QWindow* native = window_.windowHandle()) native->installEventFilter(this);
}

bool CloseRefusal::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::WinIdChange && watched == &window_) watch_native_window();
  if (event->type() == QEvent::Close && answering_ && watched == window_.windowHandle()) {
    event->ignore();
    return true;
  }
  return false;
}

}  // namespace ui
