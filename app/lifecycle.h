#pragma once
// Start-up and termination rules shared by the window layer and main().

namespace lifecycle {

// The event block: while it is raised no program handler runs. Every handler
// (and the integer boxes' focus-out rule) asks events_blocked() first.
bool events_blocked();
void block_events();
void unblock_events();

// Orderly end: blocks events for good, schedules every window for deletion,
// and leaves every event loop with exit_code. Callers return at once after it;
// run_end_sequence() in main finishes the job once the loops have unwound.
void end_program(int exit_code);
bool ending();

}  // namespace lifecycle
