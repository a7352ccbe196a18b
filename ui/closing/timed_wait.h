#pragma once

#include <QDeadlineTimer>

namespace ui {

// Keeps dispatching events until the deadline, however empty the queue is,
// and dispatches what is pending even when the deadline has passed; returns at
// once when the program is ending.
void wait_dispatching_until(const QDeadlineTimer& deadline);

}  // namespace ui
