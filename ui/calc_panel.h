#pragma once
// One calculator panel as the handlers see it: a material kind bound to its
// four controls and to its program-wide maximum (described in panels.h).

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
