#include "app/session.h"

#include <QSessionManager>

#include "lifecycle/lifecycle.h"
#include "ui/handlers.h"

namespace app {

LogoffAnswer decide_logoff(bool interaction_allowed, const std::function<bool()>& refused) {
  if (interaction_allowed && refused()) return LogoffAnswer::cancel;
  return LogoffAnswer::proceed;
}

bool refuses_logoff(ui::MainWindow& window) {
  if (lifecycle::events_blocked()) return false;
  // On Yes the program has ended by the time the handler returns.
  return !ui::HandleCloseRequest(window) && !lifecycle::ending();
}

void answer_logoff(QSessionManager& manager, const std::function<bool()>& refused) {
  const bool may_ask = manager.allowsInteraction();
  if (decide_logoff(may_ask, refused) == LogoffAnswer::cancel) manager.cancel();
  if (may_ask) manager.release();
}

}  // namespace app
