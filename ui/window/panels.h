#pragma once
// The two calculator panels, described once: which material list each serves,
// the colour that marks it, its frame and the four controls a calculation
// uses. The layout, the control factory and CalcPanel all read this table.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calc/material_catalogue.h"
#include "ui/controls/rgb.h"

namespace ui {

enum class PanelId { weapon, clothes };

struct PanelDescription {
  PanelId id;
  calc::MaterialKind kind;
  // The image-number box's background and the middle of the panel's label gradient.
  Rgb accent;
  std::string_view frame, combo, image_number_box, result_box, button;
};

// Weapons on the left, clothes on the right.
inline constexpr PanelDescription PANELS[] = {
    {PanelId::weapon,
     calc::MaterialKind::weapon,
     {0, 136, 255},
     "外形框_武器",
     "组合框_武器",
     "编辑框_武器图片编号",
     "编辑框_武器结果",
     "超级按钮_武器计算"},
    {PanelId::clothes,
     calc::MaterialKind::clothes,
     {0, 128, 0},
     "外形框_衣服",
     "组合框_衣服",
     "编辑框_衣服图片编号",
     "编辑框_衣服结果",
     "超级按钮_衣服计算"},
};

constexpr std::size_t index_of(PanelId id) { return static_cast<std::size_t>(id); }
constexpr const PanelDescription& panel(PanelId id) { return PANELS[index_of(id)]; }

static_assert(panel(PanelId::weapon).id == PanelId::weapon);
static_assert(panel(PanelId::clothes).id == PanelId::clothes);

}  // namespace ui
