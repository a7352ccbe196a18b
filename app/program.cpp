#include "app/program.h"

#include <QApplication>
#include <QSessionManager>
#include <QTranslator>
#include <cstdlib>
#include <string_view>

#include "app/chinese_ui.h"
#include "app/fatal_error.h"
#include "app/session.h"
#include "app/startup.h"
#include "app/termination_signals.h"
#include "calc/texts.h"
#include "lifecycle/lifecycle.h"
#include "ui/handlers.h"
#include "ui/main_window.h"

namespace app {
namespace {

#ifdef ZEK_TEST_HOOKS
// Test builds only: lets the tests drive the fatal paths with a display present.
std::string_view test_fatal() {
  const char* value = std::getenv("ZEK_TEST_FATAL");
  return value ? value : "";
}

// Volatile, so the compiler cannot see through the request and drop it.
volatile std::size_t huge_request = std::size_t{1} << 62;
char* volatile exhausted_memory = nullptr;
#endif

}  // namespace

int run_program(const char* program_name) {
  install_fatal_handlers(program_name);
  prefer_chinese_fonts();
  int qt_argc = 1;
  char* qt_argv[] = {const_cast<char*>(program_name), nullptr};
  QApplication application(qt_argc, qt_argv);
  mark_display_ready();
  end_on_termination_signals();
  QTranslator translator;
  load_chinese_translation(translator);

  reset_floating_point_environment();
  lifecycle::register_end_routine([] {});
#ifdef ZEK_TEST_HOOKS
  if (test_fatal() == "window") fatal_error(calc::MAIN_WINDOW_FAILED_REASON);
#endif
  ui::MainWindow* window = load_main_window();

  QObject::connect(&application, &QGuiApplication::commitDataRequest, window,
                   [window](QSessionManager& manager) {
                     answer_logoff(manager, [window] { return refuses_logoff(*window); });
                   });
#ifdef ZEK_TEST_HOOKS
  if (test_fatal() == "memory") {
    QMetaObject::invokeMethod(
        window, [] { exhausted_memory = new char[huge_request]; }, Qt::QueuedConnection);
  }
#endif
  return lifecycle::finish_program(application.exec());
}

}  // namespace app
