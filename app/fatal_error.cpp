#include "app/fatal_error.h"

#include <QMessageBox>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

#include "app/lifecycle.h"
#include "calc/texts.h"
#include "ui/message_boxes.h"

namespace app {
namespace {

const char* program = "zek-shape-calc";
bool display_ready = false;
bool reporting = false;

void on_qt_message(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg) fatal_error(message.section(u'\n', 0, 0).toStdString());
}

}  // namespace

void install_fatal_handlers(const char* program_name) {
  program = program_name;
  qInstallMessageHandler(on_qt_message);
  std::set_new_handler([] { fatal_error("out of memory"); });
  // Qt reports failed allocations by throwing; nothing catches them.
  std::set_terminate([] {
    try {
      if (const auto pending = std::current_exception()) std::rethrow_exception(pending);
    } catch (const std::bad_alloc&) {
      fatal_error("out of memory");
    } catch (...) {
    }
    fatal_error("unexpected internal error");
  });
}

void mark_display_ready() { display_ready = true; }

void fatal_error(std::string_view reason) {
  // A failure while reporting (out of memory in the box) must not recurse.
  if (!reporting) {
    reporting = true;
    lifecycle::block_events();
    std::fprintf(stderr, "%s: fatal error: %.*s\n", program, static_cast<int>(reason.size()),
                 reason.data());
    std::fflush(stderr);
    if (display_ready) ui::show_error(calc::FATAL_ERROR_TEXT, calc::FATAL_ERROR_CAPTION, nullptr);
  }
  std::_Exit(-1);
}

}  // namespace app
