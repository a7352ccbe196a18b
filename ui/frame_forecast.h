#pragma once
// The frame the window manager will draw around a top-level window, asked for
// before the window is first shown: Qt learns the frame only once the window
// is mapped, too late to map it where it stays.

#include <QMargins>
#include <functional>
#include <optional>

class QObject;
class QWidget;

namespace ui {

using FrameAnswer = std::function<void(std::optional<QMargins>)>;

// Asks once. `answered` runs once, while `context` lives: with the frame; with
// an empty frame when the window manager says none, or says nothing within a
// short bound (either may frame the window once it is mapped); or with nothing
// when there is nobody to ask. It runs before this returns in that case, and
// otherwise from the event loop, which is never held up meanwhile. The
// window's flags and size policy must be the ones it will be shown with.
void ask_frame_forecast(QWidget& window, QObject& context, FrameAnswer answered);

}  // namespace ui
