#pragma once
// The program's lifecycle below the window layer: the event block, the
// orderly end and the end routine.
//
// Events blocked means no program handler may run. The block is raised while
// the main window is being built, so creating its controls triggers nothing,
// and for good once the program ends or a fatal error is being reported.
// Every place where the window layer hands an event to program code asks
// events_blocked() first and then does nothing: the bound handlers (the main
// window's connections), the close request (MainWindow::closeEvent), the
// log-off question (app/session) and the image-number boxes' focus-out rule.
//
// Program ending means end_program() has begun the orderly end; it cannot be
// undone. end_program() does not unwind the stack: it hides the windows and
// tells every event loop to return. So code that runs a nested event loop (a
// message box, a timed wait, the closing effect) asks ending() once the loop
// returns and, when it is true, returns at once without touching a window:
// the windows are hidden and are deleted by finish_program() only after every
// loop has unwound. For the same reason a close request that ended the
// program answers false: Qt must not close the window while handlers on the
// stack still use it.

#include <functional>

namespace lifecycle {

// block_events() may be called and ending() read from any thread (a fatal
// error does); the rest of this header belongs to the GUI thread.
bool events_blocked();
void block_events();
void unblock_events();

// The routine run exactly once on an orderly end.
void register_end_routine(std::function<void()> routine);

// Orderly end: blocks events for good, hides every window without any handler
// running, and makes every event loop, nested ones included, return with
// exit_code. The caller returns at once after it; finish_program() deletes the
// windows and completes the end once the loops have unwound. A second call
// does nothing.
void end_program(int exit_code);

// For a system that ends the process as soon as it has told it the session
// ends (Windows, once WM_ENDSESSION returns): the orderly end completed on
// the spot, without unwinding the stack. Blocks events for good, runs the end
// routine (once) and ends the process with exit_code.
[[noreturn]] void end_process_now(int exit_code);

// True once end_program() has begun.
bool ending();

// After the message loop: blocks events for good, deletes the windows still
// alive, runs the end routine (once) and gives the exit code to hand the system.
int finish_program(int loop_result);

}  // namespace lifecycle
