#include "ui/collapse_placement.h"

#include "ui/display_system.h"

#include <algorithm>

#include <QGuiApplication>
#include <QRect>
#include <QWidget>
#include <QWindow>

namespace ui {
namespace {

// Frame style 0 drops the title bar and window menu with the frame. Qt also
// drops FramelessWindowHint again from flags that customise the title bar.
constexpr Qt::WindowFlags DECORATION_HINTS =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint |
    Qt::WindowShadeButtonHint | Qt::WindowFullscreenButtonHint;

// On X11 the frameless window is a new native window that no window manager
// handles: it maps at once where the program puts it, also again after an
// empty size. A managed window would go back through the window manager each
// time (withdrawn from its frame, placed, mapped), which shows it late, in its
// old frame for a moment, or not at all for a short step when the manager is
// busy. A new native window, since the manager may still hold the old one.
void leave_the_window_manager(QWidget& window) {
  window.setWindowFlags(window.windowFlags() | Qt::X11BypassWindowManagerHint);
  if (QWindow* native = window.windowHandle()) native->destroy();
}

}  // namespace

QRect remove_frame_in_place(QWidget& window) {
  const QRect outer = window.frameGeometry();
  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // New flags hide the window.
  window.setWindowFlags((window.windowFlags() & ~DECORATION_HINTS) | Qt::FramelessWindowHint);
  if (on_x11()) leave_the_window_manager(window);
  window.setGeometry(outer);
  window.show();
  return outer;
}

QRect set_outer_rect(QWidget& window, const QRect& requested) {
  const QRect outer(requested.topLeft(),
                    QSize(std::max(requested.width(), 0), std::max(requested.height(), 0)));
  window.setGeometry(outer);
  return outer;
}

}  // namespace ui
