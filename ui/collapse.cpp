#include "ui/collapse.h"

#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "app/lifecycle.h"
#include "ui/collapse_look.h"
#include "ui/collapse_placement.h"
#include "ui/timed_wait.h"

namespace ui {
namespace {

constexpr int STEP_WAIT_MS = 10;
constexpr int PHASE_END_WAIT_MS = 30;
constexpr int LINE_HEIGHT = 2;
constexpr int NARROWEST_TO_SHRINK = 10;
constexpr double FLASH_GROW_X = 10.0;
constexpr double FLASH_GROW_Y = 3.0;
constexpr char GREY_PICTURE[] = ":/pictures/grey.bmp";

int trunc(double value) { return static_cast<int>(value); }  // toward zero

// Frameless: the client area is the whole outer rectangle.
QRect outer(const QWidget& window) { return window.geometry(); }

void set_height(QWidget& window, int height) {
  const QRect now = outer(window);
  set_outer_rect(window, now.left(), now.top(), now.width(), height);
}

void set_width(QWidget& window, int width) {
  const QRect now = outer(window);
  set_outer_rect(window, now.left(), now.top(), width, now.height());
}

void set_top(QWidget& window, int top) {
  const QRect now = outer(window);
  set_outer_rect(window, now.left(), top, now.width(), now.height());
}

void set_left(QWidget& window, int left) {
  const QRect now = outer(window);
  set_outer_rect(window, left, now.top(), now.width(), now.height());
}

// Waits while dispatching events; false once the program is ending (a request
// nested in a wait may have ended it), when the animation must stop at once.
bool keep_going_after(int milliseconds) {
  wait_dispatching(milliseconds);
  return !lifecycle::ending();
}

}  // namespace

void collapse_and_hide(QWidget& window, double steps) {
  collapse_and_hide(window, steps, [] {});
}

void collapse_and_hide(QWidget& window, double steps, const std::function<void()>& after_step) {
  remove_frame_in_place(window);
  after_step();

  auto* look = new CollapseLook(window);
  // A window that cannot be grabbed gives a null picture: no background then.
  look->set_background(window.grab());

  const double dw = outer(window).width() / steps;
  const double dh = outer(window).height() / steps;
  const int half_steps = trunc(steps / 2.0);

  for (int step = 0; step < half_steps; ++step) {
    if (!keep_going_after(STEP_WAIT_MS)) return;
    set_height(window, trunc(outer(window).height() - dh * 2.0));
    set_top(window, trunc(outer(window).top() + dh));
    after_step();
  }
  if (!keep_going_after(PHASE_END_WAIT_MS)) return;
  set_height(window, LINE_HEIGHT);
  look->make_elliptic();
  after_step();

  for (int step = 0; step < half_steps; ++step) {
    if (!keep_going_after(STEP_WAIT_MS)) return;
    if (outer(window).width() < NARROWEST_TO_SHRINK) break;
    set_left(window, trunc(outer(window).left() + dw));
    set_width(window, trunc(outer(window).width() - dw * 2.0));
    after_step();
  }

  // Without its picture the flash keeps the snapshot.
  if (const QPixmap grey(GREY_PICTURE); !grey.isNull()) look->set_background(grey);
  const QRect line = outer(window);
  set_outer_rect(window, trunc(line.left() - FLASH_GROW_X), trunc(line.top() - FLASH_GROW_Y),
                 trunc(line.width() + 2 * FLASH_GROW_X), trunc(line.height() + 2 * FLASH_GROW_Y));
  after_step();
  if (!keep_going_after(PHASE_END_WAIT_MS)) return;
  after_step();
  window.hide();
  after_step();
}

}  // namespace ui
