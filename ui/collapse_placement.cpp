#include "ui/collapse_placement.h"

#include <algorithm>

#include <QRect>
#include <QWidget>

namespace ui {
namespace {

// Frame style 0 drops the title bar and window menu with the frame. Qt also
// drops FramelessWindowHint again from flags that customise the title bar.
constexpr Qt::WindowFlags DECORATION_HINTS =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint |
    Qt::WindowShadeButtonHint | Qt::WindowFullscreenButtonHint;

}  // namespace

QRect remove_frame_in_place(QWidget& window) {
  const QRect outer = window.frameGeometry();
  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // New flags hide the window and re-create its native window.
  window.setWindowFlags((window.windowFlags() & ~DECORATION_HINTS) | Qt::FramelessWindowHint);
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
