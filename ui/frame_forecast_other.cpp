#include "ui/frame_forecast.h"

namespace ui {

// Windows and macOS frame a window themselves and place it by Qt's geometry,
// frame included, before the first show.
void ask_frame_forecast(QWidget&, QObject&, FrameAnswer answered) { answered(std::nullopt); }

}  // namespace ui
