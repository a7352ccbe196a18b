#pragma once
// Ending from outside: SIGTERM, SIGINT and SIGHUP (a session ending, Ctrl+C in
// a terminal) are a log-off that may not ask. The orderly end runs once, on the
// GUI thread, and the exit code is 0, also while a message box is open.

namespace app {

// Needs the application object; a signal before this call ends the process
// the system's way.
void end_on_termination_signals();

}  // namespace app
