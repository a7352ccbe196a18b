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

// Around the question: where the system shows why a program holds its end,
// it is told from the question on, until the end is called off; and where it
// takes the process as soon as it has the answer, an allowed end (是, the
// program ending) is completed before the answer goes.
void asking_about_session_end(ui::MainWindow& window);
void session_end_answered(ui::MainWindow& window, bool refused);

}  // namespace app
