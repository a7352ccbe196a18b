#include "ui/window_manager.h"

namespace ui {

// Windows and macOS frame windows themselves and know the frame before the
// first show; their title bars follow Qt's window flags.
std::optional<QMargins> expected_frame_margins(QWidget&) { return std::nullopt; }

void offer_close_only(QWidget&) {}

}  // namespace ui
