#include "ui/window_manager.h"

namespace ui {

// Windows and macOS frame windows themselves and know the frame before the
// first show; their title bars follow Qt's window flags.
FrameForecast::FrameForecast(QWidget&) {}
std::optional<QMargins> FrameForecast::margins() { return std::nullopt; }

void offer_close_only(QWidget&) {}

}  // namespace ui
