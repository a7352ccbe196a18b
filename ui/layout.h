#pragma once
// The main window's layout as data: every control with its name, kind, parent,
// place, size and initial text, in layout order. Controls that share a parent
// are stacked in this order, the first one on top.

#include <string_view>

#include "calc/texts.h"

namespace ui {

enum class ControlKind {
  status_bar,
  summary_box,
  toggle_button,
  frame,
  result_box,
  image_button,
  weapon_number_box,
  clothes_number_box,
  weapon_label,
  clothes_label,
  title_label,
  weapon_combo,
  clothes_combo,
};

enum class ParentName { window, weapon_frame, clothes_frame };

struct ControlLayout {
  std::string_view name;
  ControlKind kind;
  ParentName parent;
  int left, top, width, height;
  std::string_view text;
};

// The client area the controls are laid out for; the status bar's own height
// comes below it.
inline constexpr int CLIENT_WIDTH = 327;
inline constexpr int CONTROLS_HEIGHT = 155;

// The status bar's first pane.
inline constexpr int STATUS_HINT_PANE_WIDTH = 35;

inline constexpr ControlLayout CONTROLS[] = {
    {"状态条1", ControlKind::status_bar, ParentName::window, 0, 130, 327, 20, {}},
    {"编辑框_提示", ControlKind::summary_box, ParentName::window, 1, 111, 323, 44,
     calc::CREDITS_TEXT},
    {"按钮_使用说明", ControlKind::toggle_button, ParentName::window, 1, 89, 324, 22,
     calc::INSTRUCTIONS_CAPTION},
    {"外形框_衣服", ControlKind::frame, ParentName::window, 163, 1, 161, 88, {}},
    {"编辑框_衣服结果", ControlKind::result_box, ParentName::clothes_frame, 1, 63, 78, 24,
     calc::RESULT_INITIAL},
    {"超级按钮_衣服计算", ControlKind::image_button, ParentName::clothes_frame, 79, 65, 80, 21, {}},
    {"编辑框_衣服图片编号", ControlKind::clothes_number_box, ParentName::clothes_frame, 70, 43, 89,
     20, calc::IMAGE_NUMBER_INITIAL},
    {"标签_衣服编号", ControlKind::clothes_label, ParentName::clothes_frame, 1, 44, 70, 20,
     calc::IMAGE_NUMBER_LABEL},
    {"标签_衣服素材", ControlKind::clothes_label, ParentName::clothes_frame, 1, 24, 70, 20,
     calc::CLOTHES_MATERIAL_LABEL},
    {"组合框_衣服", ControlKind::clothes_combo, ParentName::clothes_frame, 70, 24, 90, 21, {}},
    {"标签_衣服标题", ControlKind::title_label, ParentName::clothes_frame, 1, 1, 159, 24,
     calc::CLOTHES_TITLE},
    {"编辑框_武器结果", ControlKind::result_box, ParentName::weapon_frame, 1, 63, 78, 24,
     calc::RESULT_INITIAL},
    {"超级按钮_武器计算", ControlKind::image_button, ParentName::weapon_frame, 79, 65, 80, 21, {}},
    {"编辑框_武器图片编号", ControlKind::weapon_number_box, ParentName::weapon_frame, 70, 43, 89,
     20, calc::IMAGE_NUMBER_INITIAL},
    {"标签_武器编号", ControlKind::weapon_label, ParentName::weapon_frame, 1, 44, 70, 20,
     calc::IMAGE_NUMBER_LABEL},
    {"标签_武器素材", ControlKind::weapon_label, ParentName::weapon_frame, 1, 24, 70, 20,
     calc::WEAPON_MATERIAL_LABEL},
    {"组合框_武器", ControlKind::weapon_combo, ParentName::weapon_frame, 70, 24, 90, 21, {}},
    {"标签_武器标题", ControlKind::title_label, ParentName::weapon_frame, 1, 1, 159, 24,
     calc::WEAPON_TITLE},
    {"外形框_武器", ControlKind::frame, ParentName::window, 1, 1, 161, 88, {}},
};

// The focus stops in Tab order; everything else never takes the focus.
inline constexpr std::string_view TAB_ORDER[] = {
    "组合框_武器",       "编辑框_武器图片编号", "超级按钮_武器计算",
    "编辑框_武器结果",   "组合框_衣服",         "编辑框_衣服图片编号",
    "超级按钮_衣服计算", "编辑框_衣服结果",     "按钮_使用说明",
};

inline constexpr std::string_view FRAME_NAMES[] = {"外形框_武器", "外形框_衣服"};

// Which control each painted label names, for screen readers (Qt's label
// buddy). A label and its control share a parent: Qt looks for the label among
// the control's siblings.
struct LabelBuddy {
  std::string_view label, control;
};
inline constexpr LabelBuddy LABEL_BUDDIES[] = {
    {"标签_武器素材", "组合框_武器"},
    {"标签_武器编号", "编辑框_武器图片编号"},
    {"标签_衣服素材", "组合框_衣服"},
    {"标签_衣服编号", "编辑框_衣服图片编号"},
};

}  // namespace ui
