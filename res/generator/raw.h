#pragma once
// Bare pixels: R, G, B and an opaque 255 for each pixel, top row first, with
// no header; the reader knows the size.

#include "byte_sink.h"
#include "image.h"

namespace resgen {

Bytes encode_rgbx(const Image& image);

}  // namespace resgen
