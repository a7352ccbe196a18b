#pragma once
// What each platform's session file gives app/session.cpp; CMake picks the
// files (Linux: session_x11.cpp and session_desktop_dbus.cpp; Windows:
// session_windows.cpp; elsewhere session_none.cpp).

namespace ui {
class MainWindow;
}

namespace app {

// Joins the desktop's own session over D-Bus, for a display system whose Qt
// plugin speaks no session protocol (Wayland). Does nothing where the
// platform has no such session.
void join_desktop_session(ui::MainWindow& window);

// Completes Qt's own session manager where it leaves something out.
void prepare_qt_session(ui::MainWindow& window);

// Held from the question until the session's end is called off: tells the
// system why the program holds it, where the system shows a reason.
void hold_session_end(ui::MainWindow& window, bool held);

}  // namespace app
