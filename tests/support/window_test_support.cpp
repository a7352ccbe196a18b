/*
 * Answers modal boxes through short polling timers and catches boxes that nobody expected.
 * answer_next_box starts a 10 ms timer owned by the application and keeps it in a file-wide list.
 * Once a visible QMessageBox is the active modal widget, the timer records the box into a shared
 * SeenBox, runs while_open and presses the chosen button. The ModalWatchdog stands down while that
 * list is non-empty, and stop_unanswered_polls empties it at the end of a case. The remaining
 * helpers wait on the event queue, the focus, the window state and the platform.
 */
#include "support/window_test_support.h"

#ifdef _WIN32
#include <windows.h>
#endif

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace test {
namespace {
// The polls of answer_next_box() still waiting for their box.
QList<QPointer<QTimer>> pending_polls;
}  // namespace

std::shared_ptr<SeenBox> answer_next_box(QMessageBox::StandardButton button,
                                         std::function<void()> while_open) {
  auto seen = std::make_shared<SeenBox>();
  auto* poll = new QTimer(qApp);
  pending_polls << poll;
  // The lambda holds the shared SeenBox, so the caller's result is still filled in after this
  // function has returned.
  QObject::connect(poll, &QTimer::timeout, poll, [poll, seen, button, while_open] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    // Stopping first keeps a nested event loop inside while_open from running this handler again
    // for the same box.
    poll->stop();
    // Out of the list now: a wait in while_open may delete the poll.
    pending_polls.removeAll(poll);
    // deleteLater is used because the timer is still running its own timeout handler here.
    poll->deleteLater();
    seen->seen = true;
    seen->caption = box->windowTitle();
    seen->text = box->text();
    seen->icon = box->icon();
    for (QAbstractButton* b : box->buttons()) seen->button_texts << b->text();
    seen->default_button = box->standardButton(box->defaultButton());
    seen->modality = box->windowModality();
    seen->has_owner = box->parentWidget() != nullptr;
    if (while_open) while_open();
    // If the box has no such button, it is rejected instead, the same as pressing Escape.
    if (QAbstractButton* answer = box->button(button)) {
      answer->click();
    } else {
      box->reject();
    }
  });
  poll->start(10);
  return seen;
}

int stop_unanswered_polls() {
  const auto unanswered = static_cast<int>(pending_polls.size());
  // A QPointer turns null for a poll that was already deleted, and deleting null does nothing.
  for (const QPointer<QTimer>& poll : std::as_const(pending_polls)) delete poll.data();
  pending_polls.clear();
  return unanswered;
}

ModalWatchdog::ModalWatchdog() {
  connect(&timer_, &QTimer::timeout, this, &ModalWatchdog::check);
  timer_.start(100);
}

void ModalWatchdog::check() {
  QWidget* box = QApplication::activeModalWidget();
  // Any pending poll means a box is expected, so the count restarts.
  if (!box || !pending_polls.isEmpty()) {
    open_box_ = nullptr;
    ticks_open_ = 0;
    return;
  }
  if (box != open_box_) {
    open_box_ = box;
    ticks_open_ = 0;
  }
  // 30 checks at 100 ms means one box must stay open for about three seconds before it is
  // reported.
  if (++ticks_open_ < 30) return;
  const auto* message = qobject_cast<QMessageBox*>(box);
  unexpected_ = box->windowTitle() + u' ' + (message ? message->text() : QString());
  qWarning("unexpected modal box left open: %s", qPrintable(unexpected_));
  // Only dialogs are rejected; any other modal widget is reported but left open.
  if (auto* dialog = qobject_cast<QDialog*>(box)) dialog->reject();
  open_box_ = nullptr;
  ticks_open_ = 0;
}

bool queue_drained() {
  auto ran = std::make_shared<bool>(false);
  // A queued call on qApp runs only after the events queued before it.
  QMetaObject::invokeMethod(
      qApp, [ran] { *ran = true; }, Qt::QueuedConnection);
  return QTest::qWaitFor([ran] { return *ran; });
}

QString focused() {
  QWidget* widget = QApplication::focusWidget();
  return widget ? widget->objectName() : QString();
}

bool show_and_activate(QWidget& window) {
  window.show();
  window.activateWindow();
  window.raise();
  return QTest::qWaitForWindowExposed(&window) && QTest::qWaitForWindowActive(&window);
}

bool running_under_wine() {
#ifdef _WIN32
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  // Wine's ntdll exports wine_get_version, but Windows' ntdll does not.
  return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
#else
  return false;
#endif
}

}  // namespace test
