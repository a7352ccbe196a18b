// Windows' end-session messages, answered through Qt's session manager; what
// Qt leaves out: the reason Windows shows for the program holding the end.

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include "app/session_protocol.h"
#include "calc/texts.h"
#include "ui/window/main_window.h"

namespace app {
namespace {

// WM_ENDSESSION with FALSE: the end was called off, so the reason goes.
class EndCalledOff : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message == WM_ENDSESSION && !msg->wParam) ShutdownBlockReasonDestroy(msg->hwnd);
    return false;
  }
};

}  // namespace

void join_desktop_session(ui::MainWindow&) {}

void prepare_qt_session(ui::MainWindow&) {
  static EndCalledOff filter;
  QCoreApplication::instance()->installNativeEventFilter(&filter);
}

void hold_session_end(ui::MainWindow& window, bool held) {
  const auto handle = reinterpret_cast<HWND>(window.winId());
  if (held) {
    const QString reason = QString::fromUtf8(calc::CLOSE_QUESTION);
    ShutdownBlockReasonCreate(handle, reinterpret_cast<LPCWSTR>(reason.utf16()));
  } else {
    ShutdownBlockReasonDestroy(handle);
  }
}

}  // namespace app
