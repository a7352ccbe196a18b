#include "ico.h"

#include "bmp.h"

namespace resgen {

Bytes encode_ico(const std::vector<Image>& images) {
  constexpr std::uint32_t HEADER_SIZE = 6;
  constexpr std::uint32_t ENTRY_SIZE = 16;
  const auto count = static_cast<std::uint32_t>(images.size());

  ByteSink out;
  out.u16_le(0);  // reserved
  out.u16_le(1);  // type: icon
  out.u16_le(count);
  std::vector<Bytes> dibs;
  std::uint32_t offset = HEADER_SIZE + ENTRY_SIZE * count;  // the images follow the directory
  for (const Image& image : images) {
    const Bytes& dib = dibs.emplace_back(encode_dib_for_icon(image));
    // A size of 256 is written as 0; smaller sizes as themselves.
    out.u8(static_cast<std::uint32_t>(image.width() & 0xff));
    out.u8(static_cast<std::uint32_t>(image.height() & 0xff));
    out.u8(0);       // no palette
    out.u8(0);       // reserved
    out.u16_le(1);   // colour planes
    out.u16_le(24);  // bits per pixel
    out.u32_le(static_cast<std::uint32_t>(dib.size()));
    out.u32_le(offset);
    offset += static_cast<std::uint32_t>(dib.size());
  }
  for (const Bytes& dib : dibs) out.append(dib);
  return out.bytes();
}

}  // namespace resgen
