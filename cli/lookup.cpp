#include "cli/lookup.h"

#include <limits>
#include <optional>

#include "calc/image_number.h"
#include "calc/reverse_range.h"
#include "calc/texts.h"
#include "cli/escape.h"
#include "cli/materials.h"
#include "cli/texts.h"
#include "cli/whole_number.h"
#include "cli/words.h"

namespace cli {
namespace {

// What the user typed goes into the message escaped: a line break or a terminal
// control in it must not split the message or reach the terminal.
Answer unknown_material(std::string_view name) {
  return {ExitCode::usage_error, fill(TEXTS.unknown_material, {escaped_for_display(name)})};
}

Answer not_a_whole_number(std::string_view text) {
  return {ExitCode::usage_error, fill(TEXTS.not_a_whole_number, {escaped_for_display(text)})};
}

bool fits_32_bits(std::int64_t value) {
  return value >= std::numeric_limits<std::int32_t>::min() &&
         value <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

Answer shape_of_image(std::string_view material_name, std::string_view image_text) {
  const std::optional<MaterialRef> material = find_material(material_name);
  if (!material) return unknown_material(material_name);
  const std::optional<std::int64_t> image = parse_whole_number(image_text);
  if (!image) return not_a_whole_number(image_text);

  // The window's own range test and message, so both programs refuse the same images.
  const std::int32_t max = entry(*material).max_image_no;
  const auto value = static_cast<double>(*image);
  if (!calc::validate_image_number(value, max)) {
    return {ExitCode::lookup_failed, calc::range_error_text(max)};
  }
  return {ExitCode::success,
          std::to_string(calc::compute_shape(value, material->kind, material->position))};
}

Answer images_of_shape(std::string_view material_name, std::string_view shape_text) {
  const std::optional<MaterialRef> material = find_material(material_name);
  if (!material) return unknown_material(material_name);
  const std::optional<std::int64_t> shape = parse_whole_number(shape_text);
  if (!shape) return not_a_whole_number(shape_text);

  // A Shap value beyond 32 bits gives no image, as any other one past the file's end.
  const std::optional<calc::ImageRange> images =
      fits_32_bits(*shape) ? calc::images_for_shape(material->kind, material->position,
                                                    static_cast<std::int32_t>(*shape))
                           : std::nullopt;
  if (!images) {
    const ShapeRange shapes = shape_range(*material);
    return {ExitCode::lookup_failed,
            fill(TEXTS.no_image_for_shape, {entry(*material).file_name, trim_blanks(shape_text),
                                            range_text(shapes.first, shapes.last)})};
  }
  return {ExitCode::success, range_text(images->first, images->last)};
}

}  // namespace cli
