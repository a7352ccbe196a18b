#pragma once

#include <functional>

class QWidget;

namespace ui {

// Runs `work` from the event loop once the widget has painted for the first
// time, so that it takes nothing from the window's first frame.
void after_first_paint(QWidget& widget, std::function<void()> work);

}  // namespace ui
