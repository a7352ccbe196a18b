#include "ui/collapse.h"

#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "lifecycle/lifecycle.h"
#include "res/resources.h"
#include "ui/collapse_look.h"
#include "ui/collapse_placement.h"
#include "ui/qt_text.h"
#include "ui/timed_wait.h"

namespace ui {
namespace {

constexpr int STEP_WAIT_MS = 10;
constexpr int PHASE_END_WAIT_MS = 30;
constexpr int LINE_HEIGHT = 2;
constexpr int NARROWEST_TO_SHRINK = 10;
constexpr double FLASH_GROW_X = 10.0;
constexpr double FLASH_GROW_Y = 3.0;

int trunc(double value) { return static_cast<int>(value); }  // toward zero

// Frameless: the client area is the whole outer rectangle.
QRect outer(const QWidget& window) { return window.geometry(); }

// Writes one property of the outer rectangle, the others as they are now.
enum class Edge { left, top, width, height };
void set(QWidget& window, Edge edge, int value) {
  const QRect now = outer(window);
  int left = now.left(), top = now.top(), width = now.width(), height = now.height();
  switch (edge) {
    case Edge::left:
      left = value;
      break;
    case Edge::top:
      top = value;
      break;
    case Edge::width:
      width = value;
      break;
    case Edge::height:
      height = value;
      break;
  }
  set_outer_rect(window, left, top, width, height);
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
    set(window, Edge::height, trunc(outer(window).height() - dh * 2.0));
    set(window, Edge::top, trunc(outer(window).top() + dh));
    after_step();
  }
  if (!keep_going_after(PHASE_END_WAIT_MS)) return;
  set(window, Edge::height, LINE_HEIGHT);
  look->make_elliptic();
  after_step();

  for (int step = 0; step < half_steps; ++step) {
    if (!keep_going_after(STEP_WAIT_MS)) return;
    if (outer(window).width() < NARROWEST_TO_SHRINK) break;
    set(window, Edge::left, trunc(outer(window).left() + dw));
    set(window, Edge::width, trunc(outer(window).width() - dw * 2.0));
    after_step();
  }

  // Without its picture the flash keeps the snapshot.
  if (const QPixmap grey(qt_text(res::GREY_PICTURE)); !grey.isNull()) look->set_background(grey);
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
