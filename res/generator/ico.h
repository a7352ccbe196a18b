#pragma once
// Windows icon files holding one 24-bit image (for the program's .rc file).

#include "byte_sink.h"
#include "image.h"

namespace resgen {

Bytes encode_ico(const Image& image);

}  // namespace resgen
