/*
 * Looks up the material row for a kind and a combo-box position; any position outside 0 to
 * MATERIAL_COUNT - 1, such as -1 for no selection, reads row 0.
 */
#include "calc/material_catalogue.h"

namespace calc {

const MaterialList& materials(MaterialKind kind) {
  return kind == MaterialKind::weapon ? WEAPON_MATERIALS : CLOTHES_MATERIALS;
}

const MaterialEntry& material_at(MaterialKind kind, int position) {
  const MaterialList& list = materials(kind);
  const bool listed = position >= 0 && position < MATERIAL_COUNT;
  return list[static_cast<std::size_t>(listed ? position : 0)];
}

std::int32_t max_image_no(MaterialKind kind, int position) {
  return material_at(kind, position).max_image_no;
}

}  // namespace calc
