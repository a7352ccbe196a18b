#include "ui/collapse.h"

#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "lifecycle/lifecycle.h"
#include "res/resources.h"
#include "ui/collapse_look.h"
#include "ui/collapse_placement.h"
#include "ui/pictures.h"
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

// Writes the outer rectangle as `change` edits what the window has now.
template <typename Change>
void update_outer(QWidget& window, Change change) {
  QRect rect = outer(window);
  change(rect);
  set_outer_rect(window, rect);
}

// Waits while dispatching events; false once the program is ending (a request
// nested in a wait may have ended it), when the animation must stop at once.
bool keep_going_after(int milliseconds) {
  wait_dispatching(milliseconds);
  return !lifecycle::ending();
}

}  // namespace

void collapse_and_hide(QWidget& window, double steps) {
  remove_frame_in_place(window);
  auto* look = new CollapseLook(window);
  // A window that cannot be grabbed gives a null picture: no background then.
  look->set_background(window.grab());

  const double dw = outer(window).width() / steps;
  const double dh = outer(window).height() / steps;
  const int half_steps = trunc(steps / 2.0);

  // Vertically into a line about the middle.
  for (int step = 0; step < half_steps; ++step) {
    if (!keep_going_after(STEP_WAIT_MS)) return;
    update_outer(window, [dh](QRect& r) { r.setHeight(trunc(r.height() - dh * 2.0)); });
    update_outer(window, [dh](QRect& r) { r.moveTop(trunc(r.top() + dh)); });
  }
  if (!keep_going_after(PHASE_END_WAIT_MS)) return;
  update_outer(window, [](QRect& r) { r.setHeight(LINE_HEIGHT); });
  look->make_elliptic();

  // Horizontally towards a point, until narrower than NARROWEST_TO_SHRINK.
  for (int step = 0; step < half_steps; ++step) {
    if (!keep_going_after(STEP_WAIT_MS)) return;
    if (outer(window).width() < NARROWEST_TO_SHRINK) break;
    update_outer(window, [dw](QRect& r) { r.moveLeft(trunc(r.left() + dw)); });
    update_outer(window, [dw](QRect& r) { r.setWidth(trunc(r.width() - dw * 2.0)); });
  }

  // A small grey flash, then gone. Without its picture the flash keeps the snapshot.
  if (const QPixmap grey = QPixmap::fromImage(load_picture(res::GREY_PICTURE)); !grey.isNull())
    look->set_background(grey);
  update_outer(window, [](QRect& r) {
    r.setRect(trunc(r.left() - FLASH_GROW_X), trunc(r.top() - FLASH_GROW_Y),
              trunc(r.width() + 2 * FLASH_GROW_X), trunc(r.height() + 2 * FLASH_GROW_Y));
  });
  if (!keep_going_after(PHASE_END_WAIT_MS)) return;
  window.hide();
}

}  // namespace ui
