#pragma once
// The terminal zek-shape writes to; one source file per platform, chosen by CMake.

namespace cli {

// Makes the console show the UTF-8 texts: Windows consoles use the system's
// code page unless told otherwise; elsewhere there is nothing to do.
void use_utf8_console();

}  // namespace cli
