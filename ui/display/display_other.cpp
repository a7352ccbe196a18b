#include <QWidget>

#include "ui/display/backends.h"

namespace ui {
namespace {

// Windows and macOS frame and place a window themselves, and draw a dialog's
// title bar by Qt's window flags alone.
class OtherDisplay : public DisplaySystem {
 public:
  bool places_windows() const override { return true; }
  void ask_frame_forecast(QWidget&, QObject&, FrameAnswer answered) const override {
    answered(std::nullopt);
  }
  void offer_close_only(QWidget&) const override {}
  void keep_fixed_size(QWidget&) const override {}
  void hand_frameless_window_to_program(QWidget&) const override {}
};

}  // namespace

std::unique_ptr<DisplaySystem> make_other_display() { return std::make_unique<OtherDisplay>(); }

}  // namespace ui
