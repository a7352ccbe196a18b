#include "ui/collapse_placement.h"

#include <algorithm>

#include <QDeadlineTimer>
#include <QEvent>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include "lifecycle/lifecycle.h"
#include "ui/timed_wait.h"

namespace ui {
namespace {

// Frame style 0 drops the title bar and window menu with the frame. Qt also
// drops FramelessWindowHint again from flags that customise the title bar.
constexpr Qt::WindowFlags DECORATION_HINTS =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint |
    Qt::WindowShadeButtonHint | Qt::WindowFullscreenButtonHint;

constexpr int MAP_TIMEOUT_MS = 500;
constexpr int REWRITE_ATTEMPTS = 5;
constexpr int REWRITE_WAIT_MS = 2;

class ExposureWatch : public QObject {
 public:
  explicit ExposureWatch(QWindow* window) {
    if (window != nullptr) window->installEventFilter(this);
  }
  bool exposed() const { return exposed_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
      exposed_ = true;
    }
    return false;
  }

 private:
  bool exposed_ = false;
};

// A window mapped afresh is placed by the window manager, and Qt may take up a
// position from that which is not where the window is (openbox: Qt reads (0,0)
// while the X server has the requested place). Once the map is through, write
// the rectangle again until it reads back. Frameless, the outer rectangle is
// geometry(): frameGeometry() adds frame margins that Qt may have measured
// while the window manager was still re-framing the window.
void settle_after_map(QWidget& window, const QRect& outer) {
  const ExposureWatch watch(window.windowHandle());
  const QDeadlineTimer limit(MAP_TIMEOUT_MS);
  while (!watch.exposed() && !limit.hasExpired() && !lifecycle::ending()) wait_dispatching(1);

  for (int attempt = 0; attempt < REWRITE_ATTEMPTS && !lifecycle::ending(); ++attempt) {
    if (window.geometry() == outer) return;
    window.setGeometry(outer);
    wait_dispatching(REWRITE_WAIT_MS);
  }
}

bool on_screen(const QWidget& window) {
  return window.isVisible() && !window.testAttribute(Qt::WA_OutsideWSRange);
}

}  // namespace

void remove_frame_in_place(QWidget& window) {
  const QRect outer = window.frameGeometry();
  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // New flags hide the window and re-create its native window.
  window.setWindowFlags((window.windowFlags() & ~DECORATION_HINTS) | Qt::FramelessWindowHint);
  window.setGeometry(outer);
  window.show();
  if (on_screen(window)) settle_after_map(window, outer);
}

void set_outer_rect(QWidget& window, const QRect& requested) {
  const bool was_on_screen = on_screen(window);
  const QRect outer(requested.topLeft(),
                    QSize(std::max(requested.width(), 0), std::max(requested.height(), 0)));
  window.setGeometry(outer);
  if (!was_on_screen && on_screen(window)) settle_after_map(window, outer);
}

}  // namespace ui
