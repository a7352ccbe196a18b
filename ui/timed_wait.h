#pragma once

namespace ui {

// Keeps dispatching events for the given milliseconds, however empty the queue
// is; returns at once when the program is ending.
void wait_dispatching(int milliseconds);

}  // namespace ui
