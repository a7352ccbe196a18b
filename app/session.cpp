#include "app/session.h"

#include <QSessionManager>

#include "lifecycle/lifecycle.h"
#include "ui/window/handlers.h"

namespace app {
namespace {

class QtLogoffQuery : public LogoffQuery {
 public:
  explicit QtLogoffQuery(QSessionManager& manager) : manager_(manager) {}
  bool allows_interaction() override { return manager_.allowsInteraction(); }
  void cancel() override { manager_.cancel(); }
  void release() override { manager_.release(); }

 private:
  QSessionManager& manager_;
};

}  // namespace

void answer_logoff(LogoffQuery& query, const std::function<bool()>& refused) {
  if (!query.allows_interaction()) return;
  if (refused()) query.cancel();
  query.release();
}

void answer_logoff(QSessionManager& manager, const std::function<bool()>& refused) {
  QtLogoffQuery query(manager);
  answer_logoff(query, refused);
}

bool refuses_logoff(ui::MainWindow& window) {
  if (lifecycle::events_blocked()) return false;
  // On Yes the program has ended by the time the handler returns.
  return !ui::HandleCloseRequest(window) && !lifecycle::ending();
}

}  // namespace app
