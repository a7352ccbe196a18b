// The desktop's own session over D-Bus (GNOME's session manager, which offers
// its client interface to Wayland programs too). GNOME lets a program hold a
// log-off with a reason, which its end-session dialog shows, but not cancel
// it: the program holds it with the question's text at once, so the desktop
// never lists it as "not responding" while the user reads the question, and
// lets it go on Yes.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <utility>

#include "app/session.h"
#include "app/session_protocol.h"
#include "calc/texts.h"
#include "lifecycle/lifecycle.h"
#include "ui/window/main_window.h"

namespace app {
namespace {

const QString SERVICE = QStringLiteral("org.gnome.SessionManager");
const QString CLIENT_INTERFACE = QStringLiteral("org.gnome.SessionManager.ClientPrivate");
constexpr unsigned FORCEFUL = 1;  // the log-off takes no answer
// The session's calls to its client and the slots that take them. A
// CancelEndSession needs nothing: a question still open is answered as any.
const std::pair<const char*, const char*> CLIENT_SIGNALS[] = {
    {"QueryEndSession", SLOT(QueryEndSession(uint))},
    {"EndSession", SLOT(EndSession(uint))},
    {"Stop", SLOT(Stop())},
};
// On Yes the program ends right after answering: the answer must be out first.
constexpr int LAST_ANSWER_TIMEOUT_MS = 2000;

class DesktopSessionClient : public QObject {
  Q_OBJECT

 public:
  DesktopSessionClient(ui::MainWindow& window, QString path)
      : QObject(&window), window_(window), path_(std::move(path)) {}

 public slots:
  void QueryEndSession(uint flags) {
    // Asked again while the question is open: the log-off stays held.
    if (asking_) return answer(false);
    if (flags & FORCEFUL) return answer(true);
    answer(false);
    asking_ = true;
    const bool refused = refuses_logoff(window_);
    asking_ = false;
    if (!refused) answer(true);
  }
  void EndSession(uint) {
    // Ending first: the session may stop the compositor as soon as it has the answer.
    lifecycle::end_program(0);
    answer(true);
  }
  void Stop() { lifecycle::end_program(0); }

 private:
  void answer(bool go_on) {
    QDBusMessage message =
        QDBusMessage::createMethodCall(SERVICE, path_, CLIENT_INTERFACE, "EndSessionResponse");
    message << go_on << (go_on ? QString() : QString::fromUtf8(calc::CLOSE_QUESTION));
    if (go_on)
      QDBusConnection::sessionBus().call(message, QDBus::Block, LAST_ANSWER_TIMEOUT_MS);
    else
      QDBusConnection::sessionBus().send(message);
  }

  ui::MainWindow& window_;
  const QString path_;
  bool asking_ = false;
};

}  // namespace

void join_desktop_session(ui::MainWindow& window) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  // The session names the program it started; a program it starts after us must not inherit the
  // name.
  const QString startup_id = qEnvironmentVariable("DESKTOP_AUTOSTART_ID");
  qunsetenv("DESKTOP_AUTOSTART_ID");
  QDBusMessage registration = QDBusMessage::createMethodCall(
      SERVICE, QStringLiteral("/org/gnome/SessionManager"), SERVICE, "RegisterClient");
  registration << QGuiApplication::desktopFileName() << startup_id;
  // Not waited for: start-up goes on; without a session manager the call just fails.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(registration), qApp);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &window,
                   [&window](QDBusPendingCallWatcher* call) {
                     call->deleteLater();
                     const QDBusPendingReply<QDBusObjectPath> reply = *call;
                     if (reply.isError()) return;
                     const QString path = reply.value().path();
                     auto* client = new DesktopSessionClient(window, path);
                     for (const auto& [signal, slot] : CLIENT_SIGNALS)
                       QDBusConnection::sessionBus().connect(SERVICE, path, CLIENT_INTERFACE,
                                                             signal, client, slot);
                   });
}

}  // namespace app

#include "session_desktop_dbus.moc"
