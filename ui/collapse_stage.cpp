#include "ui/collapse_stage.h"

#include <QWidget>

#include "ui/collapse_look.h"
#include "ui/collapse_overlay.h"
#include "ui/collapse_placement.h"
#include "ui/display_system.h"

namespace ui {
namespace {

// The window moves and resizes on the screen.
class WindowStage : public CollapseStage {
 public:
  explicit WindowStage(QWidget& window)
      : window_(window), start_(remove_frame_in_place(window)), look_(new CollapseLook(window)) {
    // A window that cannot be grabbed gives a null picture: no background then.
    look_->set_background(window.grab());
  }

  QRect start() const override { return start_; }
  QRect show(const QRect& rect) override { return set_outer_rect(window_, rect); }
  void set_background(const QPixmap& picture) override { look_->set_background(picture); }
  void make_elliptic() override { look_->make_elliptic(); }

 private:
  QWidget& window_;
  QRect start_;
  CollapseLook* look_;  // owned by the window
};

// The window keeps its surface; an overlay paints the rectangle.
class SurfaceStage : public CollapseStage {
 public:
  explicit SurfaceStage(QWidget& window) : overlay_(new CollapseOverlay(window)) {}

  QRect start() const override { return overlay_->rect(); }
  QRect show(const QRect& rect) override { return overlay_->show_rect(rect); }
  void set_background(const QPixmap& picture) override { overlay_->set_background(picture); }
  void make_elliptic() override { overlay_->make_elliptic(); }

 private:
  CollapseOverlay* overlay_;  // owned by the window
};

}  // namespace

std::unique_ptr<CollapseStage> make_collapse_stage(QWidget& window) {
  if (on_wayland()) return std::make_unique<SurfaceStage>(window);
  return std::make_unique<WindowStage>(window);
}

}  // namespace ui
