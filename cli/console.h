#pragma once
// What differs by platform about the standard streams zek-shape uses; one
// source file per platform, chosen by CMake.

#include <string>
#include <system_error>

namespace cli {

// Makes the console show the UTF-8 texts: Windows consoles use the system's
// code page unless told otherwise; elsewhere there is nothing to do.
void use_utf8_console();

// The reason a read or write failed, from the C library's error number for it.
// Windows' C runtime reads every Windows error it has no number for (a pipe
// whose reader is gone, a handle that cannot be read) as EINVAL: there the
// Windows error code that the failing call left is the reason, in the system
// category. Call it right after the failure.
std::error_code stream_error(std::error_code c_library_reason);

// The reason in words, in UTF-8 like every text of the program.
std::string reason_text(const std::error_code& reason);

}  // namespace cli
