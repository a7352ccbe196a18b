/*
 * The process's exit code is run_program's, given only the program name.
 */
#include "app/program.h"

int main(int, char** argv) { return app::run_program(argv[0]); }
