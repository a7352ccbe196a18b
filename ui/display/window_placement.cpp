#include "ui/display/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <utility>

#include "lifecycle/lifecycle.h"
#include "ui/display/display_system.h"

namespace ui {
namespace {

// Qt learns the frame from a property the window manager may write only after
// the window has moved into it: until then Qt is asked again, this often and
// this many times (a window that no window manager frames stays where it is).
constexpr std::chrono::milliseconds FRAME_CHECK_INTERVAL{20};
constexpr int FRAME_CHECKS = 50;
// A window kept transparent until the window manager has moved it into place
// is shown after this at the latest.
constexpr std::chrono::milliseconds REVEAL_WAIT{1000};

}  // namespace

WindowPlacement::WindowPlacement(QWidget& window)
    : QObject(&window), window_(window), checks_left_(FRAME_CHECKS) {
  if (!display_system().places_windows()) {
    forecast_in_ = true;
    correcting_ = false;
    return;
  }
  window_.installEventFilter(this);
  display_system().ask_frame_forecast(
      window_, *this, [this](std::optional<QMargins> frame) { forecast_in(frame); });
}

void WindowPlacement::show_centred() {
  show_wanted_ = true;
  if (forecast_in_) show_now();
}

void WindowPlacement::forecast_in(std::optional<QMargins> frame) {
  forecast_ = frame;
  forecast_in_ = true;
  if (show_wanted_) show_now();
}

void WindowPlacement::show_now() {
  show_wanted_ = false;
  // Shown by someone else meanwhile: moving it now would be seen.
  if (lifecycle::ending() || window_.isVisible()) return;
  if (display_system().places_windows()) centre(forecast_.value_or(QMargins()));
  // A window manager that forecasts no frame may still frame the window once
  // it is mapped (GNOME's mutter on Debian 13 does): a compositing one keeps
  // it out of sight until it is centred by the real frame.
  transparent_until_framed_ = forecast_ && forecast_->isNull();
  if (transparent_until_framed_) window_.setWindowOpacity(0.0);
  window_.show();
}

// The window goes inside the frame, by the size it has now. Its own rectangle
// is set, not its frame's place: the widget's idea of its frame may be stale.
// True when that asks for a new place.
bool WindowPlacement::centre(const QMargins& frame) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QSize outer = window_.size().grownBy(frame);
  const QPoint outer_top_left = screen.topLeft() + QPoint((screen.width() - outer.width()) / 2,
                                                          (screen.height() - outer.height()) / 2);
  const QRect target(outer_top_left + QPoint(frame.left(), frame.top()), window_.size());
  if (target == window_.geometry()) return false;
  window_.setGeometry(target);
  return true;
}

// Once the window manager has framed the window, it is centred again by the
// real frame; nothing moves when the forecast was right.
void WindowPlacement::correct_by_real_frame() {
  if (!correcting_ || check_pending_ || !window_.isVisible()) return;
  // The native window's margins, not the widget's frame geometry, which keeps
  // the margins it saw before the first show until the window next moves:
  // GNOME's mutter on Debian 13 forecasts no frame, and frames it after the map.
  const QWindow* native = window_.windowHandle();
  const QMargins frame = native ? native->frameMargins() : QMargins();
  const bool framed = !frame.isNull();
  if (framed || checks_left_ <= 0) {
    correcting_ = false;
    if (framed && centre(frame) && transparent_until_framed_) {
      // Seen once the window manager says it is there: a move Qt hears of may
      // still be an older one, answered before the request.
      revealing_ = true;
      reveal_at_ = window_.geometry().topLeft();
      QTimer::singleShot(REVEAL_WAIT, this, &WindowPlacement::reveal);
      return;
    }
    reveal();
    return;
  }
  --checks_left_;
  check_pending_ = true;
  QTimer::singleShot(FRAME_CHECK_INTERVAL, this, [this] {
    check_pending_ = false;
    correct_by_real_frame();
  });
}

void WindowPlacement::reveal() {
  revealing_ = false;
  window_.removeEventFilter(this);
  if (std::exchange(transparent_until_framed_, false)) window_.setWindowOpacity(1.0);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
      if (watched == &window_ && revealing_) {
        if (window_.geometry().topLeft() == reveal_at_) reveal();
        break;
      }
      [[fallthrough]];
    case QEvent::Show:
    case QEvent::Resize:
      if (watched == &window_) correct_by_real_frame();
      break;
    default:
      break;
  }
  return false;
}

}  // namespace ui
