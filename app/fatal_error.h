#pragma once
// Unrecoverable errors of the window layer: one line on standard error, then
// exit code -1; the end routine does not run. Reported on the GUI thread once
// the display is up, an error box is shown between the two; reported from any
// other thread (Qt's Wayland event thread sees a lost compositor), there is no
// box, only the line. Also the warnings of start-up: one line each, and the
// program goes on.

#include <string_view>

namespace app {

// Routes Qt's fatal messages (no display, no platform plugin), the loss of the
// display while running and failed memory requests to fatal_error(), with a
// reason that names the display or plugin. Other Qt messages are dropped: the
// program writes nothing else. Writes to a connection whose reader is gone
// fail rather than end the process (SIGPIPE is ignored where there is one).
void install_fatal_handlers(const char* program_name);

// Set once QApplication is up, so a box can be shown.
void mark_display_ready();

// Safe from any thread and from several at once: one of them writes its line,
// the others wait for it to end the process (a few seconds at most, then they
// end it themselves: the winner may be stuck writing to a full pipe).
[[noreturn]] void fatal_error(std::string_view reason);

// "<program>: warning: <what>", for what start-up could not set up but the
// program can do without.
void warn(std::string_view what);

}  // namespace app
