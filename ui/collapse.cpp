#include "ui/collapse.h"

#include <QPixmap>
#include <QRect>
#include <QWidget>

#include "ui/collapse_look.h"
#include "ui/collapse_placement.h"
#include "ui/timed_wait.h"

namespace ui {
namespace {

constexpr int kStepWaitMs = 10;
constexpr int kPhaseEndWaitMs = 30;
constexpr int kLineHeight = 2;
constexpr int kNarrowestToShrink = 10;
constexpr double kFlashGrowX = 10.0;
constexpr double kFlashGrowY = 3.0;
constexpr char kGreyPicture[] = ":/pictures/grey.bmp";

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
    wait_dispatching(kStepWaitMs);
    set_height(window, trunc(outer(window).height() - dh * 2.0));
    set_top(window, trunc(outer(window).top() + dh));
    after_step();
  }
  wait_dispatching(kPhaseEndWaitMs);
  set_height(window, kLineHeight);
  look->make_elliptic();
  after_step();

  for (int step = 0; step < half_steps; ++step) {
    wait_dispatching(kStepWaitMs);
    if (outer(window).width() < kNarrowestToShrink) break;
    set_left(window, trunc(outer(window).left() + dw));
    set_width(window, trunc(outer(window).width() - dw * 2.0));
    after_step();
  }

  // Without its picture the flash keeps the snapshot.
  if (const QPixmap grey(kGreyPicture); !grey.isNull()) look->set_background(grey);
  const QRect line = outer(window);
  set_outer_rect(window, trunc(line.left() - kFlashGrowX), trunc(line.top() - kFlashGrowY),
                 trunc(line.width() + 2 * kFlashGrowX), trunc(line.height() + 2 * kFlashGrowY));
  after_step();
  wait_dispatching(kPhaseEndWaitMs);
  after_step();
  window.hide();
  after_step();
}

}  // namespace ui
