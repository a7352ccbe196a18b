#pragma once
// The four things zek-shape does, on streams, each returning its exit code.
// The caller flushes `out` and checks it; the batch, which may write without
// end, checks it row by row.

#include <iosfwd>
#include <string_view>

#include "cli/exit_code.h"

namespace cli {

// The Shap value of one image on `out`, or why there is none on `err`.
ExitCode print_shape(std::string_view material_name, std::string_view image_text, std::ostream& out,
                     std::ostream& err);

// The closed range of images that give a Shap value, "first-last".
ExitCode print_images(std::string_view material_name, std::string_view shape_text,
                      std::ostream& out, std::ostream& err);

// material,image CSV rows from `in` to material,image,shap,error rows on `out`,
// one for each row that is neither blank nor the first row's material,image
// heading. A bad row's error goes in its last column and the batch goes on;
// lookup_failed when any row failed. A stream that fails ends the batch: it
// throws InputFailure or, at the first row the output does not take, OutputFailure.
ExitCode run_batch(std::istream& in, std::ostream& out);

// The ten files with their image counts and Shap ranges.
ExitCode print_materials(std::ostream& out);

}  // namespace cli
