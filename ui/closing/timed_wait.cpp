#include "ui/closing/timed_wait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include "lifecycle/lifecycle.h"

namespace ui {

void wait_dispatching_until(const QDeadlineTimer& deadline) {
  // processEvents(flags, ms) gives up as soon as the queue is empty, so block in
  // the dispatcher instead and let a precise timer wake it at the deadline.
  QTimer wake_up;
  wake_up.setSingleShot(true);
  wake_up.setTimerType(Qt::PreciseTimer);
  // What is pending runs even when the deadline has passed: a wait always
  // lets the window repaint.
  if (!lifecycle::ending()) QCoreApplication::processEvents(QEventLoop::AllEvents);
  while (!lifecycle::ending()) {
    const qint64 remaining = deadline.remainingTime();  // rounded up to whole ms
    if (remaining <= 0) return;
    wake_up.start(static_cast<int>(remaining));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
}

}  // namespace ui
