#include "ui/close_only_frame.h"

namespace ui {

// Windows and macOS draw a dialog's title bar by Qt's window flags alone.
void offer_close_only(QWidget&) {}

}  // namespace ui
