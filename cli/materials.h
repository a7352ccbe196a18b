#pragma once
// The ten material files as the command line names them: by file name.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/material_catalogue.h"

namespace cli {

struct MaterialRef {
  calc::MaterialKind kind;
  int position;
};

// Weapon files, then clothes files, each in the window's order.
inline constexpr std::array<MaterialRef, 2 * calc::MATERIAL_COUNT> ALL_MATERIALS = [] {
  std::array<MaterialRef, 2 * calc::MATERIAL_COUNT> all{};
  for (int position = 0; position < calc::MATERIAL_COUNT; ++position) {
    all[static_cast<std::size_t>(position)] = {calc::MaterialKind::weapon, position};
    all[static_cast<std::size_t>(calc::MATERIAL_COUNT + position)] = {calc::MaterialKind::clothes,
                                                                      position};
  }
  return all;
}();

// The file whose name this is, blanks around it and ASCII case aside.
std::optional<MaterialRef> find_material(std::string_view name);

const calc::MaterialEntry& entry(MaterialRef material);

struct ShapeRange {
  std::int32_t first;
  std::int32_t last;
};

// The Shap values of the file's first and last images.
ShapeRange shape_range(MaterialRef material);

}  // namespace cli
