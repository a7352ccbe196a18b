#include "app/fatal_error.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <QtGlobal>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <new>
#include <string>
#include <thread>
#include <utility>

#include "calc/texts.h"
#include "lifecycle/lifecycle.h"
#include "ui/window/message_boxes.h"

namespace app {
namespace {

const char* program = "zek-shape-calc";
std::atomic<bool> display_ready = false;
// The thread that reports; none until a fatal error.
std::atomic<std::thread::id> reporter;
enum class Report { writing, showing_box };
std::atomic<Report> report = Report::writing;
// How long another reporter waits for the first one's line before it ends the
// process itself.
constexpr auto LINE_WAIT = std::chrono::seconds(3);
constexpr QLatin1StringView UNREACHABLE_DISPLAY("could not connect to display");

// Why the window system could not start, from what Qt said just before it gave
// up. Qt may call the message handler on any thread.
std::mutex platform_failure_lock;
std::string platform_failure;

void set_platform_failure(std::string reason) {
  const std::lock_guard guard(platform_failure_lock);
  platform_failure = std::move(reason);
}

std::string platform_failure_or(std::string fallback) {
  const std::lock_guard guard(platform_failure_lock);
  return platform_failure.empty() ? fallback : platform_failure;
}

std::string quoted_part(const QString& message) {
  return message.section(u'"', 1, 1).toStdString();
}

void on_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const QLatin1StringView category(context.category ? context.category : "");
  if (type == QtFatalMsg) {
    fatal_error(platform_failure_or(message.section(u'\n', 0, 0).toStdString()));
  }
  if (category == "qt.qpa.xcb" && message.startsWith(UNREACHABLE_DISPLAY)) {
    const QString display = message.mid(UNREACHABLE_DISPLAY.size()).trimmed();
    set_platform_failure(display.isEmpty()
                             ? std::string(calc::NO_DISPLAY_SET_REASON)
                             : calc::display_unreachable_reason(display.toStdString()));
  } else if (category == "qt.qpa.plugin" && message.startsWith("Could not find the Qt platform")) {
    set_platform_failure(calc::platform_missing_reason(quoted_part(message)));
  } else if (message.startsWith("The X11 connection broke") ||
             message.startsWith("The Wayland connection")) {
    // A session that has told the program to end may take its compositor
    // away before the program is out: the end has begun with 0, and the end
    // routine holds nothing.
    if (lifecycle::ending()) std::_Exit(0);
    // Qt would exit(1) next; there is no display left to show a box on.
    display_ready = false;
    fatal_error(calc::DISPLAY_LOST_REASON);
  }
}

}  // namespace

void install_fatal_handlers(const char* program_name) {
  program = program_name;
  qInstallMessageHandler(on_qt_message);
#ifdef SIGPIPE
  // A write to a connection whose reader is gone (the X server killed under
  // the program, a standard error nobody reads) fails instead of killing the
  // process, so that the loss is reported and the exit code is 255.
  if (std::signal(SIGPIPE, SIG_IGN) == SIG_ERR) warn(calc::BROKEN_PIPE_WARNING);
#endif
  std::set_new_handler([] { fatal_error(calc::OUT_OF_MEMORY_REASON); });
  // Qt reports failed allocations by throwing; nothing catches them.
  std::set_terminate([] {
    try {
      if (const auto pending = std::current_exception()) std::rethrow_exception(pending);
    } catch (const std::bad_alloc&) {
      fatal_error(calc::OUT_OF_MEMORY_REASON);
    } catch (...) {
    }
    fatal_error(calc::INTERNAL_ERROR_REASON);
  });
}

void mark_display_ready() { display_ready = true; }

void fatal_error(std::string_view reason) {
  const std::thread::id self = std::this_thread::get_id();
  std::thread::id none;
  if (!reporter.compare_exchange_strong(none, self)) {
    // A failure while reporting (out of memory in the box) must not recurse.
    if (none == self) std::_Exit(-1);
    // Another thread reports (Qt's Wayland event thread and the GUI thread may
    // both see the connection break): it ends the process once its line is
    // out, or once the user has answered its box.
    const auto deadline = std::chrono::steady_clock::now() + LINE_WAIT;
    while (report == Report::writing && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    while (report == Report::showing_box) std::this_thread::sleep_for(std::chrono::seconds(1));
    std::_Exit(-1);
  }
  lifecycle::block_events();
  std::fprintf(stderr, "%s: fatal error: %.*s\n", program, static_cast<int>(reason.size()),
               reason.data());
  std::fflush(stderr);
  // A box only from the GUI thread, which owns every widget.
  if (display_ready && QCoreApplication::instance() &&
      QThread::currentThread() == QCoreApplication::instance()->thread()) {
    report = Report::showing_box;
    ui::show_error(calc::FATAL_ERROR_TEXT, calc::FATAL_ERROR_CAPTION, nullptr);
  }
  std::_Exit(-1);
}

void warn(std::string_view what) {
  std::fprintf(stderr, "%s: warning: %.*s\n", program, static_cast<int>(what.size()), what.data());
  std::fflush(stderr);
}

}  // namespace app
