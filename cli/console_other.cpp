#include "cli/console.h"

namespace cli {

// Terminals here take the UTF-8 bytes as they are.
void use_utf8_console() {}

// The C library's error numbers say every reason there is.
std::error_code stream_error(std::error_code c_library_reason) { return c_library_reason; }

std::string reason_text(const std::error_code& reason) { return reason.message(); }

}  // namespace cli
