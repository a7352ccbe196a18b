#pragma once
// Scaling the pixel-art icon to another square size. Each output pixel takes
// the colours of the source area it covers, weighted by how much it covers:
// a whole-number scale-up is then exactly nearest-neighbour (hard pixel edges),
// and a scale-down averages the pixels it merges instead of dropping them.

#include "image.h"

namespace resgen {

Image resample_square(const Image& square, int size);

}  // namespace resgen
