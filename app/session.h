#pragma once
// Log-off and shut-down: the session manager's question is answered through
// the close confirmation.

#include <functional>

class QSessionManager;

namespace ui {
class MainWindow;
}

namespace app {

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
// whether the user refused; then a refusal cancels the log-off and the leave
// is given back. Without leave nothing is asked and the log-off proceeds.
void answer_logoff(LogoffQuery& query, const std::function<bool()>& refused);

// The same for Qt's commitDataRequest.
void answer_logoff(QSessionManager& manager, const std::function<bool()>& refused);

// Puts the close question for a log-off; true when the user refused. Nothing
// is asked while events are blocked (the program is ending or failing).
bool refuses_logoff(ui::MainWindow& window);

}  // namespace app
