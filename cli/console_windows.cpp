#include "cli/console.h"

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

namespace cli {

void use_utf8_console() { SetConsoleOutputCP(CP_UTF8); }

}  // namespace cli
