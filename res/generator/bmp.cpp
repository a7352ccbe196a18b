/*
 * Encodes an Image either as an uncompressed Windows BMP or as the headerless DIB that an icon
 * entry stores. encode_bmp writes the 14-byte file header, then put_info_header, then put_rows.
 * encode_dib_for_icon leaves out the file header, doubles the height field, and appends an opacity
 * mask after the same rows. row_stride sets every row's length, so the sizes written in the
 * headers match the bytes put_rows emits.
 */
#include "bmp.h"

namespace resgen {
namespace {

constexpr std::uint32_t FILE_HEADER_SIZE = 14;
constexpr std::uint32_t INFO_HEADER_SIZE = 40;
constexpr std::uint32_t PIXELS_PER_METRE_96_DPI = 3780;

int bytes_per_pixel(BmpDepth depth) { return depth == BmpDepth::rgb24 ? 3 : 4; }

// Rows are padded to a multiple of four bytes.
std::uint32_t row_stride(int width, int bytes_per_pixel) {
  // Rounds up by adding 3 and clearing the low two bits: width 5 at 3 bytes gives 15, and 18 & ~3
  // = 16.
  return (static_cast<std::uint32_t>(width * bytes_per_pixel) + 3u) & ~3u;
}

void put_info_header(ByteSink& out, int width, int height_field, int bits,
                     std::uint32_t data_size) {
  out.u32_le(INFO_HEADER_SIZE);
  out.u32_le(static_cast<std::uint32_t>(width));
  out.u32_le(static_cast<std::uint32_t>(height_field));  // positive: bottom-up
  out.u16_le(1);                                         // planes
  out.u16_le(static_cast<std::uint32_t>(bits));
  out.u32_le(0);  // BI_RGB, uncompressed
  out.u32_le(data_size);
  out.u32_le(PIXELS_PER_METRE_96_DPI);
  out.u32_le(PIXELS_PER_METRE_96_DPI);
  out.u32_le(0);  // colours used
  out.u32_le(0);  // important colours
}

void put_rows(ByteSink& out, const Image& image, BmpDepth depth) {
  const int bpp = bytes_per_pixel(depth);
  const std::uint32_t padding =
      row_stride(image.width(), bpp) - static_cast<std::uint32_t>(image.width() * bpp);
  // Writes the bottom row first to match the positive height field. Each pixel goes out as blue,
  // green, red, in that order.
  for (int y = image.height() - 1; y >= 0; --y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgb c = image.at(x, y);
      out.u8(c.b);
      out.u8(c.g);
      out.u8(c.r);
      if (depth == BmpDepth::rgb32) out.u8(0);
    }
    for (std::uint32_t i = 0; i < padding; ++i) out.u8(0);
  }
}

}  // namespace

Bytes encode_bmp(const Image& image, BmpDepth depth) {
  const int bpp = bytes_per_pixel(depth);
  const std::uint32_t data_size =
      row_stride(image.width(), bpp) * static_cast<std::uint32_t>(image.height());
  // 54: the pixel data starts right after both headers.
  const std::uint32_t offset = FILE_HEADER_SIZE + INFO_HEADER_SIZE;

  ByteSink out;
  out.text("BM");
  out.u32_le(offset + data_size);
  out.u32_le(0);  // reserved
  out.u32_le(offset);
  put_info_header(out, image.width(), image.height(), bpp * 8, data_size);
  put_rows(out, image, depth);
  return out.bytes();
}

Bytes encode_dib_for_icon(const Image& image) {
  const std::uint32_t colour_size =
      row_stride(image.width(), 3) * static_cast<std::uint32_t>(image.height());
  const std::uint32_t mask_size =
      row_stride((image.width() + 7) / 8, 1) * static_cast<std::uint32_t>(image.height());

  ByteSink out;
  put_info_header(out, image.width(), image.height() * 2, 24, colour_size + mask_size);
  put_rows(out, image, BmpDepth::rgb24);
  // An all-zero AND mask: every pixel opaque.
  for (std::uint32_t i = 0; i < mask_size; ++i) out.u8(0);
  return out.bytes();
}

}  // namespace resgen
