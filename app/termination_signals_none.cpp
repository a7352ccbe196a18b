#include "app/termination_signals.h"

namespace app {

// No POSIX signals here; the system's own end-of-session message reaches the
// program as a log-off.
void end_on_termination_signals() {}

}  // namespace app
