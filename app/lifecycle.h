#pragma once
// Start-up and termination rules shared by the window layer and the program's entry.

#include <functional>

namespace lifecycle {

// The event block: while it is raised no program handler runs. Every handler
// (and the integer boxes' focus-out rule) asks events_blocked() first.
bool events_blocked();
void block_events();
void unblock_events();

// The routine run exactly once on an orderly end.
void register_end_routine(std::function<void()> routine);

// Orderly end: blocks events for good, hides every window without any handler
// running, and makes every event loop, nested ones included, return with
// exit_code. The caller returns at once after it; finish_program() deletes the
// windows and completes the end once the loops have unwound.
void end_program(int exit_code);
bool ending();

// After the message loop: blocks events for good, deletes the windows still
// alive, runs the end routine (once) and gives the exit code to hand the system.
int finish_program(int loop_result);

}  // namespace lifecycle
