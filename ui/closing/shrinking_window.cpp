#include <QPainter>
#include <QRegion>

#include "ui/closing/closing_stage.h"
#include "ui/display/display_system.h"

namespace ui {
namespace {

// Frame style 0 drops the title bar and window menu with the frame. Qt also
// drops FramelessWindowHint again from flags that customise the title bar.
constexpr Qt::WindowFlags DECORATION_HINTS =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint |
    Qt::WindowShadeButtonHint | Qt::WindowFullscreenButtonHint;

// Strips frame, title bar and window menu while keeping the outer rectangle,
// so the client area becomes the whole of it, and gives that rectangle. Lifts
// any fixed size first.
QRect remove_frame_in_place(QWidget& window) {
  const QRect outer = window.frameGeometry();
  window.setMinimumSize(0, 0);
  window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // New flags hide the window.
  window.setWindowFlags((window.windowFlags() & ~DECORATION_HINTS) | Qt::FramelessWindowHint);
  display_system().hand_frameless_window_to_program(window);
  window.setGeometry(outer);
  window.show();
  return outer;
}

// The window, frameless, moves and resizes on the screen; the stage lies under
// its controls and paints the picture. The window manager maps the window
// afresh when its frame goes and after an empty size, and Qt may then take up
// a size or position the window does not have (openbox: Qt reads (0,0) while
// the X server has the requested place), or learn a size late, after a newer
// one was written. So the stage and the outline follow the rectangle the
// effect wrote, never the one Qt reads back.
class ShrinkingWindow : public ClosingStage {
 public:
  // The window is already frameless, at `start`.
  ShrinkingWindow(QWidget& window, const QRect& start)
      : ClosingStage(window), window_(window), start_(start) {
    cover(window, QRect(QPoint(), start.size()));
    lower();
  }

  QRect start() const override { return start_; }

  QRect show_rect(const QRect& requested) override {
    const QRect outer = without_negative_size(requested);
    window_.setGeometry(outer);
    resize(outer.size());
    if (elliptic_) fit_outline();
    return outer;
  }

  void make_elliptic() override {
    elliptic_ = true;
    fit_outline();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Without a picture the window's own background shows.
    if (background_.isNull()) return;
    QPainter(this).drawPixmap(rect(), background_);
  }

 private:
  void fit_outline() { window_.setMask(QRegion(rect(), QRegion::Ellipse)); }

  QWidget& window_;
  QRect start_;
  bool elliptic_ = false;
};

}  // namespace

ClosingStage* make_shrinking_window(QWidget& window) {
  const QRect start = remove_frame_in_place(window);
  return new ShrinkingWindow(window, start);
}

}  // namespace ui
