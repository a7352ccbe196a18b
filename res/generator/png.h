#pragma once
// PNG files: 8-bit RGB (24 bits per pixel), no interlace. The image data is a
// zlib stream of stored (uncompressed) blocks, so no compressor is needed.

#include "byte_sink.h"
#include "image.h"

namespace resgen {

Bytes encode_png(const Image& image);

}  // namespace resgen
