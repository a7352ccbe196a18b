#include "ui/window/message_boxes.h"

#include <QMessageBox>
#include <QWindow>

#include "ui/controls/qt_text.h"
#include "ui/display/display_system.h"

namespace ui {
namespace {

int run_box(QMessageBox::Icon icon, std::string_view text, std::string_view caption,
            QMessageBox::StandardButtons buttons, QMessageBox::StandardButton default_button,
            QWidget* stay_above) {
  QMessageBox box(icon, qt_text(caption), qt_text(text), buttons);
  // Named, not left to the desktop's button order: under GNOME's order, 否
  // comes first and would take Return.
  box.setDefaultButton(default_button);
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
                 QMessageBox::Yes, stay_above) == QMessageBox::Yes;
}

void show_error(std::string_view text, std::string_view caption, QWidget* stay_above) {
  run_box(QMessageBox::Critical, text, caption, QMessageBox::Ok, QMessageBox::Ok, stay_above);
}

}  // namespace ui
