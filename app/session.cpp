#include "app/session.h"

#include <QApplication>
#include <QSessionManager>

#include "app/session_protocol.h"
#include "lifecycle/lifecycle.h"
#include "ui/window/handlers.h"
#include "ui/window/main_window.h"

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

// The session ending the program (X11's Die, Windows' WM_ENDSESSION) reaches
// it as Qt's quit, which would close the window through the close question:
// an end the session imposes asks nothing.
class EndOnQuit : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != QCoreApplication::instance() || event->type() != QEvent::Quit) return false;
    lifecycle::end_program(0);
    return true;
  }
};

void answer_qt_session(ui::MainWindow& window) {
  prepare_qt_session(window);
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, &window,
                   [&window](QSessionManager& manager) {
                     answer_logoff(manager, [&window] {
                       asking_about_session_end(window);
                       const bool refused = refuses_logoff(window);
                       session_end_answered(window, refused);
                       return refused;
                     });
                   });
}

}  // namespace

void answer_logoffs(ui::MainWindow& window) {
  QCoreApplication::instance()->installEventFilter(new EndOnQuit(QCoreApplication::instance()));
  if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
    join_desktop_session(window);
  else
    answer_qt_session(window);
}

void answer_logoff(LogoffQuery& query, const std::function<bool()>& refused) {
  if (!query.allows_interaction()) return;
  // A release before the cancel would tell the manager "go on" first.
  if (refused())
    query.cancel();
  else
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
