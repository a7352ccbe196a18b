#include "ico.h"

#include "bmp.h"

namespace resgen {

Bytes encode_ico(const Image& image) {
  constexpr std::uint32_t DIRECTORY_SIZE = 6 + 16;  // header plus one entry
  const Bytes dib = encode_dib_for_icon(image);

  ByteSink out;
  out.u16_le(0);  // reserved
  out.u16_le(1);  // type: icon
  out.u16_le(1);  // image count
  // A size of 256 is written as 0; smaller sizes as themselves.
  out.u8(static_cast<std::uint32_t>(image.width() & 0xff));
  out.u8(static_cast<std::uint32_t>(image.height() & 0xff));
  out.u8(0);       // no palette
  out.u8(0);       // reserved
  out.u16_le(1);   // colour planes
  out.u16_le(24);  // bits per pixel
  out.u32_le(static_cast<std::uint32_t>(dib.size()));
  out.u32_le(DIRECTORY_SIZE);
  out.append(dib);
  return out.bytes();
}

}  // namespace resgen
