// The X11 session protocol, spoken by Qt's X11 plugin; what Qt leaves out.

#include <X11/ICE/ICElib.h>

#include "app/session_protocol.h"
#include "lifecycle/lifecycle.h"

namespace app {

void prepare_qt_session(ui::MainWindow&) {
  // The session manager going away ends the session: libICE's own handler
  // would write a line and exit with 1, and Qt's would not end at all.
  IceSetIOErrorHandler([](IceConn) { lifecycle::end_program(0); });
}

void asking_about_session_end(ui::MainWindow&) {}
void session_end_answered(ui::MainWindow&, bool) {}

}  // namespace app
