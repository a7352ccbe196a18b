#pragma once
// Creates one control of the layout with its look and settings.

#include "ui/layout.h"

class QString;
class QWidget;

namespace ui {

class ClickSound;

QWidget* create_control(const ControlLayout& entry, QWidget* parent, ClickSound& sound);

// Accessible names are the purpose part of the control name ("编辑框_武器图片编号"
// is read as "武器图片编号"). Controls with a painted label keep it besides the
// label relation: both panels' number boxes are labelled "图片编号", their names
// tell them apart.
QString accessible_name(std::string_view control_name);

}  // namespace ui
