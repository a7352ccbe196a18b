#pragma once
// One calculator panel: a material kind bound to its four controls and to its
// program-wide maximum. Both panels are built from the one table below.

#include <cstdint>
#include <string_view>

#include "calc/material_catalogue.h"

class QLineEdit;

namespace ui {

class MaterialCombo;
class ImageButton;

struct CalcPanelNames {
  calc::MaterialKind kind;
  std::string_view combo, image_box, result_box, button;
  std::int32_t* maximum;
};

inline constexpr CalcPanelNames PANEL_NAMES[] = {
    {calc::MaterialKind::weapon, "组合框_武器", "编辑框_武器图片编号", "编辑框_武器结果",
     "超级按钮_武器计算", &calc::weapon_max_image_no},
    {calc::MaterialKind::clothes, "组合框_衣服", "编辑框_衣服图片编号", "编辑框_衣服结果",
     "超级按钮_衣服计算", &calc::clothes_max_image_no},
};

struct CalcPanel {
  calc::MaterialKind kind;
  MaterialCombo* combo;
  QLineEdit* image_box;
  QLineEdit* result_box;
  ImageButton* button;
  std::int32_t* maximum;
};

}  // namespace ui
