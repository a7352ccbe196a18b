#pragma once
// Unrecoverable errors of the window layer: one line on standard error, an
// error box where a display exists, then exit code -1. The end routine does not run.

#include <string_view>

namespace app {

// Routes Qt's fatal messages (no display, no platform plugin), the loss of the
// display while running and failed memory requests to fatal_error(), with a
// reason that names the display or plugin. Other Qt messages are dropped: the
// program writes nothing else.
void install_fatal_handlers(const char* program_name);

// Set once QApplication is up, so a box can be shown.
void mark_display_ready();

[[noreturn]] void fatal_error(std::string_view reason);

}  // namespace app
