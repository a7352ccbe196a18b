#include "app/fatal_error.h"

#include <QString>
#include <QtGlobal>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "calc/texts.h"
#include "lifecycle/lifecycle.h"
#include "ui/message_boxes.h"

namespace app {
namespace {

const char* program = "zek-shape-calc";
bool display_ready = false;
std::atomic<bool> reporting = false;
constexpr QLatin1StringView UNREACHABLE_DISPLAY("could not connect to display");

// Why the window system could not start, from what Qt said just before it gave up.
std::string platform_failure;

std::string quoted_part(const QString& message) {
  return message.section(u'"', 1, 1).toStdString();
}

void on_qt_message(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  const QLatin1StringView category(context.category ? context.category : "");
  if (type == QtFatalMsg) {
    fatal_error(platform_failure.empty() ? message.section(u'\n', 0, 0).toStdString()
                                         : platform_failure);
  }
  if (category == "qt.qpa.xcb" && message.startsWith(UNREACHABLE_DISPLAY)) {
    const QString display = message.mid(UNREACHABLE_DISPLAY.size()).trimmed();
    platform_failure = display.isEmpty() ? std::string(calc::NO_DISPLAY_SET_REASON)
                                         : calc::display_unreachable_reason(display.toStdString());
  } else if (category == "qt.qpa.plugin" && message.startsWith("Could not find the Qt platform")) {
    platform_failure = calc::platform_missing_reason(quoted_part(message));
  } else if (message.startsWith("The X11 connection broke")) {
    // Qt would exit(1) next; there is no display left to show a box on.
    display_ready = false;
    fatal_error(calc::DISPLAY_LOST_REASON);
  }
}

}  // namespace

void install_fatal_handlers(const char* program_name) {
  program = program_name;
  qInstallMessageHandler(on_qt_message);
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
  // A failure while reporting (out of memory in the box) must not recurse.
  if (!reporting.exchange(true)) {
    lifecycle::block_events();
    std::fprintf(stderr, "%s: fatal error: %.*s\n", program, static_cast<int>(reason.size()),
                 reason.data());
    std::fflush(stderr);
    if (display_ready) ui::show_error(calc::FATAL_ERROR_TEXT, calc::FATAL_ERROR_CAPTION, nullptr);
  }
  std::_Exit(-1);
}

}  // namespace app
