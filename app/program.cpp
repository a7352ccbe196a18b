/*
 * Starts the program in a fixed order: fatal handlers and the font environment before QApplication
 * exists, then the interface font, character set, style and termination signals, then the main
 * window; exec()'s result goes through finish_program to give the exit code.
 */
#include "app/program.h"

#include <QApplication>
#include <QTranslator>

#include "app/chinese_ui.h"
#include "app/fatal_error.h"
#include "app/session.h"
#include "app/startup.h"
#include "app/termination_signals.h"
#include "lifecycle/lifecycle.h"
#include "ui/window/handlers.h"
#include "ui/window/main_window.h"
#include "ui/window/program_style.h"

namespace app {

int run_program(const char* program_name, const StartupHooks& hooks) {
  install_fatal_handlers(program_name);
  prefer_chinese_fonts();
  int qt_argc = 1;
  char* qt_argv[] = {const_cast<char*>(program_name), nullptr};
  QApplication application(qt_argc, qt_argv);
  use_chinese_interface_font();
  use_utf8_characters();
  ui::use_program_style();
  QGuiApplication::setDesktopFileName(QStringLiteral(APP_ID));
  // From here fatal_error may show a box on the GUI thread.
  mark_display_ready();
  end_on_termination_signals();
  QTranslator translator;
  load_chinese_translation(translator);

  reset_floating_point_environment();
  // The program holds nothing that outlives the window layer: nothing to release at the end.
  lifecycle::register_end_routine([] {});
  if (hooks.before_main_window) hooks.before_main_window();
  ui::MainWindow* window = load_main_window();

  answer_logoffs(*window);
  if (hooks.once_running) {
    // Queued, the hook runs from within exec(), while hooks, captured by reference, is still
    // alive.
    QMetaObject::invokeMethod(
        window, [window, &hooks] { hooks.once_running(*window); }, Qt::QueuedConnection);
  }
  return lifecycle::finish_program(application.exec());
}

}  // namespace app
