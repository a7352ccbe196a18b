#include "app/session.h"

#include <QSessionManager>

namespace app {

LogoffAnswer decide_logoff(bool interaction_allowed, const std::function<bool()>& refused) {
  if (interaction_allowed && refused()) return LogoffAnswer::cancel;
  return LogoffAnswer::proceed;
}

void answer_logoff(QSessionManager& manager, const std::function<bool()>& refused) {
  const bool may_ask = manager.allowsInteraction();
  if (decide_logoff(may_ask, refused) == LogoffAnswer::cancel) manager.cancel();
  if (may_ask) manager.release();
}

}  // namespace app
