#include "ui/closing/closing_effect.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPixmap>
#include <QRect>
#include <QTimer>
#include <QWidget>

#include "lifecycle/lifecycle.h"
#include "ui/closing/closing_stage.h"
#include "ui/display/display_system.h"

namespace ui {
namespace {

constexpr int STEP_WAIT_MS = 10;
constexpr int PHASE_END_WAIT_MS = 30;
constexpr int LINE_HEIGHT = 2;
constexpr int NARROWEST_TO_SHRINK = 10;
constexpr double FLASH_GROW_X = 10.0;
constexpr double FLASH_GROW_Y = 3.0;

// Pixels from the effect's fractional steps: the fraction is dropped, not rounded.
int int_toward_zero(double value) { return static_cast<int>(value); }

// The rectangle as the effect last wrote it. Read back from Qt instead, a
// step could see a size the window system reports late for an earlier write.
class OuterRect {
 public:
  explicit OuterRect(ClosingStage& stage) : stage_(stage), rect_(stage.start()) {}

  const QRect& now() const { return rect_; }

  // Writes the rectangle as `change` edits it; a size below 0 applies 0.
  template <typename Change>
  void update(Change change) {
    change(rect_);
    rect_ = stage_.show_rect(rect_);
  }

 private:
  ClosingStage& stage_;
  QRect rect_;
};

// The effect's clock. Each wait ends a fixed time after the previous one
// ended, not after the step's own work: the work does not add up to drift,
// and a step that waits for the window manager (the frameless window's map,
// re-maps after an empty size) does so within the next wait.
class Pacer {
 public:
  // Waits while dispatching events; false once the program is ending (a
  // request nested in a wait may have ended it): the effect stops at once.
  bool keep_going_after(int milliseconds) {
    deadline_ += milliseconds;
    wait_dispatching_until(deadline_);
    return !lifecycle::ending();
  }

 private:
  // Now. (Qt 6.8 reads a deadline of 0 ms as long expired, and adding to it
  // never reaches the present.)
  QDeadlineTimer deadline_ = QDeadlineTimer::current(Qt::PreciseTimer);
};

}  // namespace

void play_closing_effect(QWidget& window, const QPixmap& flash_picture, double steps) {
  Pacer pacer;
  ClosingStage* stage = display_system().places_windows() ? make_shrinking_window(window)
                                                          : make_painted_surface(window);
  OuterRect outer(*stage);

  const double dw = outer.now().width() / steps;
  const double dh = outer.now().height() / steps;
  const int half_steps = int_toward_zero(steps / 2.0);

  // Vertically into a line about the middle.
  for (int step = 0; step < half_steps; ++step) {
    if (!pacer.keep_going_after(STEP_WAIT_MS)) return;
    outer.update([dh](QRect& r) { r.setHeight(int_toward_zero(r.height() - dh * 2.0)); });
    outer.update([dh](QRect& r) { r.moveTop(int_toward_zero(r.top() + dh)); });
  }
  if (!pacer.keep_going_after(PHASE_END_WAIT_MS)) return;
  outer.update([](QRect& r) { r.setHeight(LINE_HEIGHT); });
  stage->make_elliptic();

  // Horizontally towards a point, until narrower than NARROWEST_TO_SHRINK.
  for (int step = 0; step < half_steps; ++step) {
    if (!pacer.keep_going_after(STEP_WAIT_MS)) return;
    if (outer.now().width() < NARROWEST_TO_SHRINK) break;
    outer.update([dw](QRect& r) { r.moveLeft(int_toward_zero(r.left() + dw)); });
    outer.update([dw](QRect& r) { r.setWidth(int_toward_zero(r.width() - dw * 2.0)); });
  }

  // A small flash, then gone.
  stage->set_background(flash_picture);
  outer.update([](QRect& r) {
    r.setRect(int_toward_zero(r.left() - FLASH_GROW_X), int_toward_zero(r.top() - FLASH_GROW_Y),
              int_toward_zero(r.width() + 2 * FLASH_GROW_X),
              int_toward_zero(r.height() + 2 * FLASH_GROW_Y));
  });
  if (!pacer.keep_going_after(PHASE_END_WAIT_MS)) return;
  window.hide();
}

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
