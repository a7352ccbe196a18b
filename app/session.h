#pragma once
// Log-off and shut-down: the session's question is answered through the close
// confirmation, and an end the session imposes ends the program with 0,
// unasked. One protocol per display system, chosen once by answer_logoffs():
// Qt's own session manager (the X11 session protocol, Windows' end-session
// messages) or, where Qt's plugin speaks none (Wayland), the desktop's session
// over D-Bus.

#include <functional>

class QSessionManager;

namespace ui {
class MainWindow;
}

namespace app {

// Takes part in the session's log-offs for as long as the window lives.
void answer_logoffs(ui::MainWindow& window);

// The session manager's side of a log-off, as answer_logoff() uses it.
class LogoffQuery {
 public:
  virtual ~LogoffQuery() = default;
  // Asks leave to talk to the user; after a yes, release() gives it back.
  virtual bool allows_interaction() = 0;
  virtual void cancel() = 0;
  virtual void release() = 0;
};

// With leave to talk to the user, refused() puts the close question and tells
// whether the user refused. A refusal cancels the log-off and keeps the leave:
// the session manager hears the cancel with the end of the interaction, in
// one message. Otherwise the leave is given back and the log-off goes on.
// Without leave nothing is asked and the log-off goes on.
void answer_logoff(LogoffQuery& query, const std::function<bool()>& refused);

// The same for Qt's commitDataRequest.
void answer_logoff(QSessionManager& manager, const std::function<bool()>& refused);

// Puts the close question for a log-off; true when the user refused. Nothing
// is asked while events are blocked (the program is ending or failing).
bool refuses_logoff(ui::MainWindow& window);

}  // namespace app
