#include "calc/reverse_range.h"

#include <algorithm>

namespace calc {

std::optional<ImageRange> images_for_shape(MaterialKind kind, int position, std::int32_t shap) {
  const MaterialEntry& material = material_at(kind, position);
  // 64 bits: shap - offset and the block's first image overflow 32 bits at the extremes.
  const std::int64_t block = std::int64_t{shap} - material.shape_offset;
  if (block < 0) return std::nullopt;
  const std::int64_t first = block * IMAGES_PER_SHAPE;
  if (first > material.max_image_no) return std::nullopt;
  const std::int64_t last =
      std::min<std::int64_t>(first + IMAGES_PER_SHAPE - 1, material.max_image_no);
  return ImageRange{static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)};
}

}  // namespace calc
