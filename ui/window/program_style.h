#pragma once
// The look the program's controls share where it departs from the platform's
// style: material lists drop below their box beside a slim arrow, and
// single-line boxes have a Windows sunken edge, one pixel shallow around
// results (read-only) and two pixels deep around typed input.
// One style for the whole program, so no control carries a style of its own.

namespace ui {

// Before the first control is created.
void use_program_style();

}  // namespace ui
