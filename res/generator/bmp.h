#pragma once
// Windows BMP files: 14-byte file header, 40-byte info header, bottom-up rows.

#include "byte_sink.h"
#include "image.h"

namespace resgen {

enum class BmpDepth { rgb24, rgb32 };

// With rgb32 the fourth byte of every pixel is zero (unused, not alpha).
Bytes encode_bmp(const Image& image, BmpDepth depth);

// The info header and pixel rows alone, as an icon resource stores them: the
// height field counts the colour rows and the opacity mask together.
Bytes encode_dib_for_icon(const Image& image);

}  // namespace resgen
