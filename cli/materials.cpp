/*
 * Maps a typed file name to one of the entries in ALL_MATERIALS, reads that entry's catalogue
 * data, and works out the Shap values at the file's two ends.
 */
#include "cli/materials.h"

#include "calc/image_number.h"
#include "cli/words.h"

namespace cli {

std::optional<MaterialRef> find_material(std::string_view name) {
  // The name is trimmed once here, before the loop compares it with the file name of every entry.
  name = trim_blanks(name);  // once, not per file
  for (const MaterialRef material : ALL_MATERIALS) {
    if (same_word(name, entry(material).file_name)) return material;
  }
  return std::nullopt;
}

const calc::MaterialEntry& entry(MaterialRef material) {
  return calc::material_at(material.kind, material.position);
}

ShapeRange shape_range(MaterialRef material) {
  // Image 0 and max_image_no are the file's first and last images, so the formula at each gives
  // the range. For example, Hum4.wzl gives 200-209.
  const auto max = static_cast<double>(entry(material).max_image_no);
  return {calc::compute_shape(0.0, material.kind, material.position),
          calc::compute_shape(max, material.kind, material.position)};
}

}  // namespace cli
