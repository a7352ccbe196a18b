/*
 * Counts nested event blocks and marks the orderly end, after which no unblock lowers the count,
 * so the block stays raised.
 */
#include "app/lifecycle.h"

#include <QApplication>
#include <QWidget>

namespace lifecycle {
namespace {
int block_count = 0;
bool program_ending = false;
}  // namespace

bool events_blocked() { return block_count > 0; }
void block_events() { ++block_count; }
void unblock_events() {
  if (block_count > 0 && !program_ending) --block_count;
}

void end_program(int exit_code) {
  // Repeat calls do nothing: the windows are hidden and the exit is asked for only once.
  if (program_ending) return;
  program_ending = true;
  ++block_count;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    window->hide();
    window->deleteLater();
  }
  QCoreApplication::exit(exit_code);
}

bool ending() { return program_ending; }

}  // namespace lifecycle
