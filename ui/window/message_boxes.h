#pragma once
// The program's message boxes: modal to the whole application, without an
// owner window, kept above the main window by the window manager.

#include <string_view>

class QWidget;

namespace ui {

// A Yes/No question without icon; true when the answer is Yes.
bool ask_yes_no(std::string_view text, std::string_view caption, QWidget* stay_above);

// An error with a single OK button.
void show_error(std::string_view text, std::string_view caption, QWidget* stay_above);

}  // namespace ui
