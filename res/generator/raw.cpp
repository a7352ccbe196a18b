/*
 * Writes an image as bare bytes, top row first, four per pixel with an opaque fourth byte.
 */
#include "raw.h"

namespace resgen {

Bytes encode_rgbx(const Image& image) {
  ByteSink out;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgb pixel = image.at(x, y);
      out.u8(pixel.r);
      out.u8(pixel.g);
      out.u8(pixel.b);
      out.u8(255);
    }
  }
  return out.bytes();
}

}  // namespace resgen
