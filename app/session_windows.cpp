// Windows' end-session messages, answered through Qt's session manager; what
// Qt leaves out: the reason Windows shows for the program holding the end, and
// an end completed before Windows takes the process.

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include "app/session_protocol.h"
#include "calc/texts.h"
#include "lifecycle/lifecycle.h"
#include "ui/window/main_window.h"

namespace app {
namespace {

// WM_ENDSESSION: with FALSE the end was called off, so the reason goes; with
// TRUE Windows may end the process as soon as the message returns, so the
// program ends before it does, with 0, asking nothing.
class EndOfSession : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray&, void* message, qintptr*) override {
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_ENDSESSION) return false;
    if (msg->wParam) lifecycle::end_process_now(0);
    ShutdownBlockReasonDestroy(msg->hwnd);
    return false;
  }
};

}  // namespace

void join_desktop_session(ui::MainWindow&) {}

void prepare_qt_session(ui::MainWindow&) {
  static EndOfSession filter;
  QCoreApplication::instance()->installNativeEventFilter(&filter);
}

void asking_about_session_end(ui::MainWindow& window) {
  const QString reason = QString::fromUtf8(calc::CLOSE_QUESTION);
  ShutdownBlockReasonCreate(reinterpret_cast<HWND>(window.winId()),
                            reinterpret_cast<LPCWSTR>(reason.utf16()));
}

void session_end_answered(ui::MainWindow& window, bool refused) {
  if (refused) return;  // the reason stays until Windows calls the end off
  ShutdownBlockReasonDestroy(reinterpret_cast<HWND>(window.winId()));
  // 是: Windows (and Wine's wineboot) may take the process as soon as the
  // query is answered, before the program's loops have unwound.
  if (lifecycle::ending()) lifecycle::end_process_now(0);
}

}  // namespace app
