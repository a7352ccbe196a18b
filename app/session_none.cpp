#include "app/session_protocol.h"

namespace app {

// Qt's own session manager, where there is one, needs nothing more here.
void join_desktop_session(ui::MainWindow&) {}
void prepare_qt_session(ui::MainWindow&) {}
void asking_about_session_end(ui::MainWindow&) {}
void session_end_answered(ui::MainWindow&, bool) {}

}  // namespace app
