#pragma once
// The closing effect: the window, stripped of its frame and painted with a
// picture of itself, shrinks to a line, then towards a point, flashes as a
// small ellipse of the flash picture and disappears.

#include <QDeadlineTimer>

class QPixmap;
class QWidget;

namespace ui {

inline constexpr double CLOSING_EFFECT_STEPS = 20.0;

// Plays the effect and hides the window; stops at once when the program ends
// meanwhile. A null flash picture keeps the window's own picture for the flash.
void play_closing_effect(QWidget& window, const QPixmap& flash_picture,
                         double steps = CLOSING_EFFECT_STEPS);

// The effect's wait between steps, which keeps the program answering: keeps
// dispatching events until the deadline, however empty the queue is, and
// dispatches what is pending even when the deadline has passed; returns at
// once when the program is ending.
void wait_dispatching_until(const QDeadlineTimer& deadline);

}  // namespace ui
