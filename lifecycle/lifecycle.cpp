#include "lifecycle/lifecycle.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <atomic>
#include <cstdlib>
#include <utility>

namespace lifecycle {
namespace {
// Atomic: a fatal error raises the block from whichever thread reports it.
std::atomic<int> block_count = 0;
std::atomic<bool> program_ending = false;
std::function<void()> end_routine;

// The program's own windows; popups of controls belong to their controls.
QList<QPointer<QWidget>> loaded_windows() {
  QList<QPointer<QWidget>> windows;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->parent()) windows << widget;
  }
  return windows;
}
}  // namespace

bool events_blocked() { return block_count > 0; }
void block_events() { ++block_count; }
void unblock_events() {
  // Only the GUI thread lowers the block, so the test and the step cannot be split.
  if (block_count > 0 && !program_ending) --block_count;
}

void register_end_routine(std::function<void()> routine) { end_routine = std::move(routine); }

void end_program(int exit_code) {
  if (program_ending.exchange(true)) return;
  ++block_count;
  // Hidden now, deleted by finish_program() once every handler on the stack
  // has unwound: a deferred delete could run inside a nested loop still in use.
  for (const QPointer<QWidget>& window : loaded_windows()) window->hide();
  QCoreApplication::exit(exit_code);
  // A timed wait blocked in the dispatcher sees the end now, not at its
  // deadline: Windows' dispatcher would otherwise go on waiting after this
  // handler returns.
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
    dispatcher->interrupt();
}

void end_process_now(int exit_code) {
  program_ending = true;
  ++block_count;
  if (auto routine = std::exchange(end_routine, nullptr)) routine();
  // No destructor may run: the handlers on the stack still hold the windows.
  std::_Exit(exit_code);
}

bool ending() { return program_ending; }

int finish_program(int loop_result) {
  program_ending = true;
  ++block_count;
  for (const QPointer<QWidget>& window : loaded_windows()) delete window.data();
  // Forgotten after the call, so it can never run twice.
  if (auto routine = std::exchange(end_routine, nullptr)) routine();
  return loop_result;
}

}  // namespace lifecycle
