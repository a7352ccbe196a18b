#pragma once
// One calculator panel as the handlers see it: a material kind bound to its
// four controls (described in panels.h) and to the highest image number of the
// material chosen in it, which the main window keeps (0 until the window is
// created, then set before it is first shown).

#include <cstdint>

#include "calc/material_catalogue.h"

class QLineEdit;

namespace ui {

class ImageButton;
class ImageNumberBox;
class MaterialCombo;

struct CalcPanel {
  calc::MaterialKind kind;
  MaterialCombo* combo;
  ImageNumberBox* image_number_box;
  QLineEdit* result_box;
  ImageButton* button;
  std::int32_t* maximum;
};

}  // namespace ui
