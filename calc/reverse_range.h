#pragma once
// The reverse of the Shape formula: which images of a material give a Shap value.

#include <cstdint>
#include <optional>

#include "calc/material_catalogue.h"

namespace calc {

// A closed range of image numbers, first <= last.
struct ImageRange {
  std::int32_t first;
  std::int32_t last;
  friend bool operator==(const ImageRange&, const ImageRange&) = default;
};

// The images of the material at position (anything outside 0-4 behaves as the
// first file, as for the Shape formula) whose Shape value is shap: the block
// shap - offset, cut short at the file's highest image. None when the block
// lies before image 0 or past the file's end.
std::optional<ImageRange> images_for_shape(MaterialKind kind, int position, std::int32_t shap);

}  // namespace calc
