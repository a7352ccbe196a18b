#pragma once
// The main window's layout as data: every control with its name, kind, panel,
// place, size and initial text, in layout order. Controls that share a parent
// are stacked in this order, the first one on top. A panel's controls live in
// its frame; the frames and the other controls live in the window.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "calc/texts.h"
#include "ui/window/panels.h"

namespace ui {

// What a control is; which panel it belongs to is the layout's business.
enum class ControlKind {
  status_bar,
  summary_box,
  toggle_button,
  frame,
  result_box,
  image_button,
  image_number_box,    // an image-number box
  image_number_label,  // names the image-number box
  material_label,      // names the combo box
  combo,
  title,
};

struct ControlLayout {
  std::string_view name;
  ControlKind kind;
  std::optional<PanelId> panel;  // none: a control of the window itself
  int left, top, width, height;
  std::string_view text;
};

// The client area the controls are laid out for; the status bar's own height
// comes below it.
inline constexpr int CLIENT_WIDTH = 327;
inline constexpr int CONTROLS_HEIGHT = 155;

// The status bar's first pane.
inline constexpr int STATUS_HINT_PANE_WIDTH = 35;

inline constexpr PanelId WEAPON = PanelId::weapon;
inline constexpr PanelId CLOTHES = PanelId::clothes;
inline constexpr std::nullopt_t WINDOW = std::nullopt;

inline constexpr ControlLayout CONTROLS[] = {
    {"状态条1", ControlKind::status_bar, WINDOW, 0, 130, 327, 20, {}},
    {"编辑框_提示", ControlKind::summary_box, WINDOW, 1, 111, 323, 44, calc::CREDITS_TEXT},
    {"按钮_使用说明", ControlKind::toggle_button, WINDOW, 1, 89, 324, 22,
     calc::INSTRUCTIONS_CAPTION},
    {"外形框_衣服", ControlKind::frame, CLOTHES, 163, 1, 161, 88, {}},
    {"编辑框_衣服结果", ControlKind::result_box, CLOTHES, 1, 63, 78, 24, calc::RESULT_INITIAL},
    {"超级按钮_衣服计算", ControlKind::image_button, CLOTHES, 79, 65, 80, 21, {}},
    {"编辑框_衣服图片编号", ControlKind::image_number_box, CLOTHES, 70, 43, 89, 20,
     calc::IMAGE_NUMBER_INITIAL},
    {"标签_衣服编号", ControlKind::image_number_label, CLOTHES, 1, 44, 70, 20,
     calc::IMAGE_NUMBER_LABEL},
    {"标签_衣服素材", ControlKind::material_label, CLOTHES, 1, 24, 70, 20,
     calc::CLOTHES_MATERIAL_LABEL},
    {"组合框_衣服", ControlKind::combo, CLOTHES, 70, 24, 90, 21, {}},
    {"标签_衣服标题", ControlKind::title, CLOTHES, 1, 1, 159, 24, calc::CLOTHES_TITLE},
    {"编辑框_武器结果", ControlKind::result_box, WEAPON, 1, 63, 78, 24, calc::RESULT_INITIAL},
    {"超级按钮_武器计算", ControlKind::image_button, WEAPON, 79, 65, 80, 21, {}},
    {"编辑框_武器图片编号", ControlKind::image_number_box, WEAPON, 70, 43, 89, 20,
     calc::IMAGE_NUMBER_INITIAL},
    {"标签_武器编号", ControlKind::image_number_label, WEAPON, 1, 44, 70, 20,
     calc::IMAGE_NUMBER_LABEL},
    {"标签_武器素材", ControlKind::material_label, WEAPON, 1, 24, 70, 20,
     calc::WEAPON_MATERIAL_LABEL},
    {"组合框_武器", ControlKind::combo, WEAPON, 70, 24, 90, 21, {}},
    {"标签_武器标题", ControlKind::title, WEAPON, 1, 1, 159, 24, calc::WEAPON_TITLE},
    {"外形框_武器", ControlKind::frame, WEAPON, 1, 1, 161, 88, {}},
};

inline constexpr std::size_t CONTROL_COUNT = std::size(CONTROLS);

// The row of a control; a name not in the layout does not compile.
consteval std::size_t row_of(std::string_view name) {
  for (std::size_t row = 0; row < CONTROL_COUNT; ++row) {
    if (CONTROLS[row].name == name) return row;
  }
  throw "not a control of the layout";
}

// The focus stops in Tab order; everything else never takes the focus.
inline constexpr std::size_t TAB_ORDER[] = {
    row_of("组合框_武器"),       row_of("编辑框_武器图片编号"), row_of("超级按钮_武器计算"),
    row_of("编辑框_武器结果"),   row_of("组合框_衣服"),         row_of("编辑框_衣服图片编号"),
    row_of("超级按钮_衣服计算"), row_of("编辑框_衣服结果"),     row_of("按钮_使用说明"),
};

namespace layout_checks {

// How many rows have this kind in this panel (or in the window itself).
consteval int count(ControlKind kind, std::optional<PanelId> panel) {
  return static_cast<int>(std::ranges::count_if(
      CONTROLS, [&](const ControlLayout& row) { return row.kind == kind && row.panel == panel; }));
}

consteval bool names_are_unique() {
  for (std::size_t a = 0; a < CONTROL_COUNT; ++a)
    for (std::size_t b = a + 1; b < CONTROL_COUNT; ++b)
      if (CONTROLS[a].name == CONTROLS[b].name) return false;
  return true;
}

consteval bool named(std::string_view name, ControlKind kind, PanelId panel) {
  const ControlLayout& row = CONTROLS[row_of(name)];
  return row.kind == kind && row.panel == panel;
}

// Every panel has one control of each panel kind, named as the panel table says.
consteval bool panels_match_the_layout() {
  constexpr ControlKind PANEL_KINDS[] = {
      ControlKind::frame,          ControlKind::combo,        ControlKind::image_number_box,
      ControlKind::result_box,     ControlKind::image_button, ControlKind::image_number_label,
      ControlKind::material_label, ControlKind::title};
  for (const PanelDescription& described : PANELS) {
    for (ControlKind kind : PANEL_KINDS)
      if (count(kind, described.id) != 1) return false;
    if (!named(described.frame, ControlKind::frame, described.id) ||
        !named(described.combo, ControlKind::combo, described.id) ||
        !named(described.image_number_box, ControlKind::image_number_box, described.id) ||
        !named(described.result_box, ControlKind::result_box, described.id) ||
        !named(described.button, ControlKind::image_button, described.id))
      return false;
  }
  return true;
}

// The window's own controls are the status bar, the summary box, the toggle
// button and the frames; everything else lives in a panel's frame.
consteval bool parents_are_consistent() {
  for (const ControlLayout& row : CONTROLS) {
    const bool window_kind = row.kind == ControlKind::status_bar ||
                             row.kind == ControlKind::summary_box ||
                             row.kind == ControlKind::toggle_button;
    if (window_kind == row.panel.has_value()) return false;
  }
  return true;
}

static_assert(names_are_unique());
static_assert(parents_are_consistent());
static_assert(panels_match_the_layout());
static_assert(count(ControlKind::status_bar, WINDOW) == 1);
static_assert(count(ControlKind::summary_box, WINDOW) == 1);
static_assert(count(ControlKind::toggle_button, WINDOW) == 1);

}  // namespace layout_checks

}  // namespace ui
