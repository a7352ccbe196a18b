#pragma once
// The closing effect: the window, stripped of its frame and painted with a
// picture of itself, collapses to a line, then towards a point, flashes as a
// small grey ellipse and disappears.

class QWidget;

namespace ui {

inline constexpr double COLLAPSE_STEPS = 20.0;

void collapse_and_hide(QWidget& window, double steps);

}  // namespace ui
