#pragma once
// Windows icon files holding one 24-bit image per size (for the program's .rc file).

#include <vector>

#include "byte_sink.h"
#include "image.h"

namespace resgen {

// Square images up to 256 pixels, in the order given.
Bytes encode_ico(const std::vector<Image>& images);

}  // namespace resgen
