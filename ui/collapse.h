#pragma once
// The closing effect: the window, stripped of its frame and painted with a
// picture of itself, collapses to a line, then towards a point, flashes as a
// small grey ellipse and disappears.

#include <functional>

class QWidget;

namespace ui {

inline constexpr double COLLAPSE_STEPS = 20.0;

void collapse_and_hide(QWidget& window, double steps);

// The same, calling after_step once the frame is gone, after each step that
// moves or resizes the window, after the closing wait and after hiding, so
// that tests can read back what the window reports.
void collapse_and_hide(QWidget& window, double steps, const std::function<void()>& after_step);

}  // namespace ui
