#pragma once
// Log-off and shut-down: the session manager's question is answered through
// the close confirmation.

#include <functional>

class QSessionManager;

namespace ui {
class MainWindow;
}

namespace app {

enum class LogoffAnswer { proceed, cancel };

// With interaction allowed the user is asked (refused() runs the close
// confirmation and tells whether it was refused); No cancels the log-off.
// Without interaction, or on any other outcome, the log-off proceeds.
LogoffAnswer decide_logoff(bool interaction_allowed, const std::function<bool()>& refused);

// Puts the close question for a log-off; true when the user refused. Nothing
// is asked while events are blocked (the program is ending or failing).
bool refuses_logoff(ui::MainWindow& window);

// Answers Qt's commitDataRequest with decide_logoff.
void answer_logoff(QSessionManager& manager, const std::function<bool()>& refused);

}  // namespace app
