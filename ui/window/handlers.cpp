/*
 * Moves data between the main window's controls and the calc core. A panel's maximum image number
 * is set when the window is created and again on each material choice. HandleCalculate checks the
 * typed number against that maximum before computing, and either way rewrites the summary from the
 * combo, number and result texts. The close handler asks first and ends the program on Yes.
 */
#include "ui/window/handlers.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "calc/image_number.h"
#include "calc/texts.h"
#include "lifecycle/lifecycle.h"
#include "ui/closing/closing_effect.h"
#include "ui/controls/image_number_box.h"
#include "ui/controls/material_combo.h"
#include "ui/controls/pictures.h"
#include "ui/controls/qt_text.h"
#include "ui/window/main_window.h"
#include "ui/window/message_boxes.h"

namespace ui {

void HandleWindowCreated(MainWindow& window) {
  // Index 0 matches the item each filled combo shows before any choice.
  for (const CalcPanel& panel : window.panels()) *panel.maximum = calc::max_image_no(panel.kind, 0);
  window.panels()[0].image_number_box->setFocus(Qt::OtherFocusReason);
}

void HandleMaterialChosen(MainWindow&, const CalcPanel& panel) {
  *panel.maximum = calc::max_image_no(panel.kind, panel.combo->currentIndex());
  panel.result_box->setText(qt_text(calc::image_count_text(*panel.maximum)));
  panel.image_number_box->setFocus(Qt::OtherFocusReason);
}

void HandleCalculate(MainWindow& window, const CalcPanel& panel) {
  const double value = calc::parse_image_number(core_text(panel.image_number_box->text()));
  if (calc::validate_image_number(value, *panel.maximum)) {
    const int position = panel.combo->currentIndex();
    panel.result_box->setText(
        qt_text(calc::shape_text(calc::compute_shape(value, panel.kind, position))));
  } else {
    // The number is reset before the error box shows, so the summary below reports the reset text.
    panel.image_number_box->setText(qt_text(calc::RANGE_RESET_TEXT));
    show_error(calc::range_error_text(*panel.maximum), calc::RANGE_ERROR_CAPTION, &window);
    // The message box runs an event loop; if a close during it ended the program, no control is
    // written.
    if (lifecycle::ending()) return;
  }
  window.summary_box()->setPlainText(multi_line_text(calc::summary_text(
      core_text(panel.combo->currentText()), core_text(panel.image_number_box->text()),
      core_text(panel.result_box->text()))));
}

void HandleUsageToggle(MainWindow& window) {
  const bool instructions = window.toggle_shows_instructions_next();
  window.summary_box()->setPlainText(
      multi_line_text(instructions ? calc::INSTRUCTIONS_TEXT : calc::CREDITS_TEXT));
  window.toggle_button()->setText(
      qt_text(instructions ? calc::CREDITS_CAPTION : calc::INSTRUCTIONS_CAPTION));
  window.set_toggle_shows_instructions_next(!instructions);
}

bool HandleCloseRequest(MainWindow& window) {
  const bool yes = ask_yes_no(calc::CLOSE_QUESTION, calc::CLOSE_CAPTION, &window);
  // A request nested in this one may have ended the program meanwhile.
  if (!yes || lifecycle::ending()) return false;
  play_closing_effect(window, QPixmap::fromImage(load_picture(res::GREY_PICTURE)));
  lifecycle::end_program(0);
  // Not true: the window stays until the handlers on the stack have unwound.
  return false;
}

}  // namespace ui
