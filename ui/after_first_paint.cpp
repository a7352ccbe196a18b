/*
 * A watcher owned by the widget filters its events; on the first paint it queues the work with a
 * zero-delay timer and then deletes itself later.
 */
#include "ui/after_first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace ui {
namespace {

class FirstPaintWatch : public QObject {
 public:
  FirstPaintWatch(QWidget& widget, std::function<void()> work)
      : QObject(&widget), work_(std::move(work)) {
    widget.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && work_) {
      // std::exchange empties work_, so a second paint arriving before the deletion queues nothing
      // more. Using the widget as the timer's context means the work is not run once the widget is
      // gone.
      QTimer::singleShot(0, watched, std::exchange(work_, {}));
      deleteLater();
    }
    return false;
  }

 private:
  std::function<void()> work_;
};

}  // namespace

void after_first_paint(QWidget& widget, std::function<void()> work) {
  new FirstPaintWatch(widget, std::move(work));  // the widget owns it
}

}  // namespace ui
