#pragma once

namespace app {

// Brings the program up in its fixed order, runs the message loop and returns
// the exit code. The command line is ignored: Qt sees only the program name.
int run_program(const char* program_name);

}  // namespace app
