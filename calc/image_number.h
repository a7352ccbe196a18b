#pragma once
// From the typed image number to the Shape value: reading, range test, formula.

#include <cstdint>
#include <string_view>

#include "calc/material_catalogue.h"

namespace calc {

// Reads the number the typed UTF-8 text denotes, as the C library's atof does
// in the "C" locale, after folding full-width digits, signs, point, exponent
// letters and the ideographic space to ASCII. "d"/"D" also introduce an
// exponent. Text without a number reads as 0; a value beyond the double range
// reads as an infinity of its sign, one too small for it as 0 (or a denormal).
double parse_image_number(std::string_view text);

// True when value lies within 0 ... max, allowing RANGE_TOLERANCE at both ends.
// NaN is never in range.
bool validate_image_number(double value, std::int32_t max);

// Block number of the image plus the Shape offset of the material at position.
// Meant for values that passed the range test; any other double still gives a
// defined result: like the x86 conversion, NaN and values beyond the 64-bit
// range truncate to the "integer indefinite", whose low 32 bits are 0.
std::int32_t compute_shape(double value, MaterialKind kind, int position);

}  // namespace calc
