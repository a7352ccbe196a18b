#pragma once
// Creates the controls of the layout, each with its look and settings, typed
// as what it is. place() then gives any control its name, place and size.

#include <QString>
#include <string_view>

#include "ui/window/layout.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace sound {
class ClickPlayer;
}

namespace ui {

class ImageButton;
class ImageNumberBox;
class MaterialCombo;
class PaintedLabel;
class PanelFrame;
class StatusBar;

StatusBar* make_status_bar(QWidget* parent);
QPlainTextEdit* make_summary_box(const ControlLayout& row, QWidget* parent);
QPushButton* make_toggle_button(const ControlLayout& row, QWidget* parent);
PanelFrame* make_frame(QWidget* parent);
QLineEdit* make_result_box(const ControlLayout& row, QWidget* parent);
ImageNumberBox* make_image_number_box(const ControlLayout& row, const PanelDescription& panel,
                                      QWidget* parent);
ImageButton* make_image_button(sound::ClickPlayer& sound, QWidget* parent);
MaterialCombo* make_combo(const PanelDescription& panel, QWidget* parent);
// A material or number label takes the panel's colour; a title has its own.
PaintedLabel* make_label(const ControlLayout& row, const PanelDescription& panel, QWidget* parent);

// Name, place and size from the layout; focus stops and the summary box get
// their accessible name.
void place(QWidget& control, const ControlLayout& row);

// Accessible names are the purpose part of the control name ("编辑框_武器图片编号"
// is read as "武器图片编号"). Controls with a painted label keep it besides the
// label relation: both panels' number boxes are labelled "图片编号", their names
// tell them apart.
QString accessible_name(std::string_view control_name);

}  // namespace ui
