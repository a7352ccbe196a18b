#include "cli/console.h"

namespace cli {

// Terminals here take the UTF-8 bytes as they are.
void use_utf8_console() {}

}  // namespace cli
