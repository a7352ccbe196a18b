#include "ui/window/message_boxes.h"

#include <QMessageBox>
#include <QWindow>

#include "ui/controls/qt_text.h"
#include "ui/display/display_system.h"

namespace ui {
namespace {

int run_box(QMessageBox::Icon icon, std::string_view text, std::string_view caption,
            QMessageBox::StandardButtons buttons, QWidget* stay_above) {
  QMessageBox box(icon, qt_text(caption), qt_text(text), buttons);
  box.setWindowModality(Qt::ApplicationModal);
  // No Qt owner, but the window manager keeps the box above the main window.
  if (stay_above && stay_above->windowHandle()) {
    box.winId();
    box.windowHandle()->setTransientParent(stay_above->windowHandle());
  }
  // Only a close button on the frame; QMessageBox answers it as Esc: No to
  // a question, OK to an error.
  display_system().offer_close_only(box);
  return box.exec();
}

}  // namespace

bool ask_yes_no(std::string_view text, std::string_view caption, QWidget* stay_above) {
  return run_box(QMessageBox::NoIcon, text, caption, QMessageBox::Yes | QMessageBox::No,
                 stay_above) == QMessageBox::Yes;
}

void show_error(std::string_view text, std::string_view caption, QWidget* stay_above) {
  run_box(QMessageBox::Critical, text, caption, QMessageBox::Ok, stay_above);
}

}  // namespace ui
